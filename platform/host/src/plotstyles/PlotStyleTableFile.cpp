/*
 * Turns a plot style table into lines of UTF-8 text and reads such text back. Writing puts a
 * heading, a kind line and the table's settings before one [style] block per style, with the
 * style's data packed into a single comma-separated line. Reading hands packed bytes to another
 * reader first; otherwise it decodes, splits into lines and fills a new table line by line.
 * Reading is all or nothing: a malformed, unknown, repeated or missing required line gives a null
 * pointer, never a half-filled table. Writer and reader share the escaping and the field order, so
 * a change to one needs the same change in the other.
 */
#include "PlotStyleTableFile.h"

#include <win32/Utf16.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace zarn::host::plotstyles {

namespace {

// The reader compares the first line with this whole string, so changing it makes files already
// written unreadable.
constexpr const char* kHeading = "Zarn plot style table 1";
constexpr int kColourIndexStyles = 255;

// Keeps a value on one line: the reader splits at line breaks and drops a carriage return at a
// line's end, so neither may appear raw. The backslash is doubled to keep the two apart: the
// characters \n typed in a name are written as \\n, a real line break as \n. Working byte by byte
// is fine in UTF-8, where the bytes of a multi-byte character never equal an ASCII one.
std::string escapedText(const OdString& text) {
  std::string out;
  for (char c : zarnToUtf8(text.c_str())) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Reverses escapedText. An unknown escape or a lone backslash at the end fails, and value is then
// left untouched.
bool unescapedText(const std::string& text, OdString& value) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size())
      return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  value = OdString(zarnFromUtf8(out).c_str());
  return true;
}

// Seventeen significant digits are enough to read back exactly the same double: 0.1 is written as
// 0.10000000000000001. The longest result, with sign and three-digit exponent, is 24 characters
// and fits the buffer.
std::string realText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// A hand edit may leave blanks around a number or after a section line;
// names and descriptions keep theirs.
std::string withoutBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readReal(const std::string& number, double& value) {
  const std::string text = withoutBlanks(number);
  if (text.empty())
    return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The whole text must have been used, so "0.5mm" fails although strtod would return 0.5. The
  // finite check refuses "inf" and "nan", which strtod accepts.
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool readInteger(const std::string& number, long long min, long long max, long long& value, int base = 10) {
  const std::string text = withoutBlanks(number);
  // strtoll itself would skip leading white space and take a plus sign; both are refused here.
  // Blanks and tabs are already gone, so this catches the rest, such as a form feed.
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, base);
  return errno == 0 && end == text.c_str() + text.size() && value >= min && value <= max;
}

// Always gives one part more than there are separators: "a,b," gives "a", "b" and an empty part,
// and empty text gives one empty part. Callers have to allow for that.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos)
      return parts;
    start = at + 1;
  }
}

std::string dataText(const KvPlotStyleData& d) {
  char color[16];
  std::snprintf(color, sizeof color, "%08" PRIX32, d.color);
  std::ostringstream out;
  // readData finds the fields by position, so their order is the format. The adaptive value is
  // widened to int because a stream would write an 8-bit integer as a character.
  out << realText(d.reserved) << ',' << realText(d.lineweight) << ',' << color << ',' << d.flags << ','
      << d.screening << ',' << d.pen << ',' << d.virtualPen << ',' << d.linetype << ',' << d.fillStyle << ','
      << d.endStyle << ',' << d.joinStyle << ',' << static_cast<int>(d.adaptive);
  return out.str();
}

// On failure d may already hold the first reals; the caller drops it together with the table.
bool readData(const std::string& text, KvPlotStyleData& d) {
  std::vector<std::string> parts = splitAt(text, ',');
  for (std::string& part : parts) part = withoutBlanks(part);
  if (parts.size() != 12)
    return false;
  long long n[12] = {};
  constexpr long long kShortMin = std::numeric_limits<OdInt16>::min();
  constexpr long long kShortMax = std::numeric_limits<OdInt16>::max();
  // The colour must have exactly eight characters, as dataText pads it, so a shortened one is
  // refused rather than read as a smaller number. The ranges checked here and in the loop below
  // make the narrowing casts further down lossless.
  if (!readReal(parts[0], d.reserved) || !readReal(parts[1], d.lineweight) ||
      parts[2].size() != 8 || !readInteger(parts[2], 0, 0xFFFFFFFFLL, n[2], 16) ||
      !readInteger(parts[3], 0, 0xFFFF, n[3]) || !readInteger(parts[4], 0, 100, n[4]) ||
      !readInteger(parts[11], 0, 1, n[11]))
    return false;
  for (int i = 5; i <= 10; ++i) {
    if (!readInteger(parts[static_cast<size_t>(i)], kShortMin, kShortMax, n[i]))
      return false;
  }
  d.color = static_cast<OdUInt32>(n[2]);
  d.flags = static_cast<OdUInt16>(n[3]);
  d.screening = static_cast<OdInt16>(n[4]);
  d.pen = static_cast<OdInt16>(n[5]);
  d.virtualPen = static_cast<OdInt16>(n[6]);
  d.linetype = static_cast<OdInt16>(n[7]);
  d.fillStyle = static_cast<OdInt16>(n[8]);
  d.endStyle = static_cast<OdInt16>(n[9]);
  d.joinStyle = static_cast<OdInt16>(n[10]);
  d.adaptive = static_cast<OdUInt8>(n[11]);
  return true;
}

