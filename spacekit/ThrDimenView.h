#pragma once
// The view direction and the current UCS as the 3D helpers read them.
#include <drawing/GeMatrix3d.h>
#include <drawing/GeVector3d.h>

namespace spacekit {

// VIEWDIR turned from the UCS into the world; false (direction untouched)
// when it cannot be read or turned.
bool viewDirection(OdGeVector3d& direction);
// The same made unit; the zero vector when it cannot be read.
OdGeVector3d unitViewDirection();

// The current UCS as origin and unit axes (UCS to WCS).
OdGeMatrix3d currentUcs();
// The UCS normal: its X axis crossed with its Y axis.
OdGeVector3d ucsZAxis();

}  // namespace spacekit
