// What a window that takes script lines tells a person as it opens: nothing
// shows on a screen, so the one typing its lines reads what opened and which
// lines end it (mfc/ScriptLines.h).
#include "ModalHandlers.h"
#include "WindowInternals.h"
#include "WindowTable.h"

#include <mfc/DialogActions.h>
#include <mfc/PropertySheet.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>
#include <mfc/WinUser.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>

#include <vector>

namespace zmfc {

std::wstring labelRead(const std::wstring& label) {
  std::wstring text = label;
  if (text.size() >= 4 && text[text.size() - 4] == L'(' && text[text.size() - 3] == L'&' && text.back() == L')')
    text.erase(text.size() - 4);
  std::wstring read;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    read += text[i];
  }
  return read;
}

std::optional<std::wstring> messageDialogText(HWND dialog) {
  const WindowRecord* record = recordOf(dialog);
  if (!record) return std::nullopt;
  std::wstring text;
  const auto addLine = [&text](const std::wstring& line) {
    if (line.empty()) return;
    if (!text.empty()) text += L'\n';
    text += line;
  };
  for (const std::wstring& painted : record->paintedTexts) addLine(painted);
  for (HWND child : record->children) {
    const WindowRecord* control = recordOf(child);
    if (!control || !(control->style & WS_VISIBLE)) continue;
    if (sameClass(*control, L"Static")) {
      const DWORD kind = control->style & SS_TYPEMASK;
      if (kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP)
        addLine(control->style & SS_NOPREFIX ? control->text : labelRead(control->text));
    } else if (!sameClass(*control, L"Button") || (control->style & BS_TYPEMASK) == BS_GROUPBOX) {
      return std::nullopt;  // something to fill in, or a panel of settings or results
    }
  }
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace zmfc

namespace {

// The label of the control with the id, as a person reads it; empty when
// the dialog has no such control.
std::wstring labelOf(HWND dialog, int id) {
  HWND control = zarnFindDescendant(dialog, id);
  if (!control) return std::wstring();
  wchar_t text[256] = {};
  ::GetWindowTextW(control, text, 256);
  return zmfc::labelRead(text);
}

std::wstring pressing(const std::wstring& line, const std::wstring& label) {
  return zarnFormat(zarnHostLibraryText(49002, L"\"%s\" presses \"%s\""), line.c_str(), label.c_str());
}

}  // namespace

std::wstring zarnDialogOpenedNotice(HWND dialog, unsigned int templateId) {
  wchar_t caption[256] = {};
  ::GetWindowTextW(dialog, caption, 256);
  std::vector<std::wstring> ends;
  const bool wizard = zarnFindDescendant(dialog, ID_WIZNEXT) && zarnFindDescendant(dialog, ID_WIZFINISH);
  if (wizard) {
    for (int id : {ID_WIZNEXT, ID_WIZBACK, ID_WIZFINISH})
      if (zarnFindDescendant(dialog, id)) ends.push_back(pressing(zarnFormat(L"click %d", id), labelOf(dialog, id)));
  } else {
    // What Enter presses: the default button, else OK.
    const LRESULT defaultId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    int okId = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
    if (!zarnFindDescendant(dialog, okId)) okId = zarnFindDescendant(dialog, IDOK) ? IDOK : 0;
    if (okId != 0 && okId != IDCANCEL)
      ends.push_back(pressing(okId == IDOK ? std::wstring(L"ok") : zarnFormat(L"click %d", okId), labelOf(dialog, okId)));
  }
  ends.push_back(zarnHostLibraryText(49003, L"\"cancel\" cancels"));
  std::wstring joined;
  for (const std::wstring& end : ends) {
    if (!joined.empty()) joined += zarnHostLibraryText(49004, L", ");
    joined += end;
  }
  std::wstring notice =
      wizard ? zarnFormat(zarnHostLibraryText(49001, L"Wizard \"%s\" opened; with no screen to show it, answer it a line "
                                                     L"at a time (click ID, type ID TEXT, pick ID N, check ID 0|1 ...): %s."),
                          caption, joined.c_str())
      : templateId
          ? zarnFormat(zarnHostLibraryText(49000, L"Dialog \"%s\" (template %u) opened; with no screen to show it, answer "
                                                  L"it a line at a time (click ID, type ID TEXT, pick ID N, check ID 0|1, "
                                                  L"key KEY ...): %s."),
                       caption, templateId, joined.c_str())
          : zarnFormat(zarnHostLibraryText(49005, L"Window \"%s\" opened; with no screen to show it, answer it a line at a "
                                                  L"time (click ID, key KEY, drag X0 Y0 X1 Y1 ...): %s."),
                       caption, joined.c_str());
  // A message of its module's own is read before it is answered.
  if (const std::optional<std::wstring> message = zmfc::messageDialogText(dialog))
    notice += L"\n" + *message;
  return notice;
}
