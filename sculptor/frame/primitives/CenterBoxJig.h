#pragma once
// BOX from its centre: the base rectangle, the width and the height are
// laid out on both sides of the centre, so a size picked from it is half
// the box's (unless it was typed or taken from its default).
#include <sculptor/frame/primitives/BoxJig.h>

#pragma GCC visibility push(hidden)

class CJwCenterBoxJIg : public CJwBoxJIg {
 public:
  using CJwBoxJIg::CJwBoxJIg;

  // The centre (WCS), also the start of both corners.
  void setCenter(const OdGePoint3d& center);
  const OdGePoint3d& center() const { return m_center; }

  // The whole command from the centre set before on.
  int runFromCenter();

 protected:
  int getBaseCorners(OdGePoint3d corners[4]) override;
  void placeTypedCorner() override;
  void placeDefaultLength() override;
  double cubeEdge() override;
  void mirrorFirstCorner() override;
  void markFullWidth() override;
  void adjustDefaultWidth() override;
  double boxHeight() override;
  OdGePoint3d cubeCenter(const OdGeVector3d& normal, double edge) override;
  OdGePoint3d boxCenter(double height) override;

 private:
  OdGePoint3d m_center;
};

#pragma GCC visibility pop
