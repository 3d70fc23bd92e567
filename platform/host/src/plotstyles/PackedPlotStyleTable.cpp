// Plot style tables as other programs write them: a header line naming the
// file version and kind ("PIAFILEVERSION_2.0,CTBVER1,compress", "STBVER1"
// for a named table), "pmzlibcodec", a checksum and the two sizes, then a
// zlib stream of a bracketed text:
//
//   description="...
//   aci_table_available=TRUE
//   scale_factor=1.0
//   apply_factor=FALSE
//   custom_lineweight_display_units=0
//   aci_table{ ... }
//   plot_style{
//    0{
//     name="Color_1
//     color=-1                 (-1 the object's; else the packed colour)
//     color_policy=1           (1 dither, 2 grayscale, 4 the colour)
//     lineweight=255           (255 the object's; else a position in
//     ...                       custom_lineweight_table, 0 its first)
//    }
//   }
//   custom_lineweight_table{ 0=0.00 ... }
//
// Texts open with a quote that is never closed. Some writers put the three
// 32-bit header numbers in 64-bit slots; both layouts read alike.
#include "PlotStyleTableFile.h"

#include <win32/Utf16.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn::host::plotstyles {

namespace {

constexpr std::string_view kPackedVersion = "PIAFILEVERSION_";
constexpr std::string_view kPackedCodec = "pmzlibcodec";
// Far beyond any table (255 styles of a few hundred bytes each).
constexpr uint32_t kLargestPackedText = 16u << 20;

uint32_t littleEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The inflated text, or false for a stream that is cut short, corrupt or
// not the size its header gives.
bool inflatedText(const std::string& bytes, size_t start, std::string& text, PackedForm& form) {
  struct Layout {
    size_t textSize, streamSize, zeros[3], stream;
  };
  // Three 32-bit numbers in a row, or each in the low half of a 64-bit slot.
  const Layout layouts[] = {{4, 8, {}, 12}, {8, 16, {4, 12, 20}, 24}};
  for (const Layout& layout : layouts) {
    form.wideSlots = layout.zeros[0] != 0;
    const size_t stream = start + layout.stream;
    if (bytes.size() < stream) continue;
    const bool zeros = layout.zeros[0] == 0 ||
                       (littleEndian32(bytes, start + layout.zeros[0]) == 0 &&
                        littleEndian32(bytes, start + layout.zeros[1]) == 0 &&
                        littleEndian32(bytes, start + layout.zeros[2]) == 0);
    const uint32_t checksum = littleEndian32(bytes, start);
    const uint32_t textSize = littleEndian32(bytes, start + layout.textSize);
    const uint32_t streamSize = littleEndian32(bytes, start + layout.streamSize);
    if (!zeros || textSize == 0 || textSize > kLargestPackedText || streamSize == 0 ||
        streamSize > bytes.size() - stream)
      continue;
    std::string out(textSize, '\0');
    uLongf outSize = textSize;
    const auto* in = reinterpret_cast<const Bytef*>(bytes.data() + stream);
    if (uncompress(reinterpret_cast<Bytef*>(&out[0]), &outSize, in, streamSize) != Z_OK || outSize != textSize)
      return false;
    // Writers differ in what the header's checksum covers; the stream
    // carries its own, which inflating has checked.
    const uLong ofStream = adler32(adler32(0L, Z_NULL, 0), in, streamSize);
    const uLong ofText = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(out.data()), textSize);
    if (checksum != ofStream && checksum != ofText)
      return false;
    form.checksumOfText = checksum != ofStream;
    text = std::move(out);
    return true;
  }
  return false;
}

