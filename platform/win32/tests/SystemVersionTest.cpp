// The Windows version the stand-in reports, in both forms.
#include <win32/LastError.h>
#include <win32/SystemVersion.h>

#include <gtest/gtest.h>

namespace {

TEST(SystemVersion, BothFormsReportWindowsTen) {
  // Low byte major, next byte minor, high word build; a clear top bit marks the NT family. Version
  // 10.0 thus has 0x000A in its low word.
  const DWORD packed = GetVersion();
  EXPECT_EQ(packed & 0xFFu, 10u);
  EXPECT_EQ((packed >> 8) & 0xFFu, 0u);
  EXPECT_EQ(packed & 0x80000000u, 0u) << "the NT family";
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwMajorVersion, 10u);
  EXPECT_EQ(info.dwMinorVersion, 0u);
  EXPECT_EQ(info.dwBuildNumber, packed >> 16);
  EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
}

TEST(SystemVersion, WrongStructureSizeIsRefused) {
  OSVERSIONINFOW info{};
  // Five DWORDs and 128 two-byte characters: 20 + 256 = 276.
  info.dwOSVersionInfoSize = 276;  // a 2-byte-character structure
  SetLastError(0);
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // A refused call must leave the structure as it was, here all zero.
  EXPECT_EQ(info.dwMajorVersion, 0u);
  EXPECT_FALSE(GetVersionExW(nullptr));
}

}  // namespace
