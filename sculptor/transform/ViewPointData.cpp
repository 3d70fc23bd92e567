#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ViewPointData.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandCalls.h>
#include <host/CommandLine.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/Viewports.h>
#include <host/Views.h>

#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kDegree = kPi / 180.0;
// Readings this close to a plan view are one.
constexpr double kPlanReading = 1e-9;

// The view direction v turned up by b from its way in the plane of z.
OdGeVector3d lifted(OdGeVector3d v, double b, const OdGeVector3d& z) {
  const OdGeVector3d across = v.crossProduct(z);
  if (!across.isZeroLength()) v.rotateBy(b, across.normal());
  return v;
}

// The current view with the direction and twist given, for the host.
int showView(const OdGeVector3d& direction, double twist) {
  std::unique_ptr<OdDbViewTableRecord> view(kvedGetCurrentView());
  view->setViewDirection(direction);
  view->setViewTwist(twist);
  return kvedSetCurrentView(view.get()) == eOk ? RTNORM : RTERROR;
}

}  // namespace

void CKvViewPointData::setWorldView(int flag) {
  m_worldFlag = flag;
  jwutads::setVar(L"WORLDVIEW", static_cast<short>(flag), true);
}

int CKvViewPointData::applyWorldViewpoint() {
  OdGeVector3d v = OdGeVector3d::kXAxis;
  v.rotateBy(m_angleFromX * kDegree, OdGeVector3d::kZAxis);
  v = lifted(v, m_angleFromXY * kDegree, OdGeVector3d::kZAxis);
  scaleToViewDistance(v);
  return showView(v, 0.0);
}

int CKvViewPointData::applyUcsViewpoint() {
  const transform::UcsAxes ucs = transform::currentUcs();
  const OdGeVector3d x = ucs.x.normal();
  const OdGeVector3d z = ucs.x.crossProduct(ucs.y).normal();
  OdGeVector3d v = x;
  v.rotateBy(m_angleFromX * kDegree, z);
  v = lifted(v, m_angleFromXY * kDegree, z);
  scaleToViewDistance(v);
  const OdGeVector3d p = v.perpVector();
  OdGeVector3d q = p;
  short worldUcs = 1;
  jwutads::getVar(L"WORLDUCS", worldUcs, true);
  if (worldUcs == 0) q = transform::ucsToWorld(transform::worldToUcs(v).perpVector());
  return showView(v, q.angleTo(p, v));
}

int CKvViewPointData::applyViewpoint() {
  if (m_worldFlag == 1) {
    if (applyWorldViewpoint() != RTNORM) return RTERROR;
  } else if (m_worldFlag == 0) {
    const int status = applyUcsViewpoint();
    if (status != RTNORM) return status;
  }
  zoomExtentsQuietly();
  return RTNORM;
}

void CKvViewPointData::readViewpointAngles(int worldFlag, const OdGeVector3d& viewDirection) {
  const OdGeVector3d d = transform::ucsToWorld(viewDirection);
  OdGeVector3d x = OdGeVector3d::kXAxis;
  OdGeVector3d z = OdGeVector3d::kZAxis;
  double a = 0.0;
  if (worldFlag == 1) {
    const OdGeVector3d p(d.x, d.y, 0.0);
    a = p.isZeroLength() ? 0.0 : p.angleTo(x, z);
    if (a != 0.0) a = 2 * kPi - a;
  } else {
    const transform::UcsAxes ucs = transform::currentUcs();
    x = ucs.x.normal();
    z = ucs.x.crossProduct(ucs.y).normal();
    const OdGeVector3d p = d - z * d.dotProduct(z);
    a = 2 * kPi - (p.isZeroLength() ? 0.0 : p.angleTo(x, z));
  }
  OdGeVector3d h = x;
  h.rotateBy(a, z);
  const OdGeVector3d across = h.crossProduct(z);
  const double e = d.angleTo(h, across) / kDegree;
  m_angleFromX = a / kDegree;
  m_angleFromXY = e == 0.0 ? 0.0 : (e > 90.0 ? 360.0 - e : -e);
  if (std::abs(m_angleFromXY - 90.0) < kPlanReading) {
    m_angleFromXY = 90.0;
    m_angleFromX = 270.0;
  } else if (std::abs(m_angleFromXY + 90.0) < kPlanReading) {
    m_angleFromXY = -90.0;
    m_angleFromX = 90.0;
  }
}

bool isCurrentViewportLocked() {
  short tilemode = 1;
  if (jwutads::getVar(L"TILEMODE", tilemode, true) != RTNORM || tilemode != 0) return false;
  OdDbViewport* viewport = nullptr;
  if (oddbOpenObject(viewport, kvedGetCurViewportObjectId(), OdDb::kForRead) != eOk) return false;
  const bool locked = viewport->isLocked();
  viewport->close();
  if (locked) kvedPrompt(transform::text(transformtext::kViewLocked).c_str());
  return locked;
}

void zoomExtentsQuietly() {
  short echo = 0;
  jwutads::getVar(L"CMDECHO", echo, true);
  if (echo == 1) jwutads::setVar(L"CMDECHO", static_cast<short>(0), true);
  kvedCommand(RTSTR, L"zoom", RTSTR, L"e", RTNONE);
  if (echo == 1) jwutads::setVar(L"CMDECHO", static_cast<short>(1), true);
}

void scaleToViewDistance(OdGeVector3d& direction) {
  OdGeVector3d view;
  if (jwutads::getVar(L"VIEWDIR", view, true) != RTNORM || view.isZeroLength() || direction.isZeroLength()) return;
  direction = direction.normal() * view.length();
}
