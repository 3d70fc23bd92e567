/*
 * Tells which kind of value follows a DXF group code, by looking the code up in a constant table
 * of ranges. The lookup scans the table from the top and returns the type of the first range that
 * holds the code. It keeps no state, so the table alone decides the outcome.
 */
#include <drawing/DwgDataType.h>

namespace {

// Both ends are included, so a single code has first equal to last.
struct CodeRange {
  int first;
  int last;
  OdDb::DwgDataType type;
};

// The DXF reference's value types by group code. A point's x code carries
// the three reals; its y and z codes stand alone as reals.
constexpr CodeRange kCodeRanges[] = {
    {-5, -5, OdDb::kDwgSoftPointerId},  // persistent reactor chain
    {-4, -4, OdDb::kDwgText},           // conditional operator of a filter
    {-3, -3, OdDb::kDwgNull},           // extended data sentinel
    {-2, -1, OdDb::kDwgSoftPointerId},  // entity names
    {0, 4, OdDb::kDwgText},
    {5, 5, OdDb::kDwgHandle},
    {6, 9, OdDb::kDwgText},
    {10, 19, OdDb::kDwg3Real},
    {20, 59, OdDb::kDwgReal},
    {60, 79, OdDb::kDwgInt16},
    {90, 99, OdDb::kDwgInt32},
    {100, 102, OdDb::kDwgText},
    {105, 105, OdDb::kDwgHandle},
    {110, 112, OdDb::kDwg3Real},
    {113, 149, OdDb::kDwgReal},
    {160, 169, OdDb::kDwgInt64},
    {170, 179, OdDb::kDwgInt16},
    {210, 210, OdDb::kDwg3Real},
    {211, 239, OdDb::kDwgReal},
    {270, 279, OdDb::kDwgInt16},
    {280, 299, OdDb::kDwgInt8},
    {300, 309, OdDb::kDwgText},
    {310, 319, OdDb::kDwgBChunk},
    {320, 329, OdDb::kDwgHandle},
    {330, 339, OdDb::kDwgSoftPointerId},
    {340, 349, OdDb::kDwgHardPointerId},
    {350, 359, OdDb::kDwgSoftOwnershipId},
    {360, 369, OdDb::kDwgHardOwnershipId},
    {370, 389, OdDb::kDwgInt16},
    {390, 399, OdDb::kDwgHardPointerId},
    {400, 409, OdDb::kDwgInt16},
    {410, 419, OdDb::kDwgText},
    {420, 429, OdDb::kDwgInt32},
    {430, 439, OdDb::kDwgText},
    {440, 449, OdDb::kDwgInt32},
    {450, 459, OdDb::kDwgInt32},
    {460, 469, OdDb::kDwgReal},
    {470, 479, OdDb::kDwgText},
    {480, 481, OdDb::kDwgHardPointerId},
    {999, 1003, OdDb::kDwgText},
    {1004, 1004, OdDb::kDwgBChunk},
    {1005, 1005, OdDb::kDwgHandle},
    {1006, 1009, OdDb::kDwgText},
    {1010, 1013, OdDb::kDwg3Real},
    {1014, 1059, OdDb::kDwgReal},
    {1060, 1070, OdDb::kDwgInt16},
    {1071, 1071, OdDb::kDwgInt32},
};

}  // namespace

OdDb::DwgDataType oddbGroupCodeToType(int groupCode) {
  // The ranges ascend and do not overlap, so at most one can match; an overlapping entry would
  // make the order matter. Code 11 falls in 10 to 19 and gives kDwg3Real, 21 falls in 20 to 59 and
  // gives kDwgReal.
  for (const CodeRange& range : kCodeRanges) {
    if (groupCode >= range.first && groupCode <= range.last)
      return range.type;
  }
  // Codes in the gaps between ranges end here too, such as 85 or 103.
  return OdDb::kDwgNotRecognized;
}
