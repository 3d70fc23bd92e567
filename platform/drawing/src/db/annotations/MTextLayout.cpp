// A multiline text's contents laid out as they show: inline formats
// (height, width factor, lean, tracking, font, alignment), stacked
// fractions, lines wrapped at the text's width and set in its columns.
#include <drawing/DbMText.h>
#include <drawing/GiTextMetrics.h>

#include "MTextLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>

// Named: the library compiles in unity batches.
namespace mtextlayout {

// Turns a multiline text's contents into placed glyph runs and fraction bars, or into the sizes
// they take up. The work is one chain: readContents makes items that carry their own format,
// breakLines measures and wraps them, and setInColumns gives each line its column and baseline
// depth. laidLines runs that chain for both mtextExtent and mtextLayout, so measured and drawn
// text break at the same places when given the same glyph form. Formats are copied into the items,
// so the later steps need nothing from the reading state. textShown stands apart and resolves just
// the percent codes.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Stacked text takes this share of the height.
constexpr double kStackScale = 0.7;

struct Format {
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  double tracking = 1.0;
  int align = 0;  // a line's smaller pieces: 0 on the baseline, 1 centred, 2 at the top
  OdGiTextStyle font;
  // Decides whether two neighbouring characters can share a run. Alignment counts although it does
  // not change the glyphs, because it changes how high the piece sits on its line. Exact
  // comparison of the doubles works as unchanged formats are plain copies.
  bool sameGlyphs(const Format& other) const {
    return height == other.height && widthFactor == other.widthFactor && oblique == other.oblique &&
           tracking == other.tracking && align == other.align && font.typeface == other.font.typeface &&
           font.fontFile == other.font.fontFile && font.bold == other.font.bold && font.italic == other.font.italic;
  }
};

// One unit that wrapping can place: a character, a break or a whole stack, which is never split
// across lines. For a character, ch is what gets measured and source is what goes into the run's
// text, so "%%d" is measured as a degree sign but kept as written.
struct Item {
  enum Kind { kChar, kLineBreak, kColumnBreak, kStack } kind = kChar;
  wchar_t ch = 0;           // what shows, 0 for a switch of lines
  std::wstring source;      // as the contents write it
  Format format;
  std::wstring upper, lower;  // a stack's parts
  wchar_t stackKind = L'/';
};

// A number that ends a code, "x" after it meaning times the current value.
bool readValue(const std::wstring& value, double current, double& out) {
  if (value.empty())
    return false;
  wchar_t* end = nullptr;
  const double number = std::wcstod(value.c_str(), &end);
  // A value that does not start with a number, or starts with an infinite one, is refused, and the
  // callers then keep the current setting.
  if (end == value.c_str() || !std::isfinite(number))
    return false;
  // With a current value of 2.5, "0.7x" gives 1.75 and "0.7" gives 0.7. The product can overflow,
  // so the result is tested again below.
  out = (*end == L'x' || *end == L'X') ? number * current : number;
  return std::isfinite(out);
}

// "%%d", "%%p", "%%c" and "%%%" as their characters, "%%u", "%%o" and
// "%%k" as 0.
bool specialCharacter(const std::wstring& text, size_t i, wchar_t& shown) {
  // A code needs all three characters, so "%%" at the very end is ordinary text. On true the
  // callers step over three characters, even when shown is 0.
  if (text.compare(i, 2, L"%%") != 0 || i + 2 >= text.size())
    return false;
  switch (std::towlower(text[i + 2])) {
    case L'd': shown = L'\u00B0'; return true;
    case L'p': shown = L'\u00B1'; return true;
    case L'c': shown = L'\u00D8'; return true;
    case L'%': shown = L'%'; return true;
    case L'u':
    case L'o':
    case L'k': shown = 0; return true;
    default: return false;
  }
}

// A stack's text: its parts split at the first "^", "/" or "#" not escaped.
void readStack(const std::wstring& value, Item& item) {
  std::wstring* part = &item.upper;
  for (size_t i = 0; i < value.size(); ++i) {
    const wchar_t ch = value[i];
    // A backslash makes the next character literal, so an escaped "/" does not split the stack.
    // One at the very end has nothing to escape and is kept as text.
    if (ch == L'\\' && i + 1 < value.size()) {
      *part += value[++i];
    } else if (part == &item.upper && (ch == L'^' || ch == L'/' || ch == L'#')) {
      item.stackKind = ch;
      part = &item.lower;
    } else {
      *part += ch;
    }
  }
}

// Walks the contents once, keeping the format in force and copying it into each item as it is
// made. Codes that change the format add no item, so they take effect from the next character on.
std::vector<Item> readContents(const std::wstring& text, const Format& base) {
  std::vector<Item> items;
  std::vector<Format> kept;
  Format format = base;
  auto character = [&](wchar_t ch, const std::wstring& source) {
    Item item;
    item.ch = ch;
    item.source = source;
    item.format = format;
    items.push_back(item);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t ch = text[i];
    wchar_t special = 0;
    // Percent codes are tested before braces and backslashes. The source keeps all three
    // characters, so a switch such as "%%u" still reaches the run's text though it has no width.
    if (specialCharacter(text, i, special)) {
      character(special, text.substr(i, 3));
      i += 2;
      continue;
    }
    if (ch == L'{') {
      // A group's changes last until its closing brace, which brings back the format saved here.
      // Groups nest, hence the stack.
      kept.push_back(format);
      continue;
    }
    if (ch == L'}') {
      // A closing brace without an opening one is dropped and changes nothing.
      if (!kept.empty()) {
        format = kept.back();
        kept.pop_back();
      }
      continue;
    }
    // A lone backslash at the end of the contents has no code after it and shows as itself.
    if (ch != L'\\' || i + 1 >= text.size()) {
      character(ch, std::wstring(1, ch));
      continue;
    }
    const wchar_t code = text[++i];
    if (code == L'P' || code == L'N') {
      Item item;
      item.kind = code == L'P' ? Item::kLineBreak : Item::kColumnBreak;
      item.format = format;
      items.push_back(item);
      continue;
    }
    if (std::wcschr(L"LlOoKk", code))
      continue;  // lines under, over and through: no glyphs of their own
    if (!std::wcschr(L"ACFHQTWfchqtwpS", code)) {
      // "\\", "\{", "\}" ...; "\~" a space that keeps its words on one line.
      character(code == L'~' ? L'\u00A0' : code, std::wstring(1, code == L'~' ? L' ' : code));
      continue;
    }
    // The value runs up to the next ";". Without one, the rest of the contents is taken as the
    // value and the reading ends.
    const size_t end = text.find(L';', i);
    const std::wstring value = text.substr(i + 1, end == std::wstring::npos ? std::wstring::npos : end - i - 1);
    i = end == std::wstring::npos ? text.size() : end;
    double number = 0.0;
    switch (code) {
      case L'H':
      case L'h':
        // From a height of 2.5, "\H0.7x;" gives 1.75 and "\H3;" gives 3. A zero, negative or
        // unreadable value leaves the height as it was.
        if (readValue(value, format.height, number) && number > 0.0)
          format.height = number;
        break;
      case L'W':
      case L'w':
        if (readValue(value, format.widthFactor, number) && number > 0.0)
          format.widthFactor = number;
        break;
      case L'Q':
      case L'q':
        // The lean is written in degrees but held in radians, so the current one is turned back
        // into degrees before an "x" value multiplies it.
        if (readValue(value, format.oblique / kDegree, number) && std::isfinite(std::tan(number * kDegree)))
          format.oblique = number * kDegree;
        break;
      case L'T':
      case L't':
        if (readValue(value, format.tracking, number) && number > 0.0)
          format.tracking = number;
        break;
      case L'A':
        if (readValue(value, 0.0, number) && number >= 0.0 && number <= 2.0)
          format.align = static_cast<int>(number);
        break;
      case L'f':
      case L'F': {
        // "\fArial|b1|i0|c0|p34;" a typeface, "\Ftxt.shx;" a font file.
        OdGiTextStyle font;
        size_t start = 0;
        // For "Arial|b1|i0|c0|p34", field 0 is the name, "b1" sets bold, "i0" clears italic, and
        // the other two match neither form and are passed over. An empty value still makes one
        // round, with an empty name.
        for (int field = 0; start <= value.size(); ++field) {
          const size_t bar = value.find(L'|', start);
          const std::wstring part = value.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
          if (field == 0)
            (code == L'f' ? font.typeface : font.fontFile) = OdString(part.c_str());
          else if (part.size() == 2 && part[0] == L'b')
            font.bold = part[1] == L'1';
          else if (part.size() == 2 && part[0] == L'i')
            font.italic = part[1] == L'1';
          if (bar == std::wstring::npos)
            break;
          start = bar + 1;
        }
        // The new font replaces the old one whole, so bold and italic do not carry over from it.
        // Without a name the current font stays.
        if (!font.typeface.isEmpty() || !font.fontFile.isEmpty())
          format.font = font;
        break;
      }
      case L'S': {
        Item item;
        item.kind = Item::kStack;
        item.format = format;
        readStack(value, item);
        items.push_back(item);
        break;
      }
      default: break;  // colours, paragraph settings
    }
  }
  return items;
}

// The advance of a string in one format. The lean plays no part in it, and tracking scales the
// whole advance rather than adding a gap.
double advanceOf(const Format& format, const std::wstring& text) {
  return odgiTextLength(&format.font, text) * format.height * format.widthFactor * format.tracking;
}

// An item placed along its line.
struct Placed {
  Item item;
  double x = 0.0;
  double width = 0.0;
};

struct Line {
  std::vector<Placed> placed;
  double width = 0.0;
  double tallest = 0.0;
  double depth = 0.0;  // the baseline below its column's top
  int column = 0;
  bool breaksColumn = false;  // the line ended by a column break
};

// Characters are measured one at a time, so a run's length is the sum of its characters' widths.
// Switches and breaks take no room.
double widthOf(const Item& item) {
  if (item.kind == Item::kChar)
    return item.ch ? advanceOf(item.format, std::wstring(1, item.ch)) : 0.0;
  if (item.kind != Item::kStack)
    return 0.0;
  Format small = item.format;
  small.height *= kStackScale;
  // This kind is set on one line with a slash, so its width is that of the joined string; the
  // other kinds are as wide as their wider part.
  if (item.stackKind == L'#')
    return advanceOf(small, item.upper + L"/" + item.lower);
  return std::max(advanceOf(small, item.upper), advanceOf(small, item.lower));
}

// Lines of items broken at the breaks and, past the wrap width (when
// positive), at the last space that keeps the line within it.
std::vector<Line> breakLines(const std::vector<Item>& items, double wrap, double baseHeight) {
  // There is a line from the start, so lines.back() is valid and empty contents still give one
  // line.
  std::vector<Line> lines(1);
  auto finish = [&](Line& line) {
    line.width = line.placed.empty() ? 0.0 : line.placed.back().x + line.placed.back().width;
    // An empty line takes the text's own height, so that blank paragraphs keep their room.
    line.tallest = line.placed.empty() ? baseHeight : 0.0;
    for (const Placed& p : line.placed) line.tallest = std::max(line.tallest, p.item.format.height);
  };
  for (const Item& item : items) {
    Line& line = lines.back();
    if (item.kind == Item::kLineBreak || item.kind == Item::kColumnBreak) {
      line.breaksColumn = item.kind == Item::kColumnBreak;
      // The line is finished before the next is added, since growing the vector can move it and
      // leave the reference dangling.
      finish(line);
      lines.emplace_back();
      continue;
    }
    Placed placed{item, line.placed.empty() ? 0.0 : line.placed.back().x + line.placed.back().width, widthOf(item)};
    // A space never causes a wrap; it may hang past the edge. The small tolerance keeps a line
    // that fits exactly from breaking through rounding.
    if (wrap > 0.0 && placed.x + placed.width > wrap * (1.0 + 1e-9) && !(item.kind == Item::kChar && item.ch == L' ')) {
      size_t space = line.placed.size();
      // Looks back for the last plain space. The no-break space of "\~" is a different character
      // here, so it is passed over. If none is found, the item stays and the line runs past the
      // width.
      while (space > 0 && !(line.placed[space - 1].item.kind == Item::kChar && line.placed[space - 1].item.ch == L' '))
        --space;
      if (space > 0) {
        Line next;
        // What follows the space moves to the next line and is placed again from 0. With
        // characters 1 wide and a wrap of 4, "ab cd" overflows at "d": "c" moves to 0, "d" goes to
        // 1, and the first line keeps "ab".
        for (size_t k = space; k < line.placed.size(); ++k) {
          Placed moved = line.placed[k];
          moved.x = next.placed.empty() ? 0.0 : next.placed.back().x + next.placed.back().width;
          next.placed.push_back(moved);
        }
        // Drops the space the line broke at, so it does not count in the width that centring and
        // right alignment use.
        line.placed.resize(space - 1);
        finish(line);
        placed.x = next.placed.empty() ? 0.0 : next.placed.back().x + next.placed.back().width;
        lines.push_back(std::move(next));
      }
    }
    // Goes through lines.back() again because a wrap may just have added a line, after which the
    // reference taken above no longer serves.
    lines.back().placed.push_back(placed);
  }
  finish(lines.back());
  return lines;
}

// The column width, gutter and the lines in their columns, each baseline's
// depth below its column's top.
struct Columns {
  double width = 0.0;
  double gutter = 0.0;
  int count = 1;
  bool reversed = false;
};

// Fills the columns in order, moving on when a line would pass the column's height, when the
// column has its share of lines, or after a column break. Without columns, a column break acts as
// a plain line break.
Columns setInColumns(const OdDbMText& mtext, std::vector<Line>& lines) {
  Columns columns;
  const OdDbMText::ColumnType type = mtext.getColumnType();
  const bool columned = (type == OdDbMText::kStaticColumns && mtext.getColumnCount() > 0) || type == OdDbMText::kDynamicColumns;
  // Baselines lie 5/3 of the height apart at factor 1: for a height of 2.5 they fall at 2.5, 6.667
  // and 10.833 below the top. In a column 10 high the third line would start the next column.
  const double spacing = 5.0 / 3.0 * mtext.lineSpacingFactor();
  // The height column `index` holds (0: no limit).
  auto heightOf = [&](int index) {
    if (!columned)
      return 0.0;
    if (type == OdDbMText::kDynamicColumns && !mtext.getColumnAutoHeight())
      return index < mtext.getColumnCount() ? mtext.getColumnHeight(index) : 0.0;
    return mtext.height();
  };
  // The last permitted column takes all remaining lines, however deep they go. Columns with
  // automatic height are capped at 1000.
  const int most = type == OdDbMText::kStaticColumns ||
                           (type == OdDbMText::kDynamicColumns && !mtext.getColumnAutoHeight())
                       ? std::max(1, mtext.getColumnCount())
                       : 1000;
  // Static columns without a height share the lines evenly.
  size_t perColumn = lines.size();
  // Rounds up so that no line is left over: 7 lines in 3 columns give 3, 3 and 1.
  if (type == OdDbMText::kStaticColumns && !(mtext.height() > 0.0))
    perColumn = (lines.size() + static_cast<size_t>(most) - 1) / static_cast<size_t>(most);
  int column = 0;
  double depth = 0.0;
  size_t inColumn = 0;
  bool forced = false;
  for (Line& line : lines) {
    const double limit = heightOf(column);
    double next = inColumn == 0 ? line.tallest : depth + spacing * std::max(line.tallest, mtext.textHeight());
    // A column's first line is never pushed on, so a line taller than the column does not leave an
    // empty column behind.
    const bool full = inColumn > 0 && (forced || (limit > 0.0 && next > limit * (1.0 + 1e-9)) ||
                                       (columned && inColumn >= perColumn));
    if (columned && full && column + 1 < most) {
      ++column;
      inColumn = 0;
      next = line.tallest;
    }
    line.column = column;
    line.depth = next;
    depth = next;
    ++inColumn;
    forced = columned && line.breaksColumn;
  }
  // Without columns the defaults stay: one column of width 0, which mtextLayout takes as the sign
  // to use the bounding box instead.
  if (columned) {
    columns.count = column + 1;
    columns.gutter = mtext.getColumnGutterWidth();
    columns.reversed = mtext.getColumnFlowReversed();
    columns.width = mtext.getColumnWidth();
  }
  return columns;
}

// A positive column width wins over the text's own width; 0 tells breakLines not to wrap.
double wrapWidth(const OdDbMText& mtext) {
  if (mtext.getColumnType() != OdDbMText::kNoColumns && mtext.getColumnWidth() > 0.0)
    return mtext.getColumnWidth();
  return mtext.width() > 0.0 ? mtext.width() : 0.0;
}

Format baseFormat(const OdDbMText& mtext, const oddb::MTextGlyphForm& form) {
  Format format;
  format.height = mtext.textHeight();
  format.widthFactor = form.widthFactor;
  format.oblique = form.oblique;
  format.font = giTextStyleOf(mtext.textStyle());
  return format;
}

std::vector<Line> laidLines(const OdDbMText& mtext, const oddb::MTextGlyphForm& form, Columns& columns) {
  std::vector<Line> lines =
      breakLines(readContents(mtext.contents().str(), baseFormat(mtext, form)), wrapWidth(mtext), mtext.textHeight());
  columns = setInColumns(mtext, lines);
  return lines;
}

}  // namespace mtextlayout

