/*
 * Reads ASCII DXF text in two passes. The first cuts it into lines and pairs them as group code
 * and value, checking the codes and that the text is complete; the second types each value by its
 * code and joins coordinates. The release is looked up between the two, since it decides how
 * strings are decoded. The first error stops the reading and fills the failure with a line number
 * and a reason.
 */
#include "DxfFileItems.h"

#include "DxfValueText.h"

#include <oda/DwgDataType.h>

#include <win32/Utf16.h>

namespace oddb::dxf {
namespace {

// The value is a view into the caller's text, so tokens must not outlive it; line counts from 1
// and is that of the group code.
struct Token {
  int code;
  std::string_view value;
  int line;
};

std::string_view withoutLineEnd(std::string_view line) {
  // Lines are cut at "\n" alone, so a file with CRLF ends leaves a "\r" here.
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return line;
}

bool fail(DxfFailure& failure, OdResult code, int line, const OdString& reason) {
  failure.code = code;
  failure.line = line;
  failure.reason = reason;
  return false;
}

OdString quoted(std::string_view text) {
  // Keeps messages short when the input is one huge line; the cut is at 40 bytes, not characters.
  if (text.size() > 40)
    text = text.substr(0, 40);
  return OdString(L"\"") + OdString(zarnFromUtf8(text)) + L"\"";
}

bool isGroupCode(std::string_view line) {
  OdInt64 code = 0;
  return parseInteger(line, code) && code >= 0 && code <= 1071;
}

// Whether the lines hold the end marker, group 0 "EOF".
bool hasEnd(const std::vector<std::string_view>& lines) {
  // "EOF" counts only with a group code 0 on the line before it, so a text value that reads "EOF"
  // does not pass for the end.
  for (size_t i = 1; i < lines.size(); ++i) {
    OdInt64 code = -1;
    if (lines[i] == "EOF" && parseInteger(lines[i - 1], code) && code == 0)
      return true;
  }
  return false;
}

bool tokenize(std::string_view text, std::vector<Token>& tokens, DxfFailure& failure) {
  // A UTF-8 byte order mark would otherwise make the first group code unreadable.
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    lines.push_back(withoutLineEnd(text.substr(start, end - start)));
    // A final line end adds no empty line: start then equals the size and the loop stops.
    start = end + 1;
  }
  if (lines.empty())
    return fail(failure, eEndOfFile, 0, OdString(L"the file is empty"));
  // A file that begins as DXF and has no end was cut short, wherever the
  // cut fell.
  if (isGroupCode(lines.front()) && !hasEnd(lines)) {
    // Only text whose first line is a group code gets this message; other text falls through to
    // the loop, which reports that line as no group code.
    return fail(failure, eEndOfFile, static_cast<int>(lines.size()),
                OdString(L"the file ends before its end (EOF): it is cut short"));
  }
  for (size_t i = 0; i < lines.size(); i += 2) {
    const int line = static_cast<int>(i) + 1;
    OdInt64 code = 0;
    if (!parseInteger(lines[i], code) || code < 0 || code > 1071)
      return fail(failure, eInvalidDxfCode, line, quoted(lines[i]) + L" is no group code");
    // With five lines the code at index 4 has no value line left.
    if (i + 1 == lines.size())
      return fail(failure, eEndOfFile, line, OdString(L"the file ends after a group code: it is cut short"));
    // Comments go before points are joined, so one between x and y does not split the point.
    if (code != 999)
      tokens.push_back({static_cast<int>(code), lines[i + 1], line});
  }
  return true;
}

// Releases before 2007 (AC1021) write single-byte text.
bool isSingleByteRelease(const std::vector<Token>& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    // The names have equal length, so comparing text orders them: "AC1015" is single-byte,
    // "AC1021" and "AC1032" are not.
    if (tokens[i].code == 9 && tokens[i].value == "$ACADVER")
      return tokens[i + 1].value < std::string_view("AC1021");
    // The variable belongs to the header, so the search ends with the first section; without it
    // the text counts as UTF-8.
    if (tokens[i].code == 0 && tokens[i].value == "ENDSEC")
      break;
  }
  return false;
}

