#pragma once
// The drawing library's wide string: a value type (copies are independent).
// Indexes and counts are ints; positions past the ends are clamped where the
// library clamps them (left, right, mid, insert, deleteChars), while getAt
// and setAt outside the text throw OdError_InvalidIndex.
// Narrow text converts as UTF-8. A null text pointer reads as empty.
#include <drawing/OdTypes.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <type_traits>

class OdString {
 public:
  OdString() = default;
  OdString(const OdChar* text);
  OdString(const OdChar* text, int length);
  explicit OdString(OdChar ch, int repeat = 1);
  OdString(const char* utf8);
  OdString(const char* utf8, int length);
  explicit OdString(const std::wstring& text) : m_text(text) {}

  OdString& operator=(const OdChar* text);
  OdString& operator=(OdChar ch);
  OdString& operator=(const char* utf8);

  static const OdString kEmpty;

  const OdChar* c_str() const { return m_text.c_str(); }
  operator const OdChar*() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }

  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  // As in the library, empty() makes the string empty; isEmpty() asks.
  OdString& empty() {
    m_text.clear();
    return *this;
  }

  // Index getLength() reads the terminating zero.
  OdChar getAt(int index) const;
  OdChar operator[](int index) const { return getAt(index); }
  void setAt(int index, OdChar ch);

  OdString left(int count) const;
  OdString right(int count) const;
  OdString mid(int first) const;
  OdString mid(int first, int count) const;

  // Positions, or -1 when not found (also for a start past the end).
  int find(OdChar ch) const { return find(ch, 0); }
  int find(OdChar ch, int start) const;
  int find(const OdChar* sub) const { return find(sub, 0); }
  int find(const OdChar* sub, int start) const;
  int reverseFind(OdChar ch) const;
  int findOneOf(const OdChar* charSet) const;

  // Less than, equal to or greater than zero. The case-insensitive forms
  // fold as the Windows run time does (win32/Strings.h).
  int compare(const OdChar* other) const;
  int iCompare(const OdChar* other) const;
  int collate(const OdChar* other) const;
  int iCollate(const OdChar* other) const;

  OdString& makeUpper();
  OdString& makeLower();
  OdString& makeReverse();

  // Without an argument white space is trimmed.
  OdString& trimLeft();
  OdString& trimLeft(OdChar ch);
  OdString& trimLeft(const OdChar* charSet);
  OdString& trimRight();
  OdString& trimRight(OdChar ch);
  OdString& trimRight(const OdChar* charSet);
  OdString& trim() { return trimRight().trimLeft(); }
  OdString& trim(OdChar ch) { return trimRight(ch).trimLeft(ch); }
  OdString& trim(const OdChar* charSet) { return trimRight(charSet).trimLeft(charSet); }

  // The number of replacements or removals made.
  int replace(OdChar oldChar, OdChar newChar);
  int replace(const OdChar* oldText, const OdChar* newText);
  int remove(OdChar ch);

  // The new length.
  int insert(int index, OdChar ch);
  int insert(int index, const OdChar* text);
  int deleteChars(int index, int count = 1);

  // Windows run-time formatting (win32/Format.h): in a wide format "%s" is a
  // wide string. String objects may be passed as they are.
  template <class... Args>
  OdString& format(const OdChar* formatText, const Args&... args) {
    return formatArgs(formatText, formatArgument(args)...);
  }
  OdString& formatV(const OdChar* formatText, va_list args);

  // Writable storage for at least minLength characters plus a terminator;
  // releaseBuffer then fixes the length (-1: up to the first zero).
  OdChar* getBuffer(int minLength);
  OdChar* getBufferSetLength(int length);
  void releaseBuffer(int newLength = -1);

  OdString& operator+=(const OdString& other);
  OdString& operator+=(const OdChar* text);
  OdString& operator+=(OdChar ch);

  bool operator==(const OdString& other) const { return m_text == other.m_text; }
  bool operator==(const OdChar* other) const { return compare(other) == 0; }
  bool operator!=(const OdString& other) const { return !(*this == other); }
  bool operator!=(const OdChar* other) const { return !(*this == other); }
  bool operator<(const OdString& other) const { return m_text < other.m_text; }
  bool operator<(const OdChar* other) const { return compare(other) < 0; }
  bool operator>(const OdString& other) const { return other < *this; }
  bool operator>(const OdChar* other) const { return compare(other) > 0; }
  bool operator<=(const OdString& other) const { return !(other < *this); }
  bool operator>=(const OdString& other) const { return !(*this < other); }

 private:
  // MSVC passes a string object through "..." as its text pointer; GCC
  // refuses class objects there, so format hands over the pointer itself.
  template <class T>
  static auto formatArgument(const T& value) {
    if constexpr (std::is_same_v<T, std::wstring> || std::is_same_v<T, std::string>)
      return value.c_str();
    else if constexpr (std::is_class_v<T> && std::is_convertible_v<const T&, const OdChar*>)
      return static_cast<const OdChar*>(value);
    else if constexpr (std::is_class_v<T> && std::is_convertible_v<const T&, const char*>)
      return static_cast<const char*>(value);
    else
      return value;
  }
  OdString& formatArgs(const OdChar* formatText, ...);

  std::wstring m_text;
};

OdString operator+(const OdString& a, const OdString& b);
OdString operator+(const OdString& a, const OdChar* b);
OdString operator+(const OdChar* a, const OdString& b);
OdString operator+(const OdString& a, OdChar b);
OdString operator+(OdChar a, const OdString& b);

inline bool operator==(const OdChar* a, const OdString& b) { return b == a; }
inline bool operator!=(const OdChar* a, const OdString& b) { return b != a; }

namespace std {
template <>
struct hash<OdString> {
  size_t operator()(const OdString& text) const noexcept { return hash<wstring>()(text.str()); }
};
}  // namespace std
