#include "DxfTextEncoding.h"

#include "DxfValueText.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace oddb::dxf {

// The system's converter from the code page to wide characters.
class DxfTextEncoding::CodePage {
 public:
  explicit CodePage(iconv_t converter) : m_converter(converter) {}
  ~CodePage() {
    if (m_converter != kNone)
      iconv_close(m_converter);
  }
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  static std::shared_ptr<const CodePage> open(const std::string& name) {
    const iconv_t converter = iconv_open("WCHAR_T", name.c_str());
    return converter == kNone ? nullptr : std::make_shared<const CodePage>(converter);
  }
  // Without the system's converters: each byte its Latin-1 character.
  static std::shared_ptr<const CodePage> latin1() { return std::make_shared<const CodePage>(kNone); }

  // Appends the bytes' characters; a byte that starts no character of the
  // code page is taken as Latin-1.
  void append(std::string_view bytes, std::wstring& text) const {
    if (m_converter == kNone) {
      for (const char byte : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
      return;
    }
    while (!bytes.empty()) {
      wchar_t buffer[256];
      char* in = const_cast<char*>(bytes.data());
      size_t inLeft = bytes.size();
      char* out = reinterpret_cast<char*>(buffer);
      size_t outLeft = sizeof buffer;
      const size_t converted = iconv(m_converter, &in, &inLeft, &out, &outLeft);
      const int error = converted == static_cast<size_t>(-1) ? errno : 0;
      text.append(buffer, static_cast<size_t>(out - reinterpret_cast<char*>(buffer)) / sizeof(wchar_t));
      bytes.remove_prefix(bytes.size() - inLeft);
      if (error != 0 && error != E2BIG && !bytes.empty()) {
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes.front()));
        bytes.remove_prefix(1);
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
      }
    }
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t m_converter;
};

namespace {

std::string systemCodePageName(std::string_view dwgCodePage) {
  // "ANSI_936" is the system's "CP936", and so is the DOS code page of
  // older files: "DOS850" is "CP850".
  std::string name(dwgCodePage);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
    name.pop_back();
  for (char& ch : name)
    ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  if (name.compare(0, 5, "ANSI_") == 0)
    name = "CP" + name.substr(5);
  else if (name.compare(0, 3, "DOS") == 0)
    name = "CP" + name.substr(3);
  else if (name == "KSC5601")
    name = "CP949";
  else if (name == "MAC-ROMAN")
    name = "MACINTOSH";
  return name;
}

// Whether text, read from the bytes as UTF-8, is what they hold: the
// replacement character stands for bytes that are no UTF-8, unless the
// bytes hold it themselves.
bool isUtf8Reading(std::string_view bytes, const std::wstring& text) {
  return text.find(L'\xFFFD') == std::wstring::npos || bytes.find("\xEF\xBF\xBD") != std::string_view::npos;
}

// "\M+nXXXX": the character of code page n its two bytes XXXX make, else
// nothing.
bool multiByteCharacter(std::string_view escape, std::wstring& text) {
  static const char* const kCodePages[] = {"CP932", "CP950", "CP949", "JOHAB", "CP936"};
  OdUInt64 bytes = 0;
  if (escape.size() < 8 || escape[3] < '1' || escape[3] > '5' || !parseHandle(escape.substr(4, 4), bytes))
    return false;
  const iconv_t converter = iconv_open("WCHAR_T", kCodePages[escape[3] - '1']);
  if (converter == reinterpret_cast<iconv_t>(-1))
    return false;
  char pair[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
  wchar_t character[2] = {};
  char* in = pair;
  size_t inLeft = sizeof pair;
  char* out = reinterpret_cast<char*>(character);
  size_t outLeft = sizeof character;
  const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<size_t>(-1) || inLeft != 0 || outLeft != sizeof(wchar_t))
    return false;
  text += character[0];
  return true;
}

// The value of `count` hexadecimal digits from `from`, else nothing.
template <typename Text>
bool hexadecimalDigits(const Text& text, size_t from, size_t count, OdUInt64& value) {
  if (from + count > text.size())
    return false;
  value = 0;
  for (size_t i = from; i < from + count; ++i) {
    const auto ch = text[i];
    const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                               : -1;
    if (digit < 0)
      return false;
    value = value << 4 | static_cast<OdUInt64>(digit);
  }
  return true;
}

// The character of a "\U+XXXX" escape at `at` and the escape's length,
// else 0. A character beyond the four digits (from U+10000 on) comes as
// the two escapes of its UTF-16 pair, or (ezdxf) as eight digits.
template <typename Text>
size_t unicodeEscape(const Text& text, size_t at, OdUInt64& codePoint) {
  if (!hexadecimalDigits(text, at + 3, 4, codePoint))
    return 0;
  OdUInt64 low = 0;
  if (codePoint >= 0xD800 && codePoint < 0xDC00 && at + 14 <= text.size() && text[at + 7] == '\\' &&
      text[at + 8] == 'U' && text[at + 9] == '+' && hexadecimalDigits(text, at + 10, 4, low) && low >= 0xDC00 &&
      low < 0xE000) {
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    return 14;
  }
  OdUInt64 wide = 0;
  if (codePoint <= 0x10 && hexadecimalDigits(text, at + 3, 8, wide) && wide >= 0x10000 && wide <= 0x10FFFF) {
    codePoint = wide;
    return 11;
  }
  return 7;
}

// Whether the line holds a "\U+XXXX" escape.
bool holdsUnicodeEscape(std::string_view line) {
  for (size_t at = line.find("\\U+"); at != std::string_view::npos; at = line.find("\\U+", at + 1)) {
    OdUInt64 codePoint = 0;
    if (unicodeEscape(line, at, codePoint) != 0)
      return true;
  }
  return false;
}

// The text with each "\U+XXXX" escape its character: writers of files of
// release 2007 and later still use them (converters of older files), and
// the host reads them in every release.
std::wstring withUnicodeEscapesUndone(const std::wstring& text) {
  std::wstring undone;
  size_t run = 0;
  for (size_t at = text.find(L"\\U+"); at != std::wstring::npos; at = text.find(L"\\U+", at + 1)) {
    OdUInt64 codePoint = 0;
    const size_t length = unicodeEscape(text, at, codePoint);
    if (length == 0)
      continue;
    undone.append(text, run, at - run);
    undone += static_cast<wchar_t>(codePoint);
    run = at + length;
    at += length - 1;
  }
  undone.append(text, run);
  return undone;
}

}  // namespace