bool validUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (!length || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// Texts in UTF-8 where they are valid as such, else one character a byte.
OdString packedText(std::string_view value) {
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  if (validUtf8(value)) return OdString(zarnFromUtf8(value).c_str());
  std::wstring wide;
  for (char c : value) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return OdString(wide.c_str());
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool packedInteger(std::string_view value, long long min, long long max, long long& out) {
  const std::string text(trimmed(value));
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size() && out >= min && out <= max;
}

bool packedReal(std::string_view value, double& out) {
  const std::string text(trimmed(value));
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

bool packedBool(std::string_view value, bool& out) {
  const std::string_view text = trimmed(value);
  auto same = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (same("TRUE")) out = true;
  else if (same("FALSE")) out = false;
  else return false;
  return true;
}

// A style's lineweight is a position in the file's lineweight table, its
// first (0.00 mm) at 0; "use object lineweight" is 255, as 31 is the
// object's linetype.
constexpr long long kPackedObjectLineweight = 255;

// One style as the file gives it, before it is mapped onto the table's data.
struct PackedStyle {
  OdString name, localizedName, description;
  bool hasName = false, hasLocalizedName = false;
  long long color = -1, policy = 1, pen = 0, virtualPen = 0, screen = 100, linetype = 31,
            lineweight = kPackedObjectLineweight, fillStyle = 73, endStyle = 4, joinStyle = 5;
  bool adaptive = true;
};

bool readStyleValue(PackedStyle& style, std::string_view key, std::string_view value) {
  constexpr long long kShortMin = std::numeric_limits<OdInt16>::min();
  constexpr long long kShortMax = std::numeric_limits<OdInt16>::max();
  struct Number {
    std::string_view key;
    long long* field;
    long long min, max;
  };
  const Number numbers[] = {
      {"color", &style.color, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()},
      {"mode_color", nullptr, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()},
      {"color_policy", &style.policy, 0, 0xFFFF},
      {"physical_pen_number", &style.pen, kShortMin, kShortMax},
      {"virtual_pen_number", &style.virtualPen, kShortMin, kShortMax},
      {"screen", &style.screen, 0, 100},
      {"linetype", &style.linetype, kShortMin, kShortMax},
      {"lineweight", &style.lineweight, 0, std::numeric_limits<int32_t>::max()},
      {"fill_style", &style.fillStyle, kShortMin, kShortMax},
      {"end_style", &style.endStyle, kShortMin, kShortMax},
      {"join_style", &style.joinStyle, kShortMin, kShortMax},
  };
  for (const Number& number : numbers) {
    if (key != number.key) continue;
    long long read = 0;
    if (!packedInteger(value, number.min, number.max, read)) return false;
    if (number.field) *number.field = read;
    return true;
  }
  if (key == "name") {
    style.name = packedText(value);
    style.hasName = true;
  } else if (key == "localized_name") {
    style.localizedName = packedText(value);
    style.hasLocalizedName = true;
  } else if (key == "description") {
    style.description = packedText(value);
  } else if (key == "adaptive_linetype") {
    return packedBool(value, style.adaptive);
  } else if (key == "linepattern_size") {
    double size = 0.0;
    return packedReal(value, size);
  }
  // Values this host keeps no field for are passed over.
  return true;
}

KvPlotStyleData styleData(const PackedStyle& style, int lineweightCount) {
  KvPlotStyleData data;
  // The object's colour is -1, or white by index without the policy's
  // colour bit; any other value is the colour to plot with, red, green and
  // blue in its low three bytes, whatever its method byte.
  constexpr OdUInt32 kObjects = 0xFFFFFFFFu;
  constexpr OdUInt32 kIndexWhite = 0xC3FFFFFFu;
  constexpr long long kPolicyColour = 4;
  const auto word = static_cast<OdUInt32>(style.color);  // written signed or not
  const bool explicitColour = word != kObjects && (word != kIndexWhite || (style.policy & kPolicyColour));
  if (explicitColour) {
    data.color = KvPlotStyleData::trueColor(static_cast<OdUInt8>(word >> 16), static_cast<OdUInt8>(word >> 8),
                                            static_cast<OdUInt8>(word));
  }
  data.flags = static_cast<OdUInt16>((style.policy & (KvPlotStyleData::kDither | KvPlotStyleData::kGrayscale)) |
                                     (explicitColour ? KvPlotStyleData::kExplicitColor : 0));
  data.screening = static_cast<OdInt16>(style.screen);
  data.pen = static_cast<OdInt16>(style.pen);
  data.virtualPen = static_cast<OdInt16>(style.virtualPen);
  data.linetype = static_cast<OdInt16>(style.linetype);
  data.adaptive = style.adaptive ? 1 : 0;
  // The file counts the table's lineweights from 0; ours from 1, with 0
  // the object's. 255, or an index past the table, is the object's.
  data.lineweight = style.lineweight != kPackedObjectLineweight && style.lineweight < lineweightCount
                        ? static_cast<double>(style.lineweight + 1)
                        : 0.0;
  data.fillStyle = static_cast<OdInt16>(style.fillStyle);
  data.endStyle = static_cast<OdInt16>(style.endStyle);
  data.joinStyle = static_cast<OdInt16>(style.joinStyle);
  return data;
}

// The group a line is in, from the top ("" ) down.
struct PackedParse {
  std::vector<std::string> groups;
  std::vector<PackedStyle> styles;
  std::vector<double> lineweights;
  bool sawLineweights = false, sawStyles = false;
  OdString description;
  bool aciTable = true, applyFactor = false;
  long long inchUnits = 0;
  double scaleFactor = 1.0;
};

bool readTopValue(PackedParse& parse, std::string_view key, std::string_view value) {
  if (key == "description") {
    parse.description = packedText(value);
    return true;
  }
  if (key == "aci_table_available") return packedBool(value, parse.aciTable);
  if (key == "apply_factor") return packedBool(value, parse.applyFactor);
  if (key == "scale_factor") return packedReal(value, parse.scaleFactor);
  if (key == "custom_lineweight_display_units") return packedInteger(value, 0, 1, parse.inchUnits);
  return true;
}

// Group names of styles and lineweights count from 0, one after another.
bool nextIndex(std::string_view name, size_t expected) {
  long long index = 0;
  return packedInteger(name, 0, std::numeric_limits<int32_t>::max(), index) &&
         static_cast<size_t>(index) == expected;
}

bool readPackedLines(const std::string& text, PackedParse& parse) {
  constexpr size_t kDeepestGroup = 8;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    auto& groups = parse.groups;
    const size_t equals = line.find('=');
    if (line == "}") {
      if (groups.empty()) return false;
      groups.pop_back();
      continue;
    }
    if (equals == std::string_view::npos && line.back() == '{') {
      const std::string name(trimmed(line.substr(0, line.size() - 1)));
      if (groups.size() == kDeepestGroup) return false;
      if (groups.size() == 1 && groups[0] == "plot_style") {
        if (!nextIndex(name, parse.styles.size())) return false;
        parse.styles.emplace_back();
      } else if (groups.empty() && name == "plot_style") {
        if (parse.sawStyles) return false;
        parse.sawStyles = true;
      } else if (groups.empty() && name == "custom_lineweight_table") {
        if (parse.sawLineweights) return false;
        parse.sawLineweights = true;
      }
      groups.push_back(name);
      continue;
    }
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 1);
    if (groups.empty()) {
      if (!readTopValue(parse, key, value)) return false;
    } else if (groups.size() == 2 && groups[0] == "plot_style") {
      if (!readStyleValue(parse.styles.back(), key, value)) return false;
    } else if (groups.size() == 1 && groups[0] == "custom_lineweight_table") {
      double millimetres = 0.0;
      if (!nextIndex(key, parse.lineweights.size()) || !packedReal(value, millimetres) || millimetres < 0.0)
        return false;
      parse.lineweights.push_back(millimetres);
    } else if (groups.size() == 1 && groups[0] == "plot_style") {
      return false;  // a value among the styles, outside any of them
    }
  }
  return parse.groups.empty();
}

}  // namespace

