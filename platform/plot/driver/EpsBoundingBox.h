#pragma once
// An EPS's exact box. cairo states the whole points that hold the page
// ("%%BoundingBox:") and hangs the page from that box's top; a paper that
// is not whole points (ISO sizes) also gets "%%HiResBoundingBox:", its own
// extent there, so that a program placing the picture trims no paper and
// adds no strip.
#include <string>

namespace zplot {

// Adds the line after cairo's box for a page of width by height points;
// the bytes stay as they were for whole points or a header of any other
// shape.
void addEpsHiResBoundingBox(std::string& eps, double width, double height);

// A header comment's text (a title) as 7-bit text, as the header's
// "%%DocumentData: Clean7Bit" promises: plain printable ASCII stays as it
// is, anything else becomes a PostScript string whose other bytes (UTF-8)
// are octal escapes. Line ends become spaces; the text is cut at a whole
// character so that the comment line keeps within `room` characters.
std::string epsCommentText(const std::string& utf8, size_t room);

}  // namespace zplot
