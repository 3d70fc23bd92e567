// Keyboard state, stock icons and cursors, message boxes.
#include "WindowInternals.h"
#include "WindowTable.h"

#include <mfc/ExtensionModule.h>
#include <mfc/Keyboard.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>
#include <win32/Format.h>
#include <win32/Gdi.h>
#include <win32/HostLibraryText.h>
#include <win32/LastError.h>
#include <win32/Resources.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <deque>
#include <map>
#include <vector>

namespace {

// One table for the whole process, indexed by virtual key code. Every access checks for 0 to 255
// first, since operator[] on a bitset does not.
std::bitset<256>& keysDown() {
  static std::bitset<256> keys;
  return keys;
}

struct MessageBoxState {
  // Answers set in advance, used up one per box, oldest first.
  std::deque<int> answers;
  // One record per box, in the order shown, kept until zarnClearMessageBoxRecords.
  std::vector<ZarnMessageBoxRecord> records;
};

MessageBoxState& boxes() {
  // Allocated once and never freed, so it can still be used while static objects are being
  // destroyed at exit.
  static auto* state = new MessageBoxState;
  return *state;
}

// The buttons of a box of this type, in order.
const std::vector<int>& buttonsOf(UINT type) {
  // The position of a row is the MB_TYPEMASK value of its type, so the rows must stay in this
  // order.
  static const std::vector<int> buttons[] = {
      {IDOK},                            // MB_OK
      {IDOK, IDCANCEL},                  // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
      {IDYES, IDNO},                     // MB_YESNO
      {IDRETRY, IDCANCEL},               // MB_RETRYCANCEL
      {IDCANCEL, IDTRYAGAIN, IDCONTINUE}  // MB_CANCELTRYCONTINUE
  };
  const UINT kind = type & MB_TYPEMASK;
  // A kind beyond the table gets the single OK button.
  return buttons[kind < 7 ? kind : 0];
}

// A button's name as the box shows it, in the user's language.
std::wstring buttonName(int button) { return zmfc::messageBoxButtonName(button); }

int defaultAnswer(UINT type) {
  const std::vector<int>& choices = buttonsOf(type);
  // The default-button bits become an index: MB_DEFBUTTON2 is 0x100, which shifts to 1, so
  // MB_YESNO with it gives IDNO. If the box has too few buttons, as MB_OK has here, the first one
  // is the default.
  const size_t wanted = (type & MB_DEFMASK) >> 8;
  return choices[wanted < choices.size() ? wanted : 0];
}

// A script line that names a button ("yes", "no", "ok", "cancel") answers
// the box; any other line is left for what comes after it.
std::optional<int> scriptAnswer(UINT type) {
  static const std::pair<const wchar_t*, int> kNames[] = {
      {L"yes", IDYES}, {L"no", IDNO}, {L"ok", IDOK}, {L"cancel", IDCANCEL}};
  // The line is only peeked at, so one that names no button stays in place for a later reader. The
  // optional holds a copy, which is still there for the report below after the line has been
  // taken.
  const std::optional<std::wstring> line = zarnPeekScriptLine();
  if (!line) return std::nullopt;
  const size_t first = line->find_first_not_of(L" \t");
  const size_t last = line->find_last_not_of(L" \t");
  // A blank line becomes an empty word, which matches no name and is therefore not taken.
  std::wstring word = first == std::wstring::npos ? std::wstring() : line->substr(first, last - first + 1);
  for (wchar_t& c : word) c = static_cast<wchar_t>(std::towlower(c));
  for (const auto& [name, button] : kNames) {
    if (word != name) continue;
    // A button word is used up even if this box lacks the button. For example "  Yes " on an
    // MB_OKCANCEL box is trimmed and lowered to "yes", taken, reported, and the empty result
    // leaves MessageBoxW with its default, IDOK.
    zarnTakeScriptLine();
    const std::vector<int>& buttons = buttonsOf(type);
    if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) return button;
    zarnReportScriptLine(zarnFormat(
        zarnHostLibraryText(41003, L"Message box line \"%s\": the box has no such button; it gives its default answer."),
        line->c_str()));
    return std::nullopt;
  }
  return std::nullopt;
}

