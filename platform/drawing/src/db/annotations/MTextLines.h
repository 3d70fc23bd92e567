#pragma once
// The lines a multiline text shows, shared by its drawing and its explode.
#include <drawing/GePoint3d.h>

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

// The glyphs' form a multiline text takes from its style: their width
// against the height, and their lean. A style without a usable value (none,
// zero, negative or not finite from a damaged file) leaves the natural form.
struct MTextGlyphForm {
  double widthFactor = 1.0;
  double oblique = 0.0;
};
MTextGlyphForm mtextGlyphForm(const OdDbObjectId& styleId);

// Each line that shows characters as it is drawn: its characters, the
// start of its baseline and its length along the direction. Its drawing
// and its extents both lay the lines out here.
struct MTextRun {
  std::wstring text;
  OdGePoint3d start;
  double length = 0.0;
};
std::vector<MTextRun> mtextRuns(const OdDbMText& mtext, const MTextGlyphForm& form);

}  // namespace oddb
