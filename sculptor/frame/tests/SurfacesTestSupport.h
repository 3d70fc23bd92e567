#pragma once
// A fresh in-process host with one drawing for the surface settings and
// profile tests: queued input, the drawing's model space, a clean store of
// remembered values, and the check that no object is left open.
#include <kitbase/utils/KvGlobalVarManager.h>

#include <host/Host.h>
#include <host/Zarn.h>
#include <drawing/Db.h>
#include <drawing/DbBlockTableRecord.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class SurfacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    delete KvGlobalVarManager::instancePtr();
    session = std::make_unique<ZarnSession>();
    opensBefore = db()->numOpenObjects();
  }
  void TearDown() override {
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open";
    delete KvGlobalVarManager::instancePtr();
    session.reset();
  }

  static OdDbDatabase* db() { return kvDocManagerPtr()->curDocument()->database(); }
  static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  static int setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
  }
  // Appends the entity to model space and closes it.
  static OdDbObjectId post(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    entity->close();
    return id;
  }

  std::unique_ptr<ZarnSession> session;
  int opensBefore = 0;
};
