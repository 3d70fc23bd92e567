#include <sculptor/frame/jigs/XformJig.h>

xformJig::~xformJig() = default;

KvEdJig::DragStatus xformJig::samplePointer(bool (*samePoint)(const OdGePoint3d&, const OdGePoint3d&)) {
  applyInputSettings();
  OdGePoint3d point;
  DragStatus status = acquirePoint(point, m_basePoint);
  if (status != kNormal)
    return status;
  if (m_firstSample) {
    m_firstSample = false;
  } else if (samePoint(point, m_lastPoint)) {
    status = kNoChange;
  } else {
    m_increment = m_back * OdGeMatrix3d::translation(point - m_basePoint);
  }
  m_lastPoint = point;
  return status;
}

void xformJig::applyIncrement() {
  if (m_entity)
    m_entity->transformBy(m_increment);
  m_back = m_started ? OdGeMatrix3d::translation(m_basePoint - m_lastPoint) : OdGeMatrix3d();
  m_started = true;
  m_increment.setToIdentity();
}

KvEdJig::DragStatus xformJig::sampler() {
  return samplePointer([](const OdGePoint3d& a, const OdGePoint3d& b) {
    return a.isEqualTo(b, OdGeTol(1e-10));
  });
}

bool xformJig::update() {
  applyIncrement();
  return true;
}
