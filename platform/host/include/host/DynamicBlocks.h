#pragma once
// What the host answers of a dynamic block's reference
// (drawing/DbDynBlockReference.h).
#include <drawing/GePoint3dArray.h>

class OdDbBlockReference;

// Appends the grips insertion cycles through, as the reference places them
// (WCS), in cycling order. RTNORM, or RTERROR for no reference (nothing
// appended; a reference to no dynamic block appends nothing and is RTNORM).
int kvedGetDynBlockRefGrips(OdDbBlockReference* reference, OdGePoint3dArray& grips);
