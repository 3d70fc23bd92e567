/*
 * Answers task dialogs without showing a native one. The setters gather a record; DoModal then
 * picks a result from the queued answers, else from the script lines, else from the dialog's
 * default button. The finished record is kept in a shared list that tests or other callers can
 * read and clear, and the dialog is also reported as a shown box with its answer. Queue and
 * records are shared by all dialogs, and queued answers are used up in the order they were added.
 */
#include <host/HostText.h>
#include <host/ui/KvUiTaskDialog.h>

#include <mfc/ScriptLines.h>

#include <cwctype>
#include <deque>
#include <optional>
#include <utility>
#include <win32/Format.h>

namespace {

struct TaskDialogState {
  std::deque<std::pair<int, int>> answers;
  std::vector<ZarnTaskDialogRecord> records;
};

TaskDialogState& taskDialogs() {
  // Not deleted, so the queue and records stay usable while other statics are destroyed at exit.
  static auto* state = new TaskDialogState;
  return *state;
}

// Lowercases the line and trims spaces and tabs at both ends: "  Check 1" becomes "check 1". A
// blank line gives an empty string.
std::wstring taskLine(const std::wstring& line) {
  std::wstring text;
  for (wchar_t c : line) text += static_cast<wchar_t>(std::towlower(c));
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// The common buttons in the order Windows lays them out, with their results.
const std::pair<int, int> kCommonButtons[] = {
    {TDCBF_OK_BUTTON, IDOK},       {TDCBF_YES_BUTTON, IDYES},     {TDCBF_NO_BUTTON, IDNO},
    {TDCBF_CANCEL_BUTTON, IDCANCEL}, {TDCBF_RETRY_BUTTON, IDRETRY}, {TDCBF_CLOSE_BUTTON, IDCLOSE},
};

std::optional<int> namedButton(const std::wstring& word) {
  static const std::pair<const wchar_t*, int> kNames[] = {{L"ok", IDOK},         {L"yes", IDYES},
                                                          {L"no", IDNO},         {L"cancel", IDCANCEL},
                                                          {L"retry", IDRETRY},   {L"close", IDCLOSE}};
  for (const auto& name : kNames)
    if (word == name.first) return name.second;
  return std::nullopt;
}

std::optional<int> wholeId(const std::wstring& word) {
  // At most nine characters, so the value cannot exceed 999999999 and always fits an int.
  if (word.empty() || word.size() > 9) return std::nullopt;
  size_t start = word[0] == L'-' ? 1 : 0;
  // A lone minus sign is not a number.
  if (start == word.size()) return std::nullopt;
  int value = 0;
  for (size_t i = start; i < word.size(); ++i) {
    if (word[i] < L'0' || word[i] > L'9') return std::nullopt;
    value = value * 10 + (word[i] - L'0');
  }
  return start ? -value : value;
}

// What the dialog showed and the button that ended it, for the user to
// read as a message box is read: a command button by its text, a common
// button by its name.
ZarnShownBox shownBox(const ZarnTaskDialogRecord& record) {
  ZarnShownBox box;
  box.caption = record.title;
  box.text = record.mainInstruction;
  if (!record.content.empty()) box.text += (box.text.empty() ? L"" : L"\n") + record.content;
  // A command's own text goes first, so a command that bears IDOK is shown by its text and not as
  // "OK". The names below are tried only while the answer is empty, and the bare number comes
  // last.
  for (const ZarnTaskDialogCommand& command : record.commands)
    if (command.id == record.result) box.answer = command.text;
  static const struct {
    int result;
    ZarnHostText name;
  } kNames[] = {{IDOK, {41163, L"OK"}},       {IDCANCEL, {41164, L"Cancel"}}, {IDRETRY, {41166, L"Retry"}},
                {IDYES, {41168, L"Yes"}},     {IDNO, {41169, L"No"}},         {IDCLOSE, {41172, L"Close"}}};
  for (const auto& name : kNames)
    if (box.answer.empty() && name.result == record.result) box.answer = name.name.c_str();
  if (box.answer.empty()) box.answer = std::to_wstring(record.result);
  return box;
}

}  // namespace

CKvUiTaskDialog::CKvUiTaskDialog() = default;
CKvUiTaskDialog::~CKvUiTaskDialog() = default;

void CKvUiTaskDialog::SetWindowTitle(const wchar_t* title) { record_.title = title ? title : L""; }
void CKvUiTaskDialog::SetMainInstruction(const wchar_t* text) { record_.mainInstruction = text ? text : L""; }
void CKvUiTaskDialog::SetContent(const wchar_t* text) { record_.content = text ? text : L""; }

void CKvUiTaskDialog::SetMainIcon(LPCWSTR icon) {
  // An integer resource (as MAKEINTRESOURCEW makes) carries its id in the low word.
  const auto word = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(icon));
  // The predefined icons are small negative numbers: TD_WARNING_ICON has the low word 65535, which
  // as a short is -1.
  record_.mainIcon = icon ? static_cast<short>(word) : 0;
}

