/*
 * Implements a wide string class with MFC's interface on top of a std::wstring, m_text, which
 * holds the whole state. Narrow text is converted by zarnFromUtf8 on the way in, format strings go
 * to zarnFormatV, and string ids are looked up in module resources. Searches return -1 when
 * nothing is found, and the substring and editing methods clamp their positions, while element
 * access, explicit lengths and null comparison texts raise an invalid-argument exception. Code
 * that writes through GetBuffer must call ReleaseBuffer afterwards to set the length again.
 */
#include <mfc/CString.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <vector>

#include <mfc/Exceptions.h>
#include <mfc/ExtensionModule.h>
#include <win32/Format.h>
#include <win32/Resources.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

namespace {

// MAKEINTRESOURCE: a string id disguised as a pointer.
template <class Char>
bool isResourceId(const Char* text) {
  auto value = reinterpret_cast<uintptr_t>(text);
  return value != 0 && value < 0x10000;
}

UINT resourceId(const void* text) { return static_cast<UINT>(reinterpret_cast<uintptr_t>(text)); }

size_t lengthOf(const wchar_t* text) { return text ? std::wcslen(text) : 0; }

void requireText(const wchar_t* text) {
  if (!text) AfxThrowInvalidArgException();
}

}  // namespace

// The id test must come first, because such a pointer cannot be dereferenced. An id that is not
// found, like a null pointer, leaves the string empty.
CStringW::CStringW(const wchar_t* text) {
  if (isResourceId(text))
    LoadString(resourceId(text));
  else if (text)
    m_text = text;
}

