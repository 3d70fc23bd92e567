#pragma once
// The modal layer manager run as LAYER runs it, driven in-process by the
// same actions a script gives a dialog (mfc/DialogActions.h).
#include "StrataTestSupport.h"

#include <strata/list/LayerListCtrl.h>
#include <strata/list/LayerMessageDlg.h>
#include <strata/manager/LayerManage.h>
#include <strata/manager/LayerManageRun.h>
#include <win32/Utf16.h>

#include <host/ui/MainFrame.h>
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/ScriptLines.h>
#include <testing/TestLanguage.h>

#include <functional>
#include <string>
#include <vector>

// Internal to each test file, as the fixtures hold the module's own
// (hidden) classes.
namespace {

// One action as a script line gives it; false when it was not done.
inline bool act(CWnd& dialog, const std::wstring& line) {
  ZarnDialogAction action;
  std::wstring error;
  if (!zarnParseDialogAction(line, action, &error)) {
    ADD_FAILURE() << "no action: " << zarnToUtf8(line);
    return false;
  }
  const bool done = zarnPerformDialogAction(dialog.m_hWnd, action, &error) == ZarnActionResult::kDone;
  zarnPumpMessages();
  return done;
}
inline void acts(CWnd& dialog, const std::vector<std::wstring>& lines) {
  for (const std::wstring& line : lines)
    EXPECT_TRUE(act(dialog, line)) << zarnToUtf8(line);
}

class LayerManagerTest : public StrataSessionTest {
 protected:
  ScopedLanguage english{"en"};
  size_t windows = 0;

  void SetUp() override {
    StrataSessionTest::SetUp();
    zarnClearModalHandlers();
    zarnClearScriptLines();
    setShort(L"LAYERDLGMODE", 0);
    kvedGetZarnFrame();  // the dialog's parent, made at first use
    zarnPumpMessages();
    windows = zarnWindowCount();
  }
  void TearDown() override {
    zarnPumpMessages();
    EXPECT_EQ(zarnWindowCount(), windows) << "the dialog left windows behind";
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0) << "a transaction was left open";
    }
    StrataSessionTest::TearDown();
  }

  // Runs the manager; `drive` acts on it while it is up.
  long long run(const std::function<void(CLayerManage&)>& drive) {
    zarnQueueModalHandler([&](CDialog& shown) {
      zarnPumpMessages();
      drive(dynamic_cast<CLayerManage&>(shown));
    });
    return runLayerManager();
  }
  // The names the list shows, in its order.
  static std::vector<std::wstring> listed(CLayerManage& manager) {
    std::vector<std::wstring> names;
    CKvLayerListCtrl* list = manager.list();
    for (int item = 0; item < list->GetItemCount(); ++item)
      names.push_back(list->GetItemRow(item) ? list->GetItemRow(item)->name.GetString() : L"");
    return names;
  }
  static std::vector<std::wstring> selected(CLayerManage& manager) {
    std::vector<std::wstring> names;
    CKvLayerListCtrl* list = manager.list();
    for (int item = 0; item < list->GetItemCount(); ++item)
      if (list->GetItemState(item, LVIS_SELECTED)) names.push_back(list->GetItemRow(item)->name.GetString());
    return names;
  }
  static int rowOf(CLayerManage& manager, const wchar_t* name) {
    CKvLayerListCtrl* list = manager.list();
    for (int item = 0; item < list->GetItemCount(); ++item)
      if (list->GetItemRow(item) && list->GetItemRow(item)->name == name) return item;
    return -1;
  }
  // A line on the layer, so that it is in use.
  static void drawOn(const OdDbObjectId& layer) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    line->setLayer(layer);
    model->appendOdDbEntity(line);
  }
  // The lines of the next layer message dialog, answered with Close.
  static void catchMessage(std::vector<std::wstring>& lines) {
    zarnQueueModalHandler([&lines](CDialog& shown) {
      if (auto* message = dynamic_cast<CLayerMessageDlg*>(&shown))
        for (int i = 0; i < message->LineCount(); ++i) lines.push_back(message->LineText(i).GetString());
      shown.EndDialog(IDOK);
    });
  }
  static const LayerRow* rowNamed(CLayerManage& manager, const wchar_t* name) {
    const int item = rowOf(manager, name);
    return item < 0 ? nullptr : manager.list()->GetItemRow(item);
  }
  // A layer of the xref "Site", named "Site|<name>".
  static OdDbObjectId addXrefLayer(const OdString& name) {
    OdDbObjectId block;
    {
      OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      block = blocks->getAt(L"Site");
      if (block.isNull()) {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(L"Site");
        record->setPathName(L"site.dwg");
        block = blocks->add(record);
      }
    }
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    EXPECT_EQ(table->addXrefDependentLayer(block, name, id), eOk);
    return id;
  }
  static bool hasLayer(const OdString& name) {
    const OdDbObjectId id = layerNamed(name);
    return !id.isNull() && !id.isErased();
  }
  static OdString currentLayer() {
    OdDbLayerTableRecordPtr layer = database()->getCLAYER().safeOpenObject();
    return layer->getName();
  }
};

}  // namespace
