// The host's task dialog: what it records of its set-up, and how queued
// answers and script lines end it.
#include <host/ui/KvUiTaskDialog.h>

#include <mfc/ScriptLines.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Answers, script lines and records are kept outside the dialog objects. They are emptied before
// each test, so that the counts and the first or last record belong to that test alone.
class TaskDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zarnClearScriptLines();
    zarnClearTaskDialogAnswers();
    zarnClearTaskDialogRecords();
  }
  void TearDown() override {
    zarnClearScriptLines();
    zarnClearTaskDialogAnswers();
  }
};

TEST_F(TaskDialogTest, RecordsItsSetUpAndTheAnswer) {
  CKvUiTaskDialog dialog;
  dialog.SetWindowTitle(L"Title");
  dialog.SetMainInstruction(L"Main");
  dialog.SetContent(L"Content");
  dialog.SetMainIcon(TD_WARNING_ICON);
  dialog.SetCommonButtons(TDCBF_CLOSE_BUTTON);
  dialog.SetOptions(TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_COMMAND_LINKS);
  dialog.SetDialogWidth(160);
  dialog.AddCommandControl(21200, L"Back", L"Return to the dialog.");
  // One string can hold both texts: what follows the newline becomes the extended text, as the
  // record shows below.
  dialog.AddCommandControl(21201, L"Exit\nWithout a password");
  dialog.SetVerificationCheckbox(FALSE);
  dialog.SetVerificationCheckboxText(L"Do not show again");
  // A made-up handle, used only to see that the owner is recorded as it was passed.
  HWND owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234));
  // The 1 ticks the check box as part of the answer, so the record shows it unticked at first and
  // ticked at the end.
  zarnQueueTaskDialogAnswer(IDCLOSE, 1);

  EXPECT_EQ(dialog.DoModal(owner), IDCLOSE);
  EXPECT_TRUE(dialog.GetVerificationCheckboxState());

  const std::vector<ZarnTaskDialogRecord> records = zarnTaskDialogRecords();
  ASSERT_EQ(records.size(), 1u);
  const ZarnTaskDialogRecord& shown = records[0];
  EXPECT_EQ(shown.owner, owner);
  EXPECT_EQ(shown.title, L"Title");
  EXPECT_EQ(shown.mainInstruction, L"Main");
  EXPECT_EQ(shown.content, L"Content");
  // The icon and flags are recorded as plain numbers: TD_WARNING_ICON is resource -1, the Close
  // button is 32, and the two options are 8 + 16 = 24.
  EXPECT_EQ(shown.mainIcon, -1);
  EXPECT_EQ(shown.commonButtons, 32);
  EXPECT_EQ(shown.options, 24);
  EXPECT_EQ(shown.width, 160);
  ASSERT_EQ(shown.commands.size(), 2u);
  EXPECT_EQ(shown.commands[0].id, 21200);
  EXPECT_EQ(shown.commands[0].text, L"Back");
  EXPECT_EQ(shown.commands[0].extendedText, L"Return to the dialog.");
  EXPECT_EQ(shown.commands[1].text, L"Exit");
  EXPECT_EQ(shown.commands[1].extendedText, L"Without a password");
  EXPECT_EQ(shown.verificationText, L"Do not show again");
  EXPECT_FALSE(shown.verificationShownChecked);
  EXPECT_TRUE(shown.verificationChecked);
  EXPECT_EQ(shown.result, IDCLOSE);
}

TEST_F(TaskDialogTest, QueuedAnswersComeFirstAndMayLeaveTheBoxAlone) {
  CKvUiTaskDialog dialog;
  dialog.SetCommonButtons(TDCBF_OK_BUTTON);
  dialog.SetVerificationCheckboxText(L"Always");
  dialog.SetVerificationCheckbox(TRUE);
  // Without a second argument the answer does not touch the check box, which therefore stays
  // ticked.
  zarnQueueTaskDialogAnswer(IDOK);
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.GetVerificationCheckboxState());
  EXPECT_EQ(zarnQueuedScriptLines(), 1u) << "the line stays for what comes next";
}

// Script lines: a dialog with command controls 100 and 101 (101 disabled),
// the Yes and No buttons and a check box.
struct TaskLineCase {
  const char* name;
  const wchar_t* lines;
  int result;
  // The state of the check box after the dialog, which starts unticked.
  bool checked;
  // A line the dialog cannot use stays queued for whatever reads next, and the dialog then ends
  // with its default.
  size_t linesLeft;
  size_t reports;
};

std::ostream& operator<<(std::ostream& out, const TaskLineCase& c) { return out << c.name; }

