// kvdbEntMake: entities and layers from DXF group lists.
#include <host/EntityMake.h>

#include <host/Documents.h>

#include <drawing/Db.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>
#include <cwctype>
#include <vector>

namespace {

// Checks only the codes whose values are read as points or reals here; others pass, since their
// union member may not be a double.
bool entMakeFinite(const resbuf& group) {
  switch (group.restype) {
    case 10: case 11: case 12: case 13: case 210:
      return std::isfinite(group.resval.rpoint[0]) && std::isfinite(group.resval.rpoint[1]) &&
             std::isfinite(group.resval.rpoint[2]);
    case 40: case 41: case 42: case 43: case 50: case 51:
      return std::isfinite(group.resval.rreal);
    default:
      return true;
  }
}

// The first group of the code after `from`, or null.
const resbuf* entMakeGroup(const resbuf* from, int code) {
  for (const resbuf* at = from; at; at = at->rbnext)
    if (at->restype == code) return at;
  return nullptr;
}

// Returns false if the group is missing and leaves the point untouched, so callers treat the point
// as required.
bool entMakePoint(const resbuf* list, int code, OdGePoint3d& point) {
  const resbuf* group = entMakeGroup(list, code);
  if (!group) return false;
  point.set(group->resval.rpoint[0], group->resval.rpoint[1], group->resval.rpoint[2]);
  return true;
}

double entMakeReal(const resbuf* list, int code, double fallback) {
  const resbuf* group = entMakeGroup(list, code);
  return group ? group->resval.rreal : fallback;
}

// A missing normal is fine and means the Z axis, but a given one of zero length is refused. Others
// are scaled to unit length: (0,0,5) becomes (0,0,1).
bool entMakeNormal(const resbuf* list, OdGeVector3d& normal) {
  normal = OdGeVector3d::kZAxis;
  const resbuf* group = entMakeGroup(list, 210);
  if (!group) return true;
  normal.set(group->resval.rpoint[0], group->resval.rpoint[1], group->resval.rpoint[2]);
  if (normal.isZeroLength()) return false;
  normal.normalize();
  return true;
}

bool entMakeTypeIs(const OdChar* text, const wchar_t* name) {
  if (!text) return false;
  for (; *text && *name; ++text, ++name)
    if (std::towupper(*text) != std::towupper(*name)) return false;
  // Both strings must end together, otherwise "LINES" would pass as "LINE". Case doesn't matter.
  return *text == 0 && *name == 0;
}

// New objects go into the current document's database; without a manager or a document there is
// none and kvdbEntMake fails.
OdDbDatabase* entMakeDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

OdDbEntityPtr entMakeLine(const resbuf* list) {
  OdGePoint3d start, end;
  OdGeVector3d normal;
  // Both ends are required. They are used as given, without the plane-to-world step that circles
  // and arcs need.
  if (!entMakePoint(list, 10, start) || !entMakePoint(list, 11, end) || !entMakeNormal(list, normal)) return OdDbEntityPtr();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->setNormal(normal);
  return line;
}

OdDbEntityPtr entMakePointEntity(const resbuf* list) {
  OdGePoint3d position;
  OdGeVector3d normal;
  if (!entMakePoint(list, 10, position) || !entMakeNormal(list, normal)) return OdDbEntityPtr();
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(position);
  point->setNormal(normal);
  point->setEcsRotation(entMakeReal(list, 50, 0.0));
  return point;
}

OdDbEntityPtr entMakeCircleOrArc(const resbuf* list, bool arc) {
  OdGePoint3d centre;
  OdGeVector3d normal;
  const resbuf* radius = entMakeGroup(list, 40);
  if (!entMakePoint(list, 10, centre) || !radius || !entMakeNormal(list, normal)) return OdDbEntityPtr();
  // Zero and negative radii are refused before any object is made.
  if (!(radius->resval.rreal > 0.0)) return OdDbEntityPtr();
  // The list gives the centre in the plane of the normal, while the object takes world
  // coordinates. With the default Z normal the two are the same.
  centre = OdGeMatrix3d::planeToWorld(normal) * centre;
  if (!arc) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    if (circle->setNormal(normal) != eOk || circle->setRadius(radius->resval.rreal) != eOk) return OdDbEntityPtr();
    circle->setCenter(centre);
    return circle;
  }
  const resbuf* start = entMakeGroup(list, 50);
  const resbuf* end = entMakeGroup(list, 51);
  // An arc needs both angles; neither has a default. They are handed on without conversion.
  if (!start || !end) return OdDbEntityPtr();
  OdDbArcPtr made = OdDbArc::createObject();
  if (made->setNormal(normal) != eOk || made->setRadius(radius->resval.rreal) != eOk) return OdDbEntityPtr();
  made->setCenter(centre);
  made->setStartAngle(start->resval.rreal);
  made->setEndAngle(end->resval.rreal);
  return made;
}

