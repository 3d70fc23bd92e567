#pragma once
// Steps shared by the profile conversions: joining curve pieces end to end.
#include <drawing/GeTol.h>

// Declared outside the hidden block: these classes are the stand-in's
// exported ones, and clang keeps the visibility of a first declaration.
class OdDbEntity;
class OdDbSpline;

#pragma GCC visibility push(hidden)

namespace profilejoin {

// End points of pieces meet within this tolerance.
inline constexpr OdGeTol kJoinTolerance(1e-10, 1e-8);

// The piece as a new spline (a copy of a spline, else the curve's own
// conversion); null for other entities or when the conversion fails.
OdDbSpline* splineOf(OdDbEntity* piece);

// Appends piece, which starts where spline ends, to spline; false (spline
// unchanged) when they cannot be joined.
bool joinSplines(OdDbSpline* spline, const OdDbSpline* piece);

}  // namespace profilejoin

#pragma GCC visibility pop