bool isPackedTable(const std::string& bytes) { return bytes.compare(0, kPackedVersion.size(), kPackedVersion) == 0; }

std::unique_ptr<KvPlotStyleTable> tableFromPacked(const std::string& bytes) {
  const size_t lineEnd = bytes.find('\n');
  if (!isPackedTable(bytes) || lineEnd == std::string::npos || lineEnd > 200) return nullptr;
  std::string_view heading = std::string_view(bytes).substr(0, lineEnd);
  if (!heading.empty() && heading.back() == '\r') heading.remove_suffix(1);
  // "PIAFILEVERSION_2.0,CTBVER1,compress"
  const size_t firstComma = heading.find(',');
  const size_t secondComma = firstComma == std::string_view::npos ? firstComma : heading.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos || heading.substr(secondComma + 1) != "compress") return nullptr;
  const std::string_view kind = heading.substr(firstComma + 1, secondComma - firstComma - 1);
  const bool namedKind = kind.substr(0, 6) == "STBVER";
  if (!namedKind && kind.substr(0, 6) != "CTBVER") return nullptr;
  if (bytes.compare(lineEnd + 1, kPackedCodec.size(), kPackedCodec) != 0) return nullptr;

  auto form = std::make_shared<PackedForm>();
  std::string& text = form->text;
  form->prefix = bytes.substr(0, lineEnd + 1 + kPackedCodec.size());
  if (!inflatedText(bytes, lineEnd + 1 + kPackedCodec.size(), text, *form)) return nullptr;
  // The text ends in a terminating zero.
  while (!text.empty() && text.back() == '\0') {
    text.pop_back();
    ++form->terminators;
  }
  if (text.find('\0') != std::string::npos) return nullptr;

  PackedParse parse;
  if (!readPackedLines(text, parse) || !parse.sawStyles) return nullptr;
  // Some writers head a named table as colour-dependent; the table itself
  // says it has no style per colour index.
  const bool colourDependent = !namedKind && parse.aciTable;
  const size_t styleCount = parse.styles.size();
  if (colourDependent ? styleCount != 255 : styleCount == 0) return nullptr;

  auto table = std::make_unique<KvPlotStyleTable>(colourDependent);
  table->clearStyles();
  table->setDescription(parse.description);
  table->setScaleFactor(parse.scaleFactor);
  table->setScalesNonIsoPatterns(parse.applyFactor);
  table->setLineweightsInInches(parse.inchUnits != 0);
  table->setKeepsLegacyColorMapping(parse.aciTable);
  if (parse.sawLineweights)
    table->setLineweights(parse.lineweights.data(), static_cast<int>(parse.lineweights.size()));
  for (const PackedStyle& packed : parse.styles) {
    if (!packed.hasName && !packed.hasLocalizedName) return nullptr;
    const OdString& key = packed.hasName ? packed.name : packed.localizedName;
    KvPlotStyle* style = table->appendStyle(key, packed.hasLocalizedName ? packed.localizedName : key);
    style->setDescription(packed.description);
    style->setData(styleData(packed, table->lineweightCount()));
    style->setPackedIndex(table->styleCount() - 1);
  }
  table->setPackedForm(std::move(form));
  return table;
}

