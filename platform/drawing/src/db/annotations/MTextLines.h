#pragma once
// The lines a multiline text shows, shared by its drawing, its measures and
// its explode.
#include <drawing/GePoint3d.h>
#include <drawing/GiWorldDraw.h>

#include <string>
#include <vector>

class OdDbMText;
class OdDbObjectId;

namespace oddb {

// Codes taken out: paragraphs ("\P", "\N") end lines, codes with a value up
// to ";" and switches show nothing, escaped characters show themselves,
// "\~" a space. With keepFields, field expressions ("%<...>%", nested)
// pass as written.
std::vector<std::wstring> mtextPlainLines(const std::wstring& text, bool keepFields = false);

// The characters a text's string shows: "%%d", "%%p", "%%c" and "%%%" as
// their characters, the switches of lines under, over and through ("%%u",
// "%%o", "%%k") as nothing.
std::wstring textShown(const std::wstring& text);

// The glyphs' form a multiline text takes from its style: their width
// against the height, and their lean. A style without a usable value (none,
// zero, negative or not finite from a damaged file) leaves the natural form.
struct MTextGlyphForm {
  double widthFactor = 1.0;
  double oblique = 0.0;
};
MTextGlyphForm mtextGlyphForm(const OdDbObjectId& styleId);

// A piece of a line in one format as it is drawn: its characters (codes
// of single-line text as written, so that its explode's texts show them), the
// start of its baseline, its length along the direction and its glyphs'
// height, width factor, lean and font (the style's, or one the contents
// switch to). Its drawing, explode and extents all take the pieces here.
struct MTextRun {
  std::wstring text;
  OdGePoint3d start;
  double length = 0.0;
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
  OdGiTextStyle font;
};
// The bar between a stacked fraction's numerator and denominator.
struct MTextBar {
  OdGePoint3d from, to;
};
struct MTextLayout {
  std::vector<MTextRun> runs;
  std::vector<MTextBar> bars;
};
MTextLayout mtextLayout(const OdDbMText& mtext, const MTextGlyphForm& form);

// The widest line and the depth of the lowest baseline below the top, as
// the lines are wrapped and set in their columns.
// A text in columns has a frame round all of them: as many as it states or
// fills, each its column width and the gutter apart, as tall as its
// columns (0 without columns).
struct MTextExtent {
  double width = 0.0;
  double height = 0.0;
  double frameWidth = 0.0;
  double frameHeight = 0.0;
};
MTextExtent mtextExtent(const OdDbMText& mtext);

}  // namespace oddb
