/*
 * Gives every test that derives from the fixture a registry key named after its suite and test, so
 * tests cannot see each other's values. The key's path is built before the test body and its tree
 * is deleted both before and after it. The helpers join a subkey to that path and call the Win32
 * registry functions directly, so a test can plant or inspect data without relying on the code it
 * checks.
 */
#pragma once
// A key of its own for each registry test, below HKEY_CURRENT_USER, and
// raw looks at what was stored there.
#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <string>

class RegistryTestKey : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    path = L"Software\\KitbaseTests\\" + zarnFromUtf8(name);
    // Clears what an aborted earlier run may have left. The result is ignored because the key is
    // normally absent.
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }

  // Below the test's key; an empty subkey is the key itself.
  std::wstring below(const std::wstring& subkey) const { return subkey.empty() ? path : path + L"\\" + subkey; }

  bool keyExists(const std::wstring& subkey) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, below(subkey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  // REG_NONE when there is no such value.
  DWORD storedType(const std::wstring& subkey, const wchar_t* name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, below(subkey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return REG_NONE;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) type = REG_NONE;
    RegCloseKey(key);
    return type;
  }

  std::wstring storedText(const std::wstring& subkey, const wchar_t* name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, below(subkey).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t text[512] = {};
    // One character is held back from the zeroed buffer, so text stored without a terminator still
    // ends. More than 511 characters do not fit and read as "<no value>".
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    const bool read = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes) == ERROR_SUCCESS;
    RegCloseKey(key);
    return read ? text : L"<no value>";
  }

  void store(const std::wstring& subkey, const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, below(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void storeText(const std::wstring& subkey, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
    // The size counts bytes and includes the terminator: "ab" is stored as 3 * 2 = 6 bytes.
    store(subkey, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void storeNumber(const std::wstring& subkey, const wchar_t* name, DWORD value) {
    store(subkey, name, REG_DWORD, &value, sizeof(value));
  }

  std::wstring path;
};