namespace {

// A line of a compressed table's text; a group holds the lines within it.
struct PackedNode {
  std::string line;  // as read, a carriage return included
  std::string key;   // a value's key, a group's name
  std::string value;
  bool group = false;
  std::vector<PackedNode> children;
  std::string closing;  // a group's closing line
};

// The text as the reader checked it, line by line; a final line break
// leaves an empty last line, so that the lines joined give the text again.
void packedNodes(const std::vector<std::string>& lines, size_t& at, std::vector<PackedNode>& into, bool nested) {
  while (at < lines.size()) {
    const std::string_view line = trimmed(lines[at]);
    if (nested && line == "}") return;
    PackedNode node;
    node.line = lines[at++];
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos && !line.empty() && line.back() == '{') {
      node.group = true;
      node.key = std::string(trimmed(line.substr(0, line.size() - 1)));
      packedNodes(lines, at, node.children, true);
      if (at < lines.size()) node.closing = lines[at++];
    } else if (equals != std::string_view::npos) {
      node.key = std::string(trimmed(line.substr(0, equals)));
      node.value = std::string(line.substr(equals + 1));
    }
    into.push_back(std::move(node));
  }
}

void emitNode(const PackedNode& node, std::string& out) {
  out += node.line;
  out += '\n';
  if (!node.group) return;
  for (const PackedNode& child : node.children) emitNode(child, out);
  out += node.closing;
  out += '\n';
}

