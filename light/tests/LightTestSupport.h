/*
 * Gives each test a fresh session with the module loaded and takes both down again afterwards. A
 * test sets variables, queues a script with run, and then checks the transcript, the variables and
 * the lights it reads back. The static helpers look up the current document at each call, so after
 * activateNewDrawing they see the second drawing.
 */
#pragma once
// A host session with a drawing and light's commands registered, for the
// command tests: queued answers, the lights of model space, the command line.
#include "frame/LightModule.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Host.h>
#include <host/SysVars.h>
#include <host/Zarn.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLight.h>
#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class LightSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    initModule();
    // Cleared after the module has loaded, so that the transcript a test reads starts with its own
    // commands.
    zarnCommandLine().clear();
    allowDistantLightsWithoutAsking(1);
  }
  void TearDown() override {
    unloadModule();
    // Counted after the module is unloaded but before the session goes, and just for the document
    // that is current at that moment.
    if (OdDbDatabase* db = database()) { EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open"; }
    session.reset();
  }

  // The photometric distant-light question's "showDialog".
  static void allowDistantLightsWithoutAsking(int value) {
    // A failing ASSERT leaves this helper alone, not its caller; in SetUp the call is the last
    // step.
    CKvEdRegistry profile, question;
    ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKeyEx(profile), 0);
    ASSERT_EQ(profile.openSubKey(L"Dialogs\\LightSource2Dlg", question), 0);
    question.SetValueI(L"showDialog", value);
  }
  static OdDbDatabase* database() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }
  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  // A new drawing made current, with default lighting off as in the first.
  static KvApDocument* activateNewDrawing() {
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* document = documents->newDocument(L"Second.dwg");
    if (document) documents->activateDocument(document);
    setShort(L"DEFAULTLIGHTING", 0);
    return document;
  }
  static short shortVar(const wchar_t* name) {
    resbuf value{};
    // -99 stands for a variable that could not be read or is not a short.
    if (kvedGetVar(name, &value) != RTNORM || value.restype != RTSHORT) return -99;
    return value.resval.rint;
  }
  static void setShort(const wchar_t* name, short value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    kvedSetVar(name, &rb);
  }
  // The lights of model space, oldest first.
  static std::vector<OdDbObjectId> lights() {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity->isKindOf(OdDbLight::desc())) ids.push_back(it->objectId());
    }
    return ids;
  }
  static OdDbLightPtr lastLight() {
    const std::vector<OdDbObjectId> all = lights();
    // Null when model space holds no light, so callers test the pointer first.
    return all.empty() ? OdDbLightPtr() : OdDbLightPtr(all.back().safeOpenObject());
  }

  std::unique_ptr<ZarnSession> session;
};
