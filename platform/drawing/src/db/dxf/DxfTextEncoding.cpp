#include "DxfTextEncoding.h"

#include "DxfValueText.h"

#include <win32/Utf16.h>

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

DxfTextEncoding DxfTextEncoding::ofCodePage(std::string_view dwgCodePage) {
  // "ANSI_936" is the system's "CP936".
  std::string name(dwgCodePage);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
    name.pop_back();
  for (char& ch : name)
    ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  if (name.compare(0, 5, "ANSI_") == 0)
    name = "CP" + name.substr(5);
  DxfTextEncoding encoding;
  encoding.m_codePage = CodePage::open(name);
  if (!encoding.m_codePage)
    encoding.m_codePage = CodePage::open("CP1252");
  if (!encoding.m_codePage)
    encoding.m_codePage = CodePage::latin1();
  return encoding;
}

std::wstring DxfTextEncoding::decode(std::string_view line) const {
  if (!m_codePage)
    return zarnFromUtf8(line);
  std::wstring text;
  size_t run = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    OdUInt64 codePoint = 0;
    if (line.compare(i, 3, "\\U+") == 0 && i + 7 <= line.size() && parseHandle(line.substr(i + 3, 4), codePoint)) {
      m_codePage->append(line.substr(run, i - run), text);
      text += static_cast<wchar_t>(codePoint);
      i += 6;
      run = i + 1;
    }
  }
  m_codePage->append(line.substr(run), text);
  return text;
}

std::string DxfTextEncoding::toUtf8(std::string_view line) const {
  return isUtf8() ? std::string(line) : zarnToUtf8(decode(line));
}

}  // namespace oddb::dxf
