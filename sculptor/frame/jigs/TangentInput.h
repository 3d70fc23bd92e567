#pragma once
// The tangent-tangent-radius input of a circle: two curves picked with the
// tangent object snap, then the radius; the circle of that radius tangent
// to both near the picks. Used by the tangent option of CONE and CYLINDER,
// by SPHERE and by TORUS.
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

// What the circle stands for, which decides the message when there is none.
enum TangentCircleKind { kTangentCircle = 0, kTangentSphere = 1, kTangentTorus = 2 };

// Asks for the two tangent objects (OSMODE is tangent only meanwhile and
// restored on every path) and the radius (defaultRadius, when not 0, is
// offered for Enter), then builds the circle: center (WCS) and radius.
// RTNORM; the prompts' status when one ends otherwise; RTERROR when a
// picked curve cannot be used for the construction and RTREJ when no such
// circle exists or it does not lie parallel to the UCS XY plane, both with
// the kind's message.
int pickTangentTangentRadius(OdGePoint3d& center, double& radius, int kind, double defaultRadius);

// The two tangent objects, each asked until a usable curve is picked: a
// line not along the UCS Z axis, or a planar curve in a plane parallel to
// the UCS XY plane. curves receives new copies (OdDbCurve*, the caller
// releases them with jwutads::releaseAcdbVoidPtrArray) and points the
// picks (WCS), on the curve for curves other than lines. RTNORM, or RTCAN
// (nothing handed over) when a pick is cancelled; RTERROR, the same, when
// the host cannot ask.
int pickTwoTangentObjects(const wchar_t* firstPrompt, const wchar_t* secondPrompt,
                          OdArray<void*>& curves, OdArray<OdGePoint3d>& points);

#pragma GCC visibility pop