// A box waiting for its line says what it asks and which lines answer it:
// the words of its buttons that a line can name.
void tellBoxOpened(const std::wstring& text, const std::wstring& caption, UINT type) {
  static const std::pair<const wchar_t*, int> kNames[] = {
      {L"yes", IDYES}, {L"no", IDNO}, {L"ok", IDOK}, {L"cancel", IDCANCEL}};
  std::wstring choices;
  // Follows the order of the box's buttons and skips those without a word in kNames, so an
  // MB_RETRYCANCEL box offers only "cancel".
  for (int button : buttonsOf(type)) {
    for (const auto& [name, named] : kNames) {
      if (named != button) continue;
      if (!choices.empty()) choices += zarnHostLibraryText(49004, L", ");
      choices += name;
    }
  }
  ZarnShownBox box{caption, text, buttonName(defaultAnswer(type))};
  box.choices = choices;
  zarnTellBoxOpened(box);
}

// Stock icons and cursors: small pictures made once and kept for the process.
HICON stockPicture(ULONG_PTR id, bool cursor) {
  // The key includes the cursor flag, because an icon and a cursor may have the same id and still
  // need separate handles.
  static auto* made = new std::map<std::pair<ULONG_PTR, bool>, HICON>;
  auto it = made->find({id, cursor});
  if (it != made->end()) return it->second;
  constexpr int size = 32;
  HBITMAP colour = ::CreateBitmap(size, size, 1, 32, nullptr);
  HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, colour);
  const COLORREF tints[] = {RGB(0, 120, 215), RGB(200, 0, 0), RGB(0, 90, 200), RGB(230, 180, 0), RGB(0, 90, 200)};
  // The remainder picks the colour: id 32513 gives 3, the yellow RGB(230, 180, 0). Ids five apart
  // look alike.
  HBRUSH brush = ::CreateSolidBrush(tints[id % 5]);
  RECT all{0, 0, size, size};
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ICONINFO info{cursor ? FALSE : TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(colour);
  ::DeleteObject(mask);
  ::zarnMarkIconShared(icon);
  // Later calls with this key return the same handle, so it has to stay valid for the rest of the
  // process.
  made->emplace(std::make_pair(id, cursor), icon);
  return icon;
}

}  // namespace

SHORT GetKeyState(int key) {
  // Only the high bit, the "down" bit, is ever set, which makes the result negative for a held
  // key. The toggle bit stays 0, and so does the result for a code out of range.
  return (key >= 0 && key < 256 && keysDown()[static_cast<size_t>(key)]) ? static_cast<SHORT>(0x8000) : 0;
}

// Both calls read the same table, so they cannot disagree about a key.
SHORT GetAsyncKeyState(int key) { return GetKeyState(key); }

UINT MapVirtualKeyW(UINT code, UINT mapType) {
  if (mapType != MAPVK_VK_TO_CHAR) return 0;
  // For these keys the virtual key code equals the character code.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == VK_SPACE) return code;
  // The ten pad codes follow each other as the digits do: 0x65 gives '0' + 5, which is '5'.
  if (code >= 0x60 && code <= 0x69) return '0' + (code - 0x60);  // the number pad
  return 0;
}

void zarnSetKeyState(int key, bool down) {
  if (key >= 0 && key < 256) keysDown()[static_cast<size_t>(key)] = down;
}

void zarnReleaseAllKeys() { keysDown().reset(); }

