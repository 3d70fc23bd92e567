#pragma once
// A host session with a drawing for strata's tests, and helpers that make
// layers, linetypes and a paper-space layout of two viewports in it.
#include <host/Host.h>
#include <host/Zarn.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

#ifdef ZARN_LAYER_READER
// The drawing saved as dir/drawing.dxf and listed by the ezdxf layer reader
// (its layers and filters, a line each).
inline std::string ezdxfLayerListing(OdDbDatabase* database, const std::string& dir) {
  const std::string file = dir + "/drawing.dxf";
  database->writeFile(OdString(zarnFromUtf8(file).c_str()));
  const std::string command =
      ztesting::python3() + " '" ZARN_LAYER_READER "' '" + file + "' >'" + dir + "/listed' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  return zarnReadFile(dir + "/listed");
}
#endif

class StrataSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    session = std::make_unique<ZarnSession>();
    zarnClearMessageBoxRecords();
    zarnClearMessageBoxAnswers();
    zarnClearModalRecords();
  }
  void TearDown() override {
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
    session.reset();
  }

  static OdDbDatabase* database() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }
  static OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return table->add(layer);
  }
  static OdDbObjectId addLinetype(const OdString& name) {
    OdDbLinetypeTablePtr table = database()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(name);
    return table->add(linetype);
  }
  static OdDbObjectId addViewport(const OdGePoint3d& centre) {
    OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(centre);
    viewport->setWidth(80);
    viewport->setHeight(60);
    return paper->appendOdDbEntity(viewport);
  }
  static OdDbObjectId layerNamed(const OdString& name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject();
    return table->getAt(name);
  }
  static void setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &buffer), RTNORM) << "setting a variable";
  }
  // Whether the layer manager (template 300) was shown since the test began.
  static bool layerManagerShown() {
    for (const ZarnModalRecord& record : zarnModalRecords())
      if (record.templateId == 300) return true;
    return false;
  }
  static bool printed(const std::wstring& text) {
    return zarnCommandLine().text().find(text) != std::wstring::npos;
  }

  std::unique_ptr<ZarnSession> session;
};

// The session's drawing shows its paper-space layout, in which two
// viewports (numbers 2 and 3) follow the layout's own (number 1); CVPORT
// makes the first of them current.
class PaperSpaceTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    first = addViewport(OdGePoint3d(50, 50, 0));
    second = addViewport(OdGePoint3d(150, 50, 0));
    database()->setTILEMODE(false);
    setShort(L"CVPORT", 2);
  }

  OdDbObjectId first, second;
};
