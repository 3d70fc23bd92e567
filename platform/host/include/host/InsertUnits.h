#pragma once
// The units blocks are drawn in (a block's insert units, INSUNITS) and the
// factor that takes a block's units to the current drawing's.
#include <host/StatusCodes.h>

#include <drawing/DbConstants.h>

#include <cstddef>

// The factor that turns lengths in `blockUnits` into lengths in the current
// drawing's INSUNITS: RTNORM; RTERROR (factor untouched) when either is
// unitless or unknown, or there is no drawing.
int kvedGetUnitsConversion(OdDb::UnitsValue blockUnits, double& factor);

// The units' name ("Millimeters", "Unitless" ...): RTNORM; RTERROR for
// unknown units, a null buffer or one too small.
int kvedGetUnitsValueString(OdDb::UnitsValue units, wchar_t* text, size_t size);
