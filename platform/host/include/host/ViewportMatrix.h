#pragma once
// The view of a given viewport as a matrix.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>

// World to display coordinates of the viewport: a record of the viewport
// table or a layout's viewport entity (paper space's own view for the
// layout's first one). The identity for a null id or any other object.
OdGeMatrix3d jwtfWcs2DcsUseVp(const OdDbObjectId& viewportId);