std::wstring oddb::textShown(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t special = 0;
    if (mtextlayout::specialCharacter(text, i, special)) {
      if (special)
        shown += special;
      // Together with the loop's own step this passes all three characters of the code.
      i += 2;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

oddb::MTextExtent oddb::mtextExtent(const OdDbMText& mtext) {
  using namespace mtextlayout;
  Columns columns;
  const std::vector<Line> lines = laidLines(mtext, mtextGlyphForm(mtext.textStyle()), columns);
  MTextExtent extent;
  for (const Line& line : lines) {
    extent.width = std::max(extent.width, line.width);
    extent.height = std::max(extent.height, line.depth);
  }
  const OdDbMText::ColumnType type = mtext.getColumnType();
  if (type == OdDbMText::kNoColumns)
    return extent;
  const bool manual = type == OdDbMText::kDynamicColumns && !mtext.getColumnAutoHeight();
  // Counts the stated columns even when empty, and the filled ones when there are more. Three
  // columns 40 wide with a gutter of 5 give a frame 130 wide.
  const int count = std::max(columns.count, mtext.getColumnCount());
  const double width = columns.width > 0.0 ? columns.width : mtext.width();
  extent.frameWidth = count * width + (count - 1) * mtext.getColumnGutterWidth();
  double tallest = manual ? 0.0 : mtext.height();
  for (int i = 0; manual && i < mtext.getColumnCount(); ++i)
    tallest = std::max(tallest, mtext.getColumnHeight(i));
  // The frame grows past the stated height when the lines reach deeper.
  extent.frameHeight = std::max(extent.height, tallest);
  return extent;
}

oddb::MTextLayout oddb::mtextLayout(const OdDbMText& mtext, const MTextGlyphForm& form) {
  using namespace mtextlayout;
  MTextLayout layout;
  OdGePoint3dArray corners;
  mtext.getBoundingPoints(corners);
  // The first corner is the origin all lines are placed from, so without the corners the layout
  // stays empty.
  if (corners.size() < 4)
    return layout;
  Columns columns;
  const std::vector<Line> lines = laidLines(mtext, form, columns);
  const OdGeVector3d across = mtext.direction().normal();
  // At right angles to both the normal and the text direction; line depths are measured against
  // it.
  const OdGeVector3d up = mtext.normal().crossProduct(across).normal();
  const int justify = (mtext.attachment() - 1) % 3;  // left, centre, right
  const double boxWidth = columns.count > 1 || columns.width > 0.0 ? (columns.width > 0.0 ? columns.width : 0.0)
                                                                   : corners[0].distanceTo(corners[1]);
  for (const Line& line : lines) {
    const int slot = columns.reversed ? columns.count - 1 - line.column : line.column;
    // In a box 100 wide, a line of 60 is shifted by 20 when centred and by 40 when set right. A
    // line wider than the box gets no shift and starts at the left edge.
    const double left = slot * (columns.width + columns.gutter) + (std::max(boxWidth, line.width) - line.width) * justify / 2.0;
    const OdGePoint3d baseline = corners[0] + across * left - up * line.depth;
    // The run characters of one format join, while they follow each other.
    size_t open = SIZE_MAX;
    Format openFormat;
    for (const Placed& p : line.placed) {
      const Format& f = p.item.format;
      // Smaller pieces of a line sit on its baseline, centred on it or at its top.
      const double rise = (line.tallest - f.height) * (f.align == 1 ? 0.5 : f.align == 2 ? 1.0 : 0.0);
      if (p.item.kind == Item::kChar) {
        // Joining adds up the text and the length, while the start and format stay those of the
        // run's first character. The open run is forgotten on each new line and at a stack.
        if (open != SIZE_MAX && f.sameGlyphs(openFormat)) {
          MTextRun& run = layout.runs[open];
          run.text += p.item.source;
          run.length += p.width;
          continue;
        }
        MTextRun run;
        run.text = p.item.source;
        run.start = baseline + across * p.x + up * rise;
        run.length = p.width;
        run.height = f.height;
        run.widthFactor = f.widthFactor;
        run.oblique = f.oblique;
        run.font = f.font;
        layout.runs.push_back(run);
        // Tracking spreads the characters: each is drawn on its own at its place.
        open = f.tracking == 1.0 ? layout.runs.size() - 1 : SIZE_MAX;
        openFormat = f;
        continue;
      }
      open = SIZE_MAX;
      if (p.item.kind != Item::kStack)
        continue;
      Format small = f;
      small.height *= kStackScale;
      auto add = [&](const std::wstring& text, double x, double above) {
        if (text.empty())
          return;
        MTextRun run;
        run.text = text;
        run.start = baseline + across * x + up * (rise + above);
        run.length = advanceOf(small, text);
        run.height = small.height;
        // A stack's part is drawn as one string, so tracking goes into its width factor to make
        // the glyphs fill the measured length.
        run.widthFactor = small.widthFactor * small.tracking;
        run.oblique = small.oblique;
        run.font = small.font;
        layout.runs.push_back(run);
      };
      if (p.item.stackKind == L'#') {
        add(p.item.upper + L"/" + p.item.lower, p.x, 0.0);
        continue;
      }
      // The numerator over the denominator about a bar at 0.45 of the height.
      const double bar = 0.45 * f.height, gap = 0.15 * small.height;
      const double upperX = p.item.stackKind == L'/' ? p.x + (p.width - advanceOf(small, p.item.upper)) / 2.0 : p.x;
      const double lowerX = p.item.stackKind == L'/' ? p.x + (p.width - advanceOf(small, p.item.lower)) / 2.0 : p.x;
      // For a height of 2.5 the parts are 1.75 high, the bar lies at 1.125 and the gap is 0.2625.
      // The upper baseline is then at 1.3875 and the lower one at -0.8875, below the line's
      // baseline.
      add(p.item.upper, upperX, bar + gap);
      add(p.item.lower, lowerX, bar - gap - small.height);
      if (p.item.stackKind == L'/')
        layout.bars.push_back({baseline + across * p.x + up * (rise + bar),
                               baseline + across * (p.x + p.width) + up * (rise + bar)});
    }
  }
  // Spaces alone draw nothing.
  layout.runs.erase(std::remove_if(layout.runs.begin(), layout.runs.end(),
                                   [](const MTextRun& run) {
                                     return textShown(run.text).find_first_not_of(L' ') == std::wstring::npos;
                                   }),
                    layout.runs.end());
  return layout;
}
