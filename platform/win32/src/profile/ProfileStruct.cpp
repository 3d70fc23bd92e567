// Structures kept in profile files as hex text with a checksum byte.
#include <win32/LastError.h>
#include <win32/Profile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Takes both letter cases, though the writer below produces capitals only; -1 marks any other
// character.
int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPVOID structure, UINT size, LPCWSTR fileName) {
  if (!section || !key || !structure) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Room for one more digit than a good value has, so a longer one shows.
  const size_t expected = (static_cast<size_t>(size) + 1) * 2;
  // For size 4 a good value has 10 digits and the buffer holds 12 characters. A longer value is
  // cut to 11, which still differs from 10 and is refused.
  std::vector<wchar_t> text(expected + 2, L'\0');
  // A missing key yields the empty default and length 0, which never matches, as even size 0
  // expects the two checksum digits.
  const DWORD length =
      GetPrivateProfileStringW(section, key, L"", text.data(), static_cast<DWORD>(text.size()), fileName);
  if (length != expected) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  std::vector<uint8_t> bytes(size + 1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = hexDigit(text[2 * i]);
    const int low = hexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) {
      SetLastError(ERROR_INVALID_DATA);
      return FALSE;
    }
    bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  uint8_t sum = 0;
  // The sum wraps at 256: the bytes FF 02 give 01 and are stored as FF0201.
  for (UINT i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
  if (sum != bytes[size]) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  // Copied only after every check, so a failed call leaves the caller's structure untouched.
  std::copy(bytes.begin(), bytes.begin() + size, static_cast<uint8_t*>(structure));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPCVOID structure, UINT size, LPCWSTR fileName) {
  // A null structure passes on a null value, which deletes the key.
  if (!structure) return WritePrivateProfileStringW(section, key, nullptr, fileName);
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  const auto* bytes = static_cast<const uint8_t*>(structure);
  std::wstring text;
  text.reserve((static_cast<size_t>(size) + 1) * 2);
  uint8_t sum = 0;
  auto put = [&](uint8_t b) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  };
  for (UINT i = 0; i < size; ++i) {
    put(bytes[i]);
    sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  // The checksum goes last, where the reader looks for it at bytes[size].
  put(sum);
  return WritePrivateProfileStringW(section, key, text.c_str(), fileName);
}
