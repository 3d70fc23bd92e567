/*
 * Cuts the picked objects with one plane and adds the resulting regions and curves to the current
 * space. CKvSectionCmd::execute runs the steps in order: it gathers the ids, lets checkSectionable
 * refuse a useless selection, gets the plane from promptSectionPlane and hands both to
 * sectionObjects. The plane methods share one contract: they fill the plane in world coordinates
 * and return RTNORM, while another status goes back up through execute and ends the command before
 * anything is cut. Points are picked and compared in the UCS and converted only when the plane is
 * set.
 */
#include <sculptor/section/SectionCommand.h>
#include <sculptor/frame/CommandFailure.h>

#include <sculptor/section/SectionTexts.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/EntitySelectPlus.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <win32/Strings.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/OdString.h>

#include <cwchar>
#include <memory>

RX_DEFINE_COMMAND_DESC(CKvSectionCmd)

namespace st = sectiontext;

namespace {

// Picks closer than 1e-10 count as one point, which keeps a plane from being built on a direction
// of practically no length. Both points must be in the same coordinate system; the callers pass
// UCS values.
bool sameSectionPoint(const double a[3], const double b[3]) {
  return OdGePoint3d(a[0], a[1], a[2]).isEqualTo(OdGePoint3d(b[0], b[1], b[2]), OdGeTol(1e-10));
}

// Appends a new entity the drawing library made to the current space.
void appendSection(OdDbEntity* entity) {
  jwutads::postToDb(entity, nullptr, nullptr, true);
  delete entity;  // null once posted; only a failed append leaves it
}

// Appends an entity the drawing library made (held by a smart pointer)
// to the current space and closes it there.
void appendSection(const OdDbEntityPtr& entity) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  // Without a current database or an entity nothing is added, and the caller is not told.
  if (!database || entity.isNull())
    return;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk)
    return;
  OdDbObjectId id;
  // Once appended, the entity belongs to the database and has to be closed, or it would stay open.
  // After a failed append it is left alone, as the caller's smart pointer still holds it.
  if (space->appendOdDbEntity(id, entity.get()) == eOk)
    entity->close();
  space->close();
}

}  // namespace

// The cross product with a unit vector is as long as the third point is far from the line. For
// (0,0,0), (10,0,0) and (4,3,0) it is 3, so the points span a plane; for (4,0,0) as the third it
// is 0. The first two points must differ to give a direction, which threePointPlane ensures before
// calling.
bool CKvSectionCmd::isCollinear(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) {
  const OdGeVector3d along = (second - first).normal();
  return (third - first).crossProduct(along).length() < 1e-11;
}

int CKvSectionCmd::execute() {
  RxSelectSet selection;
  // The filters must be in place before userSelect, because they limit what it gathers.
  selection.setFilterLockedLayer(true, true);
  selection.setRejectNonCurrentSpace(true);
  selection.setRejectPaperSpaceViewport(true);
  activeIPM();
  OdArray<OdDbObjectId> ids;
  const int selected = selection.userSelect(st::textOf(st::kSelectObjects).c_str(), nullptr);
  // An empty answer (kSelNone) is let through with no ids, so that checkSectionable prints the
  // message for it. Other results end the command here without one.
  if (selected == RxSelectSet::kSelNormal)
    selection.asIdArray(ids);
  else if (selected != RxSelectSet::kSelNone)
    return RTERROR;
  // Checked before the plane is asked for, so the user does not define a plane that has nothing to
  // cut.
  if (checkSectionable(ids) != RTNORM)
    return RTERROR;
  OdGePlane plane;
  const int status = promptSectionPlane(plane);
  if (status != RTNORM)
    return status;
  return sectionObjects(ids, plane);
}

// One solid, surface or mesh is enough to go on. The ids are not thinned out: with a solid and a
// line picked, usable is 1 and both ids reach sectionObjects, where the line stays in the failed
// count.
int CKvSectionCmd::checkSectionable(const OdArray<OdDbObjectId>& ids) {
  if (ids.isEmpty()) {
    kvutPrintf(L"%s", st::textOf(st::kNothingSelected).c_str());
    return RTERROR;
  }
  int usable = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForRead) != eOk)
      return RTERROR;
    if (object->isKindOf(OdDb3dSolid::desc()) || object->isKindOf(OdDbSurface::desc()) ||
        object->isKindOf(OdDbSubDMesh::desc()))
      ++usable;
  }
  if (usable == 0) {
    st::promptOf(st::kNothingSectionable);
    return RTERROR;
  }
  return RTNORM;
}

