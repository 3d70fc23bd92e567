/*
 * Turns the registry trees into text and back. Writing walks each root and prints a section per
 * key and a line per value, using a readable form only where it stands for exactly the same bytes
 * and hex otherwise. Reading goes line by line, with LineReader as a cursor over a single line,
 * and adds to trees that already exist while counting the lines it could not take. The two halves
 * must stay in step: a form added to valueText() needs its match in readValue().
 */
#include "RegistryText.h"

#include <win32/Registry.h>
#include <win32/Utf16.h>

#include "CaseFold.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zwin32 {
namespace {

// ---- values as bytes and back ----

std::vector<BYTE> bytesOfUnits(const std::wstring& units) {
  std::vector<BYTE> bytes(units.size() * sizeof(wchar_t));
  // An empty vector may give a null pointer, which memcpy must not get even for a size of zero.
  if (!units.empty()) std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}

bool unitsOfBytes(const std::vector<BYTE>& bytes, std::wstring& units) {
  // Data that does not divide into whole units is no text: where wchar_t has four bytes, 6 bytes
  // fail here and end up as hex.
  if (bytes.size() % sizeof(wchar_t) != 0) return false;
  units.resize(bytes.size() / sizeof(wchar_t));
  if (!bytes.empty()) std::memcpy(&units[0], bytes.data(), bytes.size());
  return true;
}

std::vector<BYTE> stringBytes(const std::wstring& text) { return bytesOfUnits(text + L'\0'); }

// Each text ends in a NUL and one more closes the list: "a" and "b" become a, NUL, b, NUL, NUL. An
// empty list is a single NUL.
std::vector<BYTE> multiStringBytes(const std::vector<std::wstring>& texts) {
  std::wstring units;
  for (const std::wstring& text : texts) units += text + L'\0';
  return bytesOfUnits(units + L'\0');
}

// Accepts only bytes that stringBytes() would produce again, so data without a closing NUL is
// refused. A NUL in the middle stays part of the text, and quoted() writes it as \U00000000.
bool decodeString(const std::vector<BYTE>& bytes, std::wstring& text) {
  std::wstring units;
  if (!unitsOfBytes(bytes, units) || units.empty() || units.back() != L'\0') return false;
  units.pop_back();
  text = units;
  return stringBytes(text) == bytes;
}

// Takes off the closing NUL, then cuts at each remaining one. For a, NUL, b, NUL, NUL that gives
// "a" and "b". If the list's own closing NUL is missing, the last text has no end, find() returns
// npos and the data is refused.
bool decodeMultiString(const std::vector<BYTE>& bytes, std::vector<std::wstring>& texts) {
  std::wstring units;
  if (!unitsOfBytes(bytes, units) || units.empty() || units.back() != L'\0') return false;
  units.pop_back();
  for (size_t start = 0; start < units.size();) {
    size_t end = units.find(L'\0', start);
    if (end == std::wstring::npos) return false;
    texts.push_back(units.substr(start, end - start));
    start = end + 1;
  }
  return multiStringBytes(texts) == bytes;
}

// ---- writing ----

bool isEncodable(wchar_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::string quoted(const std::wstring& text) {
  std::wstring escaped = L"\"";
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': escaped += L"\\\\"; break;
      case L'"': escaped += L"\\\""; break;
      case L'\n': escaped += L"\\n"; break;
      case L'\r': escaped += L"\\r"; break;
      case L'\t': escaped += L"\\t"; break;
      default:
        // Control characters, surrogates and values beyond Unicode's range would break the line or
        // not survive UTF-8, so they are spelled out with eight hex digits: 0x1B becomes
        // \U0000001B.
        if (c < 0x20 || c == 0x7F || !isEncodable(c)) {
          wchar_t code[16];
          std::swprintf(code, 16, L"\\U%08X", static_cast<unsigned>(c));
          escaped += code;
        } else {
          escaped += c;
        }
    }
  }
  return zarnToUtf8(escaped + L'"');
}

