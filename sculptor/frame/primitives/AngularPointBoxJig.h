#pragma once
// BOX from its first corner: the base rectangle runs from that corner to
// the opposite one, the width lies on one side of the length line, and
// the box rises from its base.
#include <sculptor/frame/primitives/BoxJig.h>

#pragma GCC visibility push(hidden)

class CJwAngularPointBoxJIg : public CJwBoxJIg {
 public:
  using CJwBoxJIg::CJwBoxJIg;

  // The whole command from the first corner (UCS) on. RTERROR without the
  // session values; otherwise as runCornerStep.
  int runFromCorner(const OdGePoint3d& ucsCorner);

 protected:
  int getBaseCorners(OdGePoint3d corners[4]) override;
  void placeTypedCorner() override;
  void placeDefaultLength() override;
  double cubeEdge() override;
  void mirrorFirstCorner() override {}
  void markFullWidth() override {}
  void adjustDefaultWidth() override {}
  double boxHeight() override;
  OdGePoint3d cubeCenter(const OdGeVector3d& normal, double edge) override;
  OdGePoint3d boxCenter(double height) override;
};

#pragma GCC visibility pop
