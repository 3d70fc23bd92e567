#pragma once
// The text form of DXF values: numbers that read back to the same bits,
// strings with control characters in caret notation, handles and binary
// chunks in hexadecimal.
#include "DxfTextEncoding.h"

#include <drawing/DbFiler.h>
#include <drawing/OdString.h>

#include <string>
#include <string_view>

namespace oddb::dxf {

// The shortest text that reads back as the same double, always with a
// decimal point or an exponent, so readers see a real ("1.0", "0.25", "1e+20").
std::string formatReal(double value);
// The same written at out, which has room for kRealTextMost characters;
// the end of what was written.
constexpr size_t kRealTextMost = 32;
char* formatReal(double value, char* out);
// Spaces around the number are allowed; nothing else.
bool parseReal(std::string_view text, double& value);
bool parseInteger(std::string_view text, OdInt64& value);
// An integer group's value: an integer, or a real without a fraction as
// some writers give every number ("1.0", "70.", "1e1").
bool parseWholeNumber(std::string_view text, OdInt64& value);
// Upper-case hexadecimal, at most 16 digits; "0" is the null handle.
// Handles above kLargestHandle are refused: a drawing holding one would
// leave the database no handle for its next object.
constexpr OdUInt64 kLargestHandle = 0x7FFFFFFFFFFFFFFFull;
bool parseHandle(std::string_view text, OdUInt64& value);

// UTF-8, with the control characters a line cannot hold written as "^@"
// to "^_" and a caret itself as "^ ".
std::string escapeText(const OdString& text);
// The reverse, for a line in the file's encoding.
OdString unescapeText(std::string_view line, const DxfTextEncoding& encoding = DxfTextEncoding());

// Bytes as two upper-case hexadecimal digits each.
std::string formatHex(std::string_view bytes);
std::string formatHex(const OdBinaryData& bytes);
bool parseHex(std::string_view text, OdBinaryData& bytes);

}  // namespace oddb::dxf
