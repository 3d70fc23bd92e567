/*
 * Runs the two commands that turn selected objects into 3D solids or surfaces. A shared execute
 * reads the mesh setting, collects the selection, hands each open entity to the command's own
 * convertObject and afterwards decides about the sources and reports what was left over. The
 * convertObject methods sort by entity type and pass the work to helpers that build a region, an
 * extrusion or a sweep and post the result to the drawing. An invalid id is the common sign of
 * failure throughout, and execute counts successes by it.
 */
#include <sculptor/mesh/ConvtoSolidCommands.h>

#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbBody.h>
#include <drawing/DbCircle.h>
#include <drawing/DbCurve.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbTrace.h>

#include <cmath>
#include <string>
#include <utility>

RX_DEFINE_COMMAND_DESC(CKvConvtosolidCmd)
RX_DEFINE_COMMAND_DESC(CKvConvtosurfaceCmd)

namespace {

struct ModelText {
  unsigned id;
  const wchar_t* builtIn;
};

// Indexed directly by the SMOOTHMESHCONVERT value, so the order must agree with how execute
// derives m_smooth and m_optimize.
constexpr ModelText kModelMeshSetting[4] = {
    {7901, L"\nMesh conversion set to: Smooth and optimized.\n"},
    {7902, L"\nMesh conversion set to: Smooth and not optimized.\n"},
    {7903, L"\nMesh conversion set to: Faceted and optimized.\n"},
    {7904, L"\nMesh conversion set to: Faceted and not optimized.\n"}};
constexpr ModelText kModelOneNotConverted = {7905, L"\nObject cannot be converted."};
constexpr ModelText kModelSomeNotConverted = {7906, L"\n%d objects cannot be converted."};
constexpr ModelText kModelOpenCurve = {7907, L"\nCannot convert an open curve."};
constexpr ModelText kModelVariableWidth = {7908, L"\nCannot convert a polyline with variable width."};
constexpr ModelText kModelMeshNotClosed = {7909,
                                           L"\nMesh not converted because it is not closed or it self-intersects."};

std::wstring modelText(const ModelText& text) {
  ResText loaded(text.id, text.builtIn);
  return loaded.load();
}

// Takes over the new object: it ends up in the drawing or is deleted here, so callers must not
// touch it afterwards. The source only lends its properties.
OdDbObjectId postModelEntity(OdDbEntity* made, const OdDbEntity* source) {
  made->setPropertiesFrom(source, true);
  OdDbEntity* posted = made;
  const OdDbObjectId id = jwutads::postToDb(posted, nullptr, nullptr, true);
  if (!id.isValid())
    delete made;
  return id;
}

// Thickness and normal of the objects that have one.
bool thicknessOf(const OdDbEntity* entity, double& thickness, OdGeVector3d& normal) {
  // The outputs are written only for the types tested here. For others the function returns false
  // and leaves the caller's initial values alone, which surfaceFromCurve relies on.
  if (const OdDbPolyline* p = OdDbPolyline::cast(entity).get()) {
    thickness = p->thickness();
    normal = p->normal();
  } else if (const OdDbCircle* c = OdDbCircle::cast(entity).get()) {
    thickness = c->thickness();
    // This one test covers both 2D solids and traces, the same pair outlineRegionOf reads through
    // getPointAt.
    normal = c->normal();
  } else if (const OdDbFilledQuad* q = dynamic_cast<const OdDbFilledQuad*>(entity)) {
    thickness = q->thickness();
    normal = q->normal();
  } else if (const OdDbLine* line = OdDbLine::cast(entity).get()) {
    thickness = line->thickness();
    normal = line->normal();
  } else if (const OdDbArc* arc = OdDbArc::cast(entity).get()) {
    thickness = arc->thickness();
    normal = arc->normal();
  } else if (const OdDb2dPolyline* p2 = OdDb2dPolyline::cast(entity).get()) {
    thickness = p2->thickness();
    normal = p2->normal();
  } else {
    return false;
  }
  return true;
}

// The region a 2D solid, trace or 3D face bounds; null for another entity
// or one that is not flat.
OdDbEntityPtr outlineRegionOf(const OdDbEntity* entity) {
  OdGePoint3d corners[4];
  int order[4] = {0, 1, 3, 2};  // a 2D solid's or trace's filling order
  if (const OdDbFilledQuad* quad = dynamic_cast<const OdDbFilledQuad*>(entity)) {
    for (OdUInt16 i = 0; i < 4; ++i)
      quad->getPointAt(i, corners[i]);
  } else if (const OdDbFace* face = OdDbFace::cast(entity).get()) {
    for (OdUInt16 i = 0; i < 4; ++i)
      face->getVertexAt(i, corners[i]);
    // A 3D face stores its corners in order around the edge, so the swap of the last two is
    // undone.
    order[2] = 2;
    order[3] = 3;
  } else {
    return OdDbEntityPtr();
  }
  OdGePoint3dArray ring;
  // Coinciding neighbours are dropped, as they would give a side of no length. A triangle stored
  // with its third and fourth corners equal ends up with three points.
  for (int i : order)
    if (ring.isEmpty() || !corners[i].isEqualTo(ring.last()))
      ring.append(corners[i]);
  // The last point is also the neighbour of the first, a pair the loop above does not compare.
  if (ring.size() > 1 && ring.last().isEqualTo(ring[0]))
    ring.removeLast();
  if (ring.size() < 3)
    return OdDbEntityPtr();
  OdRxObjectPtrArray lines, regions;
  for (unsigned i = 0; i < ring.size(); ++i) {
    OdDbLinePtr side = OdDbLine::createObject();
    side->setStartPoint(ring[i]);
    // The remainder joins the last point back to the first: with 4 points, side 3 runs from point
    // 3 to point 0.
    side->setEndPoint(ring[(i + 1) % ring.size()]);
    lines.append(side);
  }
  // Corners that do not lie in one plane fail here, as do outlines that fall into several regions,
  // such as a bow tie.
  if (OdDbRegion::createFromCurves(lines, regions) != eOk || regions.size() != 1)
    return OdDbEntityPtr();
  return OdDbEntity::cast(regions[0]);
}

// The volume a closed surface encloses, or a closed profile with a
// thickness extruded by it; null for anything else.
OdDbObjectId solidFromEntity(OdDbEntity* entity) {
  OdDb3dSolid* solid = new OdDb3dSolid();
  solid->setRecordHistory(true);
  OdResult status = eNotApplicable;
  if (entity->isKindOf(OdDbSurface::desc())) {
    status = solid->createFrom(entity);
  } else {
    double thickness = 0.0;
    OdGeVector3d normal;
    OdDbEntityPtr profile(entity);
    // A 2D solid or trace is extruded through the region of its outline; other entities serve as
    // their own profile. The region may come back null, which the next test catches.
    if (dynamic_cast<const OdDbFilledQuad*>(entity))
      profile = outlineRegionOf(entity);
    // Without a thickness there is no volume, so a flat closed curve leaves status at
    // eNotApplicable. A negative thickness extrudes against the normal.
    if (thicknessOf(entity, thickness, normal) && thickness != 0.0 && !normal.isZeroLength() && !profile.isNull()) {
      OdDbSweepOptions options;
      status = solid->createExtrudedSolid(profile.get(), normal.normal() * thickness, options);
    }
  }
  // The solid has not been posted yet and still belongs to this function, so every failure must
  // free it.
  if (status != eOk) {
    delete solid;
    return OdDbObjectId();
  }
  OdDbEntity* history = solid;
  CJwThrDimenComnFun::setSoildHistory(history);
  return postModelEntity(solid, entity);
}

// A plane surface from a region (or a 2D solid's, trace's or 3D face's
// outline), an extruded surface from a curve with thickness.
OdDbObjectId surfaceFromEntity(OdDbEntity* entity, double thickness) {
  // A thickness means an extruded surface along the normal; zero means a flat surface through a
  // region.
  if (thickness != 0.0) {
    OdGeVector3d normal;
    double unused = 0.0;
    const OdDbRegion* region = OdDbRegion::cast(entity).get();
    if (region)
      region->getNormal(normal);
    else if (!thicknessOf(entity, unused, normal))
      normal = OdGeVector3d();
    // An entity without a usable normal is extruded along Z, since a vector of no length cannot be
    // normalised into a direction.
    if (normal.isZeroLength())
      normal = OdGeVector3d::kZAxis;
    OdDbExtrudedSurface* surface = new OdDbExtrudedSurface();
    OdDbSweepOptions options;
    if (surface->createExtrudedSurface(entity, normal.normal() * thickness, options) != eOk) {
      delete surface;
      return OdDbObjectId();
    }
    return postModelEntity(surface, entity);
  }
  // A 2D solid, trace or 3D face through the region it bounds.
  OdDbEntityPtr faces(entity);
  // Regions, 3D solids and bodies go to createFrom as they are. Any other entity needs an outline,
  // and an ordinary curve has none here, so a curve without thickness gives no surface.
  if (!entity->isKindOf(OdDbRegion::desc()) && !entity->isKindOf(OdDb3dSolid::desc()) &&
      !entity->isKindOf(OdDbBody::desc()))
    faces = outlineRegionOf(entity);
  OdDbSurface* surface = nullptr;
  if (faces.isNull() || OdDbSurface::createFrom(faces.get(), surface) != eOk || !surface)
    return OdDbObjectId();
  return postModelEntity(surface, entity);
}

// The area a wide polyline covers, as one region: its offsets at half its
// width either side, closed across the ends of an open one; a closed one
// gives the ring between its outer and inner offsets. Null when the
// offsets make no such region.
OdDbRegionPtr regionFromWidePolyline(const OdDbPolyline* polyline, double halfWidth) {
  OdRxObjectPtrArray curves;
  // Both calls add to the same array. For a straight polyline from (0,0) to (10,0) of width 2, the
  // offsets are the lines at y = 1 and y = -1.
  polyline->getOffsetCurves(halfWidth, curves);
  polyline->getOffsetCurves(-halfWidth, curves);
  OdGePoint3d start, end;
  // The ends are closed only when there are exactly two offset curves and the polyline is really
  // open; one whose ends coincide is handled like a closed one.
  if (curves.size() == 2 && !polyline->isClosed() && polyline->getStartPoint(start) == eOk &&
      polyline->getEndPoint(end) == eOk && !start.isEqualTo(end)) {
    const OdDbCurve* offsets[2] = {OdDbCurve::cast(curves[0]).get(), OdDbCurve::cast(curves[1]).get()};
    if (!offsets[0] || !offsets[1])
      return OdDbRegionPtr();
    OdGePoint3d ends[2][2];
    for (int k = 0; k < 2; ++k) {
      offsets[k]->getStartPoint(ends[k][0]);
      // A closed offset has a single meeting point, so its start serves as its end too.
      if (offsets[k]->isClosed())
        ends[k][1] = ends[k][0];
      else
        offsets[k]->getEndPoint(ends[k][1]);
    }
    // Joins start to start and end to end. In the example these are the short sides at x = 0 and x
    // = 10, giving a region of area 20.
    for (int e = 0; e < 2; ++e) {
      OdDbLinePtr across = OdDbLine::createObject();
      across->setStartPoint(ends[0][e]);
      across->setEndPoint(ends[1][e]);
      curves.append(across);
    }
  }
  OdRxObjectPtrArray regions;
  if (curves.isEmpty() || OdDbRegion::createFromCurves(curves, regions) != eOk)
    return OdDbRegionPtr();
  if (regions.size() == 1)
    return OdDbRegion::cast(regions[0]);
  if (regions.size() != 2)
    return OdDbRegionPtr();
  // Two regions are taken as the outer and inner outlines of a closed polyline. A 10 by 10 square
  // of width 2 gives areas 144 and 64, and the ring left is 80.
  OdDbRegionPtr larger = OdDbRegion::cast(regions[0]), smaller = OdDbRegion::cast(regions[1]);
  double largerArea = 0.0, smallerArea = 0.0;
  if (larger.isNull() || smaller.isNull() || larger->getArea(largerArea) != eOk || smaller->getArea(smallerArea) != eOk)
    return OdDbRegionPtr();
  // The order in which the regions were made is not relied on; the area decides which is cut from
  // which.
  if (largerArea < smallerArea)
    std::swap(larger, smaller);
  if (larger->booleanOper(OdDb::kBoolSubtract, smaller.get()) != eOk)
    return OdDbRegionPtr();
  return larger;
}

// A polyline of constant width above zero is converted through the area it covers, any other curve
// directly. The thickness stays 0 for curves thicknessOf does not know.
OdDbObjectId surfaceFromCurve(OdDbCurve* curve) {
  double thickness = 0.0;
  OdGeVector3d normal;
  thicknessOf(curve, thickness, normal);
  double width = 0.0;
  const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get();
  if (polyline && polyline->getConstantWidth(width) == eOk && width > 0.0) {
    OdDbRegionPtr region = regionFromWidePolyline(polyline, width / 2);
    if (region.isNull())
      return OdDbObjectId();
    // The region stands in as the source in surfaceFromEntity, which copies properties from it, so
    // it has to carry the polyline's first.
    region->setPropertiesFrom(polyline, true);
    return surfaceFromEntity(region.get(), thickness);
  }
  return surfaceFromEntity(curve, thickness);
}

}  // namespace

