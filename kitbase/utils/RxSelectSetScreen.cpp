// Selecting what the screen shows: a crossing window over the drawing view.
#include <kitbase/utils/RxSelectSet.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/SelectionHelper.h>

namespace {

// Control bits of the host's selection over the screen; the second form
// adds 0x40000000, the nested one 0xc0000000.
constexpr unsigned kScreenBits = 0x9008400;
constexpr unsigned kScreenSecondBit = 0x40000000;
constexpr unsigned kScreenNestedBits = 0xc9008400;

// From the screen (pixels up from the bottom-left corner, VIEWSIZE drawing
// units to SCREENSIZE's height) to the world; false when the view values
// cannot be read or give no view.
bool screenToWorld(const OdGePoint2d& screenSize, OdGeMatrix3d& matrix) {
  OdGePoint3d centre;
  double viewSize = 0.0, twist = 0.0;
  OdGeVector3d direction;
  if (jwutads::getVar(L"VIEWCTR", centre, true) != RTNORM ||
      jwutads::getVar(L"VIEWSIZE", viewSize, true) != RTNORM ||
      jwutads::getVar(L"VIEWTWIST", twist, true) != RTNORM ||
      jwutads::getCurViewDirection(direction) != RTNORM || viewSize <= 0.0 || screenSize.y <= 0.0)
    return false;
  const double ucsCentre[3] = {centre.x, centre.y, centre.z};
  double wcsCentre[3] = {0, 0, 0};
  if (!kvdbUcs2Wcs(ucsCentre, wcsCentre, false))
    return false;
  OdGeMatrix3d worldToScreen =
      OdGeMatrix3d::translation(OdGeVector3d(screenSize.x / 2, screenSize.y / 2, 0)) *
      OdGeMatrix3d::scaling(screenSize.y / viewSize) * OdGeMatrix3d::worldToPlane(direction) *
      OdGeMatrix3d::rotation(twist, direction) *
      OdGeMatrix3d::translation(-OdGeVector3d(wcsCentre[0], wcsCentre[1], wcsCentre[2]));
  return worldToScreen.inverse(matrix, 1e-12);
}

OdGePoint3d worldToUcs(const OdGePoint3d& point) {
  const double wcs[3] = {point.x, point.y, point.z};
  double ucs[3] = {point.x, point.y, point.z};
  kvdbWcs2Ucs(wcs, ucs, false);
  return OdGePoint3d(ucs[0], ucs[1], ucs[2]);
}

}  // namespace

int RxSelectSet::screenSelect(const resbuf* filter, bool first, bool second) {
  OdGePoint2d screenSize;
  jwutads::getVar(L"SCREENSIZE", screenSize, true);
  // The host has no graphics views to ask for the device rectangle: the
  // corners come from the view values of the current viewport.
  OdGeMatrix3d toWorld;
  bool viewKnown = screenToWorld(screenSize, toWorld);
  OdGePoint3d corner1 = worldToUcs(toWorld * OdGePoint3d::kOrigin);
  OdGePoint3d corner2 = worldToUcs(toWorld * OdGePoint3d(screenSize.x, screenSize.y, 0));
  const double pt1[3] = {corner1.x, corner1.y, corner1.z}, pt2[3] = {corner2.x, corner2.y, corner2.z};

  clear();
  CJwSSGet* helper = gSSGet(nullptr);
  int status = RTERROR;
  if (helper && viewKnown) {
    if (!first) {
      status = helper->ssget(L"_C", pt1, pt2, filter, m_selectionSet,
                             kScreenBits | (second ? kScreenSecondBit : 0), nullptr, nullptr);
      updateObjIds();
    } else {
      bool wasNested = helper->isNestedSelect();
      helper->setNestedSelect(true);
      status = helper->ssget(L"_C:N", pt1, pt2, filter, m_selectionSet, kScreenNestedBits, nullptr, nullptr);
      helper->setNestedSelect(wasNested);
    }
  }
  return handleResult(status);
}
