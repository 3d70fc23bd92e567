/*
 * Converts handles to and from hexadecimal text, storing a parsed value only once the whole text
 * has proved valid.
 */
#include <drawing/DbHandle.h>
#include <drawing/DbObjectId.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>

const OdDbObjectId OdDbObjectId::kNull;

OdDbHandle::OdDbHandle(const OdChar* hexText) {
  if (!hexText)
    return;
  while (std::iswspace(static_cast<wint_t>(*hexText)))
    ++hexText;
  OdUInt64 value = 0;
  int digits = 0;
  for (; *hexText; ++hexText, ++digits) {
    OdChar ch = *hexText;
    int digit = (ch >= L'0' && ch <= L'9')   ? ch - L'0'
                : (ch >= L'A' && ch <= L'F') ? ch - L'A' + 10
                : (ch >= L'a' && ch <= L'f') ? ch - L'a' + 10
                                             : -1;
    // A seventeenth digit would push the top four bits out; leading zeros count towards the
    // sixteen, and a trailing blank rejects the text too.
    if (digit < 0 || digits == 16)
      return;
    value = value << 4 | static_cast<OdUInt64>(digit);
  }
  m_value = value;
}

OdString OdDbHandle::ascii() const {
  OdString text;
  return text.format(L"%llX", static_cast<unsigned long long>(m_value));
}

void OdDbHandle::getIntoAsciiBuffer(OdChar* buffer, size_t size) const {
  if (!buffer || size == 0)
    return;
  OdString text = ascii();
  // One place is kept for the terminator, so long text loses its last digits: 1F4 with size 3
  // gives 1F.
  size_t count = std::min(static_cast<size_t>(text.getLength()), size - 1);
  std::wmemcpy(buffer, text.c_str(), count);
  buffer[count] = L'\0';
}
