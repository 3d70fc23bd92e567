#pragma once
// The host's plot style table file: UTF-8 text, one "key=value" per line.
//
//   Zarn plot style table 1
//   kind=colour-dependent          (or named)
//   description=...
//   lineweights=0,0.05,0.09,...    (millimetres)
//   scaleNonIso=0                  (these four optional, each once)
//   scaleFactor=1
//   inches=0
//   legacyMapping=1                (absent: 1 colour-dependent, 0 named)
//   [style]
//   key=Color_1
//   name=Color_1
//   description=
//   data=reserved,lineweight,color,flags,screening,pen,virtualPen,linetype,fillStyle,endStyle,joinStyle,adaptive
//
// Texts escape a backslash as "\\" and a line break as "\n"; reals are
// written with 17 significant digits, the colour in eight hexadecimal
// digits. A file with a line it cannot read (an unknown key, a number out
// of its field's range), without the line break that ends every line, or
// short of styles (none; a colour-dependent table's 255) is refused whole.
// The same text behind a UTF-8 byte-order mark, or in UTF-16 little-endian
// behind its mark, reads alike; a table is always written as plain UTF-8.
#include <host/PlotStyleTables.h>

#include <memory>
#include <string>

namespace zarn::host::plotstyles {

std::string tableText(const KvPlotStyleTable& table);
// Null when the text is no table. A table other programs write (compressed,
// see PackedPlotStyleTable.cpp) reads too.
std::unique_ptr<KvPlotStyleTable> tableFromText(const std::string& bytes);

bool isPackedTable(const std::string& bytes);
// Null when the file is damaged: cut short, its stream corrupt, its text unreadable.
std::unique_ptr<KvPlotStyleTable> tableFromPacked(const std::string& bytes);

}  // namespace zarn::host::plotstyles
