/*
 * A wide string class with int lengths and positions, kept in a std::wstring. Null text counts as
 * empty throughout, and most positions and counts out of range are clamped or answered with -1;
 * only single-character access throws. Editing methods change the string in place and return it or
 * a count or length, while the extracting ones return new strings. Callers may also write straight
 * into the storage: getBuffer opens it, and releaseBuffer must follow to set the real length.
 */
#include <drawing/OdError.h>
#include <drawing/OdString.h>
#include <win32/Format.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

const OdChar* orEmpty(const OdChar* text) {
  return text ? text : L"";
}

// With low at 0 and high at a length, the result is a valid position or count.
int clamp(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

bool isWhiteSpace(OdChar ch) {
  return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

}  // namespace

const OdString OdString::kEmpty;

OdString::OdString(const OdChar* text) : m_text(orEmpty(text)) {}

// The text needs no terminator, but must hold at least length characters; zeros among them are
// kept.
OdString::OdString(const OdChar* text, int length) {
  if (text && length > 0)
    m_text.assign(text, static_cast<size_t>(length));
}

OdString::OdString(OdChar ch, int repeat) {
  if (repeat > 0)
    m_text.assign(static_cast<size_t>(repeat), ch);
}

OdString::OdString(const char* utf8) {
  if (utf8)
    m_text = zarnFromUtf8(utf8);
}

// The length counts bytes of UTF-8, not characters.
OdString::OdString(const char* utf8, int length) {
  if (utf8 && length > 0)
    m_text = zarnFromUtf8(std::string_view(utf8, static_cast<size_t>(length)));
}

OdString& OdString::operator=(const OdChar* text) {
  m_text = orEmpty(text);  // also right when text points into m_text
  return *this;
}

OdString& OdString::operator=(OdChar ch) {
  m_text.assign(1, ch);
  return *this;
}

OdString& OdString::operator=(const char* utf8) {
  m_text = utf8 ? zarnFromUtf8(utf8) : std::wstring();
  return *this;
}

// An index equal to the length is allowed and reads the terminating zero: in abc, index 3 gives 0
// and 4 throws. setAt refuses 3, as the terminator must not be overwritten.
OdChar OdString::getAt(int index) const {
  if (index < 0 || index > getLength())
    throw OdError_InvalidIndex();
  return m_text.c_str()[index];
}

void OdString::setAt(int index, OdChar ch) {
  if (index < 0 || index >= getLength())
    throw OdError_InvalidIndex();
  m_text[static_cast<size_t>(index)] = ch;
}

OdString OdString::left(int count) const {
  return OdString(m_text.substr(0, static_cast<size_t>(clamp(count, 0, getLength()))));
}

// For abcde and 2, the copy starts at 5 - 2 = 3 and gives de.
OdString OdString::right(int count) const {
  int kept = clamp(count, 0, getLength());
  return OdString(m_text.substr(static_cast<size_t>(getLength() - kept)));
}

OdString OdString::mid(int first) const {
  // The full length is more than can remain after first; the other overload cuts it down.
  return mid(first, getLength());
}

OdString OdString::mid(int first, int count) const {
  // The start is clamped before the count, whose limit depends on it: abcde with first 3 and count
  // 9 becomes 3 and 2, giving de.
  first = clamp(first, 0, getLength());
  count = clamp(count, 0, getLength() - first);
  return OdString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int OdString::find(OdChar ch, int start) const {
  if (start < 0 || start >= getLength())
    return -1;
  size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::find(const OdChar* sub, int start) const {
  // Unlike the search for one character, this may start at the very end, where empty text is still
  // found.
  if (start < 0 || start > getLength())
    return -1;
  size_t at = m_text.find(orEmpty(sub), static_cast<size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::reverseFind(OdChar ch) const {
  size_t at = m_text.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// Gives the lowest position in this string holding any character of the set, whatever the set's
// order.
int OdString::findOneOf(const OdChar* charSet) const {
  if (!charSet || !*charSet)
    return -1;
  size_t at = m_text.find_first_of(charSet);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// Compares up to the first zero character, so anything stored after one is ignored.
int OdString::compare(const OdChar* other) const {
  return std::wcscmp(m_text.c_str(), orEmpty(other));
}

int OdString::iCompare(const OdChar* other) const {
  return _wcsicmp(m_text.c_str(), orEmpty(other));
}

int OdString::collate(const OdChar* other) const {
  return std::wcscoll(m_text.c_str(), orEmpty(other));
}

// Ignores case but not by locale order: it gives the same answer as iCompare.
int OdString::iCollate(const OdChar* other) const {
  return iCompare(other);
}

OdString& OdString::makeUpper() {
  // Works in place up to the first zero character, so the length stays the same.
  _wcsupr(m_text.data());
  return *this;
}

OdString& OdString::makeLower() {
  _wcslwr(m_text.data());
  return *this;
}

OdString& OdString::makeReverse() {
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

OdString& OdString::trimLeft() {
  auto first = std::find_if_not(m_text.begin(), m_text.end(), isWhiteSpace);
  m_text.erase(m_text.begin(), first);
  return *this;
}

OdString& OdString::trimLeft(OdChar ch) {
  // When every character matches, the search gives npos and erase clears the whole string.
  m_text.erase(0, m_text.find_first_not_of(ch));
  return *this;
}

OdString& OdString::trimLeft(const OdChar* charSet) {
  if (charSet && *charSet)
    m_text.erase(0, m_text.find_first_not_of(charSet));
  return *this;
}

OdString& OdString::trimRight() {
  auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), isWhiteSpace);
  // base() points just past the last character kept; for a string of white space only it is the
  // beginning, so all goes.
  m_text.erase(last.base(), m_text.end());
  return *this;
}

OdString& OdString::trimRight(OdChar ch) {
  size_t last = m_text.find_last_not_of(ch);
  // Here npos needs its own case: the whole string matches and is cut to nothing.
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

OdString& OdString::trimRight(const OdChar* charSet) {
  if (!charSet || !*charSet)
    return *this;
  size_t last = m_text.find_last_not_of(charSet);
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

int OdString::replace(OdChar oldChar, OdChar newChar) {
  int count = 0;
  for (OdChar& ch : m_text) {
    if (ch == oldChar) {
      ch = newChar;
      ++count;
    }
  }
  return count;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText) {
  if (!oldText || !*oldText)
    return 0;
  // Both texts are copied first, so either may point into this string.
  const std::wstring from(oldText);
  const std::wstring to(orEmpty(newText));
  std::wstring result;
  int count = 0;
  size_t start = 0;
  // The search resumes after each match and does not look at inserted text: replacing aa with b in
  // aaa gives ba and a count of 1.
  for (size_t at; (at = m_text.find(from, start)) != std::wstring::npos; start = at + from.size()) {
    result.append(m_text, start, at - start).append(to);
    ++count;
  }
  if (count) {
    result.append(m_text, start, std::wstring::npos);
    m_text.swap(result);
  }
  return count;
}

int OdString::remove(OdChar ch) {
  auto kept = std::remove(m_text.begin(), m_text.end(), ch);
  // Must be counted before the erase, which drops this tail and makes the iterators invalid.
  int count = static_cast<int>(m_text.end() - kept);
  m_text.erase(kept, m_text.end());
  return count;
}

int OdString::insert(int index, OdChar ch) {
  // A position out of range inserts at the nearest end: -5 puts the character first, 99 in a short
  // string puts it last.
  m_text.insert(static_cast<size_t>(clamp(index, 0, getLength())), 1, ch);
  return getLength();
}

int OdString::insert(int index, const OdChar* text) {
  const std::wstring inserted(orEmpty(text));  // text may point into m_text
  m_text.insert(static_cast<size_t>(clamp(index, 0, getLength())), inserted);
  return getLength();
}

int OdString::deleteChars(int index, int count) {
  // A bad index leaves the string alone, while a count past the end is cut short: abcdef with 4
  // and 10 becomes abcd.
  if (index >= 0 && index < getLength() && count > 0)
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return getLength();
}

OdString& OdString::formatV(const OdChar* formatText, va_list args) {
  m_text = zarnFormatV(orEmpty(formatText), args);
  return *this;
}

OdString& OdString::formatArgs(const OdChar* formatText, ...) {
  va_list args;
  va_start(args, formatText);
  // The arguments may be this string itself: format into a new text first.
  std::wstring text = zarnFormatV(orEmpty(formatText), args);
  va_end(args);
  m_text.swap(text);
  return *this;
}

// Until releaseBuffer is called the padding counts as text: ab with a minimum of 10 holds 11
// characters. The pointer lasts only until the string is next changed.
OdChar* OdString::getBuffer(int minLength) {
  // One zero more than asked, so releaseBuffer(-1) finds an end even when
  // the caller filled every character.
  size_t length = std::max(m_text.size(), static_cast<size_t>(std::max(minLength, 0)));
  m_text.resize(length + 1, L'\0');
  return m_text.data();
}

// Sets the exact length at once, cutting longer text or filling with zeros, so no releaseBuffer is
// needed to fix the length.
OdChar* OdString::getBufferSetLength(int length) {
  m_text.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
  return m_text.data();
}

void OdString::releaseBuffer(int newLength) {
  // A negative length means up to the first zero. A given one is capped at the current size, so
  // this call can shorten the string but not grow it.
  size_t length = newLength < 0 ? std::wcslen(m_text.c_str())
                                : std::min(static_cast<size_t>(newLength), m_text.size());
  m_text.resize(length);
}

OdString& OdString::operator+=(const OdString& other) {
  m_text += other.m_text;
  return *this;
}

OdString& OdString::operator+=(const OdChar* text) {
  m_text += orEmpty(text);
  return *this;
}

OdString& OdString::operator+=(OdChar ch) {
  m_text += ch;
  return *this;
}

OdString operator+(const OdString& a, const OdString& b) {
  return OdString(a.str() + b.str());
}

OdString operator+(const OdString& a, const OdChar* b) {
  OdString result(a);
  return result += b;
}

// A null left side starts as an empty string, so the result is just b.
OdString operator+(const OdChar* a, const OdString& b) {
  OdString result(a);
  return result += b;
}

OdString operator+(const OdString& a, OdChar b) {
  OdString result(a);
  return result += b;
}

OdString operator+(OdChar a, const OdString& b) {
  OdString result(a);
  return result += b;
}
