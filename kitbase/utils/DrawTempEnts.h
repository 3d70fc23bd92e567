#pragma once
// Markers drawn as temporary vectors over the drawing (a cross, an arrow),
// sized to the view and gone with the next redraw.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GeVector3d.h>

class KITBASE_API CKvDrawTempEnts {
 public:
  CKvDrawTempEnts() = default;
  CKvDrawTempEnts& operator=(const CKvDrawTempEnts&) { return *this; }

  // A cross of VIEWSIZE / 25 on the screen at the UCS point: the status of
  // the first stroke when it fails, else of the second.
  static int drawFork(const double* point, int colour, int highlight);
  // An arrow of VIEWSIZE / 8 through the UCS point along the UCS direction
  // as the screen shows it, its barbs at 30 degrees: the first failing
  // status, else the last.
  static int drawArrow(const double* point, const OdGeVector3d& direction, int colour, int highlight);
  // Redraws the drawing, which takes the markers away.
  static int clear();
};
