// The PUBLISH dialog driven as a person would: the open drawing's sheets
// listed, moved, renamed and removed; the list saved as a DSD file and
// loaded back; the copies field checked; the settings Publish stores; and
// PUBLISH and +PUBLISH opening it as FILEDIA says; long paths and names
// kept whole.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PlotSettingsAccess.h"
#include "printdesk/publish/PrecisionDlg.h"
#include "printdesk/publish/PublishDlg.h"
#include "printdesk/publish/SubPublishCmd.h"

#include <kitbase/utils/KvEdRegistry.h>

#include <host/PickerDialogs.h>

#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/FileDrop.h>
#include <mfc/ScriptLines.h>

#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <testing/TestLanguage.h>

#include <functional>
#include <regex>

namespace {

class PublishDialog : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    folder = std::filesystem::path(zarnTestTempDir()) / ("publish-dialog-" + std::to_string(++number));
    std::filesystem::create_directories(folder);
    setShort(L"FILEDIA", 1);
  }
  void TearDown() override {
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  // The current drawing with a third layout, saved as plan.dxf.
  void savePlan() {
    typeCommand(L"LAYOUT", {L"New", L"Sheet2"});
    plan = windowsPath(folder / "plan.dxf");
    typeCommand(L"SAVEAS", {plan});
    ASSERT_TRUE(std::filesystem::exists(folder / "plan.dxf"));
  }
  // Runs the command; the dialog it opens goes through the steps.
  static void publishWith(const std::wstring& command, const std::vector<std::wstring>& answers,
                          std::function<void(CKvPublishDlg&)> steps) {
    bool opened = false;
    zarnQueueModalHandler([&](CDialog& live) {
      opened = true;
      auto* dialog = dynamic_cast<CKvPublishDlg*>(&live);
      ASSERT_NE(dialog, nullptr);
      steps(*dialog);
    });
    typeCommand(command, answers);
    EXPECT_TRUE(opened) << "the publish dialog opened";
    zarnClearModalHandlers();
  }
  // Every line is taken as the action it names.
  static void act(CDialog& dialog, const std::wstring& lines) {
    zarnClearScriptLines();
    zarnQueueScriptLines(lines.c_str());
    zarnDriveDialogFromScript(dialog);
    for (const std::wstring& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  }
  static std::vector<std::wstring> rows(CKvPublishDlg& dialog) {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog.list().GetItemCount(); ++row) {
      names.push_back(dialog.list().GetItemText(row, 0).GetString());
      const PublishLayoutRecord* record = dialog.list().recordAt(row);
      EXPECT_TRUE(record && names.back() == record->sheetName.c_str()) << "row and record agree";
    }
    return names;
  }
  static bool enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static std::wstring text(CWnd& window, int id) {
    CString value;
    window.GetDlgItemText(id, value);
    return value.GetString();
  }
  static std::wstring caption(CWnd& window) {
    CString value;
    window.GetWindowText(value);
    return value.GetString();
  }
  // Closing after a change the saved list does not hold asks once whether
  // to save it; saving writes the change, and closing then asks nothing.
  void expectCloseOffersToSaveTheChange(CKvPublishDlg& dialog, const std::wstring& list, const std::string& saved,
                                        const std::string& what) {
    zarnQueueScriptLines(L"cancel\n");
    dialog.SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(dialog.m_hWnd)) << what;
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u) << what;
    EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"是否保存当前的图纸列表？") << what;
    act(dialog, L"click 880\n" + list + L"\n");
    EXPECT_NE(zarnReadFile((folder / "job.dsd").string()), saved) << what;
    zarnClearMessageBoxRecords();
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(zarnMessageBoxRecords().empty()) << what;
  }

  static CKvEdRegistry dialogKey() {
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry key;
    root.openSubKey(L"publish_dialog", key);
    return key;
  }

  std::filesystem::path folder;
  std::wstring plan;
  static inline int number = 0;
};

TEST_F(PublishDialog, TheOpenDrawingsSheetsAreMovedRenamedAndRemoved) {
  savePlan();
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    ASSERT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"无");
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kPublishId));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kRemoveSheetsId)) << "nothing selected";

    // The first row: its details, and only Down to move it.
    act(dialog, L"cell 870 0 0\n");
    EXPECT_EQ(dialog.detailText(0), CString(L"plan.dxf"));
    EXPECT_EQ(dialog.detailText(1), CString(windowsPath(folder).c_str()));
    EXPECT_EQ(dialog.detailText(2), CString(L"模型"));
    EXPECT_EQ(dialog.detailText(6), CString(L"使用当前页面设置指定的输出设备进行发布"));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kMoveUpId));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kMoveDownId));
    act(dialog, L"click 893\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-Layout1", L"plan-模型", L"plan-Sheet2"}));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kMoveUpId));
    act(dialog, L"click 884\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kMoveUpId)) << "back on the first row";

    // A selection with a gap does not move; a dragged row follows the pointer.
    dialog.list().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    dialog.list().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    dialog.list().moveSelection(false);
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
    CRect first, last;
    ASSERT_TRUE(dialog.list().getCellRect(0, 0, first));
    ASSERT_TRUE(dialog.list().getCellRect(2, 0, last));
    act(dialog, L"cell 870 0 0\ndrag " + std::to_wstring(first.left + 40) + L" " + std::to_wstring(first.CenterPoint().y) +
                    L" " + std::to_wstring(last.left + 40) + L" " + std::to_wstring(last.CenterPoint().y) + L"\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-Layout1", L"plan-Sheet2", L"plan-模型"}));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kMoveUpId)) << "the buttons follow a drag";
    act(dialog, L"click 884\nclick 884\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));

    // Every row selected: nothing to move to.
    act(dialog, L"cell 870 1 0\nkey Ctrl+A\n");
    EXPECT_EQ(dialog.list().GetSelectedCount(), 3u);
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kMoveUpId));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kMoveDownId));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kRemoveSheetsId));

    // Names are trimmed; bad characters and taken names are refused.
    zarnClearMessageBoxRecords();
    act(dialog, L"cell 870 1 0\nkey F2\nlabel  Cover Sheet \nkey F2\nlabel a<b\nkey F2\nlabel PLAN-sheet2\n"
                L"key F2\nlabel    \n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"Cover Sheet", L"plan-Sheet2"}));
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"图纸名中包含无效字符：a<b。\n图纸名中不能包含下列字符: <>/\\“:?*| ");
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(boxes[1].text, L"PLAN-sheet2\n此图纸名已存在。");
    EXPECT_EQ(boxes[1].caption, L"不允许重复的图纸名");
    EXPECT_EQ(dialog.list().editingMark, 0);

    // Delete on the last row selects the new last row; its record goes.
    act(dialog, L"cell 870 2 0\nkey Delete\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"Cover Sheet"}));
    EXPECT_EQ(dialog.list().GetNextItem(-1, LVNI_SELECTED), 1);
    ASSERT_EQ(dialog.sheetList().drawings().length(), 1u);
    EXPECT_EQ(dialog.sheetList().drawings()[0]->sheets().length(), 2u);

    // The close box offers to save the changed list; Cancel keeps the dialog.
    zarnClearMessageBoxRecords();
    zarnQueueScriptLines(L"cancel\n");
    dialog.SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(dialog.m_hWnd));
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"发布 - 保存图纸列表");
    act(dialog, L"cancel\n");
  });
  // Cancel keeps the column widths only.
  CKvEdRegistry key = dialogKey();
  EXPECT_EQ(key.GetValueI(L"LIST_COL1", -1), 200);
  EXPECT_EQ(key.GetValueI(L"LIST_COL4", -1), 100);
  EXPECT_EQ(key.GetValueI(L"NoOfCopies", -1), -1);
}

