#include <printcore/publish/IniFileReader.h>

#include <host/StatusCodes.h>
#include <win32/Profile.h>

#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr DWORD kStep = 1024;
// Far beyond any path or text these files hold; a value this long is not
// grown further.
constexpr DWORD kLargestValue = 1u << 24;

bool isHexDigit(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return c - L'A' + 10;
}

// Whether text at i begins "\U+XXXX" or "\u+XXXX".
bool escapeAt(const wchar_t* text, size_t i) {
  if (text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') || text[i + 2] != L'+') return false;
  for (size_t digit = 3; digit < 7; ++digit)
    if (!isHexDigit(text[i + digit])) return false;
  return true;
}

}  // namespace

namespace {

// A list of names, each with its terminator, the list with another; it
// grows with the file: a sheet list of a few hundred sheets names more than
// any fixed buffer, and what was saved must load again.
template <typename Query>
int readNameList(Query query, CStringArray& names) {
  for (DWORD size = kStep; size <= kLargestValue; size *= 2) {
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[size]);
    if (!buffer) return RTERROR;
    const DWORD answer = query(buffer.get(), size);
    if (answer == 0) return RTNONE;
    if (answer >= size - 2) continue;  // cut: try a larger buffer
    for (DWORD at = 0; at < answer;) {
      const CString name(buffer.get() + at);
      if (!name.IsEmpty()) names.Add(name);
      at += static_cast<DWORD>(name.GetLength()) + 1;
    }
    return RTNORM;
  }
  return RTREJ;
}

}  // namespace

int CKvIniFileReader::getInIFileSections(const wchar_t* fileName, CStringArray& names) {
  return readNameList(
      [fileName](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, fileName); },
      names);
}

int CKvIniFileReader::getInIFileKeys(const wchar_t* fileName, const wchar_t* section, CStringArray& names) {
  return readNameList(
      [fileName, section](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileStringW(section, nullptr, nullptr, buffer, size, fileName);
      },
      names);
}

CString CKvIniFileReader::parseString(const wchar_t* text) {
  CString decoded;
  if (!text) return decoded;
  for (size_t i = 0; text[i];) {
    if (escapeAt(text, i)) {
      int unit = 0;
      for (size_t digit = 3; digit < 7; ++digit) unit = unit * 16 + hexValue(text[i + digit]);
      decoded += static_cast<wchar_t>(unit);
      i += 7;
    } else {
      decoded += text[i++];
    }
  }
  return decoded;
}

CString readIniText(const wchar_t* fileName, const wchar_t* section, const wchar_t* key,
                    const wchar_t* defaultText) {
  // The profile call cuts a value to size - 1 characters and answers that
  // many, so only an answer below size - 1 is sure to be whole.
  for (DWORD size = kStep;; size *= 2) {
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[size]);
    if (!buffer) return CString();
    const DWORD answer = GetPrivateProfileStringW(section, key, defaultText, buffer.get(), size, fileName);
    if (answer + 1 < size || size >= kLargestValue) return CString(buffer.get());
  }
}

CString escapeIniSectionName(const wchar_t* name) {
  // A "]" would end the header, trailing blanks and line breaks would be
  // lost, and a backslash that looks like an escape would be decoded: those
  // characters are written in the escape form that parseString decodes.
  CString written;
  if (!name) return written;
  const size_t length = std::wcslen(name);
  size_t kept = length;
  while (kept > 0 && (name[kept - 1] == L' ' || name[kept - 1] == L'\t')) --kept;
  for (size_t i = 0; i < length; ++i) {
    const wchar_t c = name[i];
    if (c == L']' || c < L' ' || i >= kept || escapeAt(name, i)) {
      wchar_t escape[8] = {};
      std::swprintf(escape, 8, L"\\U+%04X", static_cast<unsigned>(c) & 0xFFFF);
      written += escape;
    } else {
      written += c;
    }
  }
  return written;
}
