#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/GePoint3d.h>

const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis,
                                   const OdGePoint3d& center) {
  return transformBy(OdGeMatrix3d::rotation(angle, axis, center));
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& xfm) {
  return *this = xfm * *this;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePlane& plane) {
  return transformBy(OdGeMatrix3d::mirroring(plane));
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const {
  return plane.closestPointTo(*this);
}

OdGePoint3d OdGePoint3d::project(const OdGePlane& plane,
                                 const OdGeVector3d& projectDirection) const {
  OdGePoint3d projected;
  return plane.project(*this, projectDirection, projected) ? projected : *this;
}
