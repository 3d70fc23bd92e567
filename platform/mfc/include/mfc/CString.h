#pragma once
// MFC's CString: the wide CStringW of a Unicode build. Indexes and counts are
// ints as in MFC; an index outside the string throws CInvalidArgException.
#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>
#include <win32/Types.h>

namespace zarn::mfc {

// MSVC lets a string object travel through "..." as its text pointer; GCC
// does not. Format hands every string object over as the pointer instead.
template <class T>
auto formatArg(const T& value) {
  if constexpr (std::is_same_v<T, std::wstring> || std::is_same_v<T, std::string>)
    return value.c_str();
  else if constexpr (std::is_class_v<T> && std::is_convertible_v<const T&, const wchar_t*>)
    return static_cast<const wchar_t*>(value);
  else if constexpr (std::is_class_v<T> && std::is_convertible_v<const T&, const char*>)
    return static_cast<const char*>(value);
  else
    return value;
}

}  // namespace zarn::mfc

class CStringW {
 public:
  CStringW() = default;
  // A pointer below 0x10000 is a string id (MAKEINTRESOURCE): the string is loaded.
  CStringW(const wchar_t* text);
  CStringW(const wchar_t* text, int length);
  CStringW(const char* text);
  CStringW(const char* text, int length);
  explicit CStringW(wchar_t ch, int repeat = 1);
  explicit CStringW(char ch, int repeat = 1);

  CStringW& operator=(const wchar_t* text);
  CStringW& operator=(const char* text);
  CStringW& operator=(wchar_t ch);
  CStringW& operator=(char ch);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  // The terminating zero at index GetLength() may be read, as in MFC.
  wchar_t GetAt(int index) const;
  wchar_t operator[](int index) const { return GetAt(index); }
  void SetAt(int index, wchar_t ch);

  const wchar_t* GetString() const { return m_text.c_str(); }
  operator const wchar_t*() const { return m_text.c_str(); }
  void SetString(const wchar_t* text);
  void SetString(const wchar_t* text, int length);

  // Writable storage for at least minLength characters plus the terminator;
  // ReleaseBuffer then fixes the length (-1: up to the first zero).
  wchar_t* GetBuffer();
  wchar_t* GetBuffer(int minLength);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Preallocate(int length);
  void FreeExtra() { m_text.shrink_to_fit(); }

  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* charSet) const;

  CStringW Left(int count) const;
  CStringW Right(int count) const;
  CStringW Mid(int first) const;
  CStringW Mid(int first, int count) const;
  CStringW SpanIncluding(const wchar_t* charSet) const;
  CStringW SpanExcluding(const wchar_t* charSet) const;
  // The next token after `start`, skipping leading delimiters; at the end
  // it returns an empty string and sets `start` to -1.
  CStringW Tokenize(const wchar_t* delimiters, int& start) const;

  CStringW& MakeUpper();
  CStringW& MakeLower();
  CStringW& MakeReverse();
  CStringW& Trim();
  CStringW& Trim(wchar_t target);
  CStringW& Trim(const wchar_t* targets);
  CStringW& TrimLeft();
  CStringW& TrimLeft(wchar_t target);
  CStringW& TrimLeft(const wchar_t* targets);
  CStringW& TrimRight();
  CStringW& TrimRight(wchar_t target);
  CStringW& TrimRight(const wchar_t* targets);

  int Replace(wchar_t oldChar, wchar_t newChar);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);

  void Append(const wchar_t* text);
  void Append(const wchar_t* text, int length);
  void Append(const CStringW& text) { m_text += text.m_text; }
  void AppendChar(wchar_t ch) { m_text += ch; }

  int Compare(const wchar_t* text) const;
  int CompareNoCase(const wchar_t* text) const;
  int Collate(const wchar_t* text) const;
  int CollateNoCase(const wchar_t* text) const;

  // Windows run-time formatting: "%s" is a wide string, "%S" a narrow one.
  template <class... Args>
  void Format(const wchar_t* format, const Args&... args) {
    formatVarArgs(false, format, zarn::mfc::formatArg(args)...);
  }
  // The format is the string of that id in the current resources.
  template <class... Args>
  void Format(UINT formatId, const Args&... args) {
    CStringW format;
    format.LoadString(formatId);
    formatVarArgs(false, format.GetString(), zarn::mfc::formatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(const wchar_t* format, const Args&... args) {
    formatVarArgs(true, format, zarn::mfc::formatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(UINT formatId, const Args&... args) {
    CStringW format;
    format.LoadString(formatId);
    formatVarArgs(true, format.GetString(), zarn::mfc::formatArg(args)...);
  }
  void FormatV(const wchar_t* format, va_list args);
  void AppendFormatV(const wchar_t* format, va_list args);

  // Looks in the current resource handle first, then along MFC's module chain.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE instance, UINT id);

  CStringW& operator+=(const CStringW& text);
  CStringW& operator+=(const wchar_t* text);
  CStringW& operator+=(const char* text);
  CStringW& operator+=(wchar_t ch);
  CStringW& operator+=(char ch);

 private:
  void formatVarArgs(bool append, const wchar_t* format, ...);

  std::wstring m_text;
};

typedef CStringW CString;

CStringW operator+(const CStringW& left, const CStringW& right);
CStringW operator+(const CStringW& left, const wchar_t* right);
CStringW operator+(const wchar_t* left, const CStringW& right);
CStringW operator+(const CStringW& left, wchar_t right);
CStringW operator+(wchar_t left, const CStringW& right);
CStringW operator+(const CStringW& left, char right);
CStringW operator+(char left, const CStringW& right);

bool operator==(const CStringW& left, const CStringW& right);
bool operator==(const CStringW& left, const wchar_t* right);
bool operator==(const wchar_t* left, const CStringW& right);
bool operator==(const CStringW& left, wchar_t right);
bool operator==(wchar_t left, const CStringW& right);
bool operator!=(const CStringW& left, const CStringW& right);
bool operator!=(const CStringW& left, const wchar_t* right);
bool operator!=(const wchar_t* left, const CStringW& right);
bool operator!=(const CStringW& left, wchar_t right);
bool operator!=(wchar_t left, const CStringW& right);
bool operator<(const CStringW& left, const CStringW& right);
bool operator<(const CStringW& left, const wchar_t* right);
bool operator<(const wchar_t* left, const CStringW& right);
bool operator>(const CStringW& left, const CStringW& right);
bool operator>(const CStringW& left, const wchar_t* right);
bool operator>(const wchar_t* left, const CStringW& right);
bool operator<=(const CStringW& left, const CStringW& right);
bool operator<=(const CStringW& left, const wchar_t* right);
bool operator<=(const wchar_t* left, const CStringW& right);
bool operator>=(const CStringW& left, const CStringW& right);
bool operator>=(const CStringW& left, const wchar_t* right);
bool operator>=(const wchar_t* left, const CStringW& right);
