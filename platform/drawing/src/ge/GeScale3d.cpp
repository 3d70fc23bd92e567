#include <drawing/GeScale3d.h>

#include <cmath>

const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const {
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
         std::fabs(sz - s.sz) <= tol.equalVector();
}

bool OdGeScale3d::isProportional(const OdGeTol& tol) const {
  return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector();
}