int CKvSectionCmd::promptSectionPlane(OdGePlane& plane) {
  OdGePoint3d last;
  // LASTPOINT is given a definite value before the first point prompt: the last point, or the
  // origin when there is none.
  if (!lastPoint(last))
    last = OdGePoint3d::kOrigin;
  jwutads::setVar(L"LASTPOINT", last, true);

  // With flags of 0 Enter is accepted and comes back as RTNONE, which starts the three-point
  // method from its first prompt. A point given right away is already the first of the three.
  kvedInitGet(0, st::keywordsOf(st::kPlaneKeywords).c_str());
  double first[3] = {0, 0, 0};
  const int status = kvedGetPoint(nullptr, st::textOf(st::kFirstPlanePoint).c_str(), first);
  if (status == RTNORM)
    return threePointPlane(st::pointOf(first), plane);
  if (status == RTNONE)
    return fromStartThreePointPlane(plane);
  if (status != RTKWORD)
    return status;
  wchar_t keyword[256] = {0};
  kvedGetInput(keyword, 256);
  // The UCS axes serve as plane normals: the XY plane is normal to Z, YZ to X and ZX to Y.
  const primitives::Ucs ucs = primitives::currentUcs();
  // The names are matched without regard to case, but the keyword list shown to the user must
  // yield these spellings. A keyword that matches none falls through to the end, and RTKWORD then
  // ends the command.
  if (_wcsicmp(keyword, L"Object") == 0)
    return objectPlane(plane);
  if (_wcsicmp(keyword, L"Zaxis") == 0)
    return zAxisPlane(plane);
  if (_wcsicmp(keyword, L"View") == 0)
    return viewPlane(plane);
  if (_wcsicmp(keyword, L"XY") == 0)
    return pointPlane(st::kXYPoint.id, st::kXYPoint.builtIn, ucs.z, plane);
  if (_wcsicmp(keyword, L"YZ") == 0)
    return pointPlane(st::kYZPoint.id, st::kYZPoint.builtIn, ucs.x, plane);
  if (_wcsicmp(keyword, L"ZX") == 0)
    return pointPlane(st::kZXPoint.id, st::kZXPoint.builtIn, ucs.y, plane);
  if (_wcsicmp(keyword, L"3points") == 0)
    return fromStartThreePointPlane(plane);
  return status;
}

int CKvSectionCmd::fromStartThreePointPlane(OdGePlane& plane) {
  // Here Enter is refused, since there is no further default to fall back on.
  kvedInitGet(RSG_NONULL, nullptr);
  double first[3] = {0, 0, 0};
  const int status = kvedGetPoint(nullptr, st::textOf(st::kFirstPoint).c_str(), first);
  if (status != RTNORM)
    return status;
  return threePointPlane(st::pointOf(first), plane);
}

int CKvSectionCmd::threePointPlane(const OdGePoint3d& firstUcs, OdGePlane& plane) {
  const double first[3] = {firstUcs.x, firstUcs.y, firstUcs.z};
  double second[3] = {0, 0, 0}, third[3] = {0, 0, 0};
  // The input flags hold for one input call, so they are set again in each round. This loop must
  // finish before the next one, as the line through two equal points has no direction to test the
  // third against.
  for (;;) {
    kvedInitGet(RSG_NONULL, nullptr);
    const int status = kvedGetPoint(first, st::textOf(st::kSecondPoint).c_str(), second);
    if (status != RTNORM)
      return status;
    if (!sameSectionPoint(first, second))
      break;
    st::promptOf(st::kSamePoints);
  }
  for (;;) {
    kvedInitGet(RSG_NONULL, nullptr);
    const int status = kvedGetPoint(first, st::textOf(st::kThirdPoint).c_str(), third);
    if (status != RTNORM)
      return status;
    if (!isCollinear(firstUcs, st::pointOf(second), st::pointOf(third)))
      break;
    st::promptOf(st::kCollinear);
  }
  // The points were tested in UCS values; a UCS is only turned and shifted against the world, so
  // their distances hold after conversion. The first point goes in the middle argument.
  plane.set(primitives::ucsToWcs(second), primitives::ucsToWcs(first), primitives::ucsToWcs(third));
  return RTNORM;
}

