#pragma once
// 3DMOVE: the selected objects moved by a displacement, given by a base
// point and a second point dragged with a preview, or typed (or dragged)
// from the UCS origin with the document's last displacement as default.
// Arc-aligned texts moved without their arc are freed from it.
#include <sculptor/transform/TransformBase.h>

#include <spacekit/RxCommandDesc.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class RxSelectSet;

#pragma GCC visibility push(hidden)

class CKv3dMoveCmd : public CKv3dBaseCmd {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"3DMOVECMD"; }
  // Started by a program in a 3D view, the move runs in 3D wireframe.
  // 5100 after a base point or the displacement option (also when the
  // drag was cancelled), -5002 for a cancelled or empty selection, else
  // the base point prompt's status.
  int execute() override;

  void moveByBasePoint(RxSelectSet& selection, const OdGePoint3d& basePoint);
  void moveByDisplacement(RxSelectSet& selection);

 private:
  int body();

  int m_dragControls = 0;
  bool m_startedFromLisp = false;
};

// The set moved by the displacement (WCS); arc-aligned texts whose arc is
// not in the set lose it. False, nothing moved and the refusal said, when
// the displacement would carry the objects past the drawing's range.
bool moveSelection(RxSelectSet& selection, const OdGeVector3d& displacement);

#pragma GCC visibility pop
