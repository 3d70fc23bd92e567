/*
 * Keeps a narrow text in a std::string and accepts wide text on construction and assignment. It
 * converts implicitly both from and to const char*, which decides what operator overloads are
 * needed.
 */
#pragma once
// The narrow CStringA, only as wide as the system uses it: holding, comparing
// and converting texts. Narrow texts are UTF-8.
#include <string>
#include <mfc/CString.h>
#include <win32/Types.h>

class CStringA {
 public:
  CStringA() = default;
  CStringA(const char* text);
  CStringA(const char* text, int length);
  CStringA(const wchar_t* text);
  CStringA(const CStringW& text);

  CStringA& operator=(const char* text);
  CStringA& operator=(const wchar_t* text);

  // Counts bytes and not characters: in UTF-8 an é takes 2.
  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  const char* GetString() const { return m_text.c_str(); }
  // The pointer is into m_text, so it must not be kept across a change to the string or past its
  // lifetime.
  operator const char*() const { return m_text.c_str(); }

  char* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;

  CStringA& operator+=(const char* text);
  CStringA& operator+=(char ch);

 private:
  std::string m_text;
};

CStringA operator+(const CStringA& left, const char* right);
bool operator==(const CStringA& left, const CStringA& right);
// Without the mixed overloads, comparing with a char pointer would be ambiguous between converting
// that pointer to CStringA and comparing two raw pointers.
bool operator==(const CStringA& left, const char* right);
bool operator==(const char* left, const CStringA& right);
bool operator!=(const CStringA& left, const CStringA& right);
bool operator!=(const CStringA& left, const char* right);
bool operator!=(const char* left, const CStringA& right);
bool operator<(const CStringA& left, const CStringA& right);
