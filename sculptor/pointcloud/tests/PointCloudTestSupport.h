#pragma once
// What the point cloud tests share: sculptor loaded, the fixture scans and
// project written by the tests' own Python script into a folder of the
// test program, and the clouds and definitions a command left.
#include "SculptorCommandFixture.h"
#include "SculptorTestSupport.h"

#include <sculptor/pointcloud/PointCloudAttachCommand.h>
#include <win32/Utf16.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/Viewports.h>
#include <host/ui/KvUiTaskDialog.h>
#include <mfc/RegKey.h>
#include <mfc/ScriptLines.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbPointCloudEx.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace cloudtest {

using namespace boxtest;

// The folder of the fixture files, written once per test program.
inline const std::string& cloudFolder() {
  static const std::string folder = [] {
    const std::string dir = zarnTestTempDir() + "/clouds";
    const std::string command = "mkdir -p '" + dir + "' && " + ztesting::python3() + " '" ZARN_CLOUD_WRITER "' '" + dir + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return dir;
  }();
  return folder;
}

inline std::wstring cloudPath(const char* name) {
  const std::string path = cloudFolder() + "/" + name;
  return zarnFromUtf8(path);
}

// The point cloud reactors among the definition's persistent reactors.
inline std::vector<OdDbObjectId> cloudReactors(const OdDbObjectId& definitionId) {
  std::vector<OdDbObjectId> found;
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(definitionId.openObject().get());
  for (const OdDbObjectId& id : definition->getPersistentReactors()) {
    OdDbObjectPtr reactor = id.openObject();
    if (!reactor.isNull() && reactor->isKindOf(OdDbPointCloudDefReactorEx::desc())) found.push_back(id);
  }
  return found;
}

// The current drawing's point cloud definitions: key and source file, in
// the dictionary's order.
inline std::vector<std::pair<std::wstring, std::wstring>> definitions() {
  std::vector<std::pair<std::wstring, std::wstring>> found;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(
      OdDbPointCloudDefEx::getPointCloudExDictionary(db()).openObject(OdDb::kForRead).get());
  if (dictionary.isNull()) return found;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(it->objectId().openObject().get());
    found.emplace_back(it->name().c_str(), definition.isNull() ? L"" : definition->sourceFileName().c_str());
  }
  return found;
}

struct Cloud {
  std::wstring name;
  OdDbObjectId definition;
  OdGeExtents3d extents;
  bool locked = false;
  int stylization = 0;
};

inline std::vector<Cloud> clouds() {
  std::vector<Cloud> found;
  for (const OdDbObjectId& id : entitiesOf<OdDbPointCloudEx>()) {
    OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(id.openObject().get());
    Cloud c;
    c.name = cloud->getPointCloudName().c_str();
    c.definition = cloud->pointCloudDefExId();
    cloud->getGeomExtents(c.extents);
    c.locked = cloud->locked();
    c.stylization = cloud->stylizationType();
    found.push_back(c);
  }
  return found;
}

// sculptor loaded, the fixtures written, FILEDIA 0, nothing remembered of
// an earlier attach.
class PointCloudCommand : public SculptorCommandFixture {
 protected:
  void SetUp() override {
    SculptorCommandFixture::SetUp();
    if (HasFatalFailure()) return;
    cloudFolder();
    filediaBefore = readShort(L"FILEDIA");
    ASSERT_EQ(setShort(L"FILEDIA", 0), RTNORM);
    for (const wchar_t* key : {L"POINTCLOUDSRCFILETYPE", L"POINTCLOUDREFCHKGEOPOS", L"PointCloudStylize_Type"})
      KvGlobalVarManager::instance()->unreg(key);
    zarnClearTaskDialogRecords();
    zarnClearTaskDialogAnswers();
    zarnClearScriptLines();
    resetDialogOptions();
  }

  // The attach dialog's options as a new user has them.
  static void resetDialogOptions() {
    CString profile;
    ASSERT_EQ(CJwThrDimenComnFun::GetCurrentRegistryPath(profile), 0);
    const CString key = profile + L"\\Dialogs\\CAcPointCloudAttachDlg";
    for (const auto& [name, value] : {std::pair<const wchar_t*, int>{L"SpecifyLocationOnScreen", 1},
                                      {L"SpecifyRotateOnScreen", 0}, {L"SpecifyScaleOnScreen", 0},
                                      {L"ZoomToPointCloud", 1}})
      CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey(), key, name, value);
    setShort(L"POINTCLOUDLOCK", 0);
  }
  void TearDown() override {
    setShort(L"FILEDIA", filediaBefore);
    SculptorCommandFixture::TearDown();
  }

  // POINTCLOUDATTACH on the answers; its status.
  static int attach(const std::wstring& answers) {
    zarnEditorInput().queue(answers.c_str());
    CJwPointCloudAttachCmd command;
    return command.execute();
  }

  short filediaBefore = 1;
};

}  // namespace cloudtest
