// The host's file dialog class answered by the file dialog's script line:
// one path or several, cancelling, and what it records of its settings.
#include <host/StatusCodes.h>
#include <host/Zarn.h>
#include <host/ui/NavDialog.h>

#include <mfc/ScriptLines.h>
#include <mfc/WinUser.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class NavDialog : public ::testing::Test {
 protected:
  // Starts with an empty queue, so no line from elsewhere can answer this test's dialog.
  void SetUp() override { zarnClearScriptLines(); }
  // Each dialog must use up the line queued for it, even one it refuses; a leftover would answer
  // the next dialog.
  void TearDown() override { EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "the dialog left its line"; }

  ZarnSession session;
  CNavDataArray data;
  CNavFilterArray filters;
};

TEST_F(NavDialog, APathLineIsTheChosenFile) {
  filters.AddFilter(L"*.mpr", L"Report")->SetFullDescription(L"Mass properties report");
  CKvUiNavDialog dialog(data, filters);
  dialog.SetDialogName(L"Create Mass and Area Properties File");
  dialog.SetDialogCaption(L"创建质量与面积特性文件");
  dialog.SetDefaultFileExtension(L"*.mpr");
  dialog.SetInitialFolder(L"C:\\docs");
  dialog.SetInitialFileName(L"a.mpr");
  dialog.SetOpenFile(false);
  dialog.SetConfirmReplace(true);
  // The blanks around the path are dropped, but the one inside the file name has to stay.
  zarnQueueScriptLines(L"  \\work\\out report.mpr  ");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(data.GetCount(), 1);
  EXPECT_EQ(std::wstring(data.GetAt(0)->GetText().GetString()), L"\\work\\out report.mpr");
  // What the dialog recorded when it was run. This is how the test sees settings that would
  // otherwise show only on screen.
  const CKvUiNavDialog::Settings shown = zarnLastNavDialog();
  EXPECT_EQ(shown.dialogName, L"Create Mass and Area Properties File");
  EXPECT_EQ(shown.caption, L"创建质量与面积特性文件");
  EXPECT_EQ(shown.initialFolder, L"C:\\docs");
  EXPECT_EQ(shown.initialFileName, L"a.mpr");
  EXPECT_FALSE(shown.openFile);
  EXPECT_TRUE(shown.confirmReplace);
  ASSERT_EQ(shown.filters.size(), 1u);
  // A filter is recorded as short description, full description and pattern, joined by bars.
  EXPECT_EQ(shown.filters[0], L"Report|Mass properties report|*.mpr");
}

TEST_F(NavDialog, SeveralPathsNeedMultipleSelection) {
  CKvUiNavDialog dialog(data, filters);
  zarnQueueScriptLines(L"a.dxb | b.dxb");
  // The bar separates paths. With single selection the two are refused as a whole, and not cut
  // down to the first.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "one file only";
  EXPECT_EQ(data.GetCount(), 0);
  dialog.SetMultiSelectAllowed(true);
  zarnQueueScriptLines(L"a.dxb | b.dxb");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(data.GetCount(), 2);
  EXPECT_EQ(std::wstring(data.GetAt(1)->GetText().GetString()), L"b.dxb");
  // An index past the end gives null rather than an error.
  EXPECT_EQ(data.GetAt(2), nullptr);
}

TEST_F(NavDialog, CancelOrNoLineCancelsIt) {
  CKvUiNavDialog dialog(data, filters);
  // An entry from before, to show that a cancelled run does not leave an old path looking like a
  // choice.
  data.Add(L"left over");
  zarnQueueScriptLines(L"cancel");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(data.GetCount(), 0) << "emptied first";
  // With nothing queued the dialog cancels at once instead of waiting for input.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "no line";
  zarnQueueScriptLines(L"");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "an empty line names no file";
}

TEST(NavFilters, PatternsAreSplitAndIndexesChecked) {
  CNavFilterArray filters;
  CNavFilter* filter = filters.AddFilter(L"*.dwg; *.dxf", L"Drawings");
  // The pattern is split at the semicolon and the blank after it is dropped. Past the end, a
  // filter gives an empty string, while the filter array gives null there and for -1.
  ASSERT_EQ(filter->GetCount(), 2);
  EXPECT_EQ(std::wstring(filter->GetAt(1).GetString()), L"*.dxf");
  EXPECT_EQ(std::wstring(filter->GetAt(2).GetString()), L"");
  EXPECT_EQ(filters.GetAt(1), nullptr);
  EXPECT_EQ(filters.GetAt(-1), nullptr);
}

}  // namespace
