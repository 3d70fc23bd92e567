// The solid's other primitives and its slice.
#include <drawing/Db3dSolid.h>
#include <drawing/GePlane.h>

#include "Body.h"

OdResult OdDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
  return createFrustum(height, xRadius, yRadius, topXRadius, OdGeMatrix3d::kIdentity);
}

OdResult OdDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius,
                                    const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body body;
  if (checking() == zmod::Checking::kPreview && m_appearance->empty()) {
    // A preview is made when something looks at it (see built()).
    const OdResult status = zmod::Body::frustumInput(height, xRadius, yRadius, topXRadius, placement);
    if (status != eOk)
      return status;
    takePrimitive(body, OdDb3dSolidPrimitive::kFrustum, OdArray<double>{height, xRadius, yRadius, topXRadius},
                  placement);
    deferFrustum(height, xRadius, yRadius, topXRadius, placement);
    return eOk;
  }
  const OdResult status = zmod::Body::frustum(height, xRadius, yRadius, topXRadius, placement, checking(), body);
  if (status != eOk)
    return status;
  takePrimitive(body, OdDb3dSolidPrimitive::kFrustum, OdArray<double>{height, xRadius, yRadius, topXRadius},
                placement);
  return eOk;
}

OdResult OdDb3dSolid::createWedge(double xLen, double yLen, double zLen) {
  return createWedge(xLen, yLen, zLen, OdGeMatrix3d::kIdentity);
}

OdResult OdDb3dSolid::createWedge(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = zmod::Body::wedge(xLen, yLen, zLen, placement, checking(), body);
  if (status != eOk)
    return status;
  takePrimitive(body, OdDb3dSolidPrimitive::kWedge, OdArray<double>{xLen, yLen, zLen}, placement);
  return eOk;
}

OdResult OdDb3dSolid::createSphere(double radius) { return createSphere(radius, OdGeMatrix3d::kIdentity); }

OdResult OdDb3dSolid::createSphere(double radius, const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = zmod::Body::sphere(radius, placement, checking(), body);
  if (status != eOk)
    return status;
  takePrimitive(body, OdDb3dSolidPrimitive::kSphere, OdArray<double>{radius}, placement);
  return eOk;
}

OdResult OdDb3dSolid::createTorus(double majorRadius, double minorRadius) {
  return createTorus(majorRadius, minorRadius, OdGeMatrix3d::kIdentity);
}

OdResult OdDb3dSolid::createTorus(double majorRadius, double minorRadius, const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = zmod::Body::torus(majorRadius, minorRadius, placement, checking(), body);
  if (status != eOk)
    return status;
  takePrimitive(body, OdDb3dSolidPrimitive::kTorus, OdArray<double>{majorRadius, minorRadius}, placement);
  return eOk;
}

OdResult OdDb3dSolid::createPyramid(double height, int sides, double radius, double topRadius) {
  return createPyramid(height, sides, radius, topRadius, OdGeMatrix3d::kIdentity);
}

OdResult OdDb3dSolid::createPyramid(double height, int sides, double radius, double topRadius,
                                    const OdGeMatrix3d& placement) {
  assertReadEnabled();
  zmod::Body body;
  const OdResult status = zmod::Body::pyramid(height, sides, radius, topRadius, placement, checking(), body);
  if (status != eOk)
    return status;
  takePrimitive(body, OdDb3dSolidPrimitive::kPyramid,
                OdArray<double>{height, static_cast<double>(sides), radius, topRadius}, placement);
  return eOk;
}

OdResult OdDb3dSolid::getSlice(const OdGePlane& plane, bool getNegHalfToo, OdDb3dSolidPtr& negHalfSolid) {
  assertReadEnabled();
  negHalfSolid.release();
  zmod::Body positive, negative;
  const OdResult status = built()->slice(plane.pointOnPlane(), plane.normal(), positive, negative);
  if (status != eOk)
    return status;
  if (getNegHalfToo && !negative.isNull()) {
    OdDb3dSolidPtr half = OdDb3dSolid::createObject();
    *half->built() = negative;
    half->m_recordHistory = m_recordHistory;
    half->m_showHistory = m_showHistory;
    negHalfSolid = half;
  }
  // Whatever it keeps, it is no longer the primitive it was.
  takeBody(positive);
  return eOk;
}
