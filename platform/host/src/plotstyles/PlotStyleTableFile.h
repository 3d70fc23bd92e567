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
// behind its mark, reads alike; a table is written as plain UTF-8, but one
// read from a compressed file, which is written back in its own form.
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
// The table keeps the file's form (PackedForm) and each style its place in it.
std::unique_ptr<KvPlotStyleTable> tableFromPacked(const std::string& bytes);

// What a compressed file held beside the values a table keeps, so that the
// table is written back as its writer made it.
struct PackedForm {
  std::string prefix;           // the heading line and the codec's name, as read
  bool wideSlots = false;       // the header's numbers each in a 64-bit slot
  bool checksumOfText = false;  // the header's checksum is the text's, not the stream's
  size_t terminators = 0;       // zero bytes after the text
  std::string text;             // the inflated text without them
};

// The table in the compressed form it was read in: the lines of the file's
// text with the values that changed written anew, styles added in the
// form of the file's, and every value the table does not model as it was.
std::string packedTableBytes(const KvPlotStyleTable& table);

}  // namespace zarn::host::plotstyles