// A list with no output name whose drawing it names by a relative path
// (a file, not an unsaved drawing): saved again, its output takes the
// drawing's name, not "Unsaved plan".
TEST_F(PublishDialog, AListWithoutAnOutputNameSavedAgainNamesItsOutputAfterTheDrawingFile) {
  savePlan();
  const std::wstring list = windowsPath(folder / "relative.dsd");
  ASSERT_TRUE(zarnWriteFile((folder / "relative.dsd").string(),
                            "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:only]\nDWG=plan.dxf\n"
                            "Layout=Model\nSetup=\n[Target]\nType=6\nDWF=\nOUT=\nPWD=\n"));
  publishWith(L"+publish", {list}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 880\n" + windowsPath(folder / "again.dsd") + L"\n");
    act(dialog, L"cancel\n");
  });
  const std::string saved = zarnReadFile((folder / "again.dsd").string());
  EXPECT_TRUE(std::regex_search(saved, std::regex("\nDWF=plan\r?\n"))) << saved;
}

TEST_F(PublishDialog, TheListIsSavedAsADsdFileAndLoadedBack) {
  savePlan();
  const std::wstring list = windowsPath(folder / "job.dsd");
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 880\n" + list + L"\n");
    ASSERT_TRUE(std::filesystem::exists(folder / "job.dsd"));
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"job.dsd");
    const std::string file = zarnReadFile((folder / "job.dsd").string());
    const size_t model = file.find("[DWF6Sheet:plan-模型]"), layout = file.find("[DWF6Sheet:plan-Layout1]");
    ASSERT_NE(model, std::string::npos) << file;
    ASSERT_NE(layout, std::string::npos) << file;
    EXPECT_LT(model, layout) << "in list order";
    EXPECT_NE(file.find("DWG=" + zarnToUtf8(plan)), std::string::npos) << file;
    EXPECT_NE(file.find("Layout=Sheet2"), std::string::npos) << file;

    // Loading it again: No appends and renames the duplicates; a saved
    // list is not offered for saving first.
    zarnClearMessageBoxRecords();
    act(dialog, L"click 879\n" + list + L"\nno\n");
    EXPECT_EQ(caption(dialog), L"发布 - job.dsd");
    const std::vector<std::wstring> appended = rows(dialog);
    ASSERT_EQ(appended.size(), 6u);
    for (size_t i = 0; i < appended.size(); ++i)
      for (size_t j = i + 1; j < appended.size(); ++j) EXPECT_NE(appended[i], appended[j]);
    auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"发布 - 加载图纸列表");
    EXPECT_EQ(boxes[1].text, L"重复的图纸标签被自动重命名。");
    EXPECT_EQ(boxes[1].caption, L"找到重复的图纸标签");

    // Yes replaces: unsaved now, so the list is offered for saving first
    // (No), and the options of the file agree with the dialog's. Keys and
    // sections another program added to the file are saved with the list.
    std::string edited = zarnReadFile((folder / "job.dsd").string());
    const size_t sheet = edited.find("[DWF6Sheet:plan-Layout1]");
    ASSERT_NE(sheet, std::string::npos);
    edited.insert(edited.find('\n', sheet) + 1, "SheetSetId=guid-plan\r\n");
    ASSERT_TRUE(zarnWriteFile((folder / "job.dsd").string(), edited + "[PdfOptions]\r\nIncludeHyperlinks=TRUE\r\n"));
    zarnClearMessageBoxRecords();
    act(dialog, L"click 879\nno\n" + list + L"\nyes\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
    boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"是否保存当前的图纸列表？");
    EXPECT_EQ(boxes[1].caption, L"发布 - 加载图纸列表");
    EXPECT_EQ(dialog.ownOptions(), 1);
    act(dialog, L"click 880\n" + windowsPath(folder / "again.dsd") + L"\n");
    const std::string again = zarnReadFile((folder / "again.dsd").string());
    const size_t layout1 = again.find("[DWF6Sheet:plan-Layout1]");
    ASSERT_NE(layout1, std::string::npos) << again;
    EXPECT_LT(again.find("SheetSetId=guid-plan\r\n", layout1), again.find("[DWF6Sheet:plan-Sheet2]")) << again;
    EXPECT_NE(again.find("[PdfOptions]\r\nIncludeHyperlinks=TRUE\r\n"), std::string::npos) << again;

    // A file that holds no list is refused and said so before the rows are
    // touched: an empty file, a plot style table or a binary file under the
    // list's name, a file not there. The file stays as it was.
    const struct {
      const char* name;
      std::string bytes;
    } notLists[] = {
        {"empty.dsd", ""},
        {"table.dsd", "Zarn plot style table 1\nkind=named\ndescription=\nlineweights=0\n[style]\nkey=Normal\n"},
        {"binary.dsd", std::string("PC3Version 1.1\0\x78\x9c\x01\x02", 20)},
        {"absent.dsd", ""},
    };
    for (const auto& bad : notLists) {
      SCOPED_TRACE(bad.name);
      const std::string file = (folder / bad.name).string();
      if (std::string(bad.name) != "absent.dsd") { ASSERT_TRUE(zarnWriteFile(file, bad.bytes)); }
      zarnClearMessageBoxRecords();
      act(dialog, L"click 879\n" + windowsPath(folder / bad.name) + L"\n");
      EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
      ASSERT_EQ(dialog.sheetList().drawings().length(), 1u);
      EXPECT_EQ(dialog.sheetList().drawings()[0]->sheets().length(), 3u);
      EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kPublishId));
      boxes = zarnMessageBoxRecords();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, windowsPath(folder / bad.name) + L" 不是可读取的图纸列表。当前的图纸列表保持不变。");
      EXPECT_EQ(boxes[0].caption, L"发布 - 加载图纸列表");
      if (std::string(bad.name) == "absent.dsd")
        EXPECT_FALSE(std::filesystem::exists(file));
      else
        EXPECT_EQ(zarnReadFile(file), bad.bytes);
    }
    act(dialog, L"cancel\n");
  });
}

