/*
 * Parses section-and-key text into lines, answers look-ups, and edits single lines so that the
 * others go back out as they came. fromBytes picks the encoding, splits the content and builds the
 * index; toBytes joins the lines and encodes them the same way again. A look-up goes through
 * findSection, which uses the index, and then parses that one section's lines afresh. The index
 * holds line numbers, so an edit that adds or removes lines must end in reindex before the next
 * look-up.
 */
#include "ProfileText.h"

#include "../CaseFold.h"

#include <win32/Strings.h>
#include <win32/Utf16.h>

namespace zwin32 {
namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring trimmed(const std::wstring& text) {
  // The kept part is [first, last). A text of blanks alone moves first up to last and gives an
  // empty string.
  size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool sameName(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// "[name]" (blanks allowed before and inside) gives the name.
bool sectionHeader(const std::wstring& line, std::wstring& name) {
  const std::wstring text = trimmed(line);
  if (text.empty() || text[0] != L'[') return false;
  const size_t close = text.find(L']');
  // The count is close - 1 because the name starts after the bracket: in "[ab]" close is 3, so two
  // characters are taken. Text after the bracket is ignored, and without a closing bracket the
  // rest of the line is the name.
  name = trimmed(text.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
  return true;
}

// "key=value" gives both, blanks dropped; comments and lines without '='
// give nothing.
bool keyLine(const std::wstring& line, std::wstring& key, std::wstring& value) {
  const std::wstring text = trimmed(line);
  if (text.empty() || text[0] == L';') return false;
  const size_t equals = text.find(L'=');
  if (equals == std::wstring::npos) return false;
  // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c".
  key = trimmed(text.substr(0, equals));
  value = trimmed(text.substr(equals + 1));
  // One matching pair of quotes is dropped after trimming, so blanks inside the quotes survive.
  // The size test keeps a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  return true;
}

}  // namespace

ProfileText ProfileText::fromBytes(const std::string& bytes) {
  ProfileText text;
  std::wstring content;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    text.m_encoding = ProfileEncoding::Utf16Le;
    content = zarnFromUtf16Le(std::string_view(bytes).substr(2));
  } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text.m_encoding = ProfileEncoding::Utf8WithMark;
    content = zarnFromUtf8(std::string_view(bytes).substr(3));
  } else {
    // Without a mark the bytes are read as UTF-8 and m_encoding keeps its default, so toBytes adds
    // no mark either.
    content = zarnFromUtf8(bytes);
  }
  size_t start = 0;
  // "a\r\nb" gives the line "a" with end "\r\n" and the line "b" with an empty end. Content that
  // ends in a line feed adds no empty line after it.
  while (start < content.size()) {
    size_t feed = content.find(L'\n', start);
    ProfileLine line;
    if (feed == std::wstring::npos) {
      line.text = content.substr(start);
      start = content.size();
    } else {
      // The test feed > start keeps the look-back within this line; with a feed at index 0 there
      // is no character before it.
      const bool carriage = feed > start && content[feed - 1] == L'\r';
      line.text = content.substr(start, feed - start - (carriage ? 1 : 0));
      line.end = carriage ? L"\r\n" : L"\n";
      start = feed + 1;
    }
    text.m_lines.push_back(line);
  }
  text.reindex();
  return text;
}

std::string ProfileText::toBytes() const {
  std::wstring content;
  for (const ProfileLine& line : m_lines) content += line.text + line.end;
  switch (m_encoding) {
    case ProfileEncoding::Utf16Le:
      return std::string("\xFF\xFE", 2) + zarnToUtf16Le(content);
    case ProfileEncoding::Utf8WithMark:
      return "\xEF\xBB\xBF" + zarnToUtf8(content);
    default:
      return zarnToUtf8(content);
  }
}

void ProfileText::reindex() {
  m_spans.clear();
  m_firstSpan.clear();
  for (size_t i = 0; i < m_lines.size(); ++i) {
    std::wstring name;
    if (!sectionHeader(m_lines[i].text, name)) continue;
    if (!m_spans.empty()) m_spans.back().end = i;
    // emplace leaves an existing entry alone, so of two sections with the same name look-ups find
    // the first. The size is read before push_back and so is the index of the span about to be
    // added.
    m_firstSpan.emplace(lowerCase(name), m_spans.size());
    m_spans.push_back(Span{name, i, m_lines.size()});
  }
}

// `all` is the spans or a copy of them.
const ProfileText::Span* ProfileText::findSection(const std::vector<Span>& all, const std::wstring& section) const {
  // The index fits a copy of the spans as well, since the order is the same. The result points
  // into `all`, which must outlive it.
  const auto found = m_firstSpan.find(lowerCase(trimmed(section)));
  return found == m_firstSpan.end() || found->second >= all.size() ? nullptr : &all[found->second];
}

size_t ProfileText::findKey(const Span& span, const std::wstring& key) const {
  const std::wstring wanted = trimmed(key);
  for (size_t i = span.header + 1; i < span.end; ++i) {
    std::wstring name, value;
    // The first match wins when a key is repeated in the section.
    if (keyLine(m_lines[i].text, name, value) && sameName(name, wanted)) return i;
  }
  return std::wstring::npos;
}

std::wstring ProfileText::lineEnd() const {
  // Added lines follow the first line end found in the file; a text that has none gets "\r\n".
  for (const ProfileLine& line : m_lines)
    if (!line.end.empty()) return line.end;
  return L"\r\n";
}

std::vector<std::wstring> ProfileText::sectionNames() const {
  std::vector<std::wstring> names;
  // Names come as written and in file order, and a repeated section is listed again although
  // look-ups reach just its first one.
  for (const Span& span : spans()) names.push_back(span.name);
  return names;
}

std::vector<std::wstring> ProfileText::keysOf(const std::wstring& section) const {
  std::vector<std::wstring> keys;
  const std::vector<Span>& all = spans();
  if (const Span* span = findSection(all, section)) {
    for (size_t i = span->header + 1; i < span->end; ++i) {
      std::wstring key, value;
      if (keyLine(m_lines[i].text, key, value)) keys.push_back(key);
    }
  }
  return keys;
}

bool ProfileText::value(const std::wstring& section, const std::wstring& key, std::wstring& out) const {
  const std::vector<Span>& all = spans();
  const Span* span = findSection(all, section);
  if (!span) return false;
  const size_t line = findKey(*span, key);
  if (line == std::wstring::npos) return false;
  std::wstring name;
  // findKey gives only the line, so it is parsed again for the value. `out` is left untouched when
  // the section or key is missing.
  return keyLine(m_lines[line].text, name, out);
}

std::vector<std::wstring> ProfileText::entriesOf(const std::wstring& section) const {
  std::vector<std::wstring> entries;
  const std::vector<Span>& all = spans();
  if (const Span* span = findSection(all, section)) {
    for (size_t i = span->header + 1; i < span->end; ++i) {
      std::wstring key, value;
      // The value comes from keyLine, so enclosing quotes are gone too: a="x" is listed as a=x.
      if (keyLine(m_lines[i].text, key, value)) entries.push_back(key + L"=" + value);
    }
  }
  return entries;
}

void ProfileText::setValue(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  const std::wstring line = trimmed(key) + L"=" + value;
  // A copy, so that span does not point into m_spans, which reindex clears.
  const std::vector<Span> all = spans();
  const Span* span = findSection(all, section);
  if (!span) {
    // A last line without an end must get one first, or the new header would be joined to it, as
    // in "a=1[b]".
    if (!m_lines.empty() && m_lines.back().end.empty()) m_lines.back().end = lineEnd();
    m_lines.push_back(ProfileLine{L"[" + trimmed(section) + L"]", lineEnd()});
    m_lines.push_back(ProfileLine{line, lineEnd()});
    reindex();
    return;
  }
  const size_t existing = findKey(*span, key);
  if (existing != std::wstring::npos) {
    // The line keeps its own end. No line moves and no header changes, so the index still holds
    // without reindex.
    m_lines[existing].text = line;
    return;
  }
  // After the section's last line that is not blank.
  size_t at = span->end;
  while (at > span->header + 1 && trimmed(m_lines[at - 1].text).empty()) --at;
  if (m_lines[at - 1].end.empty()) m_lines[at - 1].end = lineEnd();
  m_lines.insert(m_lines.begin() + static_cast<long>(at), ProfileLine{line, lineEnd()});
  reindex();
}

void ProfileText::deleteKey(const std::wstring& section, const std::wstring& key) {
  const std::vector<Span> all = spans();
  const Span* span = findSection(all, section);
  if (!span) return;
  const size_t line = findKey(*span, key);
  if (line == std::wstring::npos) return;
  // Removes the first match alone; a later line with the same key is what look-ups find from then
  // on.
  m_lines.erase(m_lines.begin() + static_cast<long>(line));
  reindex();
}

void ProfileText::deleteSection(const std::wstring& section) {
  const std::vector<Span> all = spans();
  const Span* span = findSection(all, section);
  if (!span) return;
  // Comments and blank lines up to the next header go with the section. A later section of the
  // same name becomes the one found after reindex.
  m_lines.erase(m_lines.begin() + static_cast<long>(span->header), m_lines.begin() + static_cast<long>(span->end));
  reindex();
}

}  // namespace zwin32
