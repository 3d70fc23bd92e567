#pragma once
// How the text lines of a drawing file are encoded: UTF-8 from release
// 2007 on; before it, the code page the header names ($DWGCODEPAGE, such
// as "ANSI_1252" or "ANSI_936"), with "\U+XXXX" for characters outside it
// (which writers of later releases use too) and "\M+nXXXX" for a character
// of an East Asian code page n (1 Japanese 932, 2 Traditional Chinese 950,
// 3 Korean 949, 4 Johab 1361, 5 Simplified Chinese 936) given by its two
// bytes.
#include <memory>
#include <string>
#include <string_view>

namespace oddb::dxf {

class DxfTextEncoding {
 public:
  // UTF-8.
  DxfTextEncoding() = default;
  // A file before release 2007 in the code page of that name; one the
  // system cannot convert reads as ANSI_1252.
  static DxfTextEncoding ofCodePage(std::string_view dwgCodePage);
  // UTF-8, but a line that is no UTF-8 (a writer that kept the code page
  // its header names in a file of release 2007 or later) in that code page.
  static DxfTextEncoding utf8Else(std::string_view dwgCodePage);

  bool isUtf8() const { return !m_codePage; }
  // The line's characters, its "\U+XXXX" escapes undone (in every release).
  // Bytes the code page has no character for read as Latin-1.
  std::wstring decode(std::string_view line) const;
  // The same as UTF-8, for text kept as the file held it.
  std::string toUtf8(std::string_view line) const;

 private:
  class CodePage;
  std::shared_ptr<const CodePage> m_codePage;
  std::shared_ptr<const CodePage> m_notUtf8;
};

// Appends a piece of a text a file splits over several groups (an MTEXT's
// 3s and its 1), each piece decoded: a "\U+XXXX" escape the split cut in
// two, which neither piece's decoding could undo, is undone once whole.
void appendTextPiece(std::wstring& text, const std::wstring& piece);

}  // namespace oddb::dxf