// The preset the user picked is the one the preset manager opens on, and
// it stays picked when the manager closes.
TEST_F(PublishDialog, ThePickedPrecisionIsTheManagersCurrentAndStays) {
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"pick 874 1\npick 875 3\n");
    CComboBox* precision = static_cast<CComboBox*>(dialog.GetDlgItem(CKvPublishDlg::kPrecisionId));
    CString picked;
    precision->GetLBText(3, picked);
    std::wstring current;
    zarnQueueModalHandler([&](CDialog& manager) {
      current = text(manager, CKvPrecisionDialog::kCurrentId);
      act(manager, L"cancel\n");
    });
    act(dialog, L"pick 875 " + std::to_wstring(precision->GetCount() - 1) + L"\n");
    EXPECT_EQ(current, L"<" + std::wstring(picked.GetString()) + L">");
    EXPECT_EQ(precision->GetCurSel(), 3);
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, CopiesAreCheckedAndTheFileTypesDisableThePlotterOptions) {
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    EXPECT_EQ(text(dialog, CKvPublishDlg::kCopiesId), L"1");
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kCopiesId));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kPrecisionId));
    zarnClearMessageBoxRecords();
    act(dialog, L"type 897 150\nclick 912\ntype 897 0\nclick 912\n");
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"份数必须在1-99之间");
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(text(dialog, CKvPublishDlg::kCopiesId), L"1");

    act(dialog, L"pick 874 DWF\ncell 870 0 0\n");
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kCopiesId));
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kOrderId));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kPrecisionId));
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kOptionsId));
    EXPECT_EQ(dialog.detailText(3), CString(L"替代: DWF 6 ePlot"));
    EXPECT_EQ(text(dialog, CKvPublishDlg::kPageTypeId), L"多页文件");
    EXPECT_EQ(dialog.detailText(6), CString(L"替代当前页面设置指定的输出设备并发布为多页 DWF"));
    EXPECT_EQ(dialog.sheetList().publishType, PublishManager::kPublishDWF);
    // OK in the options dialog stores the job's options at once.
    act(dialog, L"click 886\nok\ncancel\n");
  });
  EXPECT_EQ(dialogKey().GetValueI(L"PublishType", -1), 1) << "DWF, multi-sheet";
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    EXPECT_EQ(text(dialog, CKvPublishDlg::kPublishToId), L"DWF") << "the stored type at the next opening";
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, PublishStoresTheSettingsAndCloses) {
  setShort(L"BACKGROUNDPLOT", 3);
  setShort(L"PUBLISHALLSHEETS", 0);
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    EXPECT_EQ(dialog.list().GetItemCount(), 2) << "the current drawing's Model and Layout1";
    EXPECT_EQ(dialog.IsDlgButtonChecked(CKvPublishDlg::kBackgroundId), BST_CHECKED);
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kViewerId));
    EXPECT_EQ(std::wstring(dialog.orderImage()), L"IDB_BITMAP_DEF_ORDER");
    act(dialog, L"click 895\n");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kDetailsId), L"显示细节(&W)");
    EXPECT_FALSE(dialog.GetDlgItem(CKvPublishDlg::kGridId)->IsWindowVisible());
    act(dialog, L"click 895\n");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kDetailsId), L"隐藏细节(&I)");
    EXPECT_TRUE(dialog.GetDlgItem(CKvPublishDlg::kGridId)->IsWindowVisible());
    act(dialog, L"check 913 0\ncheck 873 1\nclick 896\ntype 897 3\ncell 870 0 0\nclick 895\nclick 894\nno\n");
  });
  // The details stay hidden at the next opening.
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    EXPECT_EQ(text(dialog, CKvPublishDlg::kDetailsId), L"显示细节(&W)");
    EXPECT_FALSE(dialog.GetDlgItem(CKvPublishDlg::kGridId)->IsWindowVisible());
    EXPECT_EQ(std::wstring(dialog.orderImage()), L"IDB_BITMAP_REV_ORDER");
    act(dialog, L"cancel\n");
  });
  EXPECT_EQ(shortVariable(L"BACKGROUNDPLOT"), 1) << "bit 2 cleared, bit 1 kept";
  EXPECT_EQ(shortVariable(L"PUBLISHALLSHEETS"), 1);
  CKvEdRegistry key = dialogKey();
  EXPECT_EQ(key.GetValueI(L"NoOfCopies", -1), 3);
  EXPECT_EQ(key.GetValueB(L"DefaultPublishOrder", 1), 0);
  EXPECT_EQ(key.GetValueB(L"IncludeLayout", 0), 1);
  EXPECT_EQ(key.GetValueI(L"LIST_COL2", -1), 100);
}