std::string indentOf(const std::string& line) { return line.substr(0, line.find_first_not_of(" \t")); }
bool endsInReturn(const std::string& line) { return !line.empty() && line.back() == '\r'; }

// A line in the form of `like` (its indent and line end).
std::string lineLike(const std::string& like, const std::string& text) {
  return indentOf(like) + text + (endsInReturn(like) ? "\r" : "");
}

std::string quotedText(const OdString& text) {
  // A line break would end the value's line: the file has no escape for it.
  std::string utf8 = zarnToUtf8(text.c_str());
  for (char& c : utf8)
    if (c == '\n' || c == '\r') c = ' ';
  return "\"" + utf8;
}

// With the decimals writers give (`decimals`) where they give the value
// back, else with as many digits as it needs.
std::string realValue(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  if (std::strtod(buffer, nullptr) == value) return buffer;
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

const char* boolValue(bool on) { return on ? "TRUE" : "FALSE"; }

// The bits of the file's colour policy that the style's flags hold.
constexpr int kPolicyBits = KvPlotStyleData::kDither | KvPlotStyleData::kGrayscale;

// The packed colour word as writers give it: signed.
std::string colourValue(const KvPlotStyleData& data) {
  if (!(data.flags & KvPlotStyleData::kExplicitColor)) return "-1";
  const OdUInt32 word = 0xC2000000u | (data.color & 0xFFFFFFu);
  return std::to_string(static_cast<long long>(static_cast<int32_t>(word)));
}

// The file counts the lineweights from 0, ours from 1; ours 0, the object's, is the file's 255.
std::string lineweightValue(const KvPlotStyleData& data) {
  return std::to_string(data.lineweight >= 1.0 ? static_cast<long long>(data.lineweight) - 1 : kPackedObjectLineweight);
}

using Values = std::vector<std::pair<std::string, std::string>>;

// Sets the values into the group's lines: a line of the key takes the
// value, keys without a line get one at missingAt (where the group closes).
void setValues(std::vector<PackedNode>& lines, const Values& values, const std::string& like,
               size_t missingAt = std::string::npos) {
  std::vector<bool> done(values.size(), false);
  for (PackedNode& line : lines) {
    if (line.group) continue;
    for (size_t i = 0; i < values.size(); ++i) {
      if (line.key != values[i].first) continue;
      line.line = lineLike(line.line, values[i].first + "=" + values[i].second);
      line.value = values[i].second;
      done[i] = true;
    }
  }
  size_t place = std::min(missingAt, lines.size());
  for (size_t i = 0; i < values.size(); ++i) {
    if (done[i]) continue;
    PackedNode line;
    line.key = values[i].first;
    line.value = values[i].second;
    line.line = lineLike(like, line.key + "=" + line.value);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place++), std::move(line));
  }
}

// The values of the style that differ from what its lines read as.
Values changedStyleValues(const KvPlotStyle& style, const PackedStyle& read, int lineweightCount) {
  const KvPlotStyleData was = styleData(read, lineweightCount);
  const KvPlotStyleData& now = *const_cast<KvPlotStyle&>(style).data();
  Values values;
  const OdString readKey = read.hasName ? read.name : read.localizedName;
  const OdString readDisplay = read.hasLocalizedName ? read.localizedName : readKey;
  if (style.keyName() != readKey) values.emplace_back("name", quotedText(style.keyName()));
  if (style.displayName() != readDisplay) values.emplace_back("localized_name", quotedText(style.displayName()));
  if (style.description() != read.description) values.emplace_back("description", quotedText(style.description()));
  const bool explicitWas = was.flags & KvPlotStyleData::kExplicitColor;
  const bool explicitNow = now.flags & KvPlotStyleData::kExplicitColor;
  if (explicitWas != explicitNow || (explicitNow && (was.color & 0xFFFFFFu) != (now.color & 0xFFFFFFu))) {
    values.emplace_back("color", colourValue(now));
    values.emplace_back("mode_color", colourValue(now));
  }
  const long long policy = (read.policy & ~kPolicyBits) | (now.flags & kPolicyBits);
  if (policy != read.policy) values.emplace_back("color_policy", std::to_string(policy));
  const struct {
    const char* key;
    int was, now;
  } numbers[] = {
      {"physical_pen_number", was.pen, now.pen},
      {"virtual_pen_number", was.virtualPen, now.virtualPen},
      {"screen", was.screening, now.screening},
      {"linetype", was.linetype, now.linetype},
      {"fill_style", was.fillStyle, now.fillStyle},
      {"end_style", was.endStyle, now.endStyle},
      {"join_style", was.joinStyle, now.joinStyle},
  };
  for (const auto& number : numbers)
    if (number.was != number.now) values.emplace_back(number.key, std::to_string(number.now));
  if (was.adaptive != now.adaptive) values.emplace_back("adaptive_linetype", boolValue(now.adaptive != 0));
  if (was.lineweight != now.lineweight) values.emplace_back("lineweight", lineweightValue(now));
  return values;
}

