#pragma once
// Numbers and points typed as text.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GePoint3d.h>

namespace jwutads {

// A plain decimal number: a digit, "-" or "." first, then digits and at
// most one point. No exponent, no "+", no blanks; "-", "." and "-." pass.
KITBASE_API bool isNumber(const wchar_t* text);

// One to three comma-separated distances ("1,2", "1'6\",2,3") read with the
// host's kvdbDisToF in the drawing's units into x, then y, then z. count is
// -1 on failure, else the number of coordinates read; those beyond it keep
// their values. Refused: more than two commas, an empty piece ("1,,2",
// ",1", ""), a distance the host cannot read (coordinates read before it
// stay written).
KITBASE_API bool ParsePointFromString(const wchar_t* text, OdGePoint3d& point, int& count);

}  // namespace jwutads
