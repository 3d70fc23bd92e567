#pragma once
// DONUT: filled rings, closed polylines of two half circles whose width
// fills the space between the inner and the outer diameter, one at each
// centre picked, dragged as their two circles.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/Jig.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>

#pragma GCC visibility push(hidden)

class PakEntity;

class CKvDonutJig : public KvEdJig {
 public:
  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // Drags one centre after the other, making a donut at each, until an
  // empty answer or a cancel; that status, or -3 when the preview cannot
  // be set up.
  int runCenterLoop(double innerDiameter, double outerDiameter);
  // One donut at the centre (UCS): 5100, or -5001 when the current space
  // cannot be opened or the ring would lie past the drawing's range (said
  // on the command line).
  int makeDonut(double outerDiameter, double innerDiameter, const OdGePoint3d& centerUcs);

 private:
  double m_elevation = 0.0;
  PakEntity* m_preview = nullptr;
  OdGePoint3d m_cursor;
  OdGeMatrix3d m_placement;
};

class CKvDonutCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"DONUTCMD"; }
  // The status of a diameter prompt that ended otherwise than with a value
  // or an empty answer; -5002 once the centres are done.
  int execute() override;
};

#pragma GCC visibility pop