// The default is command 100, which also ends the rows whose line is not used. 42 and the disabled
// 101 stay without a report. retry names a button this dialog lacks, so it is reported and used
// up, and only next remains.
const TaskLineCase kTaskLines[] = {
    {"CommandControlById", L"100", 100, false, 0, 0},
    {"ButtonByName", L" No ", IDNO, false, 0, 0},
    {"CancelAlways", L"cancel", IDCANCEL, false, 0, 0},
    {"CheckThenButton", L"check 1\nyes", IDYES, true, 0, 0},
    {"NoLinesGiveTheFirstCommand", L"", 100, false, 0, 0},
    {"OtherLineStaysForTheCommandLine", L"10,20", 100, false, 1, 0},
    {"NumberNoButtonBearsStays", L"42", 100, false, 1, 0},
    {"DisabledCommandStays", L"101", 100, false, 1, 0},
    {"MissingNamedButtonReported", L"retry\nnext", 100, false, 1, 1},
};

class TaskDialogLines : public TaskDialogTest, public ::testing::WithParamInterface<TaskLineCase> {};

TEST_P(TaskDialogLines, EndsAsTheLinesSay) {
  const TaskLineCase& c = GetParam();
  CKvUiTaskDialog dialog;
  dialog.SetCommonButtons(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON);
  dialog.AddCommandControl(100, L"Go on");
  // The false disables the command, so neither a line nor the default may choose it.
  dialog.AddCommandControl(101, L"Never", false);
  dialog.SetVerificationCheckboxText(L"Remember");
  // An empty row means no line at all, so nothing is queued for it.
  if (*c.lines) zarnQueueScriptLines(c.lines);
  EXPECT_EQ(dialog.DoModal(), c.result);
  EXPECT_EQ(dialog.GetVerificationCheckboxState() != FALSE, c.checked);
  EXPECT_EQ(zarnQueuedScriptLines(), c.linesLeft);
  EXPECT_EQ(zarnScriptLineReports().size(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(Lines, TaskDialogLines, ::testing::ValuesIn(kTaskLines),
                         [](const ::testing::TestParamInfo<TaskLineCase>& info) { return std::string(info.param.name); });

struct TaskDefaultCase {
  const char* name;
  int buttons;
  bool command;
  int result;
};

std::ostream& operator<<(std::ostream& out, const TaskDefaultCase& c) { return out << c.name; }

// Without commands the default is the first button in the order Windows shows them, whatever the
// order of the flags: Yes comes before Cancel and Close. A command comes before the buttons, and a
// dialog with neither gives IDOK.
const TaskDefaultCase kTaskDefaults[] = {
    {"NothingGivesOk", 0, false, IDOK},
    {"CloseOnly", TDCBF_CLOSE_BUTTON, false, IDCLOSE},
    {"FirstInWindowsOrder", TDCBF_CLOSE_BUTTON | TDCBF_CANCEL_BUTTON | TDCBF_YES_BUTTON, false, IDYES},
    {"CommandBeforeButtons", TDCBF_OK_BUTTON, true, 7},
};

class TaskDialogDefaults : public TaskDialogTest, public ::testing::WithParamInterface<TaskDefaultCase> {};

TEST_P(TaskDialogDefaults, EnterPressesTheDefault) {
  const TaskDefaultCase& c = GetParam();
  CKvUiTaskDialog dialog;
  dialog.SetCommonButtons(c.buttons);
  if (c.command) dialog.AddCommandControl(7, L"Seven");
  // Nothing is queued here, so the dialog ends by its default.
  EXPECT_EQ(dialog.DoModal(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Defaults, TaskDialogDefaults, ::testing::ValuesIn(kTaskDefaults),
                         [](const ::testing::TestParamInfo<TaskDefaultCase>& info) { return std::string(info.param.name); });

TEST_F(TaskDialogTest, CheckLineWithoutABoxIsReported) {
  CKvUiTaskDialog dialog;
  // There is no check box text, hence no box. The check line is reported and dropped, and the
  // dialog goes on to ok.
  zarnQueueScriptLines(L"check 1\nok");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.GetVerificationCheckboxState());
  EXPECT_EQ(zarnScriptLineReports().size(), 1u);
}

TEST_F(TaskDialogTest, CheckedOptionTicksTheBox) {
  CKvUiTaskDialog dialog;
  dialog.SetVerificationCheckboxText(L"Always");
  // The option alone ticks the box, before the dialog is shown and without
  // SetVerificationCheckbox.
  dialog.SetOptions(TDF_VERIFICATION_FLAG_CHECKED);
  EXPECT_TRUE(dialog.GetVerificationCheckboxState());
  zarnQueueScriptLines(L"check 0\nok");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.GetVerificationCheckboxState());
  // The record keeps the state at the start apart from the final one, so it stays true although
  // check 0 has cleared the box.
  EXPECT_TRUE(zarnTaskDialogRecords().back().verificationShownChecked);
}

}  // namespace