// Traces and solids differ only in the class created. All four corners, groups 10 to 13, are
// required, so a three-cornered shape has to repeat one.
OdDbEntityPtr entMakeFilledQuad(const resbuf* list, bool trace) {
  OdGePoint3d corners[4];
  OdGeVector3d normal;
  for (int i = 0; i < 4; ++i)
    if (!entMakePoint(list, 10 + i, corners[i])) return OdDbEntityPtr();
  if (!entMakeNormal(list, normal)) return OdDbEntityPtr();
  OdSmartPtr<OdDbFilledQuad> quad;
  if (trace)
    quad = OdDbTrace::createObject();
  else
    quad = OdDbSolid::createObject();
  if (quad->setNormal(normal) != eOk) return OdDbEntityPtr();
  // Corners are given in the plane of the normal, like a circle's centre, and are turned into
  // world points.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  for (OdUInt16 i = 0; i < 4; ++i) quad->setPointAt(i, toWorld * corners[i]);
  return quad;
}

// Faces take world corners and no normal, so a group 210 in the list has no effect.
OdDbEntityPtr entMakeFace(const resbuf* list) {
  OdGePoint3d corners[4];
  for (int i = 0; i < 4; ++i)
    if (!entMakePoint(list, 10 + i, corners[i])) return OdDbEntityPtr();
  const resbuf* flags = entMakeGroup(list, 70);
  const int hidden = flags ? flags->resval.rint : 0;
  OdDbFacePtr face = OdDbFace::createObject();
  for (OdUInt16 i = 0; i < 4; ++i) {
    face->setVertexAt(i, corners[i]);
    // Bit i hides the edge starting at corner i: a flag value of 5 is bits 0 and 2, hiding the
    // first and third edges. Without group 70 all four show.
    if (hidden & (1 << i))
      face->makeEdgeInvisibleAt(i);
    else
      face->makeEdgeVisibleAt(i);
  }
  return face;
}

// Vertices are the groups 10 in list order, and each owns the width and bulge groups that follow
// it up to the next 10. Group 90 must state how many there are.
OdDbEntityPtr entMakePolyline(const resbuf* list) {
  const resbuf* count = entMakeGroup(list, 90);
  OdGeVector3d normal;
  if (!count || !entMakeNormal(list, normal)) return OdDbEntityPtr();
  const resbuf* flags = entMakeGroup(list, 70);
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setNormal(normal);
  polyline->setClosed(flags && (flags->resval.rint & 1));
  unsigned int made = 0;
  for (const resbuf* at = list; at; at = at->rbnext) {
    if (at->restype != 10) continue;
    // The polyline has one elevation, taken from the first vertex's Z; the Z of later vertices is
    // ignored.
    if (made == 0) polyline->setElevation(at->resval.rpoint[2]);
    // Indexed by code minus 40: start width, end width, bulge. They restart at zero for each
    // vertex, so nothing carries over from the one before.
    double values[3] = {0.0, 0.0, 0.0};  // 40, 41, 42 up to the next vertex
    for (const resbuf* next = at->rbnext; next && next->restype != 10; next = next->rbnext)
      if (next->restype >= 40 && next->restype <= 42) values[next->restype - 40] = next->resval.rreal;
    // The library reads a negative width as "the constant width": refused.
    if (values[0] < 0.0 || values[1] < 0.0) return OdDbEntityPtr();
    if (polyline->addVertexAt(made, OdGePoint2d(at->resval.rpoint[0], at->resval.rpoint[1]), values[2], values[0],
                              values[1]) != eOk)
      return OdDbEntityPtr();
    ++made;
  }
  // The stated count is a check, not a limit: a 90 of 3 with two vertices is refused, and so is a
  // list with none.
  if (made == 0 || static_cast<long long>(made) != count->resval.rlong) return OdDbEntityPtr();
  // Applied after the vertices exist, so a constant width replaces the widths they were given.
  if (const resbuf* width = entMakeGroup(list, 43))
    if (width->resval.rreal < 0.0 || polyline->setConstantWidth(width->resval.rreal) != eOk) return OdDbEntityPtr();
  return polyline;
}

