#pragma once
// Script lines that answer what a person would answer on screen. While a
// modal dialog is up each line is one action on it (mfc/DialogActions.h);
// a pop-up menu (mfc/Menu.h) takes a line as the command it ends with, a
// message box (mfc/MessageBox.h) a line that names one of its buttons, and
// the host's file dialog and pickers a line each. docs/dialog-scripts.md
// gives the syntax.
//
// Lines come from the queue first (tests queue them), then from the source
// (zarn: the rest of its script, or standard input). A line that cannot be
// used is reported to the source (zarn: on the command line) and kept for
// tests.
#include <win32/Types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A message box (or task dialog) as it was answered: what a person read in
// it and the button that ended it.
struct ZarnShownBox {
  std::wstring caption;
  std::wstring text;
  std::wstring answer;  // the button's name or text, in the user's language
  // While it waits (zarnTellBoxOpened): the lines that answer it, and in
  // `answer` what any other line gives.
  std::wstring choices;
};

struct ZarnScriptLineSource {
  // The next line, left where it is; nothing when the input has run out.
  std::function<std::optional<std::wstring>()> peek;
  // Takes the line that peek gave.
  std::function<void()> take;
  // Tells the user why a line was not used as it says.
  std::function<void(const std::wstring& message)> report;
  // The lines ran out while a modal dialog waited for them (it is closed as
  // its close box would close it); `skipped` lines it could not take went
  // before. Empty: nothing to say.
  std::function<void(int skipped)> ranOutInDialog = nullptr;
  // Shows a message box that was answered where the user reads (zarn: on
  // the command line), so that what a command tells in one is not lost.
  // Empty: nothing shown.
  std::function<void(const ZarnShownBox& box)> showBox = nullptr;
  // A window that takes lines opened and is about to wait for its first
  // (a dialog, a wizard, a message box, a menu, a file dialog ...):
  // `notice` says what opened and how to answer it, for a person who types
  // the lines and sees no window (zarn: on the command line, for typed
  // input). Empty: nothing said.
  std::function<void(const std::wstring& notice)> opened = nullptr;
  // The same for a message box (or task dialog) waiting for its answer:
  // what it says, the lines that answer it (`choices`) and the answer any
  // other line gives (`answer`).
  std::function<void(const ZarnShownBox& box)> openedBox = nullptr;
  // Whether the lines are typed by a person as they go (zarn at a
  // terminal): every line a dialog cannot take is then told at once, none
  // only counted. Empty: no.
  std::function<bool()> typedByHand = nullptr;
  // A line a dialog could not take was skipped (after it was reported):
  // zarn's run fails. Empty: nothing more.
  std::function<void(const std::wstring& line)> skipped = nullptr;
};

// Replaces the source; an empty one leaves the queue alone.
void zarnSetScriptLineSource(ZarnScriptLineSource source);
// Queues the lines of `text` ("\n" separates lines; a final line break
// adds no empty line).
void zarnQueueScriptLines(const wchar_t* text);
// Drops the queued lines and the reports kept (not the source).
void zarnClearScriptLines();
size_t zarnQueuedScriptLines();

std::optional<std::wstring> zarnPeekScriptLine();
std::optional<std::wstring> zarnTakeScriptLine();
void zarnReportScriptLine(const std::wstring& message);
// A modal dialog's lines ran out (the source hears it).
void zarnScriptLinesRanOutInDialog(int skipped);
// A message box was answered (the source shows it).
void zarnShowAnsweredBox(const ZarnShownBox& box);
// A window that takes lines opened and waits for them (the source tells it).
void zarnTellWindowOpened(const std::wstring& notice);
void zarnTellBoxOpened(const ZarnShownBox& box);
// The notice of a modal dialog or wizard that takes lines: its caption and
// template, and the lines that end it (its default button, Next, Back and
// Finish of a wizard, cancel). template 0: none named.
std::wstring zarnDialogOpenedNotice(HWND dialog, unsigned int templateId);
// The notice of a file dialog that takes a line: its title, and whether
// the line may name several files.
std::wstring zarnFileDialogOpenedNotice(const std::wstring& title, bool several);

// The lines a modal dialog could not take, one run after another: the first
// of a run is reported, the others only counted and told in one line
// ("N more dialog lines skipped.") when the run ends, so that a script
// that went on past a dialog that cannot close is not told line by line.
class ZarnSkippedDialogLines {
 public:
  void skip(const std::wstring& line, const std::wstring& why);
  // A line was taken: the run ends.
  void taken() { endRun(); }
  // The lines ran out: the run ends and the source hears it.
  void ranOut();
  int total() const { return m_total; }

 private:
  void endRun();

  int m_inRun = 0;
  int m_total = 0;
};
// The messages reported since the last zarnClearScriptLines.
std::vector<std::wstring> zarnScriptLineReports();
