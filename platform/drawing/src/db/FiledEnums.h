#pragma once
// Numbers a drawing file holds where an enumeration is expected. A file
// may hold any number there; one the enumeration lacks leaves what the
// object had (as a value of the enumeration it could not be used).
#include <drawing/DbConstants.h>
#include <drawing/OdTypes.h>

#include <algorithm>
#include <iterator>

namespace oddb {

template <class Enum>
Enum filedEnum(OdInt64 value, Enum lowest, Enum highest, Enum kept) {
  return value >= static_cast<OdInt64>(lowest) && value <= static_cast<OdInt64>(highest) ? static_cast<Enum>(value)
                                                                                        : kept;
}

// A line weight: a standard weight, ByLayer, ByBlock or the default. A
// weight between the standard ones (writers round or scale them) takes the
// nearest, the lower of two as near, and one above them the heaviest; a
// negative number that means nothing leaves what the object had.
inline OdDb::LineWeight filedLineWeight(OdInt64 value, OdDb::LineWeight kept) {
  static const OdInt64 kWeights[] = {-3, -2, -1, 0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,
                                     50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (value < 0)
    return std::find(std::begin(kWeights), std::end(kWeights), value) != std::end(kWeights)
               ? static_cast<OdDb::LineWeight>(value)
               : kept;
  const OdInt64* above = std::lower_bound(std::begin(kWeights), std::end(kWeights), value);
  if (above == std::end(kWeights))
    return static_cast<OdDb::LineWeight>(kWeights[std::size(kWeights) - 1]);
  if (*above == value)
    return static_cast<OdDb::LineWeight>(value);
  const OdInt64 below = *(above - 1);  // 0 is a weight: a value from 1 up has one below
  return static_cast<OdDb::LineWeight>(value - below <= *above - value ? below : *above);
}

}  // namespace oddb
