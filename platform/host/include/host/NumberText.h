#pragma once
// Numbers and angles as the drawing writes and reads them: lengths in the
// linear unit modes of LUNITS, angles in the modes of AUNITS.
// docs/number-texts.md gives every form with examples.
//
// Linear units: 1 scientific, 2 decimal, 3 engineering, 4 architectural,
// 5 fractional. Angle units: 0 degrees, 1 degrees/minutes/seconds, 2 grads,
// 3 radians, 4 surveyor's units. A unit of -1 means the drawing's LUNITS or
// AUNITS, a precision of -1 its LUPREC or AUPREC. Angles are radians.
//
// Each returns RTNORM, or RTERROR for a bad argument or text; on RTERROR
// the output is left as it was.
#include <host/StatusCodes.h>

#include <cstddef>

// A length as text, shaped by DIMZIN (zero suppression) and UNITMODE.
// `size` counts the terminator; a text that does not fit is an error, and
// nothing is ever written past the buffer.
int kvdbRToS(double value, int unit, int precision, wchar_t* buffer, size_t size);

template <size_t N>
int kvdbRToS(double value, int unit, int precision, wchar_t (&buffer)[N])
{
    return kvdbRToS(value, unit, precision, buffer, N);
}

// An angle as text, taken into [0, 2 pi); ANGBASE and ANGDIR are not
// applied.
int kvdbAngToS(double radians, int unit, int precision, wchar_t* buffer, size_t size);

template <size_t N>
int kvdbAngToS(double radians, int unit, int precision, wchar_t (&buffer)[N])
{
    return kvdbAngToS(radians, unit, precision, buffer, N);
}

// A typed length in the given mode.
int kvdbDisToF(const wchar_t* text, int unit, double* result);

// A typed angle as it stands: ANGBASE and ANGDIR are not applied, so "90"
// in degrees is pi/2 whatever the drawing's base. A bearing gives its
// direction from east counterclockwise. The result is not taken into a
// full turn ("-45" is -pi/4).
int kvdbAngToF(const wchar_t* text, int unit, double* result);

// kvdbAngToF for text that arrives as other input at a point prompt.
int kvdbAngToF2(const wchar_t* text, int unit, double* result);

// The direction a typed angle names, as an angle prompt reads it: measured
// from east counterclockwise, that is ANGBASE plus the angle (minus it when
// ANGDIR is 1). A bearing is a direction already and is not changed.
int kvdbRawAngToF(const wchar_t* text, int unit, double* result);

// The text of a direction (from east counterclockwise) as the user reads
// it: ANGBASE taken off (added with ANGDIR 1), then as kvdbAngToS; the
// inverse of kvdbRawAngToF.
int kvdbRawAngToS(double radians, int unit, int precision, wchar_t* buffer, size_t size);
