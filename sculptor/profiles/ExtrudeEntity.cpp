#include <sculptor/profiles/ExtrudeEntity.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GiWorldDraw.h>

void CKvExtrudeEntity::setArrays(const OdArray<OdDbEntity*>& bodies, const OdArray<OdDbEntity*>& profiles,
                                 const OdArray<OdGeVector3d>& directions) {
  m_bodies = bodies;
  m_profiles = profiles;
  m_directions = directions;
}

OdResult CKvExtrudeEntity::rebuild(const double& height, OdDbSweepOptions options, OdArray<bool>* rebuilt) {
  const unsigned count = m_bodies.size();
  if (count == 0 || m_profiles.size() != count || m_directions.size() != count) return eInvalidInput;
  if (rebuilt) {
    rebuilt->clear();
    rebuilt->resize(count, false);
  }
  bool any = false;
  for (unsigned i = 0; i < count; ++i) {
    OdDbEntity* body = m_bodies[i];
    if (!body) continue;
    const OdGeVector3d vector = m_directions[i] * height;
    OdResult result = eInvalidInput;
    if (body->isKindOf(OdDb3dSolid::desc()))
      result = static_cast<OdDb3dSolid*>(body)->createExtrudedSolid(m_profiles[i], vector, options);
    else if (body->isKindOf(OdDbExtrudedSurface::desc()))
      result = static_cast<OdDbExtrudedSurface*>(body)->createExtrudedSurface(m_profiles[i], vector, options);
    if (result != eOk) continue;
    any = true;
    if (rebuilt) (*rebuilt)[i] = true;
  }
  return any ? eOk : eInvalidInput;
}

bool CKvExtrudeEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw) return true;
  for (OdDbEntity* body : m_bodies)
    if (body) worldDraw->geometry().draw(body);
  return true;
}