TEST_F(PublishDialog, FileDiaZeroAsksOnTheCommandLineAndPlusPublishOpensWithTheList) {
  savePlan();
  const std::wstring list = windowsPath(folder / "plus.dsd");
  ASSERT_TRUE(zarnWriteFile((folder / "plus.dsd").string(),
                            "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:only]\nDWG=" +
                                zarnToUtf8(plan) + "\nLayout=Sheet2\nSetup=\n[Target]\nType=2\nDWF=\nOUT=\nPWD=\n"));
  setShort(L"FILEDIA", 0);
  typeCommand(L"publish", {});
  EXPECT_EQ(promptCount(L"请输入图纸列表名称 <"), 1);

  setShort(L"FILEDIA", 1);
  publishWith(L"+publish", {list}, [&](CKvPublishDlg& dialog) {
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"only"}));
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"plus.dsd");
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, HeadersAndTheSortMenuSortTheSheetsEachColumnItsWay) {
  savePlan();
  UINT firstBox = 0;
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    CKvUiDrawingListCtrl& list = dialog.list();
    PublishLayoutRecord* model = list.recordAt(0);
    ASSERT_TRUE(model && model->checkBox) << "the model sheet's 3D DWF box";
    EXPECT_EQ(list.recordAt(1)->checkBox, nullptr);
    firstBox = static_cast<UINT>(model->checkBox->GetDlgCtrlID());

    // Names: ascending, then descending on the second click.
    act(dialog, L"header 870 0\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-Layout1", L"plan-Sheet2", L"plan-模型"}));
    act(dialog, L"header 870 0\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Sheet2", L"plan-Layout1"}));
    // The 3D DWF column: sheets without a box first, ticked boxes last.
    act(dialog, L"header 870 1\n");
    EXPECT_EQ(rows(dialog).back(), L"plan-模型");
    EXPECT_EQ(list.sortColumn(), 1);

    // The sort menu of a child window: ascending right after an ascending
    // sort does nothing, descending sorts.
    CRect box;
    model->checkBox->GetWindowRect(&box);
    zarnQueueScriptLines(L"813\n");
    list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(model->checkBox->m_hWnd),
                     MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    zarnPumpMessages();
    EXPECT_EQ(list.contextColumn(), 1);
    EXPECT_EQ(rows(dialog).back(), L"plan-模型");
    zarnQueueScriptLines(L"814\n");
    list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(model->checkBox->m_hWnd),
                     MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    zarnPumpMessages();
    EXPECT_EQ(rows(dialog).front(), L"plan-模型");

    // A narrow 3D DWF column hides the box.
    list.SetColumnWidth(1, 20);
    list.RedrawWindow();
    EXPECT_FALSE(model->checkBox->IsWindowVisible());
    list.SetColumnWidth(1, 100);
    list.RedrawWindow();
    EXPECT_TRUE(model->checkBox->IsWindowVisible());
    act(dialog, L"cancel\n");
  });
  // Every box made while the module is loaded takes the next id.
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    ASSERT_TRUE(dialog.list().recordAt(0)->checkBox);
    EXPECT_EQ(static_cast<UINT>(dialog.list().recordAt(0)->checkBox->GetDlgCtrlID()), firstBox + 1);
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, TheContextMenuCopiesSheetsTogglesTheAddSwitchesAndEmptiesTheList) {
  savePlan();
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"cell 870 1 0\nrclick 870 1 0\n890\n");
    EXPECT_EQ(rows(dialog),
              (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2", L"plan-Layout1 副本(1)"}));
    EXPECT_EQ(dialog.list().GetNextItem(-1, LVNI_SELECTED), 3) << "the copy selected";
    EXPECT_EQ(dialog.list().GetSelectedCount(), 1u);

    PublishManager& sheets = dialog.sheetList();
    act(dialog, L"rclick 870 0 0\n892\n");
    EXPECT_EQ(sheets.includeModel, 0);
    act(dialog, L"rclick 870 0 0\n891\n");
    EXPECT_EQ(sheets.includeLayouts, 0);
    EXPECT_EQ(sheets.includeModel, 1) << "one of the two stays on";
    act(dialog, L"rclick 870 0 0\n1101\n");
    EXPECT_EQ(sheets.addNamePrefix, 0);

    act(dialog, L"rclick 870 0 0\n887\n");
    EXPECT_EQ(dialog.list().GetItemCount(), 0);
    EXPECT_TRUE(sheets.drawings().isEmpty());
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kPublishId));
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, ThePageSetupChooserFollowsTheSelection) {
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    auto* chooser = static_cast<CComboBox*>(dialog.list().GetDlgItem(CKvPublishDlg::kPageSetupId));
    ASSERT_NE(chooser, nullptr) << "a child of the list";
    EXPECT_FALSE(chooser->IsWindowVisible());
    act(dialog, L"cell 870 1 0\n");
    ASSERT_TRUE(chooser->IsWindowVisible());
    ASSERT_EQ(chooser->GetCount(), 2);
    CString last;
    chooser->GetLBText(1, last);
    EXPECT_EQ(last, CString(L"输入..."));
    // Import, then cancel the file dialog: the sheet keeps its page setup.
    act(dialog, L"pick 871 1\ncancel\n");
    EXPECT_EQ(chooser->GetCurSel(), 0);
    EXPECT_EQ(dialog.list().recordAt(1)->chosenPageSetup, nullptr);
    EXPECT_EQ(zarnLastNavDialog().caption, L"输入用于发布的页面设置");

    // A model and a layout sheet: one choice, their own page setups.
    dialog.list().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    dialog.placePageSetupCombo();
    ASSERT_EQ(chooser->GetCount(), 1);
    CString only;
    chooser->GetLBText(0, only);
    EXPECT_EQ(only, CString(L"<默认: 无>"));
    act(dialog, L"pick 871 0\n");
    EXPECT_EQ(dialog.list().recordAt(0)->chosenPageSetup, nullptr);
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, ADsdWithOtherOptionsRulesThisJobOnly) {
  savePlan();
  const std::wstring list = windowsPath(folder / "other.dsd");
  ASSERT_TRUE(zarnWriteFile((folder / "other.dsd").string(),
                            "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:only]\nDWG=" +
                                zarnToUtf8(plan) + "\nLayout=Sheet2\nSetup=\n[Target]\nType=2\nDWF=\nOUT=\nPWD=\n"
                                "[SheetSet Properties]\nNoOfCopies=1\nIncludeLayer=TRUE\n"));
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    zarnClearMessageBoxRecords();
    // Save first? No. Replace the sheets? Yes.
    act(dialog, L"click 879\nno\n" + list + L"\nyes\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"only"}));
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].caption, L"发布 - DSD 设置冲突");
    EXPECT_EQ(dialog.ownOptions(), 0);
    EXPECT_EQ(text(dialog, CKvPublishDlg::kLayerInfoId), L"包含");
    act(dialog, L"click 894\nno\n");
  });
  CKvEdRegistry key = dialogKey();
  EXPECT_EQ(key.GetValueI(L"NoOfCopies", -1), 1);
  EXPECT_EQ(key.GetValueI(L"IncludeLayer", -1), -1) << "the file's options are not stored";
}

// A replacing load shows the list's copies and viewer setting, so that
// Publish and the next save keep them; appending keeps the dialog's.
TEST_F(PublishDialog, ALoadedListShowsItsCopiesAndViewerSetting) {
  savePlan();
  setShort(L"BACKGROUNDPLOT", 0);
  const struct {
    const char* options;    // the file's "SheetSet Properties"
    const wchar_t* before;  // the dialog's values before the load
    const wchar_t* answer;  // replace the rows?
    const wchar_t* copies;
    bool viewer;
  } cases[] = {
      {"NoOfCopies=3\nViewFile=TRUE\n", L"", L"yes", L"3", true},
      {"NoOfCopies=1\nViewFile=FALSE\n", L"type 897 5\ncheck 914 1\n", L"yes", L"1", false},
      {"NoOfCopies=150\nViewFile=TRUE\n", L"", L"yes", L"99", true},
      {"NoOfCopies=3\nViewFile=TRUE\n", L"type 897 5\ncheck 914 0\n", L"no", L"5", false},
  };
  const std::wstring list = windowsPath(folder / "copies.dsd"), again = windowsPath(folder / "again.dsd");
  for (const auto& c : cases) {
    ASSERT_TRUE(zarnWriteFile((folder / "copies.dsd").string(),
                              "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:only]\nDWG=" +
                                  zarnToUtf8(plan) + "\nLayout=Sheet2\nSetup=\n[Target]\nType=2\nDWF=\nOUT=\nPWD=\n"
                                  "[SheetSet Properties]\n" + c.options));
    publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
      // Save the open drawings' list first? No.
      act(dialog, std::wstring(c.before) + L"click 879\nno\n" + list + L"\n" + c.answer + L"\n");
      EXPECT_EQ(text(dialog, CKvPublishDlg::kCopiesId), c.copies) << c.options << zarnToUtf8(c.answer);
      EXPECT_EQ(dialog.IsDlgButtonChecked(CKvPublishDlg::kViewerId) == BST_CHECKED, c.viewer) << c.options;
      act(dialog, L"click 880\n" + again + L"\n");
      const std::string file = zarnReadFile((folder / "again.dsd").string());
      for (const std::string& line :
           {"NoOfCopies=" + zarnToUtf8(c.copies), std::string("ViewFile=") + (c.viewer ? "TRUE" : "FALSE")})
        EXPECT_NE(file.find(line + "\r\n"), std::string::npos) << c.options << line;
      act(dialog, L"click 894\n");
    });
    CKvEdRegistry key = dialogKey();
    EXPECT_EQ(key.GetValueI(L"NoOfCopies", -1), std::stoi(c.copies)) << c.options;
    EXPECT_EQ(key.GetValueB(L"ViewFile", -1), c.viewer ? 1 : 0) << c.options;
  }
}

// A list that cannot be written is said so, and the dialog does not name
// it as the current list.
TEST_F(PublishDialog, ASheetListThatCannotBeWrittenIsSaidSo) {
  savePlan();
  const std::filesystem::path gone = folder / "gone" / "job.dsd";
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    zarnClearMessageBoxRecords();
    act(dialog, L"click 880\n" + windowsPath(gone) + L"\n");
    EXPECT_FALSE(std::filesystem::exists(gone));
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"无法写入图纸列表文件 " + windowsPath(gone) + L"。");
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"无");
    act(dialog, L"cancel\n");
  });
}

