#pragma once
// Shared by the command dialog tests: a host session with its profile, the
// test templates' resource library, a clean "Dialogs" key for each test,
// raw looks at what a dialog stored there, and a check that every test
// leaves the windows it found.
#include "CmdDialogIds.h"

#include <host/Profiles.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/Zarn.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/Rect.h>
#include <mfc/UserInput.h>
#include <win32/Module.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

class CmdDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>(ZarnSessionOptions{false});
    resources = ::LoadLibraryW(L"cmddialogtestres.dll");
    ASSERT_NE(resources, nullptr);
    dialogsKey = std::wstring(kvrxProductKey()) + L"\\Profiles\\" +
                 kvProfileManagerPtr()->currentProfileName().c_str() + L"\\Dialogs";
    RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
    zarnPumpMessages();
    windowsAtStart = zarnWindowCount();
  }

  void TearDown() override {
    zarnPumpMessages();
    EXPECT_EQ(zarnWindowCount(), windowsAtStart) << "a test left windows behind";
    zarnClearModalHandlers();
    zarnClearModalRecords();
    zarnSetDpi(96);
    RegDeleteTreeW(HKEY_CURRENT_USER, dialogsKey.c_str());
    if (resources) ::FreeLibrary(resources);
    session.reset();
  }

  // The text stored under "<dialog>\<subkey>" as `name`; "<none>" when there is none.
  std::wstring stored(const wchar_t* dialog, const wchar_t* subkey, const std::wstring& name) const {
    HKEY key = nullptr;
    const std::wstring path = dialogsKey + L"\\" + dialog + L"\\" + subkey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<none>";
    wchar_t text[512] = {};
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    DWORD type = REG_NONE;
    const LONG read = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS) return L"<none>";
    return type == REG_SZ ? std::wstring(text) : L"<not a text>";
  }

  void store(const wchar_t* dialog, const wchar_t* subkey, const std::wstring& name, const std::wstring& text) const {
    HKEY key = nullptr;
    const std::wstring path = dialogsKey + L"\\" + dialog + L"\\" + subkey;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  bool keyExists(const wchar_t* dialog) const {
    HKEY key = nullptr;
    const std::wstring path = dialogsKey + L"\\" + dialog;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  // A control's window rectangle in its dialog's client coordinates.
  static CRect rectIn(HWND dialog, int id) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
  }

  // Resizes the dialog's client area by (dx, dy) from its size now.
  static void growClient(HWND dialog, int dx, int dy) {
    RECT window{};
    ::GetWindowRect(dialog, &window);
    ::SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + dx, window.bottom - window.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER);
  }

  std::unique_ptr<ZarnSession> session;
  HMODULE resources = nullptr;
  std::wstring dialogsKey;

 private:
  size_t windowsAtStart = 0;
};

// gtest's printing of rectangles (CRect included).
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
