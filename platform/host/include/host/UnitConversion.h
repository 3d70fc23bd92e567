#pragma once
// Converting a value between named units of one kind (lengths or angles):
// "Inches" to "Millimeters", "degrees" to "radians". Names are taken
// without regard to case, in the singular or plural, British or American
// spelling, or abbreviated ("in", "mm").
#include <host/StatusCodes.h>

// RTNORM; RTERROR for a null argument, an unknown name, units of different
// kinds or a value that is not finite.
int kvutCvUnit(double value, const wchar_t* oldUnit, const wchar_t* newUnit, double* result);