std::string hexBytes(const std::vector<BYTE>& bytes) {
  std::string text;
  char pair[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The comma goes before every byte but the first: 0x01 and 0xFF give 01,ff. The buffer just
    // holds a comma, two digits and the closing NUL.
    std::snprintf(pair, sizeof pair, i ? ",%02x" : "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

std::string valueText(const RegistryValue& value) {
  // The unnamed value is a bare @; a value really named @ is written in quotes, so the two stay
  // apart.
  std::string name = value.name.empty() ? "@" : quoted(value.name);
  std::wstring text;
  std::vector<std::wstring> texts;
  char number[32];
  // A case that breaks out, like a type without a case, falls through to the hex form at the end,
  // which keeps type and bytes as they are. A REG_DWORD holding the three bytes 01 02 03 is
  // written as hex(4):01,02,03.
  switch (value.type) {
    case REG_SZ:
      if (decodeString(value.data, text)) return name + "=" + quoted(text);
      break;
    case REG_EXPAND_SZ:
      if (decodeString(value.data, text)) return name + "=expand:" + quoted(text);
      break;
    case REG_MULTI_SZ:
      if (decodeMultiString(value.data, texts)) {
        std::string list;
        for (size_t i = 0; i < texts.size(); ++i) list += (i ? "," : "") + quoted(texts[i]);
        return name + "=multi:" + list;
      }
      break;
    case REG_DWORD:
      if (value.data.size() == 4) {
        uint32_t n;
        // The number is in the machine's own byte order: on a little-endian one the bytes 01 00 00
        // 00 are written as 00000001.
        std::memcpy(&n, value.data.data(), 4);
        std::snprintf(number, sizeof number, "%08x", n);
        return name + "=dword:" + number;
      }
      break;
    case REG_QWORD:
      if (value.data.size() == 8) {
        uint64_t n;
        std::memcpy(&n, value.data.data(), 8);
        std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(n));
        return name + "=qword:" + number;
      }
      break;
    case REG_BINARY:
      return name + "=hex:" + hexBytes(value.data);
  }
  std::snprintf(number, sizeof number, "=hex(%x):", static_cast<unsigned>(value.type));
  return name + number + hexBytes(value.data);
}

// Each key with its full path, depth first with a stack of its own; the
// path grows and shrinks in one string.
void writeTree(std::string& out, const std::wstring& rootName, const RegistryKey& root) {
  struct Open {
    const RegistryKey* key;
    size_t pathLength;  // of the key's own path
    size_t next = 0;    // its next sub key
  };
  std::wstring path = rootName;
  std::vector<Open> open;
  auto enter = [&](const RegistryKey& key, bool isRoot) {
    // A root gets a section only if it has values. Any other key gets one even when empty, or it
    // would be gone after the next load.
    if (!isRoot || !key.values().empty()) {
      out += "\n[" + zarnToUtf8(path) + "]\n";
      for (const RegistryValue& value : key.values()) out += valueText(value) + "\n";
    }
    open.push_back({&key, path.size()});
  };
  if (root.isVolatile()) return;
  enter(root, true);
  while (!open.empty()) {
    Open& top = open.back();
    // subkeys() sorts by name, so the same keys give the same text whatever order they were made
    // in; flush() relies on that when it compares texts.
    if (top.next == top.key->subkeys().size()) {
      open.pop_back();
      continue;
    }
    // The position moves on before enter() is called, because enter() pushes onto the stack and
    // may move its elements, which leaves top dangling.
    const RegistryKey& subkey = *top.key->subkeys()[top.next++];
    // Volatile keys live only in memory, so everything below one is skipped with it.
    if (subkey.isVolatile()) continue;
    // Cuts off what deeper keys appended: after HKEY_USERS\A\B, back at the root, the path is
    // HKEY_USERS again before \C is added.
    path.resize(top.pathLength);
    path += L'\\';
    path += subkey.name();
    enter(subkey, false);
  }
}

// ---- reading ----

class LineReader {
 public:
  // Keeps a view, not a copy: the line must outlive the reader.
  explicit LineReader(std::wstring_view line) : line_(line) {}

  bool atEnd() const { return pos_ == line_.size(); }
  // Both take() forms move on only on a match, so a caller can try one alternative after another.
  bool take(wchar_t c) {
    if (pos_ < line_.size() && line_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool take(std::wstring_view word) {
    // Near the end of the line substr() returns a shorter view, which does not match.
    if (line_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool quoted(std::wstring& text) {
    if (!take(L'"')) return false;
    text.clear();
    while (pos_ < line_.size()) {
      wchar_t c = line_[pos_++];
      if (c == L'"') return true;
      if (c != L'\\') {
        text += c;
        continue;
      }
      if (pos_ == line_.size()) return false;
      switch (wchar_t e = line_[pos_++]) {
        case L'\\':
        case L'"': text += e; break;
        case L'n': text += L'\n'; break;
        case L'r': text += L'\r'; break;
        case L't': text += L'\t'; break;
        case L'u':
        case L'U': {
          uint64_t code;
          if (!hexNumber(e == L'u' ? 4 : 8, code)) return false;
          text += static_cast<wchar_t>(code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  // Takes exactly the given number of digits, in either case: "1f" is 1 * 16 + 15 = 31. On failure
  // the position stays where it was, though the number may be half built.
  bool hexNumber(size_t digits, uint64_t& number) {
    if (line_.size() - pos_ < digits) return false;
    number = 0;
    for (size_t i = 0; i < digits; ++i) {
      int digit = hexDigit(line_[pos_ + i]);
      if (digit < 0) return false;
      number = number * 16 + digit;
    }
    pos_ += digits;
    return true;
  }

  // "xx,xx,..." to the end of the line; empty is no bytes.
  bool hexBytes(std::vector<BYTE>& bytes) {
    // The vector has to come in empty, since that is how the first byte, which has no comma before
    // it, is told from the rest. A comma at the end fails, because two digits must follow it.
    while (!atEnd()) {
      uint64_t byte;
      if (!bytes.empty() && !take(L',')) return false;
      if (!hexNumber(2, byte)) return false;
      bytes.push_back(static_cast<BYTE>(byte));
    }
    return true;
  }

  // "(n):" of hex(n):
  bool typeNumber(DWORD& type) {
    if (!take(L'(')) return false;
    uint64_t number = 0;
    size_t start = pos_;
    // Stops after eight digits, as many as a DWORD holds; a ninth is left over and makes
    // take(L')') fail. Empty brackets fail too.
    while (pos_ < line_.size() && hexDigit(line_[pos_]) >= 0 && pos_ - start < 8)
      number = number * 16 + hexDigit(line_[pos_++]);
    type = static_cast<DWORD>(number);
    return pos_ > start && take(L')');
  }

 private:
  static int hexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
  }

  std::wstring_view line_;
  size_t pos_ = 0;
};

bool readValue(std::wstring_view line, RegistryKey& key) {
  LineReader reader(line);
  std::wstring name;
  // After a bare @ the name stays empty, which is how the tree stores the unnamed value.
  if (!reader.take(L'@') && !reader.quoted(name)) return false;
  if (!reader.take(L'=')) return false;
  std::wstring text;
  std::vector<BYTE> data;
  DWORD type;
  if (reader.quoted(text)) {
    type = REG_SZ;
    data = stringBytes(text);
  } else if (reader.take(L"expand:")) {
    if (!reader.quoted(text)) return false;
    type = REG_EXPAND_SZ;
    data = stringBytes(text);
  } else if (reader.take(L"multi:")) {
    std::vector<std::wstring> texts;
    // Nothing after "multi:" is a list without texts.
    while (!reader.atEnd()) {
      if (!texts.empty() && !reader.take(L',')) return false;
      if (!reader.quoted(text)) return false;
      texts.push_back(text);
    }
    type = REG_MULTI_SZ;
    data = multiStringBytes(texts);
  } else if (reader.take(L"dword:")) {
    uint64_t n;
    if (!reader.hexNumber(8, n)) return false;
    uint32_t n32 = static_cast<uint32_t>(n);
    type = REG_DWORD;
    data.resize(4);
    std::memcpy(data.data(), &n32, 4);
  } else if (reader.take(L"qword:")) {
    uint64_t n;
    if (!reader.hexNumber(16, n)) return false;
    type = REG_QWORD;
    data.resize(8);
    std::memcpy(data.data(), &n, 8);
  } else if (reader.take(L"hex")) {
    type = REG_BINARY;
    // Plain "hex:" is REG_BINARY; "hex(7):" carries the type number itself.
    if (!reader.take(L':') && !(reader.typeNumber(type) && reader.take(L':'))) return false;
    if (!reader.hexBytes(data)) return false;
  } else {
    return false;
  }
  // Refuses anything left over, such as a ninth digit after "dword:".
  if (!reader.atEnd()) return false;
  // The key is touched only once the whole line has been understood. A later line with the same
  // name replaces the type and data of an earlier one.
  key.setValue(name, type, std::move(data));
  return true;
}

RegistryKey* readSection(std::wstring_view line, const RegistryRoots& roots) {
  // The last bracket has to end the line, so even a space after it makes the section bad.
  // Searching from the back lets a key name contain a bracket itself.
  size_t close = line.rfind(L']');
  if (close != line.size() - 1) return nullptr;
  std::wstring_view path = line.substr(1, close - 1);
  // Each backslash is one level below the root. Checked before the walk, so that a path that is
  // too deep creates no keys.
  if (static_cast<size_t>(std::count(path.begin(), path.end(), L'\\')) > kDeepestRegistryKey) return nullptr;
  size_t slash = path.find(L'\\');
  std::wstring_view rootName = path.substr(0, slash);
  RegistryKey* key = nullptr;
  for (const auto& root : roots)
    if (equalsIgnoreCase(root.first, rootName)) key = root.second;
  while (key && slash != std::wstring_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find(L'\\');
    std::wstring_view part = path.substr(0, slash);
    // Two backslashes in a row or one at the end would mean a key without a name.
    if (part.empty()) return nullptr;
    // Existing keys are reused ignoring case, so sections that name the same key add to it. New
    // ones are not volatile, since they come from the file.
    RegistryKey* next = key->findSubkey(part);
    key = next ? next : &key->addSubkey(std::wstring(part), false);
  }
  return key;
}

}  // namespace

std::string writeRegistryText(const RegistryRoots& roots) {
  std::string out = "; Zarn registry\n";
  for (const auto& root : roots) writeTree(out, root.first, *root.second);
  return out;
}

size_t readRegistryText(std::string_view text, const RegistryRoots& roots) {
  size_t badLines = 0;
  // Null until the first good section, so values ahead of it count as bad lines.
  RegistryKey* key = nullptr;
  bool inBadSection = false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view bytes = text.substr(0, end);
    // The last line may lack its line break; everything left is then consumed, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Accepts files with CR LF line ends.
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    std::wstring line = zarnFromUtf8(bytes);
    // Bytes that do not survive the way to wide text and back were not valid UTF-8. Such a line is
    // still read, but it is counted, which makes the caller keep a copy of the file before
    // rewriting it.
    bool validUtf8 = zarnToUtf8(line) == bytes;
    size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring::npos || line[start] == L';') continue;
    std::wstring_view content = std::wstring_view(line).substr(start);
    bool ok;
    if (content[0] == L'[') {
      key = readSection(content, roots);
      ok = key != nullptr;
      inBadSection = !ok;
    } else {
      // Values of a section that could not be read count once, with the section.
      ok = inBadSection || (key && readValue(content, *key));
    }
    if (!ok || !validUtf8) ++badLines;
  }
  return badLines;
}

}  // namespace zwin32