// The table's optional lines, each once: the pattern scaling, its factor,
// the lineweight unit and the legacy colour mapping.
bool readTableSwitch(KvPlotStyleTable& table, const std::string& key, const std::string& value, unsigned& seen) {
  static const char* const kKeys[] = {"scaleNonIso", "scaleFactor", "inches", "legacyMapping"};
  unsigned bit = 0;
  // A key's place in the list gives its bit: 1, 2, 4 and 8 in order. Reordering the names would
  // break the tests on bit below.
  for (unsigned i = 0; i < 4; ++i)
    if (key == kKeys[i]) bit = 1u << i;
  // An unknown key and a second line with the same key both end here.
  if (!bit || (seen & bit)) return false;
  seen |= bit;
  if (bit == 2) {
    double factor = 0.0;
    if (!readReal(value, factor)) return false;
    table.setScaleFactor(factor);
    return true;
  }
  long long on = 0;
  if (!readInteger(value, 0, 1, on)) return false;
  if (bit == 1) table.setScalesNonIsoPatterns(on != 0);
  if (bit == 4) table.setLineweightsInInches(on != 0);
  if (bit == 8) table.setKeepsLegacyColorMapping(on != 0);
  return true;
}

// A table edited by hand may come back from a text editor with a UTF-8
// byte-order mark, or in UTF-16 behind its mark: the same lines as UTF-8.
// UTF-16 of an odd length was cut short.
bool utf8Lines(const std::string& bytes, std::string& text) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text = bytes.substr(3);
    return true;
  }
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (bytes.size() % 2 != 0)
      return false;
    text = zarnToUtf8(zarnFromUtf16Le(std::string_view(bytes).substr(2)));
    return true;
  }
  text = bytes;
  return true;
}

}  // namespace

std::string tableText(const KvPlotStyleTable& table) {
  std::ostringstream out;
  out << kHeading << '\n';
  out << "kind=" << (table.isColorDependent() ? "colour-dependent" : "named") << '\n';
  out << "description=" << escapedText(table.description()) << '\n';
  out << "lineweights=";
  // A table without lineweights still gets its line, with nothing after the equals sign; the
  // reader requires the line but accepts it empty.
  for (int i = 0; i < table.lineweightCount(); ++i)
    out << (i ? "," : "") << realText(table.lineweightAt(i));
  out << '\n';
  out << "scaleNonIso=" << (table.scalesNonIsoPatterns() ? 1 : 0) << '\n';
  out << "scaleFactor=" << realText(table.scaleFactor()) << '\n';
  out << "inches=" << (table.lineweightsInInches() ? 1 : 0) << '\n';
  out << "legacyMapping=" << (table.keepsLegacyColorMapping() ? 1 : 0) << '\n';
  for (int i = 0; i < table.styleCount(); ++i) {
    KvPlotStyle* style = table.styleAt(i);
    out << "[style]\n";
    out << "key=" << escapedText(style->keyName()) << '\n';
    out << "name=" << escapedText(style->displayName()) << '\n';
    out << "description=" << escapedText(style->description()) << '\n';
    out << "data=" << dataText(*style->data()) << '\n';
  }
  return out.str();
}