// Yes to saving the changed list before closing or loading, when the save
// does not happen (its file dialog cancelled, its file not written), keeps
// the dialog and its list instead of dropping them unsaved.
TEST_F(PublishDialog, AListThatYesDidNotSaveIsNotDroppedByCloseOrLoad) {
  savePlan();
  const std::filesystem::path gone = folder / "gone" / "job.dsd";
  const std::wstring list = windowsPath(folder / "job.dsd");
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    const std::vector<std::wstring> before = rows(dialog);
    ASSERT_FALSE(before.empty());
    struct Case {
      const char* what;
      std::wstring saveAnswer;  // none: the save dialog is cancelled
    };
    for (const Case& failed : {Case{"save dialog cancelled", L""}, Case{"file not written", windowsPath(gone) + L"\n"}}) {
      zarnClearScriptLines();
      zarnClearMessageBoxRecords();
      zarnQueueScriptLines((L"yes\n" + failed.saveAnswer).c_str());
      dialog.SendMessage(WM_CLOSE);
      ASSERT_TRUE(::IsWindow(dialog.m_hWnd)) << failed.what;
      EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"是否保存当前的图纸列表？") << failed.what;
      EXPECT_EQ(zarnScriptLineReports(), std::vector<std::wstring>{}) << failed.what;

      // Loading another list: its file dialog does not open after the
      // save that did not happen.
      act(dialog, L"click 879\nyes\n" + failed.saveAnswer);
      EXPECT_EQ(zarnLastPickerCall().initialText, L"列表另存为") << failed.what;
      EXPECT_EQ(rows(dialog), before) << failed.what;
      EXPECT_FALSE(std::filesystem::exists(gone));
    }
    // A Yes that saves lets the dialog close.
    zarnQueueScriptLines((L"yes\n" + list + L"\n").c_str());
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(std::filesystem::exists(folder / "job.dsd"));
  });
}

// +PUBLISH compares the list's options with the user's stored ones: the
// same options say nothing, other options rule this job only and Publish
// leaves the stored ones as they were.
TEST_F(PublishDialog, PlusPublishComparesTheListsOptionsWithTheStoredOnes) {
  savePlan();
  const struct {
    const char* fileLayer;
    bool conflict;
  } cases[] = {{"TRUE", false}, {"FALSE", true}};
  for (const auto& c : cases) {
    dialogKey().SetValueB(L"IncludeLayer", true);
    ASSERT_TRUE(zarnWriteFile((folder / "plus.dsd").string(),
                              "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:only]\nDWG=" +
                                  zarnToUtf8(plan) + "\nLayout=Sheet2\nSetup=\n[Target]\nType=2\nDWF=\nOUT=\nPWD=\n"
                                  "[SheetSet Properties]\n3DDWFOptions=\nIncludeLayer=" + c.fileLayer + "\n"));
    zarnClearMessageBoxRecords();
    int ownOptions = -1;
    publishWith(L"+publish", {windowsPath(folder / "plus.dsd")}, [&](CKvPublishDlg& dialog) {
      ownOptions = dialog.ownOptions();
      act(dialog, L"click 894\n");
    });
    bool told = false;
    for (const auto& box : zarnMessageBoxRecords()) told = told || box.caption == L"发布 - DSD 设置冲突";
    EXPECT_EQ(told, c.conflict) << c.fileLayer;
    EXPECT_EQ(ownOptions, c.conflict ? 0 : 1) << c.fileLayer;
    EXPECT_TRUE(dialogKey().GetValueB(L"IncludeLayer", false)) << c.fileLayer << ": the stored option stays";
  }
}

TEST_F(PublishDialog, AnExistingMultiSheetFileIsReplacedOnlyWhenTheUserSaysSo) {
  savePlan();
  const std::filesystem::path out = folder / "out";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(zarnWriteFile((out / "plan.pdf").string(), "an older job\n"));
  kvedSetEnv(L"PlotToFilePath", windowsPath(out).c_str());
  const std::wstring chosen = windowsPath(folder / "elsewhere.pdf");
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"pick 874 PDF\n");
    ASSERT_EQ(text(dialog, CKvPublishDlg::kPageTypeId), L"多页文件");
    zarnClearMessageBoxRecords();
    // No, then no file chosen: nothing is published and the dialog stays.
    act(dialog, L"click 894\nno\ncancel\n");
    ASSERT_TRUE(::IsWindow(dialog.m_hWnd));
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, windowsPath(out / "plan.pdf") + L" 已经存在。是否替换？");
    EXPECT_EQ(boxes[0].caption, L"文件已存在警告");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(zarnLastNavDialog().initialFileName, L"Drawing1.pdf");
    EXPECT_EQ(zarnLastNavDialog().caption, L"指定 PDF 文件");
    // No, then another file: it becomes the job's folder and name.
    act(dialog, L"click 894\nno\n" + chosen + L"\nno\n");
    EXPECT_EQ(dialog.sheetList().dwfName, CString(L"elsewhere"));
    EXPECT_EQ(dialog.sheetList().outputFolder, CString(windowsPath(folder).c_str()));
  });
  EXPECT_EQ(zarnReadFile((out / "plan.pdf").string()), "an older job\n");
}

// An output folder relative to the drawing's: the file asked about is the
// one the job would write there.
TEST_F(PublishDialog, AnExistingFileBesideTheDrawingIsAskedAboutToo) {
  savePlan();
  const struct {
    const wchar_t* stored;
    std::filesystem::path existing;
  } cases[] = {{L".\\", folder / "plan.pdf"}, {L".\\DwfAndPdf", folder / "DwfAndPdf" / "plan.pdf"}};
  for (const auto& c : cases) {
    std::filesystem::create_directories(c.existing.parent_path());
    ASSERT_TRUE(zarnWriteFile(c.existing.string(), "an older job\n"));
    dialogKey().SetValueS(L"OUT", c.stored);
    publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
      act(dialog, L"pick 874 PDF\n");
      zarnClearMessageBoxRecords();
      act(dialog, L"click 894\nno\ncancel\n");
      ASSERT_TRUE(::IsWindow(dialog.m_hWnd));
      const auto boxes = zarnMessageBoxRecords();
      ASSERT_EQ(boxes.size(), 1u) << c.stored;
      EXPECT_EQ(boxes[0].text, windowsPath(c.existing) + L" 已经存在。是否替换？");
      act(dialog, L"cancel\n");
    });
    EXPECT_EQ(zarnReadFile(c.existing.string()), "an older job\n");
  }
}

