/*
 * Keeps text as bytes, copied as given or converted from wide text to UTF-8.
 */
#include <drawing/OdAnsiString.h>
#include <win32/Utf16.h>

OdAnsiString::OdAnsiString(const char* text, int length) {
  if (text && length > 0)
    m_text.assign(text, static_cast<size_t>(length));
}

OdAnsiString::OdAnsiString(const OdString& text) : m_text(zarnToUtf8(text.str())) {}
