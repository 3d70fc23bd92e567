// -PUBLISH typed at the keyboard: the sheet list's name on the command line
// or in the file dialog as FILEDIA and "~" say, names checked and asked
// again, and the list published.
#include "PrintdeskTestSupport.h"
#include "printdesk/publish/SubPublishCmd.h"

#include <host/CommandProcessor.h>
#include <host/ui/NavDialog.h>

namespace {

const std::wstring kListQuestion = L"请输入图纸列表名称 <";

class MinusPublish : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    lastSheetList() = OdString();
    const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "minus-publish";
    std::filesystem::create_directories(folder);
    list = windowsPath(folder / "job.dsd");
    ASSERT_TRUE(zarnWriteFile((folder / "job.dsd").string(), "[DWF6Sheet:lost]\nDWG=C:\\nowhere\\gone.dxf\n"
                                                             "Layout=Model\n[Target]\nType=2\n"));
  }
  static bool publishedOnce() { return printed(L"\n图纸“lost”无法发布：未找到图形。"); }

  std::wstring list;
};

TEST_F(MinusPublish, TheFileDialogOpensWithFileDiaAndForTilde) {
  setShort(L"FILEDIA", 1);
  typeCommand(L"-publish", {L"cancel"});
  EXPECT_EQ(promptCount(kListQuestion), 0) << "the dialog instead of the question";
  const CKvUiNavDialog::Settings dialog = zarnLastNavDialog();
  EXPECT_EQ(dialog.caption, L"加载图纸列表");
  EXPECT_TRUE(dialog.openFile);
  EXPECT_FALSE(dialog.readOnlyVisible);
  EXPECT_FALSE(dialog.readOnlyAllowed);
  ASSERT_EQ(dialog.filters.size(), 1u);
  EXPECT_NE(dialog.filters[0].find(L"*.dsd"), std::wstring::npos);
  EXPECT_FALSE(publishedOnce());

  typeCommand(L"-publish", {list});
  EXPECT_TRUE(publishedOnce());

  setShort(L"FILEDIA", 0);
  typeCommand(L"-publish", {L"~", list});
  EXPECT_EQ(promptCount(kListQuestion), 1);
  EXPECT_TRUE(publishedOnce());
}

TEST_F(MinusPublish, NamesAreCheckedAndAskedAgainUntilAListLoads) {
  setShort(L"FILEDIA", 0);
  // Enter with no list before, a name with no such file, then the list
  // without its extension.
  const std::wstring bare = list.substr(0, list.size() - 4);
  typeCommand(L"-publish", {L"", bare + L"-missing", bare});
  EXPECT_EQ(promptCount(kListQuestion + L">: "), 3);
  EXPECT_TRUE(printed(L"文件名不能为空！\n找不到图纸列表文件。\n"));
  EXPECT_TRUE(publishedOnce());
  // The list published last is the default.
  typeCommand(L"-publish", {L""});
  EXPECT_EQ(promptCount(kListQuestion + list + L">: "), 1);
  EXPECT_TRUE(publishedOnce());

  // A file that is no sheet list ends the command and fails the run.
  const std::wstring other = bare + L".txt";
  ASSERT_TRUE(zarnWriteFile((std::filesystem::path(zarnTestTempDir()) / "minus-publish" / "job.txt").string(), "text\n"));
  const size_t failures = zarnRunFailures().size();
  typeCommand(L"-publish", {other});
  EXPECT_TRUE(printed(L"\n无效文件。\n请确定给出了正确的路径。"));
  EXPECT_FALSE(publishedOnce());
  ASSERT_EQ(zarnRunFailures().size(), failures + 1);
  EXPECT_NE(zarnRunFailures().back().find(L"job.txt"), std::wstring::npos) << "the list named";
}

}  // namespace
