#pragma once
// The drag of a move: a point picked with a rubber band from the base
// point, while the dragged PakEntity follows the pointer by incremental
// translations. The first sample of a drag only sets the pointer; each
// later one that moved the pointer translates the entity so that it sits
// displaced by the pointer minus the base point from where it started.
#include <sculptor/frame/jigs/AcEdJigEx.h>
#include <sculptor/frame/jigs/PakEntity.h>

#include <drawing/GeMatrix3d.h>

#pragma GCC visibility push(hidden)

class xformJig : public AcEdJigEx {
 public:
  xformJig() = default;
  ~xformJig() override;

  // kNoChange for a point equal to the last one (1e-10).
  DragStatus sampler() override;
  // Applies the increment of the last sample.
  bool update() override;
  OdDbEntity* entity() const override { return m_entity; }

  PakEntity* m_entity = nullptr;  // not owned
  bool m_firstSample = true;
  OdGePoint3d m_lastPoint;  // WCS
  OdGePoint3d m_basePoint;  // WCS
  OdGeMatrix3d m_increment;
  OdGeMatrix3d m_back;  // from where the entity sits back to the base point
  bool m_started = false;

 protected:
  // The settings, the point, and the increment for it: the status of the
  // acquire call, or kNoChange when samePoint says the pointer stayed.
  DragStatus samplePointer(bool (*samePoint)(const OdGePoint3d&, const OdGePoint3d&));
  // The entity moved by the increment, which is then spent.
  void applyIncrement();
};

#pragma GCC visibility pop