namespace {

// The picture resampled to the size asked (nearest pixel), so a small
// picture fills a large button and a large one fits a small.
std::vector<uint32_t> resampled(const BITMAP& picture, int width, int height) {
  // A top-down bitmap can report a negative height, so the magnitude is used.
  const int fromWidth = picture.bmWidth, fromHeight = std::abs(picture.bmHeight);
  const auto* from = static_cast<const uint32_t*>(picture.bmBits);
  // The vector starts as zeros, so a picture without readable pixels comes back fully transparent.
  std::vector<uint32_t> to(static_cast<size_t>(width) * height);
  if (!from) return to;
  // Multiplying before dividing keeps the fraction: going from 16 to 32 columns, x = 5 reads
  // column 5 * 16 / 32 = 2. As x stays below width, the result stays below fromWidth, and rows
  // work the same way.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      to[static_cast<size_t>(y) * width + x] =
          from[static_cast<size_t>(y * fromHeight / height) * fromWidth + x * fromWidth / width];
  return to;
}

// A library's PNG picture as an icon: the colours as they are, the mask set
// where the picture is fully transparent. A width or height of 0 keeps the
// picture's own.
HICON pictureResource(HINSTANCE module, LPCWSTR name, LPCWSTR type, bool cursor, int cx = 0, int cy = 0) {
  // Caps the size asked at 16384 a side, which bounds the buffer and the products formed in
  // resampled. Negative sizes pass and count as 0, since the tests below look for values above 0.
  if (cx > (1 << 14) || cy > (1 << 14)) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HRSRC found = ::FindResourceW(module, name, type);
  if (!found) return nullptr;
  const void* bytes = ::LockResource(::LoadResource(module, found));
  const DWORD size = ::SizeofResource(module, found);
  // Missing bytes and bytes that do not decode end the same way, with ERROR_INVALID_DATA.
  HBITMAP colour = bytes ? zarnLoadPngBytes(bytes, size) : nullptr;
  if (!colour) {
    ::SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  BITMAP picture{};
  ::GetObjectW(colour, sizeof(picture), &picture);
  // Points into the bitmap's own memory, so it is good only while colour exists.
  const auto* pixels = static_cast<const unsigned char*>(picture.bmBits);
  std::vector<uint32_t> sized;
  if ((cx > 0 && cx != picture.bmWidth) || (cy > 0 && cy != std::abs(picture.bmHeight))) {
    sized = resampled(picture, cx > 0 ? cx : picture.bmWidth, cy > 0 ? cy : std::abs(picture.bmHeight));
    ::DeleteObject(colour);
    picture.bmWidth = cx > 0 ? cx : picture.bmWidth;
    picture.bmHeight = cy > 0 ? cy : std::abs(picture.bmHeight);
    colour = ::CreateBitmap(picture.bmWidth, picture.bmHeight, 1, 32, sized.data());
    // The old pointer went with the bitmap deleted above. The mask is now read from sized, so it
    // matches the new size; sized has to live until the mask loop is done.
    pixels = reinterpret_cast<const unsigned char*>(sized.data());
    if (!colour) return nullptr;
  }
  const int width = picture.bmWidth, height = std::abs(picture.bmHeight);
  // The mask's rows as a monochrome bitmap takes them: word-aligned, top
  // down, the leftmost pixel in the high bit, set (white) where clear.
  const size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
  // Rows are rounded up to 16 bits: a width of 20 gives (20 + 15) / 16 * 2 = 4 bytes.
  std::vector<unsigned char> maskBits(stride * static_cast<size_t>(height), 0);
  // The fourth byte of each pixel is its alpha, and only a value of exactly 0 sets the mask bit.
  // Column 10 falls in byte 1 of its row, at bit 0x80 >> 2 = 0x20.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels && pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0)
        maskBits[static_cast<size_t>(y) * stride + static_cast<size_t>(x >> 3)] |=
            static_cast<unsigned char>(0x80 >> (x & 7));
  HBITMAP mask = ::CreateBitmap(width, height, 1, 1, maskBits.data());
  // CreateIconIndirect takes copies, so both bitmaps are deleted whether or not it succeeds.
  ICONINFO info{cursor ? FALSE : TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(colour);
  ::DeleteObject(mask);
  return icon;
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  // A module's picture is decoded into a new icon at each call, while a stock one comes from the
  // cache.
  if (module) return pictureResource(module, name, RT_ICON, false);
  return stockPicture(reinterpret_cast<ULONG_PTR>(name), false);
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  if (module) return pictureResource(module, name, RT_CURSOR, true);
  return stockPicture(reinterpret_cast<ULONG_PTR>(name), true);
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT) {
  // A library's icons and cursors come at the size asked; stock ones and
  // bitmaps as they are.
  const bool fromLibrary = module && IS_INTRESOURCE(name);
  switch (type) {
    case IMAGE_BITMAP: return ::LoadBitmapW(module, name);
    // LoadIconW handles what is left: a null module gives the stock picture, and a name that is
    // not an integer id gives null.
    case IMAGE_ICON: return fromLibrary ? pictureResource(module, name, RT_ICON, false, cx, cy) : ::LoadIconW(module, name);
    case IMAGE_CURSOR:
      return fromLibrary ? pictureResource(module, name, RT_CURSOR, true, cx, cy) : ::LoadCursorW(module, name);
    default: return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR& current = zmfc::WindowTable::instance().cursor;
  // The previous cursor is returned so that a caller can put it back later.
  HCURSOR old = current;
  current = cursor;
  return old;
}

HCURSOR GetCursor() { return zmfc::WindowTable::instance().cursor; }

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxState& state = boxes();
  int answer = defaultAnswer(type);
  // An answer queued in advance wins and leaves the script untouched. Otherwise the box is
  // announced first and only then is a script line looked for; without a usable line the default
  // answer stands.
  if (!state.answers.empty()) {
    // The queued value is returned as it is, without a check against the buttons of this box.
    answer = state.answers.front();
    state.answers.pop_front();
  } else {
    tellBoxOpened(text ? text : L"", caption ? caption : L"Error", type);
    if (const std::optional<int> scripted = scriptAnswer(type)) answer = *scripted;
  }
  // The record must be stored before the next line, which reads its texts back through
  // records.back(). Null text becomes empty and a null caption becomes "Error".
  state.records.push_back(ZarnMessageBoxRecord{owner, text ? text : L"", caption ? caption : L"Error", type, answer});
  zarnShowAnsweredBox(ZarnShownBox{state.records.back().caption, state.records.back().text, buttonName(answer)});
  return answer;
}

BOOL MessageBeep(UINT) { return TRUE; }

int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  CWinApp* app = AfxGetApp();
  CWnd* main = AfxGetMainWnd();
  const HWND owner = main ? main->m_hWnd : nullptr;
  // An app without a name passes an empty caption, not null, because MessageBoxW would turn null
  // into "Error".
  return ::MessageBoxW(owner, text, app && app->m_pszAppName ? app->m_pszAppName : L"", type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  LPCWSTR text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the string resource itself instead of
  // copying it. That text need not end in a null, so the returned length sets where the prompt
  // stops.
  const int length = ::LoadStringW(AfxFindStringResourceHandle(promptId), promptId, reinterpret_cast<LPWSTR>(&text), 0);
  const std::wstring prompt = text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
  return AfxMessageBox(prompt.c_str(), type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

void zarnQueueMessageBoxAnswer(int answer) { boxes().answers.push_back(answer); }
void zarnClearMessageBoxAnswers() { boxes().answers.clear(); }
// Returns a copy, which later boxes and clearing do not change.
std::vector<ZarnMessageBoxRecord> zarnMessageBoxRecords() { return boxes().records; }
void zarnClearMessageBoxRecords() { boxes().records.clear(); }

std::wstring zmfc::messageBoxButtonName(int button) {
  static const struct {
    int button;
    UINT id;
    const wchar_t* builtIn;
  } kNames[] = {{IDOK, 41163, L"OK"},          {IDCANCEL, 41164, L"Cancel"},       {IDABORT, 41165, L"Abort"},
                {IDRETRY, 41166, L"Retry"},    {IDIGNORE, 41167, L"Ignore"},       {IDYES, 41168, L"Yes"},
                {IDNO, 41169, L"No"},          {IDTRYAGAIN, 41170, L"Try Again"},  {IDCONTINUE, 41171, L"Continue"},
                {IDCLOSE, 41172, L"Close"}};
  for (const auto& name : kNames)
    if (name.button == button) return zarnHostLibraryText(name.id, name.builtIn);
  // A code that is not in the table is shown as its number, so 42 gives "42".
  return std::to_wstring(button);
}
