#pragma once
// SECTION: the selected solids, surfaces and meshes cut by a plane; the
// cross-sections (a region per solid, curves per surface) go to the
// current space and the objects stay as they were.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKvSectionCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SECTIONCMD"; }
  int execute() override;

  // Whether the third point lies within 1e-11 of the line through the
  // first two (equal to either counts).
  static bool isCollinear(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third);

 private:
  int checkSectionable(const OdArray<OdDbObjectId>& ids);
  int promptSectionPlane(OdGePlane& plane);
  int threePointPlane(const OdGePoint3d& firstUcs, OdGePlane& plane);
  int fromStartThreePointPlane(OdGePlane& plane);
  int objectPlane(OdGePlane& plane);
  int zAxisPlane(OdGePlane& plane);
  int viewPlane(OdGePlane& plane);
  // A plane through a point (UCS origin on Enter) with the normal given.
  int pointPlane(unsigned promptId, const wchar_t* promptDefault, const OdGeVector3d& normal, OdGePlane& plane);
  int sectionObjects(const OdArray<OdDbObjectId>& ids, const OdGePlane& plane);
};

#pragma GCC visibility pop
