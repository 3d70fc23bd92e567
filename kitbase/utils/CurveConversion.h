#pragma once
// Database curves as geometry curves for tangent constructions
// (tangent-tangent-radius circles, fillets).
#include <kitbase/utils/KitbaseApi.h>

class OdDbCurve;
class OdGeCurve3d;

namespace jwutads {

// A new geometry curve the caller owns and deletes, on which a tangent
// circle can be looked for: a line becomes its segment lengthened by
// 5 x VIEWSIZE at both ends (a circle may touch it beyond its ends), an arc
// its full circle, a circle itself. False, with result untouched, for a
// null curve, when VIEWSIZE cannot be read, or for a kind of curve the
// construction does not take.
KITBASE_API bool kvDbCurve2kvGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& result);

}  // namespace jwutads
