#pragma once
// The host UI library's task dialog, headless. It is set up as the Windows
// task dialog is (title, main instruction, content, icon, common buttons,
// command controls with an extended text, options, width, verification
// check box) and DoModal gives the id of the button that ended it.
//
// Nothing is shown: DoModal takes the next queued answer
// (zarnQueueTaskDialogAnswer); with none queued, script lines
// (mfc/ScriptLines.h), each one of:
//   check 0|1      ticks or clears the verification check box; the next
//                  line is read too
//   ok, yes, no, cancel, retry, close
//                  the common button of that name
//   ID             the command control or common button result ID
// A line naming (in words) a button the dialog lacks is reported and used
// up, and the dialog gives its default; any other line (a number no button
// bears too) is left for what comes next and the dialog gives its default,
// as Enter would: the first command control,
// else the first common button (OK, Yes, No, Cancel, Retry, Close), else OK.
// "cancel" ends any dialog (Escape or the close box) with IDCANCEL. Every
// dialog shown is recorded for tests, and shown with its answer to the
// script lines' source as a message box is (zarn: on the command line).
#include <mfc/WinUser.h>

#include <string>
#include <vector>

// Common buttons (SetCommonButtons), as Windows numbers them.
#define TDCBF_OK_BUTTON 0x0001
#define TDCBF_YES_BUTTON 0x0002
#define TDCBF_NO_BUTTON 0x0004
#define TDCBF_CANCEL_BUTTON 0x0008
#define TDCBF_RETRY_BUTTON 0x0010
#define TDCBF_CLOSE_BUTTON 0x0020

// Options (SetOptions).
#define TDF_ENABLE_HYPERLINKS 0x0001
#define TDF_USE_HICON_MAIN 0x0002
#define TDF_ALLOW_DIALOG_CANCELLATION 0x0008
#define TDF_USE_COMMAND_LINKS 0x0010
#define TDF_USE_COMMAND_LINKS_NO_ICON 0x0020
#define TDF_VERIFICATION_FLAG_CHECKED 0x0100

// Icons (SetMainIcon).
#define TD_WARNING_ICON MAKEINTRESOURCEW(-1)
#define TD_ERROR_ICON MAKEINTRESOURCEW(-2)
#define TD_INFORMATION_ICON MAKEINTRESOURCEW(-3)
#define TD_SHIELD_ICON MAKEINTRESOURCEW(-4)

struct ZarnTaskDialogCommand {
  int id = 0;
  std::wstring text;
  std::wstring extendedText;  // the smaller line under the text
  bool enabled = true;
};

// What a task dialog showed and how it ended.
struct ZarnTaskDialogRecord {
  HWND owner = nullptr;
  std::wstring title;
  std::wstring mainInstruction;
  std::wstring content;
  int mainIcon = 0;  // 0 none, -1 warning, -2 error, -3 information, -4 shield, else a resource id
  int commonButtons = 0;
  int options = 0;
  int width = 0;
  std::vector<ZarnTaskDialogCommand> commands;
  std::wstring verificationText;
  bool verificationShownChecked = false;
  bool verificationChecked = false;  // when it ended
  int result = 0;
};

class CKvUiTaskDialog {
 public:
  CKvUiTaskDialog();
  virtual ~CKvUiTaskDialog();
  CKvUiTaskDialog(const CKvUiTaskDialog&) = delete;
  CKvUiTaskDialog& operator=(const CKvUiTaskDialog&) = delete;

  void SetWindowTitle(const wchar_t* title);
  void SetMainInstruction(const wchar_t* text);
  void SetContent(const wchar_t* text);
  // TD_WARNING_ICON and its kin, or MAKEINTRESOURCEW(id).
  void SetMainIcon(LPCWSTR icon);
  void SetCommonButtons(int buttons);
  void SetOptions(int options);
  int GetOptions() const;
  // The width of the dialog's client area, in dialog pixels (0: Windows chooses).
  void SetDialogWidth(int width);
  // A command button (a command link with TDF_USE_COMMAND_LINKS). A text
  // holding "\n" carries its extended text after it, as on Windows.
  void AddCommandControl(int id, const wchar_t* text, bool enabled = true);
  void AddCommandControl(int id, const wchar_t* text, const wchar_t* extendedText, bool enabled = true);
  void RemoveAllCommandControls();
  // Sets whether the check box starts ticked (shown once it has a text).
  void SetVerificationCheckbox(BOOL checked);
  void SetVerificationCheckboxText(const wchar_t* text);
  BOOL GetVerificationCheckboxState() const;

  // The id of the button that ended the dialog (IDOK ... IDCLOSE, or a
  // command control's id); IDCANCEL when cancelled. The owner only shows
  // where the dialog would be centred.
  INT_PTR DoModal(HWND owner = nullptr);

  const ZarnTaskDialogRecord& record() const { return record_; }

 private:
  int defaultResult() const;
  bool hasResult(int id) const;
  void tellOpened() const;

  ZarnTaskDialogRecord record_;
  bool checked_ = false;
};

// An answer for the next task dialog: the button id it ends with and the
// state the verification box is left in (-1: as it was set up).
void zarnQueueTaskDialogAnswer(int result, int verificationChecked = -1);
void zarnClearTaskDialogAnswers();
std::vector<ZarnTaskDialogRecord> zarnTaskDialogRecords();
void zarnClearTaskDialogRecords();
