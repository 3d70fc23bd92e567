#pragma once
// Booleans of bodies: what two solids make together, and whether they
// share a volume. Like every body operation, the result is built aside and
// checked (valid, outward, positive volume) before it is handed back.
#include "Body.h"
#include "KernelBooleans.h"

namespace zmod {

// a united with, intersected with or less b. A result that holds no
// volume (a subtraction that takes everything, disjoint solids
// intersected) is a null body with eOk. The union of disjoint solids is
// one body of two lumps. eInvalidInput for a null body;
// eGeneralModelingFailure when the kernel fails or its result does not
// pass the checks.
OdResult combineBodies(const Body& a, const Body& b, BooleanKind kind, Body& result);

// Whether a and b share a volume above the modeler's tolerance (solids
// that touch along a face, an edge or a point do not); with `common` the
// shared volume as a body (null when they do not interfere).
OdResult bodiesInterfere(const Body& a, const Body& b, bool& interfere, Body* common);

}  // namespace zmod