// A style the file did not hold, in the order writers give the values.
PackedNode newStyleNode(const KvPlotStyle& style, const std::string& groupLike, const std::string& valueLike) {
  const KvPlotStyleData& data = *const_cast<KvPlotStyle&>(style).data();
  PackedNode node;
  node.group = true;
  node.line = groupLike;
  node.closing = lineLike(groupLike, "}");
  Values values = {{"name", quotedText(style.keyName())},
                   {"localized_name", quotedText(style.displayName())},
                   {"description", quotedText(style.description())},
                   {"color", colourValue(data)}};
  if (data.flags & KvPlotStyleData::kExplicitColor) values.emplace_back("mode_color", colourValue(data));
  values.insert(values.end(),
                {{"color_policy", std::to_string(data.flags & kPolicyBits)},
                 {"physical_pen_number", std::to_string(data.pen)},
                 {"virtual_pen_number", std::to_string(data.virtualPen)},
                 {"screen", std::to_string(data.screening)},
                 {"linepattern_size", "0.5"},
                 {"linetype", std::to_string(data.linetype)},
                 {"adaptive_linetype", boolValue(data.adaptive != 0)},
                 {"lineweight", lineweightValue(data)},
                 {"fill_style", std::to_string(data.fillStyle)},
                 {"end_style", std::to_string(data.endStyle)},
                 {"join_style", std::to_string(data.joinStyle)}});
  setValues(node.children, values, valueLike);
  return node;
}

void writeLittleEndian32(std::string& out, uint32_t value, bool wideSlot) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  if (wideSlot) out.append(4, '\0');
}

}  // namespace