// Sweeps an upright rectangle, width by thickness, along the polyline. Returns an invalid id when
// either measure is zero, when the path is unfit or when it has no direction at its start.
OdDbObjectId sweptSolidFromWidePolyline(OdDbPolyline* polyline, double width, double thickness) {
  if (!polyline || width == 0.0 || thickness == 0.0)
    return OdDbObjectId();
  OdDbSweepOptions options;
  // The rectangle already stands square to the path at its start, rising
  // from the polyline's plane by its thickness as the polyline is shown:
  // moving it onto the path would centre it on the plane instead.
  options.setAlign(OdDbSweepOptions::kNoAlignment);
  options.setDraftAngle(0.0);
  if (options.checkPathCurve(polyline, true) != eOk)
    return OdDbObjectId();
  OdGePoint3d start;
  OdGeVector3d along;
  double startParam = 0.0;
  if (polyline->getStartPoint(start) != eOk || polyline->getStartParam(startParam) != eOk ||
      polyline->getFirstDeriv(startParam, along) != eOk || along.isZeroLength())
    return OdDbObjectId();
  // t points along the path, n out of the polyline's plane and u sideways, so u and n span the
  // plane the rectangle stands in.
  const OdGeVector3d t = along.normal();
  const OdGeVector3d n = polyline->normal().normal();
  const OdGeVector3d u = n.crossProduct(t).normal();
  const OdGePoint3d p0 = start - u * (width / 2);
  // For a start at the origin heading along X, with normal Z, width 2 and thickness 5, u is Y and
  // the corners are (0,-1,0), (0,-1,5), (0,1,5) and (0,1,0).
  const OdGePoint3d corners[4] = {p0, p0 + n * thickness, p0 + n * thickness + u * width, p0 + u * width};
  // The rectangle as a closed polyline in the plane square to the path.
  OdDbPolylinePtr profile = OdDbPolyline::createObject();
  profile->setNormal(t);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(t);
  // The corners differ only along u and n, both square to t, so they share one height above the
  // profile's plane. Taking it from p0 is enough, and the vertices need only x and y.
  profile->setElevation((toPlane * p0).z);
  for (unsigned i = 0; i < 4; ++i) {
    const OdGePoint3d local = toPlane * corners[i];
    profile->addVertexAt(i, OdGePoint2d(local.x, local.y));
  }
  profile->setClosed(true);
  OdDb3dSolid* solid = new OdDb3dSolid();
  solid->setRecordHistory(true);
  if (solid->createSweptSolid(profile.get(), polyline, options) != eOk) {
    delete solid;
    return OdDbObjectId();
  }
  OdDbEntity* history = solid;
  CJwThrDimenComnFun::setSoildHistory(history);
  return postModelEntity(solid, polyline);
}

