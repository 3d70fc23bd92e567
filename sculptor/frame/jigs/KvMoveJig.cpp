#include <sculptor/frame/jigs/KvMoveJig.h>

namespace {

constexpr double kPointerStill = 1e-4;

}  // namespace

CKvMoveJig::~CKvMoveJig() = default;

KvEdJig::DragStatus CKvMoveJig::startDrag(PakEntity* entity, const OdGePoint3d& basePoint,
                                          int /*unused*/) {
  m_entity = entity;
  m_firstSample = true;
  m_basePoint = basePoint;
  m_lastPoint = basePoint;
  return drag();
}

KvEdJig::DragStatus CKvMoveJig::sampler() {
  const DragStatus status = samplePointer([](const OdGePoint3d& a, const OdGePoint3d& b) {
    return a.distanceTo(b) < kPointerStill;
  });
  m_accepted = status == kNormal;
  return status;
}

bool CKvMoveJig::update() {
  if (!m_accepted)
    return false;
  applyIncrement();
  return true;
}
