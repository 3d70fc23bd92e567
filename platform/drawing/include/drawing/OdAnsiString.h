#pragma once
// The drawing library's narrow string, held as UTF-8. Only what narrow
// interfaces (file names for the C run time, export names) need.
#include <drawing/OdString.h>

#include <string>

class OdAnsiString {
 public:
  OdAnsiString() = default;
  OdAnsiString(const char* text) : m_text(text ? text : "") {}
  OdAnsiString(const char* text, int length);
  explicit OdAnsiString(const OdString& text);

  const char* c_str() const { return m_text.c_str(); }
  operator const char*() const { return m_text.c_str(); }
  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  // The text as a wide string.
  OdString toWide() const { return OdString(m_text.c_str()); }

  OdAnsiString& operator+=(const OdAnsiString& other) {
    m_text += other.m_text;
    return *this;
  }
  bool operator==(const OdAnsiString& other) const { return m_text == other.m_text; }
  bool operator!=(const OdAnsiString& other) const { return m_text != other.m_text; }
  bool operator<(const OdAnsiString& other) const { return m_text < other.m_text; }

 private:
  std::string m_text;
};
