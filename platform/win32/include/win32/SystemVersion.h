#pragma once
// The Windows version the stand-in reports: Windows 10 (NT 10.0, build
// 19045), the system the host runs on.
#include <win32/Types.h>

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;

extern "C" {

// Major version in the low byte, minor in the next, the build in the high
// word; the top bit is clear for the NT family.
DECLSPEC_EXPORT DWORD GetVersion();
// FALSE with ERROR_INVALID_PARAMETER unless dwOSVersionInfoSize is sizeof(OSVERSIONINFOW).
DECLSPEC_EXPORT BOOL GetVersionExW(LPOSVERSIONINFOW info);

}  // extern "C"

#define GetVersionEx GetVersionExW