// The common run of both commands. It returns RTNORM even when nothing was selected or converted;
// the messages tell the user the rest.
int CKvConvertToModelCmd::execute() {
  m_fromLisp = jwutads::isCalledLispOrArx();
  m_curveMessagePrinted = false;
  short value = 0;
  jwutads::getVar(L"SMOOTHMESHCONVERT", value, true);
  m_smoothMeshConvert = value;
  // Value 0 is smooth and optimized, 1 smooth only, 2 faceted and optimized, 3 faceted only.
  m_smooth = value <= 1;
  m_optimize = value % 2 == 0;
  // The range test protects the table lookup; a value outside 0 to 3 prints nothing.
  if (value >= 0 && value <= 3)
    kvutPrintf(modelText(kModelMeshSetting[value]).c_str());

  RxSelectSet selection;
  selection.setFilterLockedLayer(true, true);
  selection.setRejectNonCurrentSpace(true);
  OdArray<OdDbObjectId> selected;
  if (selection.userSelect() != RxSelectSet::kSelNormal)
    return RTNORM;
  selection.asIdArray(selected);
  if (selected.isEmpty())
    return RTNORM;

  OdArray<OdDbObjectId> newIds, sourceIds;
  const int count = static_cast<int>(selected.size());
  for (int k = 0; k < count; ++k) {
    // The command chooses the direction. With 3 objects in reverse, k = 0, 1, 2 visits indexes 2,
    // 1, 0.
    const OdDbObjectId& id = selected[fromLastToFirst() ? count - 1 - k : k];
    OdDbEntity* entity = nullptr;
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity)
      continue;
    // The entity stays open for reading during the conversion and is closed before the sources may
    // be erased below.
    const OdDbObjectId made = convertObject(entity);
    entity->close();
    if (made.isValid()) {
      // Both lists grow together, so a source can be erased only if it gave a new object.
      newIds.append(made);
      sourceIds.append(id);
    }
  }

  if (!newIds.isEmpty() && !sourceIds.isEmpty()) {
    SurfaceCreateSettings settings;
    settings.setNoPrompt(m_fromLisp);
    settings.readSystemVariables(sourcesAreProfiles(), !sourcesAreProfiles(), sourcesAreProfiles());
    bool deleteProfiles = false, deletePaths = false, deleteAll = false;
    const int status = settings.decideDeletion(deleteProfiles, deletePaths, deleteAll);
    // Any status but RTNORM, not just a cancel, takes back the new objects and keeps the sources.
    if (status != RTNORM)
      eraseEntities(newIds);
    else if (sourcesAreProfiles() ? deleteProfiles : deletePaths)
      eraseEntities(sourceIds);
  }

  // Counts whatever gave no result, including objects that could not be opened. With 5 selected
  // and 3 converted, 2 are reported. A single failure already explained by a curve message is not
  // reported twice.
  const int left = count - static_cast<int>(sourceIds.size());
  if (left == 1 && !m_curveMessagePrinted)
    kvutPrintf(modelText(kModelOneNotConverted).c_str());
  else if (left > 1)
    kvutPrintf(modelText(kModelSomeNotConverted).c_str(), left);
  return RTNORM;
}