int CKvSectionCmd::zAxisPlane(OdGePlane& plane) {
  double onPlane[3] = {0, 0, 0}, onAxis[3] = {0, 0, 0};
  kvedInitGet(RSG_NONULL, nullptr);
  int status = kvedGetPoint(nullptr, st::textOf(st::kPointOnPlane).c_str(), onPlane);
  if (status != RTNORM)
    return status;
  for (;;) {
    kvedInitGet(RSG_NONULL, nullptr);
    status = kvedGetPoint(onPlane, st::textOf(st::kPointOnZAxis).c_str(), onAxis);
    if (status != RTNORM)
      return status;
    if (!sameSectionPoint(onPlane, onAxis))
      break;
    st::promptOf(st::kSameAxisPoints);
  }
  // The normal is the difference of two converted points, not a converted difference, so the shift
  // of the UCS origin cancels out. The loop above has made sure that it is not zero.
  const OdGePoint3d origin = primitives::ucsToWcs(onPlane);
  plane.set(origin, primitives::ucsToWcs(onAxis) - origin);
  return RTNORM;
}

// The normal is the current view direction, so the cut lies parallel to the screen; the point that
// fixes its depth comes from pointPlane.
int CKvSectionCmd::viewPlane(OdGePlane& plane) {
  OdGeVector3d direction;
  const int status = jwutads::getCurViewDirection(direction);
  if (status != RTNORM)
    return status;
  return pointPlane(st::kViewPoint.id, st::kViewPoint.builtIn, direction, plane);
}

int CKvSectionCmd::pointPlane(unsigned promptId, const wchar_t* promptDefault, const OdGeVector3d& normal,
                              OdGePlane& plane) {
  kvedInitGet(0, nullptr);
  double point[3] = {0, 0, 0};
  const int status = kvedGetPoint(nullptr, st::textOf({promptId, promptDefault}).c_str(), point);
  // Enter means (0,0,0) in the UCS, which is converted like a picked point. With the UCS origin at
  // world (10,0,0) the plane passes through (10,0,0), not through the world origin. The normal is
  // used as given and must already be a world vector.
  if (status == RTNONE) {
    point[0] = point[1] = point[2] = 0.0;
  } else if (status != RTNORM) {
    return status;
  }
  plane.set(primitives::ucsToWcs(point), normal);
  return RTNORM;
}

int CKvSectionCmd::objectPlane(OdGePlane& plane) {
  for (;;) {
    AdsName set = {0, 0};
    const int status = kvedEntSelPlus(st::textOf(st::kSelectPlanarObject).c_str(), L"-L-W-C-A-F",
                                      st::textOf(st::kInvalidPick).c_str(), set);
    if (status != RTNORM)
      return status;
    AdsName name = {0, 0};
    OdDbObjectId id;
    // The id is all that is needed from the pick, so the selection set is freed at once, before
    // the several returns below could leave it behind.
    const bool named = kvedSSName(set, 0, name) == RTNORM && oddbGetObjectId(id, name) == eOk;
    kvedSSFree(set);
    if (!named || id.isNull())
      return RTERROR;
    // A locked object, or one outside the set being edited in place, ends the command instead of
    // asking for another pick.
    if (jwutads::isObjLocked(id, 0) == 1) {
      st::promptOf(st::kLockedLayer);
      return RTCAN;
    }
    if (jwutads::isRefEditting() && !jwutads::isObjInWorkset(id, 1)) {
      st::promptOf(st::kNotInWorkset);
      return RTCAN;
    }
    OdDbEntityPtr entity;
    {
      OdDbObjectPtr object;
      if (id.openObject(object, OdDb::kForRead) != eOk)
        return RTERROR;
      entity = OdDbEntity::cast(object);
    }
    // Being of a curve type is not enough: a straight or twisted polyline fixes no single plane,
    // so planarity must be kPlanar. Otherwise control drops to the message at the end of the loop
    // and another object is asked for.
    if (entity.get() && (entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbArc::desc()) ||
                         entity->isKindOf(OdDbEllipse::desc()) || entity->isKindOf(OdDbPolyline::desc()) ||
                         entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDb3dPolyline::desc()) ||
                         entity->isKindOf(OdDbSpline::desc()))) {
      OdDb::Planarity planarity = OdDb::kNonPlanar;
      if (entity->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
        return RTNORM;
    } else if (entity.get() && entity->isKindOf(OdDbRegion::desc())) {
      // Unlike a curve, a region that gives no plane ends the method.
      OdDb::Planarity planarity = OdDb::kNonPlanar;
      return entity->getPlane(plane, planarity) == eOk ? RTNORM : RTERROR;
    }
    st::promptOf(st::kNoPlane);
  }
}