TEST_F(PublishDialog, ATicked3dDwfBoxIsSavedWithItsSheetAndComesBack) {
  savePlan();
  const std::wstring list = windowsPath(folder / "three.dsd");
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    PublishLayoutRecord* model = dialog.list().recordAt(0);
    ASSERT_TRUE(model && model->checkBox);
    const int box = model->checkBox->GetDlgCtrlID();
    EXPECT_FALSE(model->checkBox->IsWindowEnabled()) << "only for DWF and DWFx";
    act(dialog, L"pick 874 DWFx\ncheck " + std::to_wstring(box) + L" 1\ncell 870 0 0\n");
    EXPECT_EQ(model->is3dDWG(), 1);
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kPreviewId)) << "a 3D sheet has no 2D preview";
    EXPECT_EQ(dialog.detailText(3), CString(L"N/A"));
    act(dialog, L"click 880\n" + list + L"\n");
    act(dialog, L"click 879\n" + list + L"\nyes\n");
    PublishLayoutRecord* loaded = dialog.list().recordAt(0);
    ASSERT_TRUE(loaded && loaded->checkBox);
    EXPECT_EQ(loaded->checkBox->SendMessage(BM_GETCHECK), BST_CHECKED);
    act(dialog, L"cancel\n");
  });
  const std::string file = zarnReadFile((folder / "three.dsd").string());
  const size_t model = file.find("[DWF6Sheet:plan-模型]");
  ASSERT_NE(model, std::string::npos) << file;
  EXPECT_EQ(file.find("Has3DDWF=1"), file.find("Has3DDWF=", model)) << file;
}

// Every edit of a sheet after the list was saved, or loaded, changes what
// the file would hold: closing then offers to save it.
TEST_F(PublishDialog, SheetEditsAfterASaveOrALoadAreOfferedForSavingOnClose) {
  {
    // A model-space page setup of the drawing's own for the chooser to offer.
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(L"Setup A");
    settings->setModelType(true);
    dictionary->setAt(L"Setup A", settings.get());
  }
  savePlan();
  const std::wstring list = windowsPath(folder / "job.dsd");
  const struct {
    const char* edit;
    std::function<std::wstring(CKvPublishDlg&)> actions;
  } cases[] = {
      {"rename", [](CKvPublishDlg&) { return std::wstring(L"cell 870 1 0\nkey F2\nlabel Cover\n"); }},
      {"move down", [](CKvPublishDlg&) { return std::wstring(L"cell 870 0 0\nclick 893\n"); }},
      {"move up", [](CKvPublishDlg&) { return std::wstring(L"cell 870 2 0\nclick 884\n"); }},
      {"sort", [](CKvPublishDlg&) { return std::wstring(L"header 870 0\n"); }},
      {"page setup", [](CKvPublishDlg&) { return std::wstring(L"cell 870 0 0\npick 871 1\n"); }},
      {"3D DWF box",
       [](CKvPublishDlg& dialog) {
         const PublishLayoutRecord* model = dialog.list().recordAt(0);
         const int box = model && model->checkBox ? model->checkBox->GetDlgCtrlID() : 0;
         return L"check " + std::to_wstring(box) + L" 1\n";
       }},
  };
  for (const auto& c : cases) {
    for (const bool loaded : {false, true}) {
      const std::string what = std::string(c.edit) + (loaded ? " after a load" : " after a save");
      // A list is saved only from drawings without unsaved changes.
      typeCommand(L"SAVE", {plan});
      publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
        act(dialog, L"pick 874 DWFx\nclick 880\n" + list + L"\n");
        if (loaded) act(dialog, L"click 879\n" + list + L"\nyes\n");
        ASSERT_TRUE(dialog.sheetList().isSaved()) << what;
        const std::string saved = zarnReadFile((folder / "job.dsd").string());
        act(dialog, c.actions(dialog));
        zarnClearMessageBoxRecords();
        expectCloseOffersToSaveTheChange(dialog, list, saved, what);
      });
    }
  }
}

// A job option the list file holds, set otherwise after the list was saved
// or loaded, is offered for saving on close; one set as it was is not.
TEST_F(PublishDialog, JobOptionChangesAfterASaveOrALoadAreOfferedForSavingOnClose) {
  savePlan();
  const std::wstring list = windowsPath(folder / "job.dsd");
  const struct {
    const char* option;
    const wchar_t* before;  // the job as saved
    const wchar_t* change;
    bool changes;
  } cases[] = {
      {"output type", L"pick 874 DWFx\n", L"pick 874 DWF\n", true},
      {"copies", L"", L"type 897 3\n", true},
      {"precision", L"pick 874 DWFx\n", L"pick 875 3\n", true},
      {"plot stamp", L"", L"click 912\n", true},
      {"viewer", L"check 913 0\n", L"click 914\n", true},
      {"output type picked again", L"pick 874 DWFx\n", L"pick 874 DWFx\n", false},
      {"plot stamp set and set back", L"", L"click 912\nclick 912\n", false},
  };
  for (const auto& c : cases) {
    for (const bool loaded : {false, true}) {
      const std::string what = std::string(c.option) + (loaded ? " after a load" : " after a save");
      // A list is saved only from drawings without unsaved changes.
      typeCommand(L"SAVE", {plan});
      publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
        act(dialog, std::wstring(c.before) + L"click 880\n" + list + L"\n");
        if (loaded) act(dialog, L"click 879\n" + list + L"\nyes\n");
        ASSERT_TRUE(dialog.sheetList().isSaved()) << what;
        const std::string saved = zarnReadFile((folder / "job.dsd").string());
        act(dialog, c.change);
        zarnClearMessageBoxRecords();
        if (!c.changes) {
          dialog.SendMessage(WM_CLOSE);
          EXPECT_TRUE(zarnMessageBoxRecords().empty()) << what;
          EXPECT_EQ(zarnReadFile((folder / "job.dsd").string()), saved) << what;
          return;
        }
        expectCloseOffersToSaveTheChange(dialog, list, saved, what);
      });
    }
  }
}

// The rows are saved in the order the user arranged them, drawings mixed
// and within a drawing, and a loaded list shows them in that order again.
TEST_F(PublishDialog, TheSavedListKeepsTheRowsOrderAndLoadsBackInIt) {
  const std::wstring other = windowsPath(folder / "other.dxf");
  typeCommand(L"SAVEAS", {other});
  savePlan();
  const std::wstring list = windowsPath(folder / "order.dsd");
  const std::vector<std::wstring> arranged{L"plan-模型", L"other-模型", L"plan-Sheet2", L"plan-Layout1",
                                           L"other-Layout1"};
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 881\n" + other + L"\n");
    ASSERT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2", L"other-模型",
                                                       L"other-Layout1"}));
    act(dialog, L"cell 870 3 0\nclick 884\nclick 884\ncell 870 3 0\nclick 884\n");
    ASSERT_EQ(rows(dialog), arranged);
    act(dialog, L"click 880\n" + list + L"\n");
    const std::string file = zarnReadFile((folder / "order.dsd").string());
    size_t previous = 0;
    for (const std::wstring& sheet : arranged) {
      const size_t at = file.find("[DWF6Sheet:" + zarnToUtf8(sheet) + "]");
      ASSERT_NE(at, std::string::npos) << zarnToUtf8(sheet) << "\n" << file;
      EXPECT_GT(at, previous) << zarnToUtf8(sheet) << " in the rows' order\n" << file;
      previous = at;
    }
    // Loaded back in place of the list, and appended to an empty one.
    act(dialog, L"click 879\n" + list + L"\nyes\n");
    EXPECT_EQ(rows(dialog), arranged);
    act(dialog, L"rclick 870 0 0\n887\nclick 879\n" + list + L"\n");
    EXPECT_EQ(rows(dialog), arranged);
    act(dialog, L"cancel\n");
  });
}

