#pragma once
// The modeler's text as DXF keeps a solid's data: one string per line,
// each printable character c other than a space written as
// char(159 - c), so that readers take it for opaque modeler data. The
// coding is its own inverse. The text is UTF-8 (ours is ASCII; another
// modeler's may not be).
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <string>

namespace zmod {

OdArray<OdString> encodeDataLines(const std::string& text);
// The text again, each line ending in '\n'.
std::string decodeDataLines(const OdArray<OdString>& lines);

}  // namespace zmod
