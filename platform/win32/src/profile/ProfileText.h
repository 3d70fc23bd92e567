#pragma once
// A profile file in memory: its lines as they came, with their line ends
// and the file's encoding, so that a write changes only the lines it must.
#include <win32/Types.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace zwin32 {

enum class ProfileEncoding { Utf8, Utf8WithMark, Utf16Le };

struct ProfileLine {
  std::wstring text;
  std::wstring end;  // "\r\n", "\n", or empty for a last line without one
};

class ProfileText {
 public:
  // From the file's bytes; an empty or missing file is an empty text.
  static ProfileText fromBytes(const std::string& bytes);
  std::string toBytes() const;

  std::vector<std::wstring> sectionNames() const;
  std::vector<std::wstring> keysOf(const std::wstring& section) const;
  // False when the section or key is missing.
  bool value(const std::wstring& section, const std::wstring& key, std::wstring& out) const;
  // The section's "key=value" lines, blanks dropped around both.
  std::vector<std::wstring> entriesOf(const std::wstring& section) const;

  void setValue(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  void deleteKey(const std::wstring& section, const std::wstring& key);
  void deleteSection(const std::wstring& section);

 private:
  // Indexes of the lines of each section: [header, first after the section).
  struct Span {
    std::wstring name;
    size_t header;
    size_t end;
  };
  const std::vector<Span>& spans() const { return m_spans; }
  const Span* findSection(const std::vector<Span>& all, const std::wstring& section) const;
  // The spans and the first span of each name found again after the lines
  // changed: a look-up then costs its section's lines, not the file's.
  void reindex();
  // The line of the key within the span, or npos.
  size_t findKey(const Span& span, const std::wstring& key) const;
  std::wstring lineEnd() const;

  std::vector<ProfileLine> m_lines;
  ProfileEncoding m_encoding = ProfileEncoding::Utf8;
  std::vector<Span> m_spans;
  // By the name in lower case.
  std::unordered_map<std::wstring, size_t> m_firstSpan;
};

}  // namespace zwin32
