#include <sculptor/solidedit/BooleanSelection.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GePlane.h>

#include <optional>

namespace booleans {

namespace {

std::optional<OdGePlane> planeOfRegionId(const OdDbObjectId& id) {
  OdDbRegion* region = nullptr;
  if (oddbOpenObject(region, id, OdDb::kForRead) != eOk)
    return std::nullopt;
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  const OdResult status = region->getPlane(plane, planarity);
  region->close();
  if (status != eOk)
    return std::nullopt;
  return plane;
}

}  // namespace

Kind kindOf(const OdDbObjectId& id) {
  OdRxClass* type = id.objectClass();
  if (!type)
    return Kind::kOther;
  if (type->isDerivedFrom(OdDb3dSolid::desc()))
    return Kind::kSolid;
  if (type->isDerivedFrom(OdDbSurface::desc()))
    return Kind::kSurface;
  if (type->isDerivedFrom(OdDbRegion::desc()))
    return Kind::kRegion;
  if (type->isDerivedFrom(OdDbSubDMesh::desc()))
    return Kind::kMesh;
  return Kind::kOther;
}

OdArray<OdDbObjectId> sortByKind(const OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& solids,
                                 OdArray<OdDbObjectId>& surfaces, OdArray<OdDbObjectId>& regions) {
  OdArray<OdDbObjectId> meshes;
  for (const OdDbObjectId& id : ids) {
    switch (kindOf(id)) {
      case Kind::kSolid: solids.append(id); break;
      case Kind::kSurface: surfaces.append(id); break;
      case Kind::kRegion: regions.append(id); break;
      case Kind::kMesh: meshes.append(id); break;
      case Kind::kOther: break;
    }
  }
  return meshes;
}

std::vector<OdArray<OdDbObjectId>> coplanarGroups(const OdArray<OdDbObjectId>& regions) {
  // Each plane is read once: a seed compares its plane with every later
  // region's, which for many regions in as many planes would read each
  // plane once per seed.
  std::vector<std::optional<OdGePlane>> planes;
  planes.reserve(regions.length());
  for (const OdDbObjectId& id : regions)
    planes.push_back(planeOfRegionId(id));
  std::vector<OdArray<OdDbObjectId>> groups;
  std::vector<bool> used(regions.length(), false);
  for (unsigned i = 0; i < regions.length(); ++i) {
    if (used[i])
      continue;
    const std::optional<OdGePlane>& seed = planes[i];
    if (!seed)
      continue;
    used[i] = true;
    OdArray<OdDbObjectId> group;
    group.append(regions[i]);
    for (unsigned j = i + 1; j < regions.length(); ++j) {
      if (used[j])
        continue;
      if (planes[j] && seed->isCoplanarTo(*planes[j], OdGeContext::gTol)) {
        group.append(regions[j]);
        used[j] = true;
      }
    }
    if (group.length() >= 2)
      groups.push_back(group);
  }
  return groups;
}

}  // namespace booleans

namespace booleans {

namespace {

template <class Entity>
bool subtractEach(const OdArray<OdDbEntity*>& targets, Entity* tool, OdArray<OdDbEntity*>& cut) {
  bool any = false;
  for (unsigned i = 0; i < targets.length(); ++i) {
    Entity* target = Entity::cast(targets[i]).get();
    if (!target)
      continue;
    OdResult status = eInvalidInput;
    if (i + 1 == targets.length()) {
      status = target->booleanOper(OdDb::kBoolSubtract, tool);
    } else {
      OdSmartPtr<Entity> copy = Entity::cast(tool->clone().get());
      if (!copy.isNull())
        status = target->booleanOper(OdDb::kBoolSubtract, copy.get());
    }
    if (status != eOk)
      continue;
    any = true;
    cut.append(targets[i]);
  }
  return any;
}

}  // namespace

bool subtractFromEach(const OdArray<OdDbEntity*>& targets, OdDbEntity* tool, OdArray<OdDbEntity*>& cut) {
  if (OdDb3dSolid* solid = OdDb3dSolid::cast(tool).get())
    return subtractEach(targets, solid, cut);
  if (OdDbRegion* region = OdDbRegion::cast(tool).get())
    return subtractEach(targets, region, cut);
  return false;
}

}  // namespace booleans
