// Accelerator tables as vectors of entries; the handle is the vector.
#include <mfc/Accelerators.h>
#include <mfc/Keyboard.h>
#include <win32/LastError.h>

#include <vector>

namespace {

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

AcceleratorTable* tableOf(HACCEL handle) { return reinterpret_cast<AcceleratorTable*>(handle); }

// The high bit says the key is down; the low bit is only its toggle state.
bool held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// The entries are copied, so the caller's array may go afterwards. The table lives until
// DestroyAcceleratorTable.
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto* table = new AcceleratorTable{std::vector<ACCEL>(entries, entries + count)};
  return reinterpret_cast<HACCEL>(table);
}

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name) {
  HRSRC found = ::FindResourceW(module, name, RT_ACCELERATOR);
  if (!found) return nullptr;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
  const DWORD size = ::SizeofResource(module, found);
  std::vector<ACCEL> entries;
  bool last = false;
  // Each entry: flags, key, command, padding (four WORDs).
  for (DWORD at = 0; words && !last && (at + 4) * sizeof(WORD) <= size; at += 4) {
    // Bit 0x80 marks the final entry and is masked off the stored flags. A resource of 16 bytes
    // has room for two entries, at words 0 and 4.
    last = (words[at] & 0x80) != 0;
    entries.push_back(ACCEL{static_cast<BYTE>(words[at] & 0x7F), words[at + 1], words[at + 2]});
  }
  // Data that runs out before the marked entry, or could not be loaded, is refused whole.
  if (!last) {
    ::SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
  if (!handle) return FALSE;
  delete tableOf(handle);
  return TRUE;
}

int TranslateAcceleratorW(HWND window, HACCEL handle, LPMSG msg) {
  AcceleratorTable* table = tableOf(handle);
  if (!table || !msg || !window) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  // Key presses are matched against virtual-key entries, WM_CHAR against character entries.
  if (!keyDown && msg->message != WM_CHAR) return 0;
  for (const ACCEL& entry : table->entries) {
    const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
    if (virtualKey != keyDown || entry.key != static_cast<WORD>(msg->wParam)) continue;
    // Modifiers must match exactly: Ctrl+Shift+S does not trigger an entry for Ctrl+S. Character
    // entries skip this test.
    if (virtualKey && (held(VK_SHIFT) != ((entry.fVirt & FSHIFT) != 0) ||
                       held(VK_CONTROL) != ((entry.fVirt & FCONTROL) != 0) ||
                       held(VK_MENU) != ((entry.fVirt & FALT) != 0)))
      continue;
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    // Leaves at once, as the command's handler may have destroyed the table being walked.
    return 1;
  }
  return 0;
}