// Drawings dropped on the dialog join the list as the add button adds
// them; a file that is no drawing adds nothing, and every drop is ended.
TEST_F(PublishDialog, DroppedDrawingsAreAddedToTheList) {
  const std::wstring other = windowsPath(folder / "other.dxf");
  typeCommand(L"SAVEAS", {other});
  savePlan();
  const std::wstring missing = windowsPath(folder / "missing.dxf");
  const int open = zarnOpenDropCount();
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    const std::vector<std::wstring> before = rows(dialog);
    ASSERT_EQ(before, (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2"}));
    EXPECT_TRUE(dialog.GetExStyle() & WS_EX_ACCEPTFILES) << "the dialog takes files";
    act(dialog, L"drop 870 " + missing + L"\n");
    EXPECT_EQ(rows(dialog), before) << "no drawing, nothing added";
    act(dialog, L"drop 870 " + other + L"|" + plan + L"\n");
    EXPECT_EQ(rows(dialog), (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Sheet2", L"other-模型",
                                                        L"other-Layout1"}))
        << "the new drawing's sheets appended, the listed one not again";
    EXPECT_TRUE(enabled(dialog, CKvPublishDlg::kPublishId)) << "publishing is offered";
    act(dialog, L"cancel\n");
  });
  EXPECT_EQ(zarnOpenDropCount(), open) << "every drop ended";
}

TEST_F(PublishDialog, ChosenLayoutsOrACallersListAreWhatOpens) {
  savePlan();
  setShort(L"PUBLISHALLSHEETS", 1);
  printdesk::ResourceHandleGuard resources;
  std::vector<std::wstring> listed;
  {
    CKvPublishDlg dialog(nullptr, printdesk::getPrintdeskresHandle());
    dialog.m_layoutNames.append(OdString(L"Sheet2"));
    zarnQueueModalHandler([&](CDialog& live) {
      listed = rows(static_cast<CKvPublishDlg&>(live));
      act(live, L"cancel\n");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"plan-Sheet2"}));

  // A caller's own list: nothing of the open drawings is added, and the
  // options button names the sheet set.
  CKvPublishDlg dialog(nullptr, printdesk::getPrintdeskresHandle());
  ASSERT_EQ(dialog.sheetList().addPublishDrawingLayout(plan.c_str(), L"Layout1", L"Set sheet", 1), RTNORM);
  dialog.m_sheetSetMode = 1;
  std::wstring options;
  zarnQueueModalHandler([&](CDialog& live) {
    listed = rows(static_cast<CKvPublishDlg&>(live));
    options = text(live, CKvPublishDlg::kOptionsId);
    act(live, L"cancel\n");
  });
  dialog.DoModal();
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"Set sheet"}));
  EXPECT_EQ(options, L"图纸集发布选项(&O)...");
}

TEST_F(PublishDialog, RowsArePaintedFromTheirRecordsAndWithoutTextWhileANameIsEdited) {
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    CKvUiDrawingListCtrl& list = dialog.list();
    CRect name, setup;
    ASSERT_TRUE(list.getCellRect(1, 0, name));
    ASSERT_TRUE(list.getCellRect(1, 2, setup));
    EXPECT_EQ(name.right, setup.left - list.GetColumnWidth(1)) << "column 0 ends where column 1 begins";
    CRect none;
    EXPECT_FALSE(list.getCellRect(2, 0, none));
    EXPECT_FALSE(list.getCellRect(0, 4, none));
    // Black pixels of the list as painted, in the cell.
    const auto ink = [&](const CRect& cell) {
      list.RedrawWindow();
      HBITMAP shot = zarnCompositeWindow(list.m_hWnd);
      HDC dc = ::CreateCompatibleDC(nullptr);
      HGDIOBJ before = ::SelectObject(dc, shot);
      int count = 0;
      for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) count += ::GetPixel(dc, x, y) == RGB(0, 0, 0) ? 1 : 0;
      ::SelectObject(dc, before);
      ::DeleteDC(dc);
      ::DeleteObject(shot);
      return count;
    };
    EXPECT_GT(ink(name), 0) << "the sheet name";
    EXPECT_GT(ink(setup), 0) << "the page setup's name";
    list.editingMark = 1;
    EXPECT_EQ(ink(name), 0);
    EXPECT_EQ(ink(setup), 0);
    list.editingMark = 0;
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, AllOpenDrawingsOrOnlyTheCurrentOneAsPublishAllSheetsSays) {
  savePlan();
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* current = documents->curDocument();
  ASSERT_NE(documents->newDocument(L"Drawing2.dwg"), nullptr);
  documents->activateDocument(current);
  ASSERT_EQ(documents->curDocument(), current);
  const struct {
    short allSheets;
    int rows;
  } cases[] = {{1, 5}, {0, 3}};
  for (const auto& c : cases) {
    setShort(L"PUBLISHALLSHEETS", c.allSheets);
    publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
      EXPECT_EQ(dialog.list().GetItemCount(), c.rows) << "PUBLISHALLSHEETS " << c.allSheets;
      EXPECT_EQ(rows(dialog).front(), L"plan-模型") << "the current drawing first";
      EXPECT_EQ(dialog.IsDlgButtonChecked(CKvPublishDlg::kAllOpenId), c.allSheets ? BST_CHECKED : BST_UNCHECKED);
      act(dialog, L"cancel\n");
    });
  }
}

TEST_F(PublishDialog, TheStatusColumnShowsWhichSheetsCanBePublished) {
  savePlan();
  const std::wstring list = windowsPath(folder / "status.dsd");
  ASSERT_TRUE(zarnWriteFile((folder / "status.dsd").string(),
                            "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:good]\nDWG=" +
                                zarnToUtf8(plan) + "\nLayout=Sheet2\nSetup=\n[DWF6Sheet:lost]\nDWG=" +
                                zarnToUtf8(windowsPath(folder / "gone.dxf")) +
                                "\nLayout=Model\nSetup=\n[Target]\nType=2\nDWF=\nOUT=\nPWD=\n"));
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 879\nno\n" + list + L"\nyes\n");
    ASSERT_EQ(rows(dialog), (std::vector<std::wstring>{L"good", L"lost"}));
    CKvUiDrawingListCtrl& list = dialog.list();
    EXPECT_EQ(list.recordAt(0)->errorStatus(), 0);
    EXPECT_NE(list.recordAt(1)->errorStatus(), 0);
    list.RedrawWindow();
    HBITMAP shot = zarnCompositeWindow(list.m_hWnd);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ before = ::SelectObject(dc, shot);
    const auto statusIcon = [&](int row) {
      CRect cell;
      EXPECT_TRUE(list.getCellRect(row, 3, cell));
      return ::GetPixel(dc, cell.left + 8, cell.CenterPoint().y);
    };
    EXPECT_EQ(statusIcon(0), RGB(0, 170, 0)) << "good";
    EXPECT_EQ(statusIcon(1), RGB(220, 0, 0)) << "failed";
    ::SelectObject(dc, before);
    ::DeleteDC(dc);
    ::DeleteObject(shot);
    act(dialog, L"cell 870 1 0\n");
    EXPECT_FALSE(enabled(dialog, CKvPublishDlg::kPreviewId)) << "a sheet that cannot be published";
    act(dialog, L"cancel\n");
  });
}

