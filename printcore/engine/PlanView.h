#pragma once
// Whether the current view looks straight down the current UCS's z axis.

// VIEWDIR is a UCS direction and UCSXDIR and UCSYDIR are world ones: the
// view is taken into the world before it is compared with the UCS's z axis.
// True when the host cannot answer (a zero direction or axes).
bool kvplIsPlanViewOfUcs();
