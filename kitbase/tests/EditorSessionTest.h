#pragma once
// A fresh in-process host with one drawing for each test of the editor
// helpers (system variables, number texts, prompts, object state, views),
// and the checks that a test leaves no object open and no result buffer
// behind.
#include <host/Host.h>
#include <drawing/Db.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
    buffersBefore = odutRbLiveCount();
    session = std::make_unique<ZarnSession>();
    db = kvDocManagerPtr()->curDocument()->database();
    opensBefore = db->numOpenObjects();
  }
  void TearDown() override {
    EXPECT_EQ(db->numOpenObjects(), opensBefore) << "an object was left open";
    // Objects keep extended data in result buffers until the drawing goes.
    session.reset();
    EXPECT_EQ(odutRbLiveCount(), buffersBefore) << "a result buffer was left behind";
  }

  static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
  static std::wstring transcript() { return zarnCommandLine().text(); }

  // System variables straight through the host, apart from the code under test.
  static int setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
  }
  static int setReal(const wchar_t* name, double value) {
    resbuf buffer{};
    buffer.restype = RTREAL;
    buffer.resval.rreal = value;
    return kvedSetVar(name, &buffer);
  }
  static int setPoint(const wchar_t* name, double x, double y, double z) {
    resbuf buffer{};
    buffer.restype = RT3DPOINT;
    buffer.resval.rpoint[0] = x;
    buffer.resval.rpoint[1] = y;
    buffer.resval.rpoint[2] = z;
    return kvedSetVar(name, &buffer);
  }
  static short readShort(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a short";
    EXPECT_EQ(value.restype, RTSHORT);
    return value.resval.rint;
  }

  std::unique_ptr<ZarnSession> session;
  OdDbDatabase* db = nullptr;
  int opensBefore = 0;
  long buffersBefore = 0;
};