TEST_F(PublishDialog, ALongDrawingPathAndSheetNameLoadAndSaveWhole) {
  savePlan();
  // Past the 260 characters of older systems.
  std::filesystem::path deep = folder;
  for (char letter = 'a'; deep.string().size() <= 400; ++letter) deep /= std::string(120, letter);
  std::filesystem::create_directories(deep);
  std::filesystem::copy_file(folder / "plan.dxf", deep / "plan.dxf");
  const std::wstring drawing = windowsPath(deep / "plan.dxf");
  const std::wstring sheetName = L"总平面图 " + std::wstring(300, L'x') + L" end";
  const std::wstring list = windowsPath(folder / "long.dsd"), saved = windowsPath(folder / "again.dsd");
  ASSERT_TRUE(zarnWriteFile((folder / "long.dsd").string(), "[DWF6Sheet:" + zarnToUtf8(sheetName) + "]\nDWG=" +
                                                               zarnToUtf8(drawing) + "\nLayout=Sheet2\nSetup=\n"));
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 879\nno\n" + list + L"\nyes\n");
    ASSERT_EQ(rows(dialog), std::vector<std::wstring>{sheetName});
    EXPECT_EQ(dialog.list().recordAt(0)->errorStatus(), 0) << "the drawing was found at its whole path";
    act(dialog, L"click 880\n" + saved + L"\n");
    const std::string file = zarnReadFile((folder / "again.dsd").string());
    EXPECT_NE(file.find("[DWF6Sheet:" + zarnToUtf8(sheetName) + "]"), std::string::npos) << file;
    EXPECT_NE(file.find("DWG=" + zarnToUtf8(drawing) + "\r\n"), std::string::npos) << file;
    act(dialog, L"cancel\n");
  });
}


// The sheet list name box names the list the rows come from: a list named
// again by loading or saving is shown, and a pick of another list whose
// load did not happen (Cancel) returns to the list shown before, so that
// neither the caption nor Save's proposed file names a list not loaded.
TEST_F(PublishDialog, TheListNameBoxNamesTheListTheRowsComeFrom) {
  savePlan();
  const std::wstring a = windowsPath(folder / "a.dsd"), b = windowsPath(folder / "b.dsd");
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"click 880\n" + a + L"\n");
    act(dialog, L"click 880\n" + b + L"\n");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"b.dsd");
    // Saved as a.dsd again: a.dsd is the list named.
    act(dialog, L"click 880\n" + a + L"\n");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"a.dsd");
    // b.dsd picked, its load cancelled at the replace question.
    zarnClearMessageBoxRecords();
    act(dialog, L"pick 872 b.dsd\ncancel\n");
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"发布 - 加载图纸列表");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"a.dsd");
    EXPECT_EQ(caption(dialog), L"发布 - a.dsd");
    // b.dsd loaded with the Load button (replacing): b.dsd is named.
    act(dialog, L"click 879\n" + b + L"\nyes\n");
    EXPECT_EQ(text(dialog, CKvPublishDlg::kListNameId), L"b.dsd");
    EXPECT_EQ(caption(dialog), L"发布 - b.dsd");
    act(dialog, L"cancel\n");
  });
}


// A layout sheet whose page setup names no device says so in the user's
// language.
TEST_F(PublishDialog, ALayoutSheetWithoutADeviceSaysNoneInTheUsersLanguage) {
  savePlan();
  {
    OdDbPlotSettingsPtr settings;
    ASSERT_EQ(openPlotSettings(settings, OdDbLayoutManager::findLayoutNamed(database(), L"Layout1"), OdDb::kForWrite),
              eOk);
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotCfgName(settings.get(), L"", L"");
  }
  const struct {
    const char* language;
    const wchar_t* device;
  } cases[] = {{"en", L"None"}, {"zh-CN", L"无"}};
  for (const auto& c : cases) {
    ScopedLanguage language{c.language};
    publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
      ASSERT_EQ(rows(dialog)[1], L"plan-Layout1");
      act(dialog, L"cell 870 1 0\n");
      EXPECT_EQ(dialog.detailText(3), CString(c.device)) << c.language;
      act(dialog, L"cancel\n");
    });
  }
}

// A sheet whose page setup has a custom scale beyond the whole numbers of
// an int (a drawing's scale of 1e12) shows it as custom; the details cut it
// to an int, which is undefined and ended the program.
TEST_F(PublishDialog, AScaleBeyondTheIntegersIsShownAsCustom) {
  savePlan();
  const struct {
    double numerator, denominator;
  } cases[] = {{1e12, 1}, {1, 1e12}, {3e9, 3e9}};
  for (const auto& c : cases) {
    {
      OdDbPlotSettingsPtr settings;
      ASSERT_EQ(openPlotSettings(settings, OdDbLayoutManager::findLayoutNamed(database(), L"Layout1"), OdDb::kForWrite),
                eOk);
      OdDbPlotSettingsValidatorDirect direct;
      direct.setUseStandardScale(settings.get(), false);
      direct.setCustomPrintScale(settings.get(), c.numerator, c.denominator);
    }
    publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
      ASSERT_EQ(rows(dialog)[1], L"plan-Layout1");
      act(dialog, L"cell 870 1 0\n");
      EXPECT_EQ(dialog.detailText(2), CString(L"Layout1"));
      EXPECT_EQ(dialog.detailText(5), CString(L"自定义")) << c.numerator << ":" << c.denominator;
      act(dialog, L"cancel\n");
    });
  }
}

// Looking at the dialog is no change to the drawing: Save List and quitting
// must not find unsaved changes afterwards.
TEST_F(PublishDialog, OpeningAndClosingLeavesTheSavedDrawingUnmodified) {
  {  // named page setups for both kinds of sheet, which the chooser lists
    OdDbDictionaryPtr setups = database()->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
    for (const bool model : {true, false}) {
      OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
      settings->setPlotSettingsName(model ? L"ModelSetup" : L"SheetSetup");
      settings->setModelType(model);
      OdDbPlotSettingsValidatorDirect direct;
      direct.setPlotPaperSize(settings.get(), 210, 297);
      setups->setAt(settings->getPlotSettingsName(), settings.get());
    }
  }
  savePlan();
  ASSERT_EQ(shortVariable(L"DBMOD"), 0) << "saved";
  // Looking at each sheet's details and page setup is no change either.
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) {
    act(dialog, L"cell 870 0 0\ncell 870 2 0\ncancel\n");
  });
  EXPECT_EQ(shortVariable(L"DBMOD"), 0) << "after Cancel";
  publishWith(L"publish", {}, [&](CKvPublishDlg& dialog) { act(dialog, L"click 894\nno\n"); });
  EXPECT_EQ(shortVariable(L"DBMOD"), 0) << "after Publish with nothing changed";
}

}  // namespace