// Adds a layer record instead of an entity. A name that is missing, invalid or already in the
// table is an error; an existing layer is never changed.
int entMakeLayer(OdDbDatabase* database, const resbuf* list) {
  const resbuf* name = entMakeGroup(list, 2);
  if (!name || !name->resval.rstring || !OdDbSymbolTableRecord::isValidName(name->resval.rstring, false)) return RTERROR;
  OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForRead);
  if (layers->has(name->resval.rstring)) return RTERROR;
  OdDbObjectId linetypeId = database->getLinetypeContinuousId();
  if (const resbuf* linetype = entMakeGroup(list, 6)) {
    OdDbLinetypeTablePtr linetypes = database->getLinetypeTableId().safeOpenObject(OdDb::kForRead);
    // A linetype that is named has to exist already. Without group 6 the layer gets the continuous
    // one.
    linetypeId = linetype->resval.rstring ? linetypes->getAt(linetype->resval.rstring) : OdDbObjectId();
    if (linetypeId.isNull()) return RTERROR;
  }
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  if (layer->setName(name->resval.rstring) != eOk) return RTERROR;
  OdCmColor color;
  color.setColorIndex(7);
  if (const resbuf* index = entMakeGroup(list, 62)) {
    // The sign carries the on/off state and the size the colour: -3 makes a layer of colour 3 that
    // is off. Zero has no sign to carry and is refused. Without group 62 the colour stays 7.
    if (index->resval.rint == 0 || index->resval.rint < -255 || index->resval.rint > 255) return RTERROR;
    color.setColorIndex(static_cast<OdInt16>(std::abs(index->resval.rint)));
    layer->setIsOff(index->resval.rint < 0);
  }
  layer->setColor(color);
  layer->setLinetypeObjectId(linetypeId);
  // The table is opened for writing only now, when all the checks on the list have passed.
  layers->upgradeOpen();
  OdDbObjectId id;
  return layers->add(id, layer) == eOk ? RTNORM : RTERROR;
}

}  // namespace

int kvdbEntMake(const resbuf* description) {
  OdDbDatabase* database = entMakeDatabase();
  // The list has to start with group 0 holding the type name; the makers get only what follows it.
  if (!database || !description || description->restype != 0 || !description->resval.rstring) return RTERROR;
  // The whole list is checked before anything is built, so the makers can compare and normalize
  // without meeting NaN or infinity.
  for (const resbuf* at = description; at; at = at->rbnext)
    if (!entMakeFinite(*at)) return RTERROR;
  const OdChar* type = description->resval.rstring;
  const resbuf* groups = description->rbnext;
  if (entMakeTypeIs(type, L"LAYER")) return entMakeLayer(database, groups);
  OdDbEntityPtr entity;
  if (entMakeTypeIs(type, L"LINE")) entity = entMakeLine(groups);
  else if (entMakeTypeIs(type, L"POINT")) entity = entMakePointEntity(groups);
  else if (entMakeTypeIs(type, L"CIRCLE")) entity = entMakeCircleOrArc(groups, false);
  else if (entMakeTypeIs(type, L"ARC")) entity = entMakeCircleOrArc(groups, true);
  else if (entMakeTypeIs(type, L"TRACE")) entity = entMakeFilledQuad(groups, true);
  else if (entMakeTypeIs(type, L"SOLID")) entity = entMakeFilledQuad(groups, false);
  else if (entMakeTypeIs(type, L"3DFACE")) entity = entMakeFace(groups);
  else if (entMakeTypeIs(type, L"LWPOLYLINE")) entity = entMakePolyline(groups);
  // Null stands both for a type not handled here and for a maker that refused its groups.
  if (entity.isNull()) return RTERROR;
  // Comes before the layer and colour groups, which would otherwise be overwritten by the
  // defaults.
  entity->setDatabaseDefaults(database);
  if (const resbuf* layer = entMakeGroup(groups, 8)) {
    OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForRead);
    const OdDbObjectId layerId = layer->resval.rstring ? layers->getAt(layer->resval.rstring) : OdDbObjectId();
    // The layer must already exist; it isn't created on the way.
    if (layerId.isNull() || entity->setLayer(layerId) != eOk) return RTERROR;
  }
  if (const resbuf* color = entMakeGroup(groups, 62)) {
    // An entity may use 0 and 256, by block and by layer, but not the negative values that a layer
    // accepts.
    if (color->resval.rint < 0 || color->resval.rint > 256) return RTERROR;
    entity->setColorIndex(static_cast<OdUInt16>(color->resval.rint));
  }
  // A plain pointer doesn't close itself, so the space is closed by hand before the result is
  // looked at, whether or not the append worked.
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk) return RTERROR;
  OdDbObjectId id;
  const OdResult appended = space->appendOdDbEntity(id, entity.get());
  space->close();
  return appended == eOk ? RTNORM : RTERROR;
}
