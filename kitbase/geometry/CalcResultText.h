#pragma once
// A calculated real as the calculator writes it: at most nine digits in
// all with trailing zeros dropped, in decimal or engineering units; very
// large and very small values in scientific form with a three-digit
// exponent and a lower-case e (1.5e+010).
#include <mfc/CString.h>

CString formatCalcReal(double value, int unitMode);
