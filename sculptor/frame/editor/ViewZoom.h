#pragma once
// A new viewing direction for the current view with the drawing's extents
// fitted into it, for the view point commands. The matrix's Z axis becomes
// the view direction and its X axis the screen's right (the twist); its
// origin and Y axis are not used.
#include <drawing/GeMatrix3d.h>

#pragma GCC visibility push(hidden)

// The current view of model space, fitted to the screen (SCREENSIZE) with
// a margin of 5.
void zoomViewToExtents(const OdGeMatrix3d& view);
// The view of the current layout viewport, fitted to the viewport with a
// margin of 0.5. Nothing changes when the current viewport is no layout
// viewport or cannot be opened for write.
void zoomViewportToExtents(const OdGeMatrix3d& view);

#pragma GCC visibility pop