void CKvUiTaskDialog::SetCommonButtons(int buttons) { record_.commonButtons = buttons; }
void CKvUiTaskDialog::SetOptions(int options) {
  record_.options = options;
  // The flag can only tick the box; options without it leave an earlier tick in place.
  if (options & TDF_VERIFICATION_FLAG_CHECKED) checked_ = true;
}
int CKvUiTaskDialog::GetOptions() const { return record_.options; }
void CKvUiTaskDialog::SetDialogWidth(int width) { record_.width = width; }

void CKvUiTaskDialog::AddCommandControl(int id, const wchar_t* text, bool enabled) {
  const std::wstring caption = text ? text : L"";
  // Only the first line break splits the text: "Save\nKeep the changes" gives the command "Save"
  // with the rest as its extended text.
  const size_t split = caption.find(L'\n');
  if (split == std::wstring::npos) {
    AddCommandControl(id, caption.c_str(), nullptr, enabled);
    return;
  }
  AddCommandControl(id, caption.substr(0, split).c_str(), caption.substr(split + 1).c_str(), enabled);
}

void CKvUiTaskDialog::AddCommandControl(int id, const wchar_t* text, const wchar_t* extendedText, bool enabled) {
  record_.commands.push_back(ZarnTaskDialogCommand{id, text ? text : L"", extendedText ? extendedText : L"", enabled});
}

void CKvUiTaskDialog::RemoveAllCommandControls() { record_.commands.clear(); }

void CKvUiTaskDialog::SetVerificationCheckbox(BOOL checked) { checked_ = checked != FALSE; }
void CKvUiTaskDialog::SetVerificationCheckboxText(const wchar_t* text) { record_.verificationText = text ? text : L""; }
BOOL CKvUiTaskDialog::GetVerificationCheckboxState() const { return checked_ ? TRUE : FALSE; }

// Tells whether the dialog could end with this id. A command button decides before a common button
// with the same id, so a disabled command refuses it.
bool CKvUiTaskDialog::hasResult(int id) const {
  if (id == IDCANCEL) return true;  // Escape and the close box
  for (const ZarnTaskDialogCommand& command : record_.commands)
    if (command.id == id) return command.enabled;
  for (const auto& button : kCommonButtons)
    if ((record_.commonButtons & button.first) && button.second == id) return true;
  // Without buttons of its own the dialog shows OK.
  return id == IDOK && record_.commands.empty() && !(record_.commonButtons & 0x3F);
}

// The first enabled command wins, then the first common button in the order of kCommonButtons: Yes
// and No together give IDYES.
int CKvUiTaskDialog::defaultResult() const {
  for (const ZarnTaskDialogCommand& command : record_.commands)
    if (command.enabled) return command.id;
  for (const auto& button : kCommonButtons)
    if (record_.commonButtons & button.first) return button.second;
  return IDOK;
}

