// What the listing commands use of the host: the text screen and paging,
// a listing cancelled by the user, alerts, full-line strings, the ids of
// the last selection and the modeler's bulletins.
#include "HostTestSupport.h"

#include <host/ui/KvUiTaskDialog.h>

#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>

#include <testing/TestLanguage.h>
#include <win32/Utf16.h>

#include <functional>

#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbLine.h>

namespace {

using ListingServices = HostTest;

OdDbObjectId addListedLine(double y) {
  OdDbBlockTableRecordPtr space =
      kvDocManagerPtr()->curDocument()->database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return space->appendOdDbEntity(line);
}

TEST_F(ListingServices, ScreenSwitchesAndPagingAreRecorded) {
  EXPECT_EQ(kvedTextScr(), RTNORM);
  EXPECT_EQ(kvedSetPrintfPageMode(1), RTNORM);
  EXPECT_EQ(kvedSetPrintfPageMode(0), RTNORM);
  EXPECT_EQ(kvedGraphScr(), RTNORM);
  const std::vector<std::wstring> expected = {L"text", L"page on", L"page off", L"graphics"};
  EXPECT_EQ(zarnScreenLog(), expected);
  // The log belongs to the session, so entries of one test do not reach the next through a
  // restart.
  restartSession();
  EXPECT_TRUE(zarnScreenLog().empty()) << "a new session forgets them";
}

TEST_F(ListingServices, AListingIsCancelledOnlyWhenATestSaysSoAndPagingIsOn) {
  kvedSetPrintfPageMode(1);
  EXPECT_EQ(kvedListCancelled(), 0) << "the host never cancels by itself";
  // The flag alone is not enough: cancelling needs both the flag and paging on. With paging off
  // the answer is 0 although the flag is still set.
  zarnSetListCancelled(true);
  EXPECT_EQ(kvedListCancelled(), 1);
  kvedSetPrintfPageMode(0);
  EXPECT_EQ(kvedListCancelled(), 0) << "no paging, no page prompt to cancel at";
  restartSession();
  // Paging is turned on again so that a 0 here can only mean that the restart cleared the flag.
  kvedSetPrintfPageMode(1);
  EXPECT_EQ(kvedListCancelled(), 0) << "a new session starts uncancelled";
}

TEST_F(ListingServices, AnAlertIsAMessageBoxWithOk) {
  zarnClearMessageBoxRecords();
  EXPECT_EQ(kvedAlert(L"\"x.mpr\"\n无法打开文件"), RTNORM);
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"\"x.mpr\"\n无法打开文件");
  // The low four bits of the type name the set of buttons; icon and default button flags sit above
  // them and are masked out.
  EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
  // The user reads it on the command line; its caption, the program's
  // name, says nothing.
  EXPECT_TRUE(printed(L"\nMessage box: \"x.mpr\"\n无法打开文件 [OK]")) << transcript();
  EXPECT_EQ(kvedAlert(nullptr), RTERROR);
}