int CKvSectionCmd::sectionObjects(const OdArray<OdDbObjectId>& ids, const OdGePlane& plane) {
  // Failures are what is left over: the count starts at the full selection and drops by one for
  // each object dealt with. With a solid that is cut, a solid the plane misses and a line, it goes
  // 3, 2, 1 while missed becomes 1.
  int failed = static_cast<int>(ids.length());
  int missed = 0;
  bool onlySolids = true;
  for (const OdDbObjectId& id : ids) {
    // Read only: the objects themselves are not changed.
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForRead) != eOk)
      return RTERROR;
    // The raw pointer stays valid because the smart pointer object keeps the solid open until the
    // end of the round.
    if (OdDb3dSolid* solid = OdDb3dSolid::cast(object).get()) {
      OdDbRegion* region = nullptr;
      const OdResult result = solid->getSection(plane, region);
      if (result == eNoIntersections) {
        ++missed;
        --failed;
      } else if (result == eOk) {
        // A success without a region also means that the plane missed the solid.
        if (region)
          appendSection(region);
        else
          ++missed;
        --failed;
      }
    } else if (OdDbSurface* surface = OdDbSurface::cast(object).get()) {
      onlySolids = false;
      OdArray<OdDbEntityPtr> curves;
      const OdResult result = surface->createSectionObjects(plane, curves);
      if (result == eNoIntersections) {
        ++missed;
        --failed;
      } else if (result == eOk) {
        for (const OdDbEntityPtr& curve : curves)
          appendSection(curve);
        if (curves.isEmpty())
          ++missed;
        --failed;
      }
    } else if (OdDbSubDMesh* mesh = OdDbSubDMesh::cast(object).get()) {
      onlySolids = false;
      // The volume decides how a mesh is cut. An open sheet has none and is converted to a
      // surface, giving curves; a closed box has some and is converted to a solid, giving a
      // region. The volume starts at 0, so a mesh whose volume is not computed takes the surface
      // way.
      double volume = 0.0;
      mesh->computeVolume(volume);
      if (volume == 0.0) {
        OdDbSurface* made = nullptr;
        if (mesh->convertToSurface(false, true, made) == eOk && made) {
          // The converted body is a temporary that never enters the drawing and is deleted when
          // this block ends.
          std::unique_ptr<OdDbSurface> converted(made);
          OdArray<OdDbEntityPtr> curves;
          const OdResult result = converted->createSectionObjects(plane, curves);
          if (result == eNoIntersections) {
            ++missed;
            --failed;
          } else if (result == eOk && !curves.isEmpty()) {
            for (const OdDbEntityPtr& curve : curves)
              appendSection(curve);
            --failed;
          }
        }
      } else {
        OdDb3dSolid* made = nullptr;
        if (mesh->convertToSolid(false, true, made) == eOk && made) {
          std::unique_ptr<OdDb3dSolid> converted(made);
          OdDbRegion* region = nullptr;
          if (converted->getSection(plane, region) == eOk) {
            if (region)
              appendSection(region);
            else
              ++missed;
            --failed;
          }
        }
      }
    }
  }
  // The wording follows the number of objects selected, not the number missed: one miss among
  // three objects still takes the plural text.
  const bool one = ids.length() == 1;
  if (missed > 0) {
    const st::Text& text = onlySolids ? (one ? st::kMissedSolid : st::kMissedSolids) : (one ? st::kMissedEntity : st::kMissedEntities);
    kvutPrintf(st::textOf(text).c_str(), missed);
  }
  if (failed > 0)
    kvutPrintf(st::textOf(one ? st::kFailedOne : st::kFailedMany).c_str(), failed);
  // Failures are reported here and not through the return value, which is RTNORM even when some
  // objects could not be cut.
  sculptortext::noteObjectsFailed(L"SECTION", failed);
  return RTNORM;
}
