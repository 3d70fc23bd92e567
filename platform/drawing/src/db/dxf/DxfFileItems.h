#pragma once
// The items of a DXF file as the reader takes them: each group code with
// its value typed by the code's class, the coordinates of a point joined
// into one point item, the line of the group code kept for messages, and
// the text of each value as the file held it, for what is kept unchanged.
#include "DxfTextEncoding.h"

#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

#include <string>

namespace oddb::dxf {

struct DxfFileItem {
  // kInvalid: a value that is none of its code's kind (a number that is
  // no number or not finite, a whole number that is none, bad hexadecimal
  // data); badPair says which of a point's lines it was. Only the object
  // that reads it is harmed.
  enum Kind : OdUInt8 { kString, kInt64, kDouble, kPoint, kBinary, kHandle, kInvalid };

  int groupCode = 0;
  int line = 0;
  Kind kind = kString;
  // How many line pairs the item stands for: 2 or 3 for a point, else 1.
  OdUInt8 pairs = 1;
  OdUInt8 badPair = 0;
  OdInt64 integer = 0;  // whole numbers, and handles
  double reals[3] = {0.0, 0.0, 0.0};
  // The value lines as read (without the line end): the point's coordinates
  // at groupCode, groupCode + 10 and groupCode + 20.
  std::string texts[3];

  // The value text as a string, decoded and with carets undone.
  OdString text(const DxfTextEncoding& encoding) const;
  // Whether the value is exactly that text (an ASCII name such as "SECTION").
  bool is(const char* name) const { return kind == kString && texts[0] == name; }
};

// Why the item's value could not be read (kInvalid): "\"4.x\" is no
// number (group 40)".
OdString invalidValueReason(const DxfFileItem& item);
// Whether an extended data whole number (1070, 1071) fits its width; any
// value of other codes does.
bool fitsExtendedData(int code, OdInt64 value);
// Whether a whole number fits so many bits, signed or unsigned.
bool fitsBits(OdInt64 value, int bits);
// Why a whole number was refused for the bits it is read into: "\"70000\"
// is no whole number of 16 bits (group 62)".
OdString beyondWidthReason(const DxfFileItem& item, int bits);
// Why an object refused the item's value as outside what its class takes:
// "9" is out of range (group 70).
OdString outOfRangeReason(const DxfFileItem& item);

// Why a file could not be read, and where.
struct DxfFailure {
  OdResult code = eOk;
  int line = 0;  // 0: the file as a whole
  // line is the offset of the pair in a binary file.
  bool atByte = false;
  OdString reason;
  // The system could not read the file's bytes: reason is the system's.
  bool unreadable = false;
};

}  // namespace oddb::dxf