// Returns null for anything it can't read completely. The packed form is tested on the raw bytes,
// before any decoding as text.
std::unique_ptr<KvPlotStyleTable> tableFromText(const std::string& bytes) {
  if (isPackedTable(bytes))
    return tableFromPacked(bytes);
  std::string text;
  if (!utf8Lines(bytes, text))
    return nullptr;
  // Every line is written whole with its line break: a file cut short ends
  // without one, and its last value may still read as a shorter one.
  if (text.empty() || text.back() != '\n')
    return nullptr;
  std::vector<std::string> lines = splitAt(text, '\n');
  for (std::string& line : lines) {
    // Removes the carriage return of a CRLF line end. One belonging to a name is written escaped,
    // so it isn't lost here.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // Lines with an equals sign are left alone because blanks may be part of a name or
    // description. The kind line has one too, so it is trimmed separately below.
    if (line.find('=') == std::string::npos)
      line = withoutBlanks(line);
  }
  // The text ends with a line break, so splitting leaves at least one empty part at the end. Blank
  // lines elsewhere are refused later, having no equals sign.
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  if (lines.size() >= 2)
    lines[1] = withoutBlanks(lines[1]);
  if (lines.size() < 2 || lines[0] != kHeading || (lines[1] != "kind=colour-dependent" && lines[1] != "kind=named"))
    return nullptr;
  auto table = std::make_unique<KvPlotStyleTable>(lines[1] == "kind=colour-dependent");
  // The style count is checked at the end, so styles present from construction must not be counted
  // with those read.
  table->clearStyles();
  // The style being read, with which of its four lines have come.
  KvPlotStyle* style = nullptr;
  // Bits for the current style: key 1, name 2, description 4, data 8. Together they make 0xF,
  // which styleComplete asks for before the next [style] and at the end of the text.
  unsigned seen = 0;
  bool tableLineweights = false;
  bool tableDescription = false;
  unsigned tableSwitches = 0;  // which of the optional table lines have come
  auto styleComplete = [&] { return !style || seen == 0xF; };
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "[style]") {
      if (!styleComplete())
        return nullptr;
      style = table->appendStyle(OdString(), OdString());
      seen = 0;
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
      return nullptr;
    const std::string key = withoutBlanks(line.substr(0, equals));
    const std::string value = line.substr(equals + 1);
    OdString textValue;
    // Up to the first [style] a line belongs to the table, afterwards to the latest style; that
    // decides whose description is meant. Table lines can't follow a style.
    if (!style) {
      // A repeated or badly escaped description falls through to readTableSwitch, which doesn't
      // know the key and so refuses the table. A repeated lineweights line goes the same way.
      if (key == "description" && !tableDescription && unescapedText(value, textValue)) {
        table->setDescription(textValue);
        tableDescription = true;
      } else if (key == "lineweights" && !tableLineweights) {
        std::vector<double> values;
        // Splitting an empty value would give one empty part, which readReal refuses, so a table
        // without lineweights needs this test.
        if (!value.empty()) {
          for (const std::string& part : splitAt(value, ',')) {
            double millimetres = 0.0;
            if (!readReal(part, millimetres) || millimetres < 0.0)
              return nullptr;
            values.push_back(millimetres);
          }
        }
        table->setLineweights(values.data(), static_cast<int>(values.size()));
        tableLineweights = true;
      } else if (!readTableSwitch(*table, key, value, tableSwitches)) {
        return nullptr;
      }
      continue;
    }
    unsigned bit = 0;
    if (key == "key" && unescapedText(value, textValue)) {
      bit = 1;
      // setNames takes both names at once, so the other one is passed back as it stands; key and
      // name may come in either order.
      style->setNames(textValue, style->displayName());
    } else if (key == "name" && unescapedText(value, textValue)) {
      bit = 2;
      style->setNames(style->keyName(), textValue);
    } else if (key == "description" && unescapedText(value, textValue)) {
      bit = 4;
      style->setDescription(textValue);
    } else if (key == "data") {
      KvPlotStyleData data;
      if (!readData(value, data))
        return nullptr;
      bit = 8;
      style->setData(data);
    }
    // No bit means an unknown key or a bad escape. A repeated line has already overwritten the
    // style by now, which doesn't matter as the table is dropped.
    if (!bit || (seen & bit))
      return nullptr;
    seen |= bit;
  }
  // Only the lineweights are required of the table's own lines; without a description or switch
  // line the table keeps what it was constructed with.
  if (!styleComplete() || !tableLineweights)
    return nullptr;
  // A table never loses its last style, nor a colour-dependent table any of
  // its one per colour index: fewer are what is left of a file cut short.
  if (table->isColorDependent() ? table->styleCount() != kColourIndexStyles : table->styleCount() == 0)
    return nullptr;
  return table;
}

}  // namespace zarn::host::plotstyles
