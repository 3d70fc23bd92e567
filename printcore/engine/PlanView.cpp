/*
 * Builds the UCS's z axis as the cross product of its x and y axes and compares unit vectors, so
 * the length of VIEWDIR does not matter.
 */
#include <printcore/engine/PlanView.h>

#include <kitbase/utils/SystemVariables.h>

#include <drawing/GeVector3d.h>

bool kvplIsPlanViewOfUcs() {
  OdGeVector3d ucsView, xAxis, yAxis;
  jwutads::getVar(L"VIEWDIR", ucsView, true);
  jwutads::getVar(L"UCSXDIR", xAxis, true);
  jwutads::getVar(L"UCSYDIR", yAxis, true);
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);
  const OdGeVector3d view = xAxis * ucsView.x + yAxis * ucsView.y + normal * ucsView.z;
  if (view.isZeroLength() || normal.isZeroLength()) return true;
  return view.normal().isEqualTo(normal.normal());
}
