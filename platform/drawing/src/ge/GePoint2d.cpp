#include <drawing/GeMatrix2d.h>
#include <drawing/GePoint2d.h>

const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& center) {
  return *this = center + (*this - center).rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& xfm) {
  return *this = xfm * *this;
}
