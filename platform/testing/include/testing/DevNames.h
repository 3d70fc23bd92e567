#pragma once
// A DEVNAMES block as printcore hands one to the driver library: three
// 16-bit byte offsets, then the driver, device and port names in UTF-16,
// each ended by a zero. Tests of devices bind with it.
#include <win32/GlobalMemory.h>
#include <win32/Utf16.h>

#include <string>

inline HGLOBAL zarnTestDevNames(const std::wstring& driver, const std::wstring& device, const std::wstring& port) {
  const std::u16string names[] = {zarnToUtf16(driver), zarnToUtf16(device), zarnToUtf16(port)};
  const size_t size = 8 + 2 * (names[0].size() + names[1].size() + names[2].size() + 3);
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* block = static_cast<BYTE*>(GlobalLock(handle));
  size_t offset = 8;
  for (int i = 0; i < 3; ++i) {
    block[2 * i] = static_cast<BYTE>(offset & 0xFF);
    block[2 * i + 1] = static_cast<BYTE>(offset >> 8);
    for (char16_t unit : names[i]) {
      block[offset++] = static_cast<BYTE>(unit & 0xFF);
      block[offset++] = static_cast<BYTE>(unit >> 8);
    }
    offset += 2;
  }
  GlobalUnlock(handle);
  return handle;
}
