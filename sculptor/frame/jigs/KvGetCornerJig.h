#pragma once
// Drags the other corner of a rectangle: the four-vertex polyline the
// caller owns follows the pointer with its sides along the UCS axes from
// the fixed first corner.
#include <host/Jig.h>

#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

class CKvGetCornerJig : public KvEdJig {
 public:
  // firstCorner in UCS; rectangle (not owned) is drawn as the preview.
  CKvGetCornerJig(OdDbEntity* rectangle, const OdGePoint3d& firstCorner);
  ~CKvGetCornerJig() override;

  // The pointer's point (WCS) into m_corner; every sample counts as changed.
  DragStatus sampler() override;
  // Vertices 1 to 3 from the first corner and m_corner; vertex 0 is the
  // caller's. True, also when the entity is no polyline.
  bool update() override;
  OdDbEntity* entity() const override { return m_rectangle; }

  OdDbEntity* m_rectangle;
  OdGePoint3d m_firstCorner;  // UCS
  OdGePoint3d m_corner;       // WCS
};

#pragma GCC visibility pop