DxfTextEncoding DxfTextEncoding::ofCodePage(std::string_view dwgCodePage) {
  DxfTextEncoding encoding;
  encoding.m_codePage = CodePage::open(systemCodePageName(dwgCodePage));
  if (!encoding.m_codePage)
    encoding.m_codePage = CodePage::open("CP1252");
  if (!encoding.m_codePage)
    encoding.m_codePage = CodePage::latin1();
  return encoding;
}

DxfTextEncoding DxfTextEncoding::utf8Else(std::string_view dwgCodePage) {
  DxfTextEncoding encoding;
  encoding.m_notUtf8 = ofCodePage(dwgCodePage).m_codePage;
  return encoding;
}

std::wstring DxfTextEncoding::decode(std::string_view line) const {
  if (!m_codePage) {
    std::wstring text = zarnFromUtf8(line);
    if (m_notUtf8 && !isUtf8Reading(line, text)) {
      DxfTextEncoding codePage;
      codePage.m_codePage = m_notUtf8;
      return codePage.decode(line);
    }
    return holdsUnicodeEscape(line) ? withUnicodeEscapesUndone(text) : text;
  }
  std::wstring text;
  size_t run = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 3 > line.size() || line[i + 2] != '+')
      continue;
    OdUInt64 codePoint = 0;
    const size_t length = line[i + 1] == 'U' ? unicodeEscape(line, i, codePoint) : 0;
    if (length != 0) {
      m_codePage->append(line.substr(run, i - run), text);
      text += static_cast<wchar_t>(codePoint);
      i += length - 1;
      run = i + 1;
    } else if (line[i + 1] == 'M' && i + 8 <= line.size()) {
      std::wstring character;
      if (!multiByteCharacter(line.substr(i, 8), character))
        continue;
      m_codePage->append(line.substr(run, i - run), text);
      text += character;
      i += 7;
      run = i + 1;
    }
  }
  m_codePage->append(line.substr(run), text);
  return text;
}

std::string DxfTextEncoding::toUtf8(std::string_view line) const {
  if (!isUtf8())
    return zarnToUtf8(decode(line));
  // Plain UTF-8 stays as the file held it.
  if (holdsUnicodeEscape(line))
    return zarnToUtf8(decode(line));
  if (std::all_of(line.begin(), line.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
    return std::string(line);
  return m_notUtf8 && !isUtf8Reading(line, zarnFromUtf8(line)) ? zarnToUtf8(decode(line)) : std::string(line);
}

void appendTextPiece(std::wstring& text, const std::wstring& piece) {
  // An escape cut in two begins in the last six characters of the text.
  constexpr size_t kEscape = 7;
  const size_t before = text.size();
  const size_t at = text.rfind(L'\\');
  text += piece;
  OdUInt64 codePoint = 0;
  if (at == std::wstring::npos || at + kEscape <= before || text.compare(at, 3, L"\\U+") != 0)
    return;
  const size_t length = unicodeEscape(text, at, codePoint);
  if (length != 0)
    text.replace(at, length, 1, static_cast<wchar_t>(codePoint));
}

}  // namespace oddb::dxf
