#pragma once
// kitbase's own angle texts and their reading, beside the host's: degrees,
// degrees/minutes/seconds ("45d30'15\""), grads ("50g") and radians
// ("0.7854r"). Angles are radians; the angle is neither taken into a full
// turn nor measured from ANGBASE.
//
// Units: 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians,
// 4 surveyor's units (the host's text); -1 means AUNITS. A precision of
// -1 means AUPREC. Sizes count the terminator: a text that does not fit is
// RTERROR and nothing is written past the size.
#include <kitbase/utils/KitbaseApi.h>

#include <cstddef>

namespace jwutads {

// What the three-argument dmsAngleF2S writes at most, terminator included.
constexpr unsigned kDmsTextCapacity = 32;

// RTNORM; RTREJ for a unit outside 0 to 4; RTERROR for a precision or unit
// that cannot be read, a negative precision, a value that is not finite, a
// null buffer or a text that does not fit.
KITBASE_API int angleF2S(double radians, int unit, int precision, wchar_t* buffer, unsigned size);

// Degrees, minutes and seconds by precision: 0 "46d"; 1 and 2 "45d30'";
// 3 and 4 "45d30'15\""; 5 to 8 seconds with 1 to 4 decimals. Seconds and
// minutes that round up to 60 carry. RTNORM; RTERROR for a precision
// outside 0 to 8 (after -1 is replaced by AUPREC), an angle beyond
// 2147483647 degrees or not finite, a null buffer or a text that does not
// fit. The three-argument form writes at most kDmsTextCapacity characters.
KITBASE_API int dmsAngleF2S(double radians, int precision, wchar_t* buffer, unsigned size);
KITBASE_API int dmsAngleF2S(double radians, int precision, wchar_t* buffer);

// A typed angle: a plain number in the unit ("45"), a number and "g" or
// "r" in any unit, a degrees/minutes/seconds text, else whatever the host's
// kvdbAngToF reads in the unit. RTNORM; RTNONE for a blank text; RTREJ for
// a plain number in a unit outside 0 to 4; RTERROR otherwise (or the
// host's code). The result is written only on RTNORM.
KITBASE_API int angleS2F(const wchar_t* text, int unit, double* radians);

// Degrees, minutes and seconds, marked "d" (or "D"), "'" and "\"", in that
// order, each part a plain number: "10d30'", "30'", "-10d30'15\"" (a
// leading minus applies to every part). RTNORM; RTNONE for a mark without
// a number; RTERROR for anything else (a number without its mark, marks
// out of order, text after the seconds).
KITBASE_API int dmsAngleS2F(const wchar_t* text, double* radians);

}  // namespace jwutads