// Takes exactly length characters, embedded zeros included, and does not look for string ids. Null
// is accepted only with length 0.
CStringW::CStringW(const wchar_t* text, int length) {
  if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
  if (length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CStringW::CStringW(const char* text) {
  if (isResourceId(text))
    LoadString(resourceId(text));
  else if (text)
    m_text = zarnFromUtf8(text);
}

CStringW::CStringW(const char* text, int length) {
  if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
  if (length > 0) m_text = zarnFromUtf8(std::string_view(text, static_cast<size_t>(length)));
}

CStringW::CStringW(wchar_t ch, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

// Goes through unsigned char so that a negative char is not sign-extended: byte 0xE9 becomes
// U+00E9. A single char is widened this way, not decoded as UTF-8.
CStringW::CStringW(char ch, int repeat) : CStringW(static_cast<wchar_t>(static_cast<unsigned char>(ch)), repeat) {}

// Unlike the constructor, assignment does not recognise string ids: any pointer that is not null
// is read as text, and null clears the string.
CStringW& CStringW::operator=(const wchar_t* text) {
  SetString(text);
  return *this;
}

CStringW& CStringW::operator=(const char* text) {
  m_text = text ? zarnFromUtf8(text) : std::wstring();
  return *this;
}

CStringW& CStringW::operator=(wchar_t ch) {
  m_text.assign(1, ch);
  return *this;
}

CStringW& CStringW::operator=(char ch) { return *this = static_cast<wchar_t>(static_cast<unsigned char>(ch)); }

wchar_t CStringW::GetAt(int index) const {
  // An index equal to the length is allowed and yields the terminating zero; SetAt refuses it.
  if (index < 0 || index > GetLength()) AfxThrowInvalidArgException();
  return m_text.c_str()[index];
}

void CStringW::SetAt(int index, wchar_t ch) {
  if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
  m_text[static_cast<size_t>(index)] = ch;
}

void CStringW::SetString(const wchar_t* text) {
  if (text)
    m_text = text;  // assign() copes with a text inside this string
  else
    m_text.clear();
}

void CStringW::SetString(const wchar_t* text, int length) {
  if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
  if (length == 0)
    m_text.clear();
  else
    m_text.assign(text, static_cast<size_t>(length));
}

wchar_t* CStringW::GetBuffer() { return m_text.data(); }

// Grows the string itself, not just its capacity, so the length is wrong until ReleaseBuffer is
// called. For "abc", GetBuffer(10) gives length 10 with seven zeros at the end, and
// ReleaseBuffer() brings it back to 3. A smaller minLength does not shorten the string.
wchar_t* CStringW::GetBuffer(int minLength) {
  if (minLength < 0) AfxThrowInvalidArgException();
  if (static_cast<size_t>(minLength) > m_text.size()) m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

wchar_t* CStringW::GetBufferSetLength(int length) {
  if (length < 0) AfxThrowInvalidArgException();
  m_text.resize(static_cast<size_t>(length));
  return m_text.data();
}

// With -1 the new length runs to the first zero, or stays at the full size if there is none. An
// explicit length may shorten the string but not exceed the size handed out.
void CStringW::ReleaseBuffer(int newLength) {
  // The buffer handed out holds m_text.size() characters and a terminator.
  if (newLength == -1) newLength = static_cast<int>(::wcsnlen(m_text.c_str(), m_text.size()));
  if (newLength < 0 || static_cast<size_t>(newLength) > m_text.size()) AfxThrowInvalidArgException();
  m_text.resize(static_cast<size_t>(newLength));
}

// Reserves capacity only; the length and contents stay as they are.
void CStringW::Preallocate(int length) {
  if (length < 0) AfxThrowInvalidArgException();
  m_text.reserve(static_cast<size_t>(length));
}

int CStringW::Find(wchar_t ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t found = m_text.find(ch, static_cast<size_t>(start));
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CStringW::Find(const wchar_t* sub, int start) const {
  // Here start may equal the length, unlike in the single-character search, because an empty text
  // is found there: searching "abc" for "" from 3 returns 3.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t found = m_text.find(sub, static_cast<size_t>(start));
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CStringW::ReverseFind(wchar_t ch) const {
  size_t found = m_text.rfind(ch);
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CStringW::FindOneOf(const wchar_t* charSet) const {
  if (!charSet || !*charSet) return -1;
  size_t found = m_text.find_first_of(charSet);
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

// A negative count gives an empty string and one that is too large gives the whole string; Right
// does the same.
CStringW CStringW::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CStringW(m_text.c_str(), count);
}

CStringW CStringW::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CStringW(m_text.c_str() + (GetLength() - count), count);
}

// Passes the full length as count and relies on the clamping below to cut it to what remains.
CStringW CStringW::Mid(int first) const { return Mid(first, GetLength()); }

CStringW CStringW::Mid(int first, int count) const {
  const int length = GetLength();
  first = std::clamp(first, 0, length);
  // The limit is found by subtraction, since first + count could overflow for a huge count. For
  // "hello", Mid(2, 10) is cut to 3 characters and gives "llo".
  count = static_cast<int>(std::clamp<int64_t>(count, 0, length - first));
  return CStringW(m_text.c_str() + first, count);
}

// The scan works on a zero-terminated string, so it stops at an embedded zero. A null set matches
// nothing and gives an empty result, whereas SpanExcluding then returns the whole string.
CStringW CStringW::SpanIncluding(const wchar_t* charSet) const {
  if (!charSet) return CStringW();
  return Left(static_cast<int>(std::wcsspn(m_text.c_str(), charSet)));
}

CStringW CStringW::SpanExcluding(const wchar_t* charSet) const {
  if (!charSet) return *this;
  return Left(static_cast<int>(std::wcscspn(m_text.c_str(), charSet)));
}

// Call repeatedly with the same start, beginning at 0, until start is -1; another call with -1
// throws. For "a,,b" and ",", the calls return "a" with start 2, then "b" with start 5, then an
// empty string with start -1.
CStringW CStringW::Tokenize(const wchar_t* delimiters, int& start) const {
  if (start < 0) AfxThrowInvalidArgException();
  const int length = GetLength();
  if (!delimiters || !*delimiters) {
    // As in MFC: the rest of the string, with `start` left where it was.
    if (start < length) return Mid(start);
  } else if (start < length) {
    const wchar_t* place = m_text.c_str() + start;
    // Skips the whole run of delimiters before the token, so adjacent ones do not produce empty
    // tokens.
    int including = static_cast<int>(std::wcsspn(place, delimiters));
    if (start + including < length) {
      int tokenStart = start + including;
      int tokenLength = static_cast<int>(std::wcscspn(place + including, delimiters));
      // Steps over the delimiter that ended the token. After the last token this can be one past
      // the length, which the start < length test handles on the next call.
      start = tokenStart + tokenLength + 1;
      return Mid(tokenStart, tokenLength);
    }
  }
  start = -1;
  return CStringW();
}

// Maps one character to one character by the C locale, so the length cannot change.
CStringW& CStringW::MakeUpper() {
  for (wchar_t& ch : m_text) ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  return *this;
}

CStringW& CStringW::MakeLower() {
  for (wchar_t& ch : m_text) ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
  return *this;
}

CStringW& CStringW::MakeReverse() {
  std::reverse(m_text.begin(), m_text.end());
  return *this;
}

// Trims the right end first, so the erase at the front has fewer characters to move.
CStringW& CStringW::Trim() { return TrimRight().TrimLeft(); }
CStringW& CStringW::Trim(wchar_t target) { return TrimRight(target).TrimLeft(target); }
CStringW& CStringW::Trim(const wchar_t* targets) { return TrimRight(targets).TrimLeft(targets); }

CStringW& CStringW::TrimLeft() {
  auto kept = std::find_if(m_text.begin(), m_text.end(),
                           [](wchar_t ch) { return !std::iswspace(static_cast<wint_t>(ch)); });
  m_text.erase(m_text.begin(), kept);
  return *this;
}

CStringW& CStringW::TrimLeft(wchar_t target) {
  // If the string holds nothing but the target, the search returns npos and the erase removes
  // everything.
  m_text.erase(0, m_text.find_first_not_of(target));
  return *this;
}

CStringW& CStringW::TrimLeft(const wchar_t* targets) {
  if (!targets || !*targets) return *this;
  m_text.erase(0, m_text.find_first_not_of(targets));
  return *this;
}

CStringW& CStringW::TrimRight() {
  auto kept = std::find_if(m_text.rbegin(), m_text.rend(),
                           [](wchar_t ch) { return !std::iswspace(static_cast<wint_t>(ch)); });
  // base() of the reverse iterator points just after the last character kept, or to the beginning
  // if there is none, which empties the string.
  m_text.erase(kept.base(), m_text.end());
  return *this;
}

CStringW& CStringW::TrimRight(wchar_t target) {
  size_t last = m_text.find_last_not_of(target);
  // For "abcxx" and 'x', last is 2 and the erase starts at 3; when no other character exists, it
  // starts at 0.
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

CStringW& CStringW::TrimRight(const wchar_t* targets) {
  if (!targets || !*targets) return *this;
  size_t last = m_text.find_last_not_of(targets);
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

int CStringW::Replace(wchar_t oldChar, wchar_t newChar) {
  if (oldChar == newChar) return 0;
  int count = 0;
  for (wchar_t& ch : m_text) {
    if (ch == oldChar) {
      ch = newChar;
      ++count;
    }
  }
  return count;
}

// Builds the result separately and continues after each match in the old text, so inserted text is
// not searched again. Replacing "aa" with "b" in "aaa" gives "ba" and returns 1. A null newText
// deletes the matches.
int CStringW::Replace(const wchar_t* oldText, const wchar_t* newText) {
  const size_t oldLength = lengthOf(oldText);
  if (oldLength == 0) return 0;
  // Copies, since either text may point into this string.
  const std::wstring from(oldText, oldLength);
  const std::wstring to = newText ? std::wstring(newText) : std::wstring();
  std::wstring result;
  int count = 0;
  size_t position = 0;
  for (size_t found; (found = m_text.find(from, position)) != std::wstring::npos; position = found + oldLength) {
    result.append(m_text, position, found - position).append(to);
    ++count;
  }
  if (count > 0) {
    result.append(m_text, position, std::wstring::npos);
    m_text.swap(result);
  }
  return count;
}

int CStringW::Remove(wchar_t ch) {
  auto kept = std::remove(m_text.begin(), m_text.end(), ch);
  int count = static_cast<int>(m_text.end() - kept);
  m_text.erase(kept, m_text.end());
  return count;
}

// An index outside the string inserts at the nearer end. Both overloads return the new length, not
// the position.
int CStringW::Insert(int index, wchar_t ch) {
  index = std::clamp(index, 0, GetLength());
  m_text.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CStringW::Insert(int index, const wchar_t* text) {
  index = std::clamp(index, 0, GetLength());
  // Inserts from a copy, as text may point into this string, whose characters move during the
  // insertion.
  if (text) m_text.insert(static_cast<size_t>(index), std::wstring(text));
  return GetLength();
}

int CStringW::Delete(int index, int count) {
  index = std::max(index, 0);
  // Negative when index lies past the end: for length 5 and index 8 it is -3, which carries over
  // to count and skips the erase.
  const int available = GetLength() - index;
  count = std::min(std::max(count, 0), available);
  if (count > 0) m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

void CStringW::Append(const wchar_t* text) {
  // The temporary copy lets a string be appended to itself through its own pointer.
  if (text) m_text += std::wstring(text);
}

void CStringW::Append(const wchar_t* text, int length) {
  if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
  if (length > 0) m_text += std::wstring(text, static_cast<size_t>(length));
}

// Compares character values up to the first zero, so text after an embedded zero does not count.
// The operators at the end of the file inherit this, and the exception for a null pointer.
int CStringW::Compare(const wchar_t* text) const {
  requireText(text);
  return std::wcscmp(m_text.c_str(), text);
}

int CStringW::CompareNoCase(const wchar_t* text) const {
  requireText(text);
  return _wcsicmp(m_text.c_str(), text);
}

// Orders by the current C locale, so the result can differ from Compare.
int CStringW::Collate(const wchar_t* text) const {
  requireText(text);
  return std::wcscoll(m_text.c_str(), text);
}

int CStringW::CollateNoCase(const wchar_t* text) const {
  requireText(text);
  // Works on lowercase copies, which leaves this string untouched.
  CStringW left(*this), right(text);
  return std::wcscoll(left.MakeLower().GetString(), right.MakeLower().GetString());
}

void CStringW::FormatV(const wchar_t* format, va_list args) {
  requireText(format);
  // The result is complete before m_text changes, so an argument may point into this string, and
  // an exception leaves the old text in place.
  m_text = zarnFormatV(format, args);
}

void CStringW::AppendFormatV(const wchar_t* format, va_list args) {
  requireText(format);
  m_text += zarnFormatV(format, args);
}

void CStringW::formatVarArgs(bool append, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  // va_end must run on both ways out, and the formatting calls can throw, at the latest for a null
  // format.
  try {
    if (append)
      AppendFormatV(format, args);
    else
      FormatV(format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

BOOL CStringW::LoadString(UINT id) { return LoadString(AfxFindStringResourceHandle(id), id); }

// Returns FALSE and keeps the old text when nothing is loaded, which includes a string of length
// zero.
BOOL CStringW::LoadString(HINSTANCE instance, UINT id) {
  // LoadStringW cuts a long string to the buffer; grow until it fits.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    int copied = LoadStringW(instance, id, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) return FALSE;
    // A result that fills the buffer may have been cut, so it is accepted only with room to spare:
    // 255 characters in a buffer of 256 lead to another try with 512. Doubling ends at 0x10000,
    // where the result is taken as it is.
    if (static_cast<size_t>(copied) + 1 < buffer.size() || buffer.size() >= 0x10000) {
      m_text.assign(buffer.data(), static_cast<size_t>(copied));
      return TRUE;
    }
    buffer.resize(buffer.size() * 2);
  }
}

CStringW& CStringW::operator+=(const CStringW& text) {
  m_text += text.m_text;
  return *this;
}

CStringW& CStringW::operator+=(const wchar_t* text) {
  Append(text);
  return *this;
}

// Decodes the narrow text as a unit, unlike the char overload, which widens one byte.
CStringW& CStringW::operator+=(const char* text) {
  if (text) m_text += zarnFromUtf8(text);
  return *this;
}

CStringW& CStringW::operator+=(wchar_t ch) {
  m_text += ch;
  return *this;
}

CStringW& CStringW::operator+=(char ch) { return *this += static_cast<wchar_t>(static_cast<unsigned char>(ch)); }

CStringW operator+(const CStringW& left, const CStringW& right) {
  CStringW result(left);
  result += right;
  return result;
}

CStringW operator+(const CStringW& left, const wchar_t* right) {
  CStringW result(left);
  result += right;
  return result;
}

CStringW operator+(const wchar_t* left, const CStringW& right) {
  // The left operand goes through the constructor, so a string id is loaded here, while a raw
  // pointer on the right goes through Append, which does not check for ids.
  CStringW result(left);
  result += right;
  return result;
}

CStringW operator+(const CStringW& left, wchar_t right) {
  CStringW result(left);
  result += right;
  return result;
}

CStringW operator+(wchar_t left, const CStringW& right) {
  CStringW result(left);
  result += right;
  return result;
}

CStringW operator+(const CStringW& left, char right) { return left + static_cast<wchar_t>(static_cast<unsigned char>(right)); }
CStringW operator+(char left, const CStringW& right) { return static_cast<wchar_t>(static_cast<unsigned char>(left)) + right; }

bool operator==(const CStringW& left, const CStringW& right) { return left.Compare(right) == 0; }
bool operator==(const CStringW& left, const wchar_t* right) { return left.Compare(right) == 0; }
bool operator==(const wchar_t* left, const CStringW& right) { return right.Compare(left) == 0; }
// True only for a string of exactly one character, so an empty string does not equal a zero
// character.
bool operator==(const CStringW& left, wchar_t right) { return left.GetLength() == 1 && left[0] == right; }
bool operator==(wchar_t left, const CStringW& right) { return right == left; }
bool operator!=(const CStringW& left, const CStringW& right) { return !(left == right); }
bool operator!=(const CStringW& left, const wchar_t* right) { return !(left == right); }
bool operator!=(const wchar_t* left, const CStringW& right) { return !(left == right); }
bool operator!=(const CStringW& left, wchar_t right) { return !(left == right); }
bool operator!=(wchar_t left, const CStringW& right) { return !(left == right); }
bool operator<(const CStringW& left, const CStringW& right) { return left.Compare(right) < 0; }
bool operator<(const CStringW& left, const wchar_t* right) { return left.Compare(right) < 0; }
// The string must be the object Compare is called on, so the operands are swapped and the sign is
// reversed: left < right holds when right.Compare(left) is positive.
bool operator<(const wchar_t* left, const CStringW& right) { return right.Compare(left) > 0; }
bool operator>(const CStringW& left, const CStringW& right) { return left.Compare(right) > 0; }
bool operator>(const CStringW& left, const wchar_t* right) { return left.Compare(right) > 0; }
bool operator>(const wchar_t* left, const CStringW& right) { return right.Compare(left) < 0; }
bool operator<=(const CStringW& left, const CStringW& right) { return left.Compare(right) <= 0; }
bool operator<=(const CStringW& left, const wchar_t* right) { return left.Compare(right) <= 0; }
bool operator<=(const wchar_t* left, const CStringW& right) { return right.Compare(left) >= 0; }
bool operator>=(const CStringW& left, const CStringW& right) { return left.Compare(right) >= 0; }
bool operator>=(const CStringW& left, const wchar_t* right) { return left.Compare(right) >= 0; }
bool operator>=(const wchar_t* left, const CStringW& right) { return right.Compare(left) <= 0; }
