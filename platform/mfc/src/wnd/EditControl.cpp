// Edit controls: text, selection, limit, read-only state and typing.
#include "ControlStates.h"
#include "WindowInternals.h"

#include <algorithm>
#include <cwctype>

namespace zmfc {
namespace {

bool isMultiline(const WindowRecord& record) { return (record.style & ES_MULTILINE) != 0; }

// By the time the parent hears either code the new text is already stored, and EN_UPDATE comes
// before EN_CHANGE, as with a Windows edit.
void notifyChange(HWND edit) {
  notifyParent(edit, EN_UPDATE);
  notifyParent(edit, EN_CHANGE);
}

// Caps each end at the text length but leaves their order alone, so the start may still lie after
// the end. Callers that need a range take the min and max themselves.
void clampSelection(const WindowRecord& record, EditState& state) {
  const DWORD length = static_cast<DWORD>(record.text.size());
  state.selectionStart = std::min(state.selectionStart, length);
  state.selectionEnd = std::min(state.selectionEnd, length);
}

// Replaces the selection with `text`, within the limit; false when nothing fitted.
bool replaceSelection(HWND edit, std::wstring text, bool notify) {
  WindowRecord* record = recordOf(edit);
  EditState* state = stateOf<EditState>(edit);
  if (!record || !state) return false;
  clampSelection(*record, *state);
  const DWORD start = std::min(state->selectionStart, state->selectionEnd);
  const DWORD end = std::max(state->selectionStart, state->selectionEnd);
  // Newlines go before the room is measured, so they do not use up the limit of a single-line
  // edit.
  if (!isMultiline(*record)) text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
  if (record->style & ES_UPPERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  if (record->style & ES_LOWERCASE)
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  // With 10 characters, 3 of them selected and a limit of 8, 7 are kept and there is room for 1.
  // The text can already be longer than the limit, since WM_SETTEXT does not apply it; room is
  // then 0 instead of wrapping round to a huge unsigned number.
  const size_t kept = record->text.size() - (end - start);
  const size_t room = state->limit > kept ? state->limit - kept : 0;
  bool cut = false;
  if (text.size() > room) {
    text.resize(room);
    cut = true;
  }
  // Nothing to insert and nothing selected leaves the text as it was, so no change is reported,
  // though a cut still is. An empty text with a selection goes on and deletes it, which is how
  // Backspace, Delete and WM_CLEAR work.
  if (text.empty() && start == end) {
    if (cut) notifyParent(edit, EN_MAXTEXT);
    return false;
  }
  record->text.replace(start, end - start, text);
  // The caret ends up behind the inserted text: "abc" put in at 2 leaves both ends at 5.
  state->selectionStart = state->selectionEnd = start + static_cast<DWORD>(text.size());
  state->modified = true;
  invalidate(*record, nullptr, true);
  // Text, caret and modified flag are final before the parent is told, and nothing from here on
  // reads record or state again.
  if (notify) notifyChange(edit);
  if (cut) notifyParent(edit, EN_MAXTEXT);
  return true;
}

// Sorts out keys the edit's style does not take, then leaves case, limit and notifications to
// replaceSelection.
void typeCharacter(HWND edit, wchar_t c) {
  WindowRecord* record = recordOf(edit);
  EditState* state = stateOf<EditState>(edit);
  if (!record || !state || (record->style & ES_READONLY)) return;
  if (c == L'\b') {
    clampSelection(*record, *state);
    // With only a caret, the selection grows one character to the left and is then deleted: a
    // caret at 3 becomes 2..3. At 0 it stays empty, and replaceSelection returns without
    // notifying.
    if (state->selectionStart == state->selectionEnd && state->selectionStart > 0) --state->selectionStart;
    replaceSelection(edit, L"", true);
    return;
  }
  // Enter arrives as a carriage return but is stored as a single newline. This must come before
  // the control character test below, which would drop it.
  if (c == L'\r') c = L'\n';
  // Passing the newline on would do harm: replaceSelection strips it in a single-line edit and
  // would then delete the selection.
  if (c == L'\n' && !isMultiline(*record)) return;
  if (c < L' ' && c != L'\n' && c != L'\t') return;
  // Backspace has already been handled above, so it still works; a tab or line break is refused
  // here too.
  if ((record->style & ES_NUMBER) && (c < L'0' || c > L'9')) return;  // Windows refuses the key
  replaceSelection(edit, std::wstring(1, c), true);
}

// There is at least one line, even for empty text, and a final newline opens an empty last one:
// "a\r\nb\n" gives "a", "b" and "".
std::vector<std::wstring> linesOf(const std::wstring& text) {
  std::vector<std::wstring> lines(1);
  for (wchar_t c : text) {
    if (c == L'\n')
      lines.emplace_back();
    else if (c != L'\r')
      lines.back() += c;
  }
  return lines;
}

void paintEdit(HWND edit) {
  WindowRecord* record = recordOf(edit);
  EditState* state = stateOf<EditState>(edit);
  if (!record || !state) return;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(edit, &ps);
  RECT client{};
  ::GetClientRect(edit, &client);
  const bool enabled = !(record->style & WS_DISABLED);
  const bool readOnly = (record->style & ES_READONLY) != 0;
  // The parent gets the device context along with the message and can set colours in it, so this
  // must come before the text is drawn. Read-only and disabled edits ask as a static control does.
  HBRUSH background = controlColour(edit, (readOnly || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
  if (background) ::FillRect(dc, &client, background);
  std::wstring shown = record->text;
  // Masks a copy of the same length; the stored text stays readable through the record.
  if (state->passwordChar) shown.assign(shown.size(), state->passwordChar);
  RECT text{client.left + 2, client.top + 1, client.right - 2, client.bottom};
  UINT format = DT_NOPREFIX;
  if (record->style & ES_CENTER) format |= DT_CENTER;
  if (record->style & ES_RIGHT) format |= DT_RIGHT;
  format |= isMultiline(*record) ? (DT_WORDBREAK | DT_EDITCONTROL) : (DT_SINGLELINE | DT_VCENTER);
  drawControlText(dc, shown, text, format, enabled);
  ::EndPaint(edit, &ps);
}

}  // namespace

// The state is attached in WM_NCCREATE, so a message that comes earlier finds none; the cases that
// use it directly test for null first.
LRESULT EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = recordOf(edit);
  if (!record) return 0;
  EditState* state = stateOf<EditState>(edit);
  switch (message) {
    case WM_NCCREATE: {
      auto created = std::make_unique<EditState>();
      // ES_PASSWORD is read only here; later changes of the mask go through EM_SETPASSWORDCHAR.
      if (record->style & ES_PASSWORD) created->passwordChar = L'*';
      record->control = std::move(created);
      return TRUE;
    }
    case WM_SETTEXT: {
      record->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      if (state) {
        state->selectionStart = state->selectionEnd = 0;
        state->modified = false;
      }
      invalidate(*record, nullptr, true);
      // Windows notifies a change of text set this way only for single-line edits.
      if (!isMultiline(*record)) notifyChange(edit);
      return TRUE;
    }
    case EM_GETSEL: {
      if (!state) return 0;
      clampSelection(*record, *state);
      const DWORD start = std::min(state->selectionStart, state->selectionEnd);
      const DWORD end = std::max(state->selectionStart, state->selectionEnd);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // The packed result has 16 bits for each end, so an end of 70000 returns -1, while the
      // pointers above still receive the full values.
      return (start > 0xFFFF || end > 0xFFFF) ? -1 : MAKELRESULT(start, end);
    }
    case EM_SETSEL: {
      if (!state) return 0;
      const int start = static_cast<int>(static_cast<intptr_t>(wParam));
      const int end = static_cast<int>(lParam);
      const DWORD length = static_cast<DWORD>(record->text.size());
      if (start == -1) {
        state->selectionStart = state->selectionEnd;  // no selection; the caret stays
      } else {
        // In a text of 5 characters, 0 and -1 select 0..5, and 9 is capped to 5. A start after the
        // end, such as 4 and 2, is stored as given.
        state->selectionStart = std::min(static_cast<DWORD>(std::max(start, 0)), length);
        state->selectionEnd = end < 0 ? length : std::min(static_cast<DWORD>(end), length);
      }
      invalidate(*record, nullptr, false);
      return 0;
    }
    // ES_READONLY is not tested here, so a program can still change a read-only edit this way,
    // while typing, Delete and WM_CLEAR are turned away.
    case EM_REPLACESEL:
      replaceSelection(edit, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", true);
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit, not for an empty edit. Text already longer than a new
      // limit is not cut.
      if (state) state->limit = wParam ? static_cast<UINT>(wParam) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return state ? state->limit : 0;
    case EM_SETREADONLY:
      if (wParam)
        record->style |= ES_READONLY;
      else
        record->style &= ~ES_READONLY;
      invalidate(*record, nullptr, true);
      return TRUE;
    case EM_GETMODIFY:
      return state && state->modified;
    case EM_SETMODIFY:
      if (state) state->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return isMultiline(*record) ? static_cast<LRESULT>(linesOf(record->text).size()) : 1;
    case EM_LINEINDEX: {
      const auto lines = linesOf(record->text);
      int line = static_cast<int>(static_cast<intptr_t>(wParam));
      if (line < 0) line = 0;
      if (line >= static_cast<int>(lines.size())) return -1;
      size_t index = 0;
      for (int i = 0; i < line; ++i) index += lines[static_cast<size_t>(i)].size() + 1;
      return static_cast<LRESULT>(index);
    }
    case EM_LINELENGTH: {
      if (!isMultiline(*record)) return static_cast<LRESULT>(record->text.size());
      // wParam is a character index, not a line number. In "ab\ncde" index 4 passes the first
      // line, becomes 4 - 3 = 1 and gives the second line's length, 3; index 2, the newline
      // itself, still counts as the first line.
      size_t index = static_cast<size_t>(std::max<intptr_t>(0, static_cast<intptr_t>(wParam)));
      for (const std::wstring& line : linesOf(record->text)) {
        if (index <= line.size()) return static_cast<LRESULT>(line.size());
        index -= line.size() + 1;
      }
      return 0;
    }
    case EM_GETLINE: {
      const auto lines = linesOf(record->text);
      const size_t line = wParam;
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      if (!buffer || line >= lines.size()) return 0;
      // The caller puts the buffer's size in its first WORD, so it has to be read before the copy
      // overwrites it.
      const size_t size = *reinterpret_cast<WORD*>(buffer);
      const size_t copied = std::min(size, lines[line].size());
      std::copy(lines[line].begin(), lines[line].begin() + static_cast<std::ptrdiff_t>(copied), buffer);
      return static_cast<LRESULT>(copied);  // no terminator, as on Windows
    }
    case EM_SETPASSWORDCHAR:
      if (state) state->passwordChar = static_cast<wchar_t>(wParam);
      invalidate(*record, nullptr, true);
      return 0;
    case EM_GETPASSWORDCHAR:
      return state ? state->passwordChar : 0;
    case EM_SETMARGINS:
      if (state) state->margins = static_cast<DWORD>(lParam);
      return 0;
    case EM_GETMARGINS:
      return state ? static_cast<LRESULT>(state->margins) : 0;
    case EM_CANUNDO:
    case EM_UNDO:
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
    case EM_SCROLLCARET:
      return 0;
    case WM_GETDLGCODE:
      // Only a multiline edit claims all keys, so that Enter reaches it as a line break instead of
      // going to the dialog's default button.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (isMultiline(*record) ? DLGC_WANTALLKEYS : 0);
    case WM_CHAR:
      typeCharacter(edit, static_cast<wchar_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (!state) return 0;
      clampSelection(*record, *state);
      switch (wParam) {
        case VK_DELETE:
          if (record->style & ES_READONLY) return 0;
          // With only a caret, the selection grows one character to the right. At the end of the
          // text the clamp takes that back, and nothing is deleted.
          if (state->selectionStart == state->selectionEnd) ++state->selectionEnd;
          clampSelection(*record, *state);
          replaceSelection(edit, L"", true);
          break;
        case VK_HOME:
          state->selectionStart = state->selectionEnd = 0;
          break;
        case VK_END:
          state->selectionStart = state->selectionEnd = static_cast<DWORD>(record->text.size());
          break;
        case VK_LEFT:
          // The arrows move from selectionEnd and drop the selection: 2..5 becomes a caret at 4.
          state->selectionStart = state->selectionEnd = state->selectionEnd > 0 ? state->selectionEnd - 1 : 0;
          break;
        case VK_RIGHT:
          state->selectionStart = state->selectionEnd =
              std::min<DWORD>(state->selectionEnd + 1, static_cast<DWORD>(record->text.size()));
          break;
        default:
          break;
      }
      return 0;
    case WM_CLEAR:
    case WM_CUT:
      if (!(record->style & ES_READONLY)) replaceSelection(edit, L"", true);
      return 0;
    case WM_SETFOCUS:
      notifyParent(edit, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(edit, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      ::SetFocus(edit);
      return 0;
    case WM_ENABLE:
      // paintEdit picks its background and text look by the enabled state, so a change needs a
      // repaint.
      invalidate(*record, nullptr, true);
      return 0;
    case WM_PAINT:
      paintEdit(edit);
      return 0;
    // Reports the background as erased because paintEdit fills the client area itself.
    case WM_ERASEBKGND:
      return 1;
    default:
      return defaultProcedure(*record, message, wParam, lParam, false);
  }
}

}  // namespace zmfc
