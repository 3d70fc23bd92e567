/*
 * Interprets a printf format string for wide text. formatWide copies plain characters and hands
 * each '%' to readConversion, which fills a Conversion; the emit function for its letter then
 * fetches the value, makes a prefix and a body, and lets emit fit them into the field width.
 * Arguments are taken strictly in order, width and precision before the value, and each must be
 * read with the type the caller passed, or later ones come out wrong.
 */
#include "FormatEngine.h"

#include "FloatText.h"

#include <win32/Utf16.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace zwin32 {
namespace {

// va_list is an array type on some ABIs; a struct lets it pass by reference.
struct Arguments {
  va_list list;
};

enum class Size { Default, Char, Short, Long, LongLong, Pointer, Wide, Narrow, LongDouble };

// What stands between '%' and the letter. A precision of -1 means none was given, which differs
// from 0.
struct Conversion {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  Size size = Size::Default;
  wchar_t conversion = 0;
};

// Reads flags, width, precision and size; returns the position of the
// conversion letter.
const wchar_t* readConversion(const wchar_t* p, Conversion& conversion, Arguments& args) {
  // Flags may come in any order and repeat. A leading '0' is taken here, so "%05d" is the zero
  // flag with width 5.
  for (;; ++p) {
    if (*p == L'-') conversion.left = true;
    else if (*p == L'+') conversion.plus = true;
    else if (*p == L' ') conversion.space = true;
    else if (*p == L'#') conversion.alternate = true;
    else if (*p == L'0') conversion.zero = true;
    else break;
  }
  if (*p == L'*') {
    conversion.width = va_arg(args.list, int);
    // A negative width from the argument list means left alignment in that width.
    if (conversion.width < 0) {
      conversion.left = true;
      conversion.width = -conversion.width;
    }
    ++p;
  } else {
    while (*p >= L'0' && *p <= L'9') conversion.width = conversion.width * 10 + (*p++ - L'0');
  }
  if (*p == L'.') {
    ++p;
    // A point without digits means precision 0.
    conversion.precision = 0;
    if (*p == L'*') {
      conversion.precision = va_arg(args.list, int);
      // A negative precision from the argument list counts as none given.
      if (conversion.precision < 0) conversion.precision = -1;
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') conversion.precision = conversion.precision * 10 + (*p++ - L'0');
    }
  }
  // Looking ahead at p[1] and p[2] stays inside the string, as each comparison stops at the
  // terminator.
  switch (*p) {
    case L'h':
      conversion.size = p[1] == L'h' ? Size::Char : Size::Short;
      p += p[1] == L'h' ? 2 : 1;
      break;
    case L'l':
      conversion.size = p[1] == L'l' ? Size::LongLong : Size::Long;
      p += p[1] == L'l' ? 2 : 1;
      break;
    case L'L':
    case L'q':
    case L'j':
      conversion.size = *p == L'L' ? Size::LongDouble : Size::LongLong;
      ++p;
      break;
    case L'w':
      conversion.size = Size::Wide;
      ++p;
      break;
    case L'z':
    case L't':
      conversion.size = Size::Pointer;
      ++p;
      break;
    case L'I':
      if (p[1] == L'6' && p[2] == L'4') {
        conversion.size = Size::LongLong;
        p += 3;
      } else if (p[1] == L'3' && p[2] == L'2') {
        // Default already reads 32 bits, so I32 only has to be skipped.
        conversion.size = Size::Default;
        p += 3;
      } else {
        conversion.size = Size::Pointer;
        ++p;
      }
      break;
    default:
      break;
  }
  // If the format ends early this is the terminator, which formatWide treats as a bad conversion.
  conversion.conversion = *p;
  return p;
}

void pad(std::wstring& out, size_t count, wchar_t fill) { out.append(count, fill); }

// Lays out prefix (sign, "0x") and body in the field width.
void emit(std::wstring& out, const Conversion& conversion, const std::wstring& prefix, const std::wstring& body,
          bool zeroPadding) {
  size_t length = prefix.size() + body.size();
  // A body longer than the width is never cut; fill is just 0.
  size_t fill = conversion.width > 0 && static_cast<size_t>(conversion.width) > length ? conversion.width - length : 0;
  if (conversion.left) {
    out += prefix;
    out += body;
    pad(out, fill, L' ');
  } else if (zeroPadding) {
    // The zeros go between sign and digits: "-" and "42" in width 6 give "-00042".
    out += prefix;
    pad(out, fill, L'0');
    out += body;
  } else {
    pad(out, fill, L' ');
    out += prefix;
    out += body;
  }
}

// A minus wins over the plus flag, and plus wins over the space flag.
std::wstring signPrefix(const Conversion& conversion, bool negative) {
  if (negative) return L"-";
  if (conversion.plus) return L"+";
  if (conversion.space) return L" ";
  return L"";
}

void emitSigned(std::wstring& out, const Conversion& conversion, Arguments& args) {
  int64_t value;
  switch (conversion.size) {
    // Small types are promoted to int when passed through "...", so they are read as int and cut
    // back here: 200 with hh prints as -56.
    case Size::Char: value = static_cast<signed char>(va_arg(args.list, int)); break;
    case Size::Short: value = static_cast<short>(va_arg(args.list, int)); break;
    case Size::LongLong: value = va_arg(args.list, long long); break;
    case Size::Pointer: value = va_arg(args.list, intptr_t); break;
    default: value = va_arg(args.list, int); break;  // %ld is 32-bit, as on Windows
  }
  bool negative = value < 0;
  // Negating as unsigned also works for the lowest 64-bit value, which has no positive signed
  // counterpart.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::wstring digits;
  // Zero with precision 0 prints no digits at all.
  if (magnitude != 0 || conversion.precision != 0) digits = std::to_wstring(magnitude);
  // Precision is the least number of digits, so "%.5d" of 42 gives "00042". Once it is given, the
  // zero flag no longer counts.
  if (conversion.precision > static_cast<int>(digits.size())) digits.insert(0, conversion.precision - digits.size(), L'0');
  emit(out, conversion, signPrefix(conversion, negative), digits, conversion.zero && !conversion.left && conversion.precision < 0);
}

void emitUnsigned(std::wstring& out, const Conversion& conversion, Arguments& args) {
  uint64_t value;
  switch (conversion.size) {
    case Size::Char: value = static_cast<unsigned char>(va_arg(args.list, unsigned)); break;
    case Size::Short: value = static_cast<unsigned short>(va_arg(args.list, unsigned)); break;
    case Size::LongLong: value = va_arg(args.list, unsigned long long); break;
    case Size::Pointer: value = va_arg(args.list, uintptr_t); break;
    default: value = va_arg(args.list, unsigned); break;
  }
  unsigned base = conversion.conversion == L'o' ? 8 : conversion.conversion == L'u' ? 10 : 16;
  const wchar_t* digitSet = conversion.conversion == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";
  std::wstring digits;
  // The remainders come out lowest digit first, so each goes in front. Zero makes no digits here
  // and gets its "0" on the next line.
  for (uint64_t rest = value; rest != 0; rest /= base) digits.insert(digits.begin(), digitSet[rest % base]);
  if (value == 0 && conversion.precision != 0) digits = L"0";
  if (conversion.precision > static_cast<int>(digits.size())) digits.insert(0, conversion.precision - digits.size(), L'0');
  std::wstring prefix;
  // The octal mark is itself a digit and is added only if none leads already: 8 gives "010". This
  // comes after the precision, whose zeros may already have supplied it.
  if (conversion.alternate && base == 8 && (digits.empty() || digits[0] != L'0')) digits.insert(0, 1, L'0');
  // Zero gets no "0x", and for other values it is a prefix, so zero padding goes behind it.
  if (conversion.alternate && base == 16 && value != 0) prefix = conversion.conversion == L'X' ? L"0X" : L"0x";
  emit(out, conversion, prefix, digits, conversion.zero && !conversion.left && conversion.precision < 0);
}

void emitPointer(std::wstring& out, const Conversion& conversion, Arguments& args) {
  uintptr_t value = reinterpret_cast<uintptr_t>(va_arg(args.list, void*));
  wchar_t digits[2 * sizeof value + 1];
  // Always the full width of a pointer in capitals, without "0x": on a 64-bit system 255 prints as
  // 00000000000000FF. The zero flag is ignored.
  std::swprintf(digits, sizeof digits / sizeof *digits, L"%0*llX", static_cast<int>(2 * sizeof value),
                static_cast<unsigned long long>(value));
  emit(out, conversion, L"", digits, false);
}

void emitFloat(std::wstring& out, const Conversion& conversion, Arguments& args) {
  // A long double is passed differently from a double, so it must be fetched as its own type
  // before it is narrowed.
  double value = conversion.size == Size::LongDouble ? static_cast<double>(va_arg(args.list, long double))
                                               : va_arg(args.list, double);
  std::string text = floatText(value, static_cast<char>(conversion.conversion), conversion.precision, conversion.alternate);
  // The text is plain ASCII, so each char can be widened by itself.
  std::wstring body(text.begin(), text.end());
  // signbit also catches negative zero, which a comparison with 0 would miss.
  std::wstring prefix = signPrefix(conversion, std::signbit(value));
  // 1.0 with "%012.1a" gives "0x00001.0p+0". Infinities and NaNs start with '1', so they keep
  // their whole body.
  if ((conversion.conversion | 0x20) == L'a' && body.size() > 2 && body[0] == L'0') {
    prefix += body.substr(0, 2);  // zeros go after "0x"
    body.erase(0, 2);
  }
  // Unlike for integers, a given precision does not switch off the zero flag.
  emit(out, conversion, prefix, body, conversion.zero && !conversion.left);
}

// The size prefix decides first: h means narrow, l or w means wide. Without one, the lower-case
// letters take wide text and the capitals narrow text.
bool isNarrow(const Conversion& conversion) {
  if (conversion.size == Size::Short || conversion.size == Size::Char) return true;
  if (conversion.size == Size::Long || conversion.size == Size::Wide) return false;
  return conversion.conversion == L'S' || conversion.conversion == L'C';
}

void emitString(std::wstring& out, const Conversion& conversion, Arguments& args) {
  std::wstring text;
  // The precision also bounds how far the argument is read, so a text of that length needs no
  // terminator. For narrow text it counts bytes before decoding.
  size_t limit = conversion.precision < 0 ? SIZE_MAX : static_cast<size_t>(conversion.precision);
  if (isNarrow(conversion)) {
    const char* narrow = va_arg(args.list, const char*);
    // A null pointer prints as "(null)", which the precision shortens like any other text.
    if (!narrow) narrow = "(null)";
    size_t length = 0;
    while (length < limit && narrow[length]) ++length;
    text = zarnFromUtf8(std::string_view(narrow, length));
  } else {
    const wchar_t* wide = va_arg(args.list, const wchar_t*);
    if (!wide) wide = L"(null)";
    size_t length = 0;
    while (length < limit && wide[length]) ++length;
    text.assign(wide, length);
  }
  if (text.size() > limit) text.resize(limit);
  emit(out, conversion, L"", text, conversion.zero && !conversion.left);
}

void emitChar(std::wstring& out, const Conversion& conversion, Arguments& args) {
  int value = va_arg(args.list, int);
  // A lone narrow byte is taken as Latin-1: one byte is no UTF-8 sequence beyond ASCII.
  wchar_t c = isNarrow(conversion) ? static_cast<wchar_t>(static_cast<unsigned char>(value))
                             : static_cast<wchar_t>(value);
  // A zero character is kept as part of the text and counts in its length.
  emit(out, conversion, L"", std::wstring(1, c), conversion.zero && !conversion.left);
}

}  // namespace