OdString badValue(const Token& token, const wchar_t* kind) {
  OdString reason;
  reason.format(L"%s is no %s (group %d)", quoted(token.value).c_str(), kind, token.code);
  return reason;
}

}  // namespace

// Items are cleared at the start, but after a failure in the second pass they still hold those
// read before the bad value; use them only when the result is true.
bool readDxfItems(std::string_view text, DxfFileItems& items, DxfFailure& failure) {
  items.clear();
  std::vector<Token> tokens;
  if (!tokenize(text, tokens, failure))
    return false;
  const bool singleByte = isSingleByteRelease(tokens);
  items.reserve(tokens.size());
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    DxfFileItem fileItem;
    fileItem.line = token.line;
    OdDbDxfItem& item = fileItem.item;
    item.groupCode = token.code;
    switch (oddbGroupCodeToType(token.code)) {
      case OdDb::kDwgReal:
        item.kind = OdDbDxfItem::kDouble;
        // The value stands one line below its group code, hence line + 1 in the failures.
        if (!parseReal(token.value, item.reals[0]))
          return fail(failure, eInvalidDxfCode, token.line + 1, badValue(token, L"number"));
        break;
      case OdDb::kDwg3Real: {
        item.kind = OdDbDxfItem::kPoint;
        if (!parseReal(token.value, item.reals[0]))
          return fail(failure, eInvalidDxfCode, token.line + 1, badValue(token, L"number"));
        // y and, for a point in space, z follow at code + 10 and code + 20.
        for (int axis = 1; axis < 3 && i + 1 < tokens.size() && tokens[i + 1].code == token.code + 10 * axis;
             ++axis) {
          // Takes the coordinate out of the outer loop's way: codes 10, 20, 30, 40 give one point
          // and go on at 40, while 10, 20, 40 give a point whose z is left unset here. The item
          // keeps the line of its x.
          ++i;
          if (!parseReal(tokens[i].value, item.reals[axis]))
            return fail(failure, eInvalidDxfCode, tokens[i].line + 1, badValue(tokens[i], L"number"));
        }
        break;
      }
      case OdDb::kDwgInt8:
      case OdDb::kDwgInt16:
      case OdDb::kDwgInt32:
      case OdDb::kDwgInt64:
        item.kind = OdDbDxfItem::kInt64;
        if (!parseInteger(token.value, item.integer))
          return fail(failure, eInvalidDxfCode, token.line + 1, badValue(token, L"whole number"));
        break;
      case OdDb::kDwgBChunk:
        item.kind = OdDbDxfItem::kBinary;
        if (!parseHex(token.value, item.bytes))
          return fail(failure, eInvalidDxfCode, token.line + 1, badValue(token, L"hexadecimal data"));
        break;
      case OdDb::kDwgSoftPointerId:
      case OdDb::kDwgHardPointerId:
      case OdDb::kDwgSoftOwnershipId:
      case OdDb::kDwgHardOwnershipId: {
        item.kind = OdDbDxfItem::kHandle;
        OdUInt64 handle = 0;
        if (!parseHandle(token.value, handle))
          return fail(failure, eInvalidDxfCode, token.line + 1, badValue(token, L"handle"));
        // Handles share the signed integer field; the cast keeps the bits, so a handle with the
        // top bit set shows as negative until it is cast back.
        item.integer = static_cast<OdInt64>(handle);
        break;
      }
      default:
        item.kind = OdDbDxfItem::kString;
        // Types without a case above end here as text, and nothing in this branch can fail.
        item.text = unescapeText(token.value, singleByte);
        break;
    }
    items.push_back(std::move(fileItem));
  }
  return true;
}

}  // namespace oddb::dxf