std::string packedTableBytes(const KvPlotStyleTable& table) {
  const PackedForm& form = *table.packedForm();
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = form.text.find('\n', start);
    lines.push_back(form.text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<PackedNode> top;
  size_t at = 0;
  packedNodes(lines, at, top, false);

  // What the file's lines read as, to tell the values that changed.
  PackedParse read;
  readPackedLines(form.text, read);
  const std::vector<double>& readWeights =
      read.sawLineweights ? read.lineweights : KvPlotStyleTable::standardLineweights();
  const int readLineweights = static_cast<int>(readWeights.size());
  const std::string fallback = endsInReturn(lines.front()) ? "\r" : "";

  Values topValues;
  if (table.description() != read.description) topValues.emplace_back("description", quotedText(table.description()));
  // A colour-dependent table always keeps the mapping: without it, readers
  // take the table for a named one.
  if (!table.isColorDependent() && table.keepsLegacyColorMapping() != read.aciTable)
    topValues.emplace_back("aci_table_available", boolValue(table.keepsLegacyColorMapping()));
  if (table.scaleFactor() != read.scaleFactor) topValues.emplace_back("scale_factor", realValue(table.scaleFactor(), 1));
  if (table.scalesNonIsoPatterns() != read.applyFactor)
    topValues.emplace_back("apply_factor", boolValue(table.scalesNonIsoPatterns()));
  if (table.lineweightsInInches() != (read.inchUnits != 0))
    topValues.emplace_back("custom_lineweight_display_units", table.lineweightsInInches() ? "1" : "0");

  const std::vector<double> lineweights(table.lineweights(), table.lineweights() + table.lineweightCount());
  const bool lineweightsChanged = lineweights != readWeights;
  auto lineweightLines = [&](const std::string& like) {
    std::vector<PackedNode> entries;
    for (size_t i = 0; i < lineweights.size(); ++i) {
      PackedNode entry;
      entry.key = std::to_string(i);
      entry.value = realValue(lineweights[i], 2);
      entry.line = lineLike(like, entry.key + "=" + entry.value);
      entries.push_back(std::move(entry));
    }
    return entries;
  };

  // Values the head lacked go before the first group.
  size_t firstGroup = 0;
  while (firstGroup < top.size() && !top[firstGroup].group) ++firstGroup;
  const auto headLine =
      std::find_if(top.begin(), top.end(), [](const PackedNode& n) { return !n.group && !n.key.empty(); });
  setValues(top, topValues, headLine == top.end() ? fallback : headLine->line, firstGroup);

  std::vector<PackedNode> out;
  bool lineweightsPlaced = false;
  for (PackedNode& node : top) {
    if (node.group && node.key == "plot_style") {
      const std::string groupLike = node.children.empty() ? " 0{" + fallback : node.children.front().line;
      const std::string valueLike = node.children.empty() || node.children.front().children.empty()
                                        ? "  name=" + fallback
                                        : node.children.front().children.front().line;
      std::vector<PackedNode> styles;
      for (int i = 0; i < table.styleCount(); ++i) {
        const KvPlotStyle& style = *table.styleAt(i);
        const int from = style.packedIndex();
        PackedNode styleNode;
        if (from >= 0 && from < static_cast<int>(node.children.size()) &&
            from < static_cast<int>(read.styles.size())) {
          styleNode = node.children[static_cast<size_t>(from)];
          styleNode.line = lineLike(styleNode.line, std::to_string(i) + "{");
          const std::string like = styleNode.children.empty() ? valueLike : styleNode.children.front().line;
          const PackedStyle& readStyle = read.styles[static_cast<size_t>(from)];
          setValues(styleNode.children, changedStyleValues(style, readStyle, readLineweights), like);
        } else {
          styleNode = newStyleNode(style, lineLike(groupLike, std::to_string(i) + "{"), valueLike);
        }
        styles.push_back(std::move(styleNode));
      }
      node.children = std::move(styles);
    } else if (node.group && node.key == "custom_lineweight_table") {
      if (lineweightsChanged)
        node.children = lineweightLines(node.children.empty() ? " 0=" + fallback : node.children.front().line);
      lineweightsPlaced = true;
    }
    out.push_back(std::move(node));
  }
  if (lineweightsChanged && !lineweightsPlaced) {
    PackedNode group;
    group.group = true;
    group.key = "custom_lineweight_table";
    group.line = "custom_lineweight_table{" + fallback;
    group.closing = "}" + fallback;
    group.children = lineweightLines(" 0=" + fallback);
    // Before the empty line the text's last line break leaves.
    const bool lastEmpty = !out.empty() && !out.back().group && out.back().line.empty();
    out.insert(lastEmpty ? out.end() - 1 : out.end(), std::move(group));
  }

  std::string text;
  for (const PackedNode& node : out) emitNode(node, text);
  text.pop_back();  // the lines were joined: no break after the last
  text.append(form.terminators, '\0');

  uLongf streamSize = compressBound(static_cast<uLong>(text.size()));
  std::string stream(streamSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&stream[0]), &streamSize, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
    return std::string();
  stream.resize(streamSize);
  const std::string& summed = form.checksumOfText ? text : stream;
  const auto checksum = static_cast<uint32_t>(
      adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(summed.data()), static_cast<uInt>(summed.size())));
  std::string bytes = form.prefix;
  writeLittleEndian32(bytes, checksum, form.wideSlots);
  writeLittleEndian32(bytes, static_cast<uint32_t>(text.size()), form.wideSlots);
  writeLittleEndian32(bytes, static_cast<uint32_t>(stream.size()), form.wideSlots);
  return bytes + stream;
}

}  // namespace zarn::host::plotstyles
