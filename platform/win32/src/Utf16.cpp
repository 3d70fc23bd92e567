/*
 * Converts between wide strings, which hold one code point in each wchar_t, and UTF-8, UTF-16
 * units or UTF-16 little-endian bytes. The byte forms of UTF-16 go through the unit forms, so
 * surrogate pairs are made and joined in one place each. No conversion reports an error: the UTF-8
 * ones put U+FFFD for what is invalid, while the UTF-16 ones let a lone surrogate through
 * unchanged.
 */
#include <win32/Utf16.h>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The first byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || isSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one sequence at bytes[i], advancing i; overlong forms, surrogates
// and truncated sequences give U+FFFD and consume one byte.
char32_t decodeUtf8(std::string_view bytes, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // Continuation bytes and the leads C0 and C1, which could only start overlong forms, get 0.
  // Leads from F5 up fall into the three-byte case here, so the next line must reset them.
  int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  if (length == 0 || i + length > bytes.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for two, three or four bytes.
  char32_t c = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is consumed, so the byte that broke the sequence is still decoded: C3 41
      // gives U+FFFD and then "A".
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // The least code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || isSurrogate(c)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

}  // namespace

std::string zarnToUtf8(std::wstring_view text) {
  // ASCII, nearly all the command line writes, byte for byte in one pass.
  size_t ascii = 0;
  while (ascii < text.size() && static_cast<char32_t>(text[ascii]) < 0x80) ++ascii;
  std::string out(ascii, '\0');
  for (size_t i = 0; i < ascii; ++i) out[i] = static_cast<char>(text[i]);
  if (ascii == text.size()) return out;
  out.reserve(text.size());
  for (wchar_t c : text.substr(ascii)) appendUtf8(out, static_cast<char32_t>(c));
  return out;
}

std::wstring zarnFromUtf8(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  // The decoder moves i on by at least one byte even for invalid input, so the loop ends.
  for (size_t i = 0; i < bytes.size();) out += static_cast<wchar_t>(decodeUtf8(bytes, i));
  return out;
}

std::u16string zarnToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    char32_t c = static_cast<char32_t>(wc);
    if (c > 0x10FFFF) c = kReplacement;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // The 20 bits left after the subtraction are split in two tens: U+1F600 leaves 0xF600,
      // giving D83D and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return out;
}

std::wstring zarnFromUtf16(std::u16string_view units) {
  std::wstring out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A high surrogate is joined only with a low one right after it; a pair takes two units, hence
    // the extra step of i.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    out += static_cast<wchar_t>(c);
  }
  return out;
}

std::string zarnToUtf16Le(std::wstring_view text) {
  std::u16string units = zarnToUtf16(text);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::wstring zarnFromUtf16Le(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // An odd last byte is dropped. The casts to unsigned char below keep bytes from 0x80 up from
  // being sign-extended into the other half of the unit.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
  return zarnFromUtf16(units);
}
