// The new page setup dialog driven headlessly, as a person would: its
// default name, its rows, the names it refuses and the replace question.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/NewPageDlg.h"
#include "printdesk/plot/PlotSettingsAccess.h"

#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <drawing/DbPlotSettingsValidator.h>

namespace {

// Page setups are stored in the drawing's plot settings dictionary, a dialog is run on queued
// script lines, and its getters and the recorded message boxes then tell what it did. The dialog
// reads its lines from the editor input, which the process shares, so each run clears that queue
// before and after. Lines are taken in order by whatever asks next, the dialog or a message box it
// opened, so their order is part of each case. When the lines run out, the dialog ends as
// cancelled.
class NewPageSetup : public PrintdeskTest {
 protected:
  static OdDbObjectId makePageSetup(const OdString& name, bool model = true) {
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(model);
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotPaperSize(settings.get(), 210, 297);
    return dictionary->setAt(name, settings.get());
  }
  // Runs the dialog on the lines; its result.
  static INT_PTR runDialog(CKvNewPageDlg& dialog, const std::wstring& lines) {
    printdesk::ResourceHandleGuard resources;
    zarnEditorInput().clear();
    zarnEditorInput().queue(lines.c_str());
    const INT_PTR result = dialog.DoModal();
    // Drops lines the dialog did not take, so that they cannot reach the next dialog of a test
    // that runs several.
    zarnEditorInput().clear();
    return result;
  }
};

TEST_F(NewPageSetup, TheDefaultNameTakesTheFirstFreeNumber) {
  makePageSetup(L"设置1");
  makePageSetup(L"设置3");
  CKvNewPageDlg dialog;
  dialog.setPreselect(L"<无>");
  // 1 and 3 are taken, so the gap at 2 is filled; counting on from the highest would give 4.
  EXPECT_EQ(dialog.defaultName(), L"设置2");
  ASSERT_EQ(runDialog(dialog, L"ok\n"), IDOK);
  EXPECT_EQ(dialog.newName(), L"设置2");
  EXPECT_EQ(dialog.start(), CKvNewPageDlg::kFromNothing);
  EXPECT_TRUE(dialog.sourceId().isNull());
}

TEST_F(NewPageSetup, NamesSortByTheirLeadingNumber) {
  OdArray<OdString> names;
  // Sorted as text, 10x would come before 9y. By number 9 precedes 10, and a name without a
  // leading number goes before both.
  for (const wchar_t* name : {L"10x", L"abc", L"9y"}) names.append(name);
  CKvNewPageDlg::sortByLeadingNumber(names);
  ASSERT_EQ(names.length(), 3u);
  EXPECT_EQ(names[0], OdString(L"abc"));
  EXPECT_EQ(names[1], OdString(L"9y"));
  EXPECT_EQ(names[2], OdString(L"10x"));
}

TEST_F(NewPageSetup, ARowChosenGivesItsStartAndSource) {
  makePageSetup(L"10x");
  const OdDbObjectId nine = makePageSetup(L"9y");
  makePageSetup(L"abc");
  // Rows: <无>, <默认输出设备>, *模型*, abc, 9y, 10x.
  CKvNewPageDlg dialog;
  // The middle number of the cell line is the row, counted from 0: row 4 is 9y, although that
  // setup was the second one made, because the list is sorted.
  ASSERT_EQ(runDialog(dialog, L"type 1002 Fresh\ncell 1004 4 0\nok\n"), IDOK);
  EXPECT_EQ(dialog.newName(), L"Fresh");
  EXPECT_EQ(dialog.start(), CKvNewPageDlg::kFromSettings);
  EXPECT_EQ(dialog.sourceId(), nine);
  CKvNewPageDlg second;
  ASSERT_EQ(runDialog(second, L"type 1002 Other\ncell 1004 2 0\nok\n"), IDOK);
  EXPECT_EQ(second.sourceId(), database()->currentLayoutId()) << "the model layout's row";
  CKvNewPageDlg third;
  ASSERT_EQ(runDialog(third, L"type 1002 Third\ncell 1004 1 0\nok\n"), IDOK);
  EXPECT_EQ(third.start(), CKvNewPageDlg::kFromDefaultDevice);
}

// 256 characters: one more than a drawing file's key holds.
const std::wstring kLongNameText(256, L'n');
// Objects of one file are initialised in the order they are defined, so this pointer has to stay
// below the string it points into.
const wchar_t* const kLongName = kLongNameText.c_str();

struct RefusedName {
  const char* name;
  const wchar_t* typed;
  const wchar_t* caption;
};

class RefusedNames : public NewPageSetup, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNames, KeepTheDialogOpen) {
  const RefusedName& c = GetParam();
  CKvNewPageDlg dialog;
  // The first ok meets the refused name, the second answers the message box, and the third accepts
  // Good. Exactly one box may appear, or the lines would fall out of step.
  ASSERT_EQ(runDialog(dialog, L"type 1002 " + std::wstring(c.typed) + L"\nok\nok\ntype 1002 Good\nok\n"), IDOK);
  EXPECT_EQ(dialog.newName(), L"Good");
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(NewPageSetup, RefusedNames,
                         ::testing::Values(RefusedName{"Empty", L"", L"页面设置 - 文字长度"},
                                           RefusedName{"TrailingBlank", L"Name ", L"页面设置 - 不支持的字符"},
                                           RefusedName{"Colon", L"a:b", L"页面设置 - 不支持的字符"},
                                           RefusedName{"Asterisk", L"a*b", L"页面设置 - 不支持的字符"},
                                           RefusedName{"LongerThan255", kLongName, L"页面设置 - 文字长度"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewPageSetup, AnExistingNameInOtherCaseAsksToReplace) {
  makePageSetup(L"Alpha");
  CKvNewPageDlg dialog;
  // The answer no returns to the dialog with the name still typed, so the second ok asks the same
  // question again and yes ends it.
  ASSERT_EQ(runDialog(dialog, L"type 1002 ALPHA\nok\nno\nok\nyes\n"), IDOK);
  EXPECT_EQ(dialog.newName(), L"ALPHA");
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 2u) << "No kept the dialog open, Yes ended it";
  EXPECT_EQ(boxes[0].text, L"ALPHA 已经存在。是否替换？");
  EXPECT_EQ(boxes[0].caption, L"页面设置 - 已经存在");
}

// The dialog with no row selected once it is open.
class NoRowSelected : public CKvNewPageDlg {
 protected:
  BOOL OnInitDialog() override {
    // The base class has to go first: it fills the list, and the selection can be taken away only
    // once the rows exist.
    CKvNewPageDlg::OnInitDialog();
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    none.state = 0;
    // Item index -1 applies the change to each row. The mask names the bit to change and the zero
    // state clears it, so whichever row was selected is covered.
    GetDlgItem(kListId)->SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    return TRUE;
  }
};

TEST_F(NewPageSetup, OkWithNoRowSelectedKeepsTheDialogOpen) {
  NoRowSelected dialog;
  EXPECT_EQ(runDialog(dialog, L"ok\n"), IDCANCEL) << "open until the lines ran out";
  EXPECT_EQ(dialog.newName(), L"设置1") << "the name was taken";
  EXPECT_EQ(dialog.start(), CKvNewPageDlg::kFromNothing);
}

TEST_F(NewPageSetup, OpenPlotSettingsRefusesNullAndOtherClasses) {
  OdDbPlotSettingsPtr settings;
  EXPECT_EQ(openPlotSettings(settings, OdDbObjectId(), OdDb::kForRead), eNullObjectId);
  // The layer table exists but is no plot settings object, so the class check is reached and the
  // pointer stays null.
  EXPECT_EQ(openPlotSettings(settings, database()->getLayerTableId(), OdDb::kForRead), eNotThatKindOfClass);
  EXPECT_TRUE(settings.isNull());
  EXPECT_EQ(openPlotSettings(settings, database()->currentLayoutId(), OdDb::kForRead), eOk);
  EXPECT_FALSE(settings.isNull()) << "a layout is plot settings";
}

}  // namespace
