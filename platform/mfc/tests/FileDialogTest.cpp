// The headless file dialog: answered by script lines, recorded for tests.
#include <mfc/FileDialog.h>

#include "MfcTestSupport.h"

#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Script lines and dialog records outlive a single dialog, so both are emptied before each test.
// Lines are emptied afterwards as well, or an unused answer could be taken by a dialog in a later
// test.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zarnClearScriptLines();
    zarnClearFileDialogRecords();
  }
  void TearDown() override { zarnClearScriptLines(); }
};

TEST_F(FileDialogTest, APathTypedIsChosenAndTheDialogRecorded) {
  // The blanks around the path are there to be trimmed; the expected path has none.
  zarnQueueScriptLines(L"  C:\\plots\\stamp.pss  \n");
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, L"Stamps (*.pss)|*.pss||");
  dialog.m_ofn.lpstrTitle = L"Stamp file";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\plots\\stamp.pss"));
  EXPECT_EQ(dialog.GetFileName(), CString(L"stamp.pss"));
  EXPECT_EQ(dialog.GetFileExt(), CString(L"pss"));
  EXPECT_EQ(dialog.GetFileTitle(), CString(L"stamp"));
  const auto records = zarnFileDialogRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].open);
  EXPECT_EQ(records[0].title, L"Stamp file");
  EXPECT_EQ(records[0].filter, L"Stamps (*.pss)|*.pss||");
  EXPECT_EQ(records[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY));
  EXPECT_EQ(records[0].result, IDOK);
  EXPECT_EQ(records[0].path, L"C:\\plots\\stamp.pss");
  // "Stamps (*.pss)" fills indices 0 to 13, so index 14 is where the first bar stood. The record
  // above still shows the filter with its bars.
  EXPECT_EQ(dialog.m_ofn.lpstrFilter[14], L'\0') << "the filter's bars become zeros";
}

TEST_F(FileDialogTest, CancelOrNoLineCancels) {
  zarnQueueScriptLines(L"Cancel\n");
  CFileDialog first(FALSE);
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  CFileDialog second(FALSE);
  // The first dialog used up the only line. An empty queue counts as a cancel instead of waiting
  // for input, and that dialog is recorded too.
  EXPECT_EQ(second.DoModal(), IDCANCEL) << "no line left";
  EXPECT_TRUE(second.GetPathName().IsEmpty());
  EXPECT_EQ(zarnFileDialogRecords().size(), 2u);
}

TEST_F(FileDialogTest, ANameWithoutExtensionGainsTheDefaultOne) {
  // The dot in the folder name must not pass for an extension: only "stamp" is examined, and it
  // gains ".pss".
  zarnQueueScriptLines(L"C:\\a.b\\stamp\n");
  CFileDialog dialog(FALSE, L"pss");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\a.b\\stamp.pss"));
}

TEST_F(FileDialogTest, AFileThatMustExistButDoesNotCancelsWithAReport) {
  const std::string native = zarnTestTempDir() + "/dialog-existing.pss";
  zarnWriteFile(native, "x");
  std::wstring existing = zarnFromUtf8(native);
  // The dialog's result is compared with this text, so the separators are already in Windows form.
  for (wchar_t& c : existing)
    if (c == L'/') c = L'\\';
  // Each dialog takes one line. The refused one cancels on the ".new" name without trying the next
  // line, which stays queued for the second dialog.
  zarnQueueScriptLines((existing + L".new\n" + existing + L"\n").c_str());
  CFileDialog refused(FALSE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  ASSERT_EQ(zarnScriptLineReports().size(), 1u);
  EXPECT_NE(zarnScriptLineReports()[0].find(L"names no existing file"), std::wstring::npos);
  CFileDialog taken(FALSE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(taken.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(taken.GetPathName()), existing);
}

TEST_F(FileDialogTest, SavingOverAFileAsksAndNoTakesAnotherName) {
  const std::string folder = zarnTestTempDir();
  ASSERT_TRUE(zarnWriteFile(folder + "/old.ctb", "kept"));
  zarnClearMessageBoxRecords();
  // One DoModal uses all four lines, because the overwrite question reads its answer from the same
  // queue: name, "no", name again, "yes".
  zarnQueueScriptLines(CString((folder + "/old.ctb\nno\n" + folder + "/old.ctb\nyes\n").c_str()));
  CFileDialog dialog(FALSE, L"ctb", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 2u) << "asked for each answer naming the file";
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"already exists"), std::wstring::npos);
  // After "no" the dialog wants another name, finds the queue empty and cancels. This adds the
  // third message box record.
  zarnQueueScriptLines(CString((folder + "/old.ctb\nno\n").c_str()));
  CFileDialog declined(FALSE, L"ctb", nullptr, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(declined.DoModal(), IDCANCEL) << "No and no other name";
  zarnQueueScriptLines(CString((folder + "/new.ctb\n").c_str()));
  CFileDialog fresh(FALSE, L"ctb", nullptr, OFN_OVERWRITEPROMPT);
  EXPECT_EQ(fresh.DoModal(), IDOK);
  // Two questions from the first dialog and one from the declined one make three; new.ctb does not
  // exist, so it adds none.
  EXPECT_EQ(zarnMessageBoxRecords().size(), 3u) << "a new file is not asked about";
}

}  // namespace
