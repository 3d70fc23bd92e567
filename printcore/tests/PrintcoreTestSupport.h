#pragma once
// A fresh in-process host with one drawing for each test of printcore, the
// plot object model's classes registered, and the checks that a test
// leaves no object open.
#include <printcore/engine/PlotModule.h>
#include <win32/Utf16.h>

#include <host/Host.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <win32/Registry.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

class PrintcoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
    session = std::make_unique<ZarnSession>();
    db = kvDocManagerPtr()->curDocument()->database();
    rxInitPlotClasses();
    zarnClearMessageBoxRecords();
    zarnClearMessageBoxAnswers();
  }
  void TearDown() override {
    rxUninitPlotClasses();
    EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    session.reset();
  }

  static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
  static std::wstring transcript() { return zarnCommandLine().text(); }

  static int setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
  }
  static short getShort(const wchar_t* name) {
    resbuf buffer{};
    kvedGetVar(name, &buffer);
    return buffer.resval.rint;
  }

  // A folder of the test's own, native and in the Windows form the system uses.
  std::string folder(const std::string& name) const {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(test.begin(), test.end(), '/', '_');
    const std::string path = zarnTestTempDir() + "/" + test + "-" + name;
    std::filesystem::create_directories(path);
    return path;
  }
  static std::wstring windows(const std::string& native) {
    std::wstring path = zarnFromUtf8(native);
    for (wchar_t& c : path)
      if (c == L'/') c = L'\\';
    return path;
  }

  std::unique_ptr<ZarnSession> session;
  OdDbDatabase* db = nullptr;
};