// What a message box or task dialog told, and how it was answered, on the
// command line: the caption where it says something, the text as given,
// the button by its name (or a command button by its text), in the
// user's language.
TEST_F(ListingServices, AnsweredBoxesAreShownOnTheCommandLine) {
  // Empty answers leave the box to its default button: with MB_DEFBUTTON2 on Yes, No and Cancel
  // that is No. A null caption shows as "Error", and the carriage returns and the final line break
  // of a text are dropped. Typing 12 picks the command button with that id, which is shown by its
  // text.
  const struct {
    const char* language;
    std::function<void()> show;
    const wchar_t* answers;
    const wchar_t* shown;
  } cases[] = {
      {"en", [] { ::MessageBoxW(nullptr, L"Delete the layer?", L"Layers", MB_YESNO); }, L"no\n",
       L"\nMessage box \"Layers\": Delete the layer? [No]"},
      {"en", [] { ::MessageBoxW(nullptr, L"Failed.\r\nSee the log.\r\n", nullptr, MB_OK); }, L"",
       L"\nMessage box \"Error\": Failed.\nSee the log. [OK]"},
      {"en", [] { AfxMessageBox(L"Could not save.", MB_RETRYCANCEL); }, L"cancel\n",
       L"\nMessage box: Could not save. [Cancel]"},
      {"zh-CN", [] { ::MessageBoxW(nullptr, L"删除图层？", L"图层", MB_YESNOCANCEL | MB_DEFBUTTON2); }, L"",
       L"\n消息框 \"图层\"：删除图层？ [否]"},
      {"en",
       [] {
         CKvUiTaskDialog dialog;
         dialog.SetWindowTitle(L"Mesh");
         dialog.SetMainInstruction(L"The object is not smooth.");
         dialog.SetContent(L"What now?");
         dialog.AddCommandControl(11, L"Convert it\nMakes a mesh");
         dialog.AddCommandControl(12, L"Leave it");
         dialog.DoModal();
       },
       L"12\n", L"\nMessage box \"Mesh\": The object is not smooth.\nWhat now? [Leave it]"},
      {"zh-CN",
       [] {
         CKvUiTaskDialog dialog;
         dialog.SetContent(L"值无效。");
         dialog.SetCommonButtons(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON);
         dialog.DoModal();
       },
       L"cancel\n", L"\n消息框：值无效。 [取消]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << zarnToUtf8(c.shown));
    // Must live until the transcript has been compared, since the box and its button names are
    // printed in this language; it ends with each pass.
    const ScopedLanguage language(c.language);
    zarnCommandLine().clear();
    // Drops answers an earlier case left unread, which would otherwise answer this box. The new
    // ones are queued only after that.
    zarnClearScriptLines();
    zarnQueueScriptLines(c.answers);
    c.show();
    EXPECT_EQ(transcript(), c.shown);
  }
}

TEST_F(ListingServices, AFullStringTakesTheRestOfTheLineWithItsSpaces) {
  input(L"my report name\n");
  wchar_t text[64] = {};
  ASSERT_EQ(kvedGetFullString(1, L"Name: ", text, 64), RTNORM);
  EXPECT_STREQ(text, L"my report name");
  EXPECT_EQ(zarnPromptLog().back().function, L"kvedGetFullString");
  // Room for two characters and the terminator: "long" does not fit and is asked again, "ok" fills
  // the buffer exactly.
  wchar_t small[3] = {};
  input(L"long\nok\n");
  ASSERT_EQ(kvedGetFullString(1, L"Name: ", small, 3), RTNORM) << "too long is asked again";
  EXPECT_STREQ(small, L"ok");
  // With size 0 not even the terminator fits, so the call is an error.
  EXPECT_EQ(kvedGetFullString(1, L"Name: ", small, 0), RTERROR);
}

TEST_F(ListingServices, TheCurrentSelectionSetIsTheLastSelection) {
  OdArray<OdDbObjectId> ids;
  ASSERT_EQ(kvedGetCurrentSelectionSet(ids), eOk);
  EXPECT_TRUE(ids.isEmpty());
  const OdDbObjectId a = addListedLine(0), b = addListedLine(5);
  (void)a;
  AdsName set = {0, 0};
  // ALL selects both lines, and the empty line after it ends the selection.
  input(L"ALL\n\n");
  ASSERT_EQ(kvedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTNORM);
  // The set is freed before the ids are asked for, so they must be remembered apart from it.
  kvedSSFree(set);
  ASSERT_EQ(kvedGetCurrentSelectionSet(ids), eOk);
  ASSERT_EQ(ids.length(), 2u);
  // The line added last comes second, so the ids follow the order in which the lines were made.
  EXPECT_EQ(ids[1], b);
}

TEST_F(ListingServices, DeletingTheModelersBulletinsIsCounted) {
  // The count is compared with its earlier value, so deletions made before this test do not
  // matter.
  const long before = zarnModelerBulletinsDeletions();
  EXPECT_EQ(kvdbAcisDeleteModelerBulletins(), RTNORM);
  EXPECT_EQ(zarnModelerBulletinsDeletions(), before + 1);
}

}  // namespace