// Appends to out without clearing it. On a bad conversion it returns false and leaves in out what
// was made until then. It works on a copy of the list, so the caller still has to end its own.
bool formatWide(std::wstring& out, const wchar_t* format, va_list list) {
  Arguments args;
  va_copy(args.list, list);
  bool ok = true;
  // ok is tested before *p: after a format that ends within a conversion, p has already been
  // stepped past the terminator and must not be read.
  for (const wchar_t* p = format; ok && *p; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    Conversion conversion;
    p = readConversion(p + 1, conversion, args);
    switch (conversion.conversion) {
      case L'%': out += L'%'; break;
      case L'd':
      case L'i': emitSigned(out, conversion, args); break;
      case L'u':
      case L'o':
      case L'x':
      case L'X': emitUnsigned(out, conversion, args); break;
      case L'e':
      case L'E':
      case L'f':
      case L'F':
      case L'g':
      case L'G':
      case L'a':
      case L'A': emitFloat(out, conversion, args); break;
      case L'p': emitPointer(out, conversion, args); break;
      case L's':
      case L'S': emitString(out, conversion, args); break;
      case L'c':
      case L'C': emitChar(out, conversion, args); break;
      default: ok = false; break;  // %n, an unknown letter, or the format's end
    }
  }
  va_end(args.list);
  return ok;
}

}  // namespace zwin32