// As it waits: what it says, its command buttons by id and text and its
// common buttons by name (cancel always: Escape), and what any other line
// gives.
void CKvUiTaskDialog::tellOpened() const {
  static const std::pair<int, const wchar_t*> kWords[] = {{IDOK, L"ok"},         {IDYES, L"yes"},   {IDNO, L"no"},
                                                          {IDCANCEL, L"cancel"}, {IDRETRY, L"retry"}, {IDCLOSE, L"close"}};
  std::wstring choices;
  const auto add = [&choices](const std::wstring& choice) {
    if (!choices.empty()) choices += zarnHostText(49004, L", ");
    choices += choice;
  };
  if (!record_.verificationText.empty()) add(L"check 0|1");
  for (const ZarnTaskDialogCommand& command : record_.commands)
    if (command.enabled) add(zarnFormat(zarnHostText(49021, L"%d \"%s\""), command.id, command.text.c_str()));
  // hasResult also accepts an enabled command with such an id, so its word is offered beside the
  // command's number.
  for (const auto& [result, word] : kWords)
    if (hasResult(result)) add(word);
  // The default is put into a copy, since record_ gets its result only when the dialog ends.
  ZarnTaskDialogRecord shown = record_;
  shown.result = defaultResult();
  ZarnShownBox box = shownBox(shown);
  box.choices = choices;
  zarnTellBoxOpened(box);
}

INT_PTR CKvUiTaskDialog::DoModal(HWND owner) {
  record_.owner = owner;
  // Kept apart from verificationChecked, which is set at the end, so a reader can compare the box
  // as shown with the box as answered.
  record_.verificationShownChecked = checked_;
  TaskDialogState& state = taskDialogs();
  int result = 0;
  // A queued answer is taken as given, without asking hasResult, and the script is not touched.
  if (!state.answers.empty()) {
    const auto answer = state.answers.front();
    state.answers.pop_front();
    result = answer.first;
    // A negative second value leaves the check box as it was.
    if (answer.second >= 0) checked_ = answer.second != 0;
  } else {
    tellOpened();
    for (;;) {
      // Only looks at the line. It is taken once it proves to be meant for this dialog; otherwise
      // it must stay for whoever reads the script next.
      const std::optional<std::wstring> line = zarnPeekScriptLine();
      if (!line) {
        result = defaultResult();
        break;
      }
      const std::wstring text = taskLine(*line);
      // A check line does not end the dialog, so the loop goes on to the line after it. Without a
      // check box the line is still used up, but reported.
      if (text == L"check 0" || text == L"check 1") {
        zarnTakeScriptLine();
        if (record_.verificationText.empty())
          zarnReportScriptLine(zarnFormat(
              zarnHostText(41070, L"Task dialog line \"%s\" skipped: the dialog has no check box."), line->c_str()));
        else
          checked_ = text.back() == L'1';
        continue;
      }
      // Words and numbers are treated differently when no button fits. A word such as "retry" is
      // plainly an answer, so it is taken, reported and replaced by the default; an unmatched
      // number or any other text is left in the script.
      std::optional<int> id = namedButton(text);
      if (!id) {
        // A number that no button of this dialog bears belongs to what comes next.
        id = wholeId(text);
        if (!id || !hasResult(*id)) {
          result = defaultResult();
          break;
        }
      }
      zarnTakeScriptLine();
      // Only a button word can fail here, because numbers were checked above.
      if (!hasResult(*id)) {
        zarnReportScriptLine(zarnFormat(
            zarnHostText(41071, L"Task dialog line \"%s\" skipped: the dialog has no button %d; its default answers."),
            line->c_str(), *id));
        result = defaultResult();
        break;
      }
      result = *id;
      break;
    }
  }
  record_.verificationChecked = checked_;
  record_.result = result;
  // Stored after the result and check state are set, as the list keeps a copy.
  state.records.push_back(record_);
  zarnShowAnsweredBox(shownBox(record_));
  return result;
}

void zarnQueueTaskDialogAnswer(int result, int verificationChecked) {
  taskDialogs().answers.emplace_back(result, verificationChecked);
}
void zarnClearTaskDialogAnswers() { taskDialogs().answers.clear(); }
std::vector<ZarnTaskDialogRecord> zarnTaskDialogRecords() { return taskDialogs().records; }
void zarnClearTaskDialogRecords() { taskDialogs().records.clear(); }