OdDbObjectId CKvConvtosolidCmd::convertObject(OdDbEntity* entity) {
  // OdDbSolid here is the flat 2D solid, which needs a thickness to gain volume.
  if (entity->isKindOf(OdDbSurface::desc()) || entity->isKindOf(OdDbSolid::desc()) ||
      entity->isKindOf(OdDbTrace::desc()))
    return solidFromEntity(entity);
  if (const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(entity).get()) {
    bool watertight = false;
    OdDb3dSolid* solid = nullptr;
    if (mesh->isWatertight(watertight) != eOk || !watertight ||
        mesh->convertToSolid(m_smooth, m_optimize, solid) != eOk || !solid) {
      // Every refused mesh is told, whatever the conversion setting.
      delete solid;
      kvutPrintf(modelText(kModelMeshNotClosed).c_str());
      return OdDbObjectId();
    }
    return postModelEntity(solid, mesh);
  }
  // Must come before the general curve case, since a polyline is a curve too and its width would
  // be ignored there.
  if (OdDbPolyline* polyline = OdDbPolyline::cast(entity).get()) {
    double width = 0.0;
    // The call fails when the segments differ in width, and no single sweep rectangle fits such a
    // polyline.
    if (polyline->getConstantWidth(width) != eOk) {
      kvutPrintf(modelText(kModelVariableWidth).c_str());
      m_curveMessagePrinted = true;
      return OdDbObjectId();
    }
    OdDbObjectId made;
    // A wide polyline may be open, because its width already gives the profile an area. A narrow
    // one has to be closed.
    if (width > 0.0)
      made = sweptSolidFromWidePolyline(polyline, width, polyline->thickness());
    else if (polyline->isClosed())
      made = solidFromEntity(polyline);
    // An open wide polyline without thickness also ends here, as the sweep refuses it. A closed
    // one that fails gets no message of its own and appears only in the final count.
    if (!made.isValid() && !polyline->isClosed()) {
      kvutPrintf(modelText(kModelOpenCurve).c_str());
      m_curveMessagePrinted = true;
    }
    return made;
  }
  if (OdDbCurve* curve = OdDbCurve::cast(entity).get()) {
    if (curve->isClosed())
      return solidFromEntity(curve);
    kvutPrintf(modelText(kModelOpenCurve).c_str());
    m_curveMessagePrinted = true;
  }
  return OdDbObjectId();
}

// Flat and solid objects pass a thickness of 0, so a 2D solid becomes a flat surface even if it
// has a thickness. Only curves have theirs extruded.
OdDbObjectId CKvConvtosurfaceCmd::convertObject(OdDbEntity* entity) {
  if (entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDb3dSolid::desc()) ||
      entity->isKindOf(OdDbSolid::desc()) || entity->isKindOf(OdDbFace::desc()) || entity->isKindOf(OdDbTrace::desc()) ||
      entity->isKindOf(OdDbBody::desc()))
    return surfaceFromEntity(entity, 0.0);
  if (const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(entity).get()) {
    OdDbSurface* surface = nullptr;
    // Unlike the solid command, this one does not require a watertight mesh and prints nothing on
    // refusal; execute's count covers it.
    if (mesh->convertToSurface(m_smooth, m_optimize, surface) != eOk || !surface) {
      delete surface;
      return OdDbObjectId();
    }
    return postModelEntity(surface, mesh);
  }
  if (OdDbCurve* curve = OdDbCurve::cast(entity).get())
    return surfaceFromCurve(curve);
  return OdDbObjectId();
}
