/*
 * Turns a text into lines ready for placing, in a fixed order: prefixes are resolved, the result
 * is split at line breaks, each paragraph is wrapped if asked, and lines still too wide are
 * shortened with dots. Prefixes go first so that a prefix '&' takes no width in later measuring.
 * Widths are summed from the start of a line, because a tab's width depends on where it stands.
 * Candidate lines are therefore joined and measured whole, not piece by piece.
 */
#include "TextLayout.h"

#include "BuiltinFont.h"

namespace zgdi {
namespace {

LayoutLine withPrefixes(const wchar_t* text, int count, UINT format) {
  LayoutLine chars;
  bool prefixes = !(format & DT_NOPREFIX);
  bool showUnderline = !(format & DT_HIDEPREFIX);
  for (int i = 0; i < count; ++i) {
    wchar_t c = text[i];
    if (prefixes && c == L'&') {
      if (i + 1 >= count) break;  // a lone '&' at the end shows nothing
      ++i;
      // "&File" gives an underlined F, and "&&" gives one plain '&'. DT_HIDEPREFIX still removes
      // the '&' and drops just the underline.
      chars.push_back({text[i], text[i] != L'&' && showUnderline});
      continue;
    }
    chars.push_back({c, false});
  }
  return chars;
}

std::vector<LayoutLine> paragraphs(const LayoutLine& chars, bool singleLine) {
  // Starting with one line makes an empty text one empty line.
  std::vector<LayoutLine> result(1);
  for (size_t i = 0; i < chars.size(); ++i) {
    wchar_t c = chars[i].c;
    if (c != L'\r' && c != L'\n') {
      result.back().push_back(chars[i]);
      continue;
    }
    // A single line drops its break characters without putting a space in their place.
    if (singleLine) continue;
    // CR LF counts as one break, as does either alone. "a\n\n" therefore gives "a" and one empty
    // line.
    if (c == L'\r' && i + 1 < chars.size() && chars[i + 1].c == L'\n') ++i;
    if (i + 1 < chars.size()) result.emplace_back();  // a break at the very end starts no line
  }
  return result;
}

bool isSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

// Pieces a line may break after: a word with the spaces that follow it, or
// a single wide character with its spaces.
std::vector<LayoutLine> breakPieces(const LayoutLine& paragraph) {
  std::vector<LayoutLine> pieces;
  LayoutLine piece;
  bool inSpaces = false;
  for (const LayoutChar& ch : paragraph) {
    bool wide = isWideCharacter(ch.c);
    // A piece ends before the first character after its spaces, or before a wide one: "ab cd"
    // gives "ab " and "cd".
    if (!piece.empty() && ((inSpaces && !isSpace(ch.c)) || (wide && !isSpace(ch.c)))) {
      pieces.push_back(piece);
      piece.clear();
      inSpaces = false;
    }
    piece.push_back(ch);
    if (isSpace(ch.c)) inSpaces = true;
    if (wide) inSpaces = true;  // whatever follows a wide character starts a new piece
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

LayoutLine trimmedEnd(LayoutLine line) {
  while (!line.empty() && isSpace(line.back().c)) line.pop_back();
  return line;
}

LayoutLine joined(const LayoutLine& a, const LayoutLine& b) {
  LayoutLine line = a;
  line.insert(line.end(), b.begin(), b.end());
  return line;
}

void wrap(const LayoutLine& paragraph, UINT format, int maxWidth, const TextMeasure& measure,
          std::vector<LayoutLine>& lines) {
  LayoutLine line;
  for (const LayoutLine& piece : breakPieces(paragraph)) {
    // Trailing spaces are left out of the test, so a word that just fits is not pushed down by the
    // space after it. The check for an empty line keeps a too-wide first piece from adding a blank
    // line above itself.
    if (!line.empty() && measure.width(trimmedEnd(joined(line, piece))) > maxWidth) {
      lines.push_back(trimmedEnd(line));
      line.clear();
    }
    if (line.empty() && (format & DT_EDITCONTROL)) {
      // An edit control breaks a word that no line can hold.
      LayoutLine rest = piece;
      // With advances of 10 and a maxWidth of 50, a word of 12 characters gives lines of 5 and 5
      // and leaves 2. Taking at least one character each time keeps the loop moving even when none
      // fits.
      while (measure.width(trimmedEnd(rest)) > maxWidth && rest.size() > 1) {
        size_t fit = 1;
        while (fit < rest.size() && measure.width(LayoutLine(rest.begin(), rest.begin() + fit + 1)) <= maxWidth)
          ++fit;
        lines.emplace_back(rest.begin(), rest.begin() + fit);
        rest.erase(rest.begin(), rest.begin() + fit);
      }
      // The remainder stays open, so the next piece may still join it on this line.
      line = rest;
      continue;
    }
    line.insert(line.end(), piece.begin(), piece.end());
  }
  // This also runs for an empty paragraph, which keeps its blank line.
  lines.push_back(trimmedEnd(line));
}

LayoutLine dots() { return LayoutLine{{L'.', false}, {L'.', false}, {L'.', false}}; }

// Drops characters until the rest fits with the dots: ten characters of width 10 in 60 become
// three and "...". If the dots alone are too wide, they are dropped one by one as well.
LayoutLine endEllipsis(LayoutLine line, int maxWidth, const TextMeasure& measure) {
  while (!line.empty() && measure.width(joined(line, dots())) > maxWidth) line.pop_back();
  LayoutLine result = joined(line, dots());
  while (!result.empty() && measure.width(result) > maxWidth) result.pop_back();
  return result;
}

// "C:\some\long\path\file.txt" keeps its last part: "C:\some\...\file.txt".
LayoutLine pathEllipsis(const LayoutLine& line, int maxWidth, const TextMeasure& measure) {
  size_t separator = line.size();
  for (size_t i = line.size(); i-- > 0;)
    if (line[i].c == L'\\' || line[i].c == L'/') {
      separator = i;
      break;
    }
  if (separator == line.size()) return endEllipsis(line, maxWidth, measure);
  LayoutLine head(line.begin(), line.begin() + static_cast<long>(separator));
  LayoutLine tail(line.begin() + static_cast<long>(separator), line.end());
  // The tail starts at the last separator and stays whole while the head loses characters from its
  // end. The last candidate tried is the dots and the tail alone.
  while (!head.empty()) {
    head.pop_back();
    LayoutLine candidate = joined(joined(head, dots()), tail);
    if (measure.width(candidate) <= maxWidth) return candidate;
  }
  return endEllipsis(joined(dots(), tail), maxWidth, measure);
}

}  // namespace

std::vector<int> TextMeasure::advances(const LayoutLine& line) const {
  std::vector<int> result;
  int x = 0;
  for (const LayoutChar& ch : line) {
    // With a tabWidth of 64, a tab at 70 advances 58 to reach 128. One exactly on a stop advances
    // a full 64.
    int step = ch.c == L'\t' && tabWidth > 0 ? tabWidth - x % tabWidth : advance(ch.c);
    result.push_back(step);
    x += step;
  }
  return result;
}

int TextMeasure::width(const LayoutLine& line) const {
  int total = 0;
  for (int step : advances(line)) total += step;
  return total;
}

std::vector<LayoutLine> layoutText(const wchar_t* text, int count, UINT format, int maxWidth,
                                   const TextMeasure& measure) {
  bool singleLine = format & DT_SINGLELINE;
  std::vector<LayoutLine> lines;
  for (const LayoutLine& paragraph : paragraphs(withPrefixes(text, count, format), singleLine)) {
    if ((format & DT_WORDBREAK) && !singleLine)
      wrap(paragraph, format, maxWidth, measure, lines);
    else
      lines.push_back(paragraph);
  }
  UINT ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
  if (ellipsis)
    for (LayoutLine& line : lines) {
      // Lines that fit stay untouched. For the rest, DT_PATH_ELLIPSIS wins over the other two
      // flags, which share one rule.
      if (measure.width(line) <= maxWidth) continue;
      line = (ellipsis & DT_PATH_ELLIPSIS) ? pathEllipsis(line, maxWidth, measure)
                                           : endEllipsis(line, maxWidth, measure);
    }
  return lines;
}

}  // namespace zgdi
