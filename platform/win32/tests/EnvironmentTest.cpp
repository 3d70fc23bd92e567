/*
 * Checks reading, setting, removing and expanding environment variables, above all the sizes the
 * calls report. The fixture prepares its two variables with setenv and unsetenv, so the Windows
 * calls must share the C library's environment. A get that fits returns the length without the
 * terminator; one that does not fit returns the size needed with it, as expansion does.
 */
#include <win32/Environment.h>
#include <win32/LastError.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

namespace {

class Environment : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZWIN32_VALUE", "val", 1);
    unsetenv("ZWIN32_UNSET");
  }
};

TEST_F(Environment, GetReportsTheLengthOrTheSizeNeeded) {
  wchar_t buffer[8];
  EXPECT_EQ(3u, GetEnvironmentVariableW(L"ZWIN32_VALUE", buffer, 8));
  EXPECT_STREQ(L"val", buffer);
  // Marks the buffer: "val" needs 4 characters, and a buffer of 3 must be left as it was.
  std::wmemcpy(buffer, L"keep", 5);
  EXPECT_EQ(4u, GetEnvironmentVariableW(L"ZWIN32_VALUE", buffer, 3));
  EXPECT_STREQ(L"keep", buffer);
  EXPECT_EQ(0u, GetEnvironmentVariableW(L"ZWIN32_UNSET", buffer, 8));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND), GetLastError());
}

TEST_F(Environment, SetAndRemove) {
  EXPECT_TRUE(SetEnvironmentVariableW(L"ZWIN32_UNSET", L"\u4e2d"));
  wchar_t buffer[8];
  EXPECT_EQ(1u, GetEnvironmentVariableW(L"ZWIN32_UNSET", buffer, 8));
  EXPECT_STREQ(L"\u4e2d", buffer);
  EXPECT_TRUE(SetEnvironmentVariableW(L"ZWIN32_UNSET", nullptr));
  // Null removes the variable; an empty value would give a non-null pointer here.
  EXPECT_EQ(nullptr, std::getenv("ZWIN32_UNSET"));
  EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(Environment, ExpandReplacesKnownNamesOnly) {
  struct Case {
    const wchar_t* source;
    const wchar_t* expanded;
  };
  // In the fourth case the second percent sign closes the unknown name, so none is left to open
  // ZWIN32_VALUE and it stays as text.
  const Case cases[] = {
      {L"%ZWIN32_VALUE%\\x", L"val\\x"},
      {L"%ZWIN32_VALUE%%ZWIN32_VALUE%", L"valval"},
      {L"%ZWIN32_UNSET%\\x", L"%ZWIN32_UNSET%\\x"},
      {L"%ZWIN32_UNSET%ZWIN32_VALUE%", L"%ZWIN32_UNSET%ZWIN32_VALUE%"},
      {L"100% sure", L"100% sure"},
      {L"a%%b", L"a%%b"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    wchar_t buffer[64];
    DWORD needed = ExpandEnvironmentStringsW(c.source, buffer, 64);
    EXPECT_STREQ(c.expanded, buffer) << c.source;
    EXPECT_EQ(std::wcslen(c.expanded) + 1, needed) << c.source;
  }
}

TEST_F(Environment, ExpandNeverWritesPastTheBuffer) {
  wchar_t buffer[8];
  std::wmemset(buffer, L'#', 8);
  // "val1234" and its terminator make 8. With room for 4, the buffer comes back empty.
  EXPECT_EQ(8u, ExpandEnvironmentStringsW(L"%ZWIN32_VALUE%1234", buffer, 4));
  EXPECT_STREQ(L"", buffer);
  EXPECT_EQ(L'#', buffer[4]);
  EXPECT_EQ(8u, ExpandEnvironmentStringsW(L"%ZWIN32_VALUE%1234", nullptr, 0));
  EXPECT_EQ(8u, ExpandEnvironmentStringsW(L"%ZWIN32_VALUE%1234", buffer, 8));
  EXPECT_STREQ(L"val1234", buffer);
  EXPECT_EQ(0u, ExpandEnvironmentStringsW(nullptr, buffer, 8));
}

}  // namespace
