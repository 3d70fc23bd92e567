#include <mfc/CStringA.h>

#include <cstring>
#include <string_view>

#include <mfc/Exceptions.h>
#include <win32/Utf16.h>

CStringA::CStringA(const char* text) {
  if (text) m_text = text;
}

CStringA::CStringA(const char* text, int length) {
  if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
  if (length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CStringA::CStringA(const wchar_t* text) {
  if (text) m_text = zarnToUtf8(text);
}

CStringA::CStringA(const CStringW& text) : m_text(zarnToUtf8(text.GetString())) {}

CStringA& CStringA::operator=(const char* text) {
  if (text)
    m_text = text;
  else
    m_text.clear();
  return *this;
}

CStringA& CStringA::operator=(const wchar_t* text) {
  m_text = text ? zarnToUtf8(text) : std::string();
  return *this;
}

char* CStringA::GetBuffer(int minLength) {
  if (minLength < 0) AfxThrowInvalidArgException();
  if (static_cast<size_t>(minLength) > m_text.size()) m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

void CStringA::ReleaseBuffer(int newLength) {
  if (newLength == -1) newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
  if (newLength < 0 || static_cast<size_t>(newLength) > m_text.size()) AfxThrowInvalidArgException();
  m_text.resize(static_cast<size_t>(newLength));
}

int CStringA::Compare(const char* text) const {
  if (!text) AfxThrowInvalidArgException();
  return std::strcmp(m_text.c_str(), text);
}

int CStringA::CompareNoCase(const char* text) const {
  if (!text) AfxThrowInvalidArgException();
  return CStringW(m_text.c_str()).CompareNoCase(CStringW(text));
}

CStringA& CStringA::operator+=(const char* text) {
  if (text) m_text += text;
  return *this;
}

CStringA& CStringA::operator+=(char ch) {
  m_text += ch;
  return *this;
}

CStringA operator+(const CStringA& left, const char* right) {
  CStringA result(left);
  result += right;
  return result;
}

bool operator==(const CStringA& left, const CStringA& right) { return left.Compare(right) == 0; }
bool operator==(const CStringA& left, const char* right) { return left.Compare(right) == 0; }
bool operator==(const char* left, const CStringA& right) { return right.Compare(left) == 0; }
bool operator!=(const CStringA& left, const CStringA& right) { return !(left == right); }
bool operator!=(const CStringA& left, const char* right) { return !(left == right); }
bool operator!=(const char* left, const CStringA& right) { return !(left == right); }
bool operator<(const CStringA& left, const CStringA& right) { return left.Compare(right) < 0; }
