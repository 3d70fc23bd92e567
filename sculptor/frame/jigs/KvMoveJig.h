#pragma once
// The drag of 3DMOVE: the move jig with a coarser "no change" (the pointer
// within 1e-4 of its last point) and updates only after accepted samples.
// After startDrag the command reads m_lastPoint: the displacement is
// m_lastPoint minus the base point.
#include <sculptor/frame/jigs/XformJig.h>

#pragma GCC visibility push(hidden)

class CKvMoveJig : public xformJig {
 public:
  CKvMoveJig() = default;
  ~CKvMoveJig() override;

  // The owner sets m_inputControls, m_cursorType and the prompt first.
  // The third argument is not used.
  DragStatus startDrag(PakEntity* entity, const OdGePoint3d& basePoint, int unused = 0);

  DragStatus sampler() override;
  // False, changing nothing, unless the last sample was accepted.
  bool update() override;

  bool m_accepted = false;  // the last sample brought a new increment
};

#pragma GCC visibility pop
