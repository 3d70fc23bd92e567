/*
 * Fills a database with a varied drawing and lists the entities of a database in a form that can
 * be compared. The content is built in order of dependence: table records first, then blocks,
 * entities in model and paper space, the group, xrecord and draw order that point at those
 * entities, and last the header variables that name current records. The small helpers add an
 * object, close it and hand back its id, and later steps reach the object again through that id.
 * The listing works on any database, not just on one filled here.
 */
#include "SampleDrawing.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbFace.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/DbSubDMesh.h>
#include <win32/Utf16.h>

#include <algorithm>

namespace {

// Adds the record and closes it at once, so that callers go on with the id and can open the record
// again in any mode.
OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* record) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = table->add(record);
  record->close();
  return id;
}

// Works for model space, paper space and block definitions alike, as all of them are block table
// records. The entity is closed here, so whoever needs it later must open it by the returned id,
// as the xrecord step does with the circle.
OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntity* entity) {
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = block->appendOdDbEntity(entity);
  entity->close();
  return id;
}

// The block goes into the table while still empty; its entities are appended afterwards through
// the returned id.
OdDbObjectId addBlock(OdDbDatabase* database, const OdString& name, const OdGePoint3d& origin,
                      const OdString& comments) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  block->setOrigin(origin);
  block->setComments(comments);
  return addRecord(database->getBlockTableId(), block);
}

// The vertex is handed back open and without an owner, so that a caller can still change its type
// or tangent before appendVertex. Its z is 0: the height of a 2D polyline is the polyline's own
// elevation.
OdDb2dVertexPtr flatVertex(double x, double y, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0) {
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  vertex->setPosition(OdGePoint3d(x, y, 0));
  vertex->setBulge(bulge);
  vertex->setStartWidth(startWidth);
  vertex->setEndWidth(endWidth);
  return vertex;
}

// The spline-fit polyline goes into the given block and the other curves into model space, so that
// an entity with vertices of its own is also found inside a block definition.
void addSampleCurves(OdDbDatabase* database, const OdDbObjectId& blockId) {
  const OdDbObjectId model = database->getModelSpaceId();
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The normal has length 1 (0.36 + 0.64) and is perpendicular to the major axis, as an ellipse
  // needs. The ratio 0.4 makes the minor radius 5 * 0.4 = 2, and the parameters 0.25 to 5.5 stop
  // short of a full turn (about 6.283), so the curve stays open.
  ellipse->set(OdGePoint3d(2, 3, 4), OdGeVector3d(0, 0.6, 0.8), OdGeVector3d(5, 0, 0), 0.4, 0.25, 5.5);
  append(model, ellipse);

  OdDbSplinePtr fitted = OdDbSpline::createObject();
  // Given by points to pass through, with a tolerance and a tangent at each end, where the next
  // spline is given by control points, knots and weights.
  fitted->setFitData(OdGePoint3dArray{{0, 0, 0}, {2, 3, 0}, {5, 3.5, 0}, {7, 0.5, 0}}, 3, 1e-3,
                     OdGeVector3d(1, 1, 0), OdGeVector3d(0.5, -1, 0));
  fitted->setColorIndex(4);
  append(model, fitted);
  OdDbSplinePtr rational = OdDbSpline::createObject();
  // The counts must agree: 4 control points of degree 2 need 4 + 2 + 1 = 7 knots, and each point
  // has one weight. The end knots are repeated three times, so the curve starts and ends on its
  // outer control points; the uneven 0.4 and the unequal weights would show a loss of either list.
  rational->setNurbsData(2, true, false, false, OdGePoint3dArray{{0, 0, 1}, {1, 1, 2}, {2, 0, 3}, {3, 1, 5}},
                         OdGeDoubleArray{0, 0, 0, 0.4, 1, 1, 1}, OdGeDoubleArray{1, 0.7071067811865476, 1, 2});
  append(model, rational);

  OdDb2dPolylinePtr bulged = OdDb2dPolyline::createObject();
  bulged->setNormal(OdGeVector3d(0, 0.6, 0.8));
  bulged->setElevation(1.5);
  bulged->setThickness(0.25);
  // The defaults differ from the widths of the first vertex (0.1 to 0.3), so that the polyline's
  // values and a vertex's own can be told apart.
  bulged->setDefaultStartWidth(0.1);
  bulged->setDefaultEndWidth(0.2);
  bulged->setClosed(true);
  bulged->setLinetypeGenerationOn();
  bulged->appendVertex(flatVertex(0, 0, 0.5, 0.1, 0.3));
  bulged->appendVertex(flatVertex(4, 0));
  OdDb2dVertexPtr fit = flatVertex(4, 3, -0.25);
  // A single vertex marked as made by curve fitting, with a tangent, between plain ones: type and
  // tangent belong to the vertex, not to the polyline.
  fit->setVertexType(OdDb::k2dCurveFitVertex);
  fit->setTangent(0.75);
  bulged->appendVertex(fit);
  append(model, bulged);

  OdDb2dPolylinePtr splined = OdDb2dPolyline::createObject();
  splined->setPolyType(OdDb::k2dQuadSplinePoly);
  for (const OdGePoint2d& point : {OdGePoint2d(0, 0), OdGePoint2d(1, 2), OdGePoint2d(3, 2), OdGePoint2d(4, 0)}) {
    OdDb2dVertexPtr vertex = flatVertex(point.x, point.y);
    // The type of the vertices has to go with the polyline's type set above: these points are the
    // control frame of the spline.
    vertex->setVertexType(OdDb::k2dSplineCtlVertex);
    splined->appendVertex(vertex);
  }
  append(blockId, splined);

  OdDb3dPolylinePtr spatial = OdDb3dPolyline::createObject();
  spatial->setClosed(true);
  for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 1), OdGePoint3d(3, 3, 2)}) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(point);
    spatial->appendVertex(vertex);
  }
  append(model, spatial);

  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 2, 3));
  ray->setUnitDir(OdGeVector3d(1, 1, 0));
  append(model, ray);
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(-1, 0, 0));
  xline->setUnitDir(OdGeVector3d(0, 0.6, 0.8));
  append(model, xline);
}

}  // namespace

// Expects a database that already has its symbol tables, model and paper space and the Continuous
// linetype, for it asks for their ids without making them. The ids of the linetype, layer, text
// style, line and circle are kept, because later steps refer to them.
void addSampleContent(OdDbDatabase* database) {
  // Extended data must belong to a registered application, so the name is registered before the
  // line below carries data under it.
  database->newRegApp(L"ZARN_SAMPLE");

  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"Dashed");
  dashed->setComments(L"__ __ __");
  dashed->setNumDashes(2);
  // A positive length is a dash and a negative one a gap: 0.5 drawn, then 0.25 left open.
  dashed->setDashLengthAt(0, 0.5);
  dashed->setDashLengthAt(1, -0.25);
  const OdDbObjectId dashedId = addRecord(database->getLinetypeTableId(), dashed);

  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  walls->setColor(OdCmColor::fromRGB(10, 20, 30));
  walls->setLinetypeObjectId(dashedId);
  walls->setLineWeight(OdDb::kLnWt050);
  walls->setIsLocked(true);
  walls->setIsPlottable(false);
  walls->setDescription(L"Outer and inner walls");
  const OdDbObjectId wallsId = addRecord(database->getLayerTableId(), walls);
  OdDbLayerTableRecordPtr hidden = OdDbLayerTableRecord::createObject();
  // The caret is there on purpose: DXF uses it to introduce control characters, so a plain caret
  // in a name has to be escaped on writing and restored on reading.
  hidden->setName(L"Hidden ^ layer");
  hidden->setColor(OdCmColor::fromIndex(5));
  hidden->setIsOff(true);
  hidden->setIsFrozen(true);
  hidden->setLinetypeObjectId(database->getLinetypeContinuousId());
  hidden->setIsReconciled(false);
  addRecord(database->getLayerTableId(), hidden);

  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Notes");
  style->setTextSize(2.5);
  style->setXScale(0.8);
  style->setObliquingAngle(0.2);
  style->setFileName(L"romans.shx");
  style->setIsVertical(true);
  style->setPriorSize(3.5);
  const OdDbObjectId styleId = addRecord(database->getTextStyleTableId(), style);

  OdDbDimStyleTableRecordPtr dimensions = OdDbDimStyleTableRecord::createObject();
  dimensions->setName(L"Metric");
  dimensions->setDimscale(2);
  dimensions->setDimtxt(3.5);
  dimensions->setDimasz(1.5);
  dimensions->setDimzin(8);
  dimensions->setDimdec(2);
  // Refers to the text style by id, which is why the style is added first.
  dimensions->setDimtxsty(styleId);
  addRecord(database->getDimStyleTableId(), dimensions);

  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(L"Tilted");
  ucs->setOrigin(OdGePoint3d(1, 2, 3));
  // The axes are perpendicular, and the Z axis follows from them as X cross Y: (0,1,0) x (0,0,1) =
  // (1,0,0).
  ucs->setXAxis(OdGeVector3d(0, 1, 0));
  ucs->setYAxis(OdGeVector3d(0, 0, 1));
  addRecord(database->getUCSTableId(), ucs);

  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(L"Front");
  view->setCenterPoint(OdGePoint2d(10, 20));
  view->setHeight(30);
  view->setWidth(40);
  view->setViewDirection(OdGeVector3d(0, -1, 0));
  view->setTarget(OdGePoint3d(1, 1, 1));
  view->setViewTwist(0.3);
  view->setLensLength(35);
  view->setPerspectiveEnabled(true);
  // The view carries a coordinate system of its own, the world's turned by 90 degrees about Z,
  // apart from the named one above, though both have the same origin.
  view->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  addRecord(database->getViewTableId(), view);

  OdDbViewportTableRecordPtr viewport = OdDbViewportTableRecord::createObject();
  viewport->setName(L"Split");
  viewport->setLowerLeftCorner(OdGePoint2d(0, 0));
  // Corners are fractions of the drawing area, so this viewport covers its left half at full
  // height.
  viewport->setUpperRightCorner(OdGePoint2d(0.5, 1));
  viewport->setCenterPoint(OdGePoint2d(5, 5));
  viewport->setHeight(3);
  viewport->setWidth(7);
  viewport->setSnapEnabled(true);
  viewport->setSnapIncrements(OdGeVector2d(0.5, 0.5));
  viewport->setGridEnabled(true);
  viewport->setGridIncrements(OdGeVector2d(2, 2));
  viewport->setSnapAngle(0.25);
  addRecord(database->getViewportTableId(), viewport);

  // Blocks: a named one with entities of its own, and an anonymous one.
  const OdDbObjectId doorId = addBlock(database, L"Door", OdGePoint3d(1, 0, 0), L"A door, 900 wide");
  OdDbLinePtr leaf = OdDbLine::createObject();
  leaf->setStartPoint(OdGePoint3d(0, 0, 0));
  leaf->setEndPoint(OdGePoint3d(0.9, 0, 0));
  leaf->setLayer(wallsId);
  append(doorId, leaf);
  OdDbArcPtr swing = OdDbArc::createObject();
  swing->setRadius(0.9);
  swing->setStartAngle(0);
  swing->setEndAngle(kPi / 2);
  append(doorId, swing);
  // A name that starts with an asterisk marks an anonymous block; the code goes on with the id, so
  // it does not depend on the name the block ends up with.
  const OdDbObjectId anonymousId = addBlock(database, L"*U", OdGePoint3d(), OdString());
  OdDbPointPtr mark = OdDbPoint::createObject();
  mark->setPosition(OdGePoint3d(1, 1, 0));
  append(anonymousId, mark);

  // Every entity class in model space.
  const OdDbObjectId model = database->getModelSpaceId();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 3));
  line->setEndPoint(OdGePoint3d(4.1, 5.2, 6.3));
  line->setThickness(2);
  line->setLayer(wallsId);
  line->setColor(OdCmColor::fromIndex(3));
  line->setLinetype(dashedId);
  line->setLineWeight(OdDb::kLnWt025);
  line->setLinetypeScale(2.5);
  const double where[3] = {7, 8, 9};
  // The closing 0 ends the argument list, and the 1002 braces must pair up. Group 1070 holds 16
  // bits and 1071 holds 32, so 123456 fits only the latter. The string has a caret and a line
  // break, both of which need escaping in DXF.
  resbuf* xdata = odutBuildList(1001, L"ZARN_SAMPLE", 1000, L"first^line\nsecond", 1002, L"{", 1040, 0.1,
                                1070, 3, 1071, 123456, 1010, where, 1002, L"}", 0);
  line->setXData(xdata);
  // The list still belongs to this function after setXData, so it is freed here.
  odutRelRb(xdata);
  const OdDbObjectId lineId = append(model, line);

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(10, 10, 0));
  circle->setRadius(4);
  circle->setColor(OdCmColor::fromRGB(200, 100, 0));
  const OdDbObjectId circleId = append(model, circle);

  OdDbCirclePtr tilted = OdDbCircle::createObject();
  tilted->setCenter(OdGePoint3d(1, 1, 1));
  tilted->setNormal(OdGeVector3d(0, 0.6, 0.8));
  tilted->setRadius(2);
  tilted->setThickness(0.5);
  append(model, tilted);

  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(3, 4, 0));
  arc->setRadius(2);
  arc->setStartAngle(0.5);
  arc->setEndAngle(4);
  // An invisible entity is still an entity of the block, so it has to travel and be listed like
  // the others.
  arc->setVisibility(OdDb::kInvisible);
  append(model, arc);

  OdDbPointPtr point = OdDbPoint::createObject();
  OdCmColor ochre = OdCmColor::fromRGB(204, 119, 34);
  // The names are added to a colour that already has its RGB value, so both the value and the pair
  // of names have to survive.
  ochre.setNames(L"Ochre", L"Zarn Earth");
  point->setColor(ochre);
  point->setPosition(OdGePoint3d(7, 8, 9));
  point->setEcsRotation(0.25);
  append(model, point);

  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives 4 * atan(0.5), about 106
  // degrees, counterclockwise. The -0.25 of the third vertex bends clockwise, and since the
  // polyline is closed it shapes the segment from (3,3) back to (0,0).
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 1, 2);
  polyline->addVertexAt(1, OdGePoint2d(3, 0));
  polyline->addVertexAt(2, OdGePoint2d(3, 3), -0.25);
  polyline->setClosed(true);
  polyline->setElevation(2);
  append(model, polyline);

  OdDbTextPtr text = OdDbText::createObject();
  // Mixes a Latin letter beyond ASCII, a Chinese character, a caret and quotes. A hexadecimal
  // escape runs on as long as hexadecimal digits follow, so the backslash and the blank after the
  // two escapes are what end them.
  text->setTextString(L"Zimmer 1 \x00e4\x4e2d ^ \"quoted\"");
  text->setPosition(OdGePoint3d(1, 2, 0));
  // With centre and top justification the text is anchored at this point and not at its position,
  // so the two are given different values.
  text->setAlignmentPoint(OdGePoint3d(5, 2, 0));
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setVerticalMode(OdDb::kTextTop);
  text->setHeight(3.5);
  text->setRotation(0.75);
  text->setWidthFactor(0.8);
  text->setOblique(0.1);
  text->setTextStyle(styleId);
  append(model, text);

  OdDbBlockReferencePtr door = OdDbBlockReference::createObject();
  door->setBlockTableRecord(doorId);
  door->setPosition(OdGePoint3d(5, 5, 0));
  // Unequal factors, to tell the axes apart. They apply about the block's origin (1,0,0): the door
  // leaf's start (0,0,0) lies at (-1,0,0) from it, stays so under the X factor 1, turns by 1
  // radian to about (-0.54,-0.84) and lands near (4.46,4.16).
  door->setScaleFactors(OdGeScale3d(1, 2, 3));
  door->setRotation(1.0);
  append(model, door);

  // Solids, meshes and faces: a box turned, moved and mirrored, so that
  // its exact shape, primitive record and flags all travel.
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->createBox(10, 20, 30);
  solid->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 1), OdGePoint3d(5, 0, 0)));
  // The mirror plane is z = -1, so a height z becomes -2 - z: 0 goes to -2. A mirroring reverses
  // orientation, which no turn or move can do.
  solid->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, -1), OdGeVector3d::kZAxis)));
  solid->setRecordHistory(true);
  solid->setLayer(wallsId);
  append(model, solid);
  OdDb3dSolidPtr emptySolid = OdDb3dSolid::createObject();  // no body yet
  append(model, emptySolid);

  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  mesh->setBox(4, 5, 6, 2, 3, 1, 1);
  mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(20, 0, 0)));
  append(model, mesh);

  OdDbFacePtr face = OdDbFace::createObject();
  face->setVertexAt(0, OdGePoint3d(0, 0, 1));
  face->setVertexAt(1, OdGePoint3d(4, 0, 1));
  face->setVertexAt(2, OdGePoint3d(4, 3, 2.5));
  face->setVertexAt(3, OdGePoint3d(0, 3, 2.5));
  // Edge 1 runs from corner 1 to corner 2; the other three edges stay visible.
  face->makeEdgeInvisibleAt(1);
  append(model, face);

  // A 2D solid (a triangle) on a tilted plane with a thickness, and a
  // trace above the XY plane: their corners travel in the tilted OCS.
  OdDbSolidPtr filled = OdDbSolid::createObject();
  // The corners below are world points and must lie in the plane of this normal: -y + z is 0 for
  // each of them, as for (30,3,3).
  filled->setNormal(OdGeVector3d(0, -1, 1));
  filled->setPointAt(0, OdGePoint3d(30, 1, 1));
  filled->setPointAt(1, OdGePoint3d(34, 1, 1));
  filled->setPointAt(2, OdGePoint3d(30, 3, 3));
  // Repeats corner 2, which is how a four-cornered solid is made a triangle.
  filled->setPointAt(3, OdGePoint3d(30, 3, 3));
  filled->setThickness(0.75);
  filled->setLayer(wallsId);
  append(model, filled);
  OdDbTracePtr trace = OdDbTrace::createObject();
  // Corners go in a zigzag: 0 and 1 are one end, 2 and 3 the other, so the outline runs 0, 1, 3,
  // 2. Here that is a strip 6 long and 0.5 wide at height 2.
  trace->setPointAt(0, OdGePoint3d(30, -0.25, 2));
  trace->setPointAt(1, OdGePoint3d(30, 0.25, 2));
  trace->setPointAt(2, OdGePoint3d(36, -0.25, 2));
  trace->setPointAt(3, OdGePoint3d(36, 0.25, 2));
  append(model, trace);

  // Curves beyond lines and arcs: an elliptical arc on a tilted plane, a
  // spline through fit points and a rational one by control points, 2D
  // polylines (bulged and widened; spline-fit) and a closed 3D polyline
  // with their vertices, a ray and a construction line.
  addSampleCurves(database, doorId);

  // Paper space: a viewport onto model space and a note.
  OdDbViewportPtr window = OdDbViewport::createObject();
  window->setCenterPoint(OdGePoint3d(100, 100, 0));
  window->setWidth(50);
  window->setHeight(40);
  window->setViewCenter(OdGePoint2d(5, 5));
  // The scale follows from two heights: 200 units of the model shown in a window 40 high is 40 /
  // 200 = 0.2.
  window->setViewHeight(200);
  window->setTwistAngle(0.1);
  window->setLocked();
  append(database->getPaperSpaceId(), window);
  OdDbTextPtr note = OdDbText::createObject();
  note->setTextString(L"Sheet note");
  note->setPosition(OdGePoint3d(10, 10, 0));
  note->setHeight(2.5);
  append(database->getPaperSpaceId(), note);

  // A group of the line and the circle.
  {
    OdDbDictionaryPtr groups = database->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    group->setDescription(L"line and circle");
    group->setSelectable(false);
    // The group is filed in the dictionary before it gets members, so that it already has a place
    // in the database when the entities are tied to it.
    groups->setAt(L"Pair", group);
    group->append(lineId);
    group->append(circleId);
  }

  // An extension dictionary on the circle with an xrecord of every kind of value.
  {
    OdDbCirclePtr owner = circleId.safeOpenObject(OdDb::kForWrite);
    // The dictionary must be created before its id is asked for on the next line.
    owner->createExtensionDictionary();
    OdDbDictionaryPtr extension = owner->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    long name[2];
    // Turns the line's id into the form that a result buffer holds; the chain points at the line
    // twice, as a soft pointer (330) and as a hard one (340).
    oddbGetAdsName(name, lineId);
    // The huge 1e20, and 1/3 in the chain below, which has no finite decimal form, try how numbers
    // are written as text.
    const double at[3] = {1.5, -2.25, 1e20};
    resbuf* chain = odutBuildList(1, L"tab\there", 10, at, 40, 1.0 / 3.0, 70, -12, 90, 123456789, 290, 1, 330, name,
                                  340, name, 0);
    resbuf* last = chain;
    // Finds the end of the chain, which is not empty here, to hang the binary chunk on.
    while (last->rbnext)
      last = last->rbnext;
    last->rbnext = odutNewRb(310);
    static const char kBytes[] = {'\x00', '\x7f', '\xff', 'A'};
    // The chunk contains a zero byte, so its length has to come from clen and not from a
    // terminator.
    last->rbnext->resval.rbinary.clen = sizeof kBytes;
    // The buffer must come from odutNewBuffer, because odutRelRb frees it along with the chain; a
    // pointer to the static array could not be freed.
    last->rbnext->resval.rbinary.buf = static_cast<char*>(odutNewBuffer(sizeof kBytes));
    std::copy(std::begin(kBytes), std::end(kBytes), last->rbnext->resval.rbinary.buf);
    record->setFromRbChain(chain);
    odutRelRb(chain);
    extension->setAt(L"ZARN_DATA", record);
  }

  // Draw order: the circle under everything else.
  {
    OdDbBlockTableRecordPtr space = model.safeOpenObject(OdDb::kForWrite);
    OdDbSortentsTable* table = nullptr;
    // The last argument asks for the table to be made if the space has none. It comes back open in
    // a plain pointer, so it must be closed by hand below.
    space->getSortentsTable(table, OdDb::kForWrite, true);
    table->moveToBottom(OdDbObjectIdArray{circleId});
    table->close();
  }

  database->setLTSCALE(2.0);
  database->setTEXTSIZE(3.5);
  // The current layer, linetype and text style are set by the ids of records added above, so these
  // settings come after the tables.
  database->setCLAYER(wallsId);
  database->setCECOLOR(OdCmColor::fromRGB(1, 2, 3));
  database->setCELTYPE(dashedId);
  database->setTEXTSTYLE(styleId);
  database->setLIMMAX(OdGePoint2d(841, 594));
  database->setUCSORG(OdGePoint3d(1, 1, 0));
  database->setANGBASE(0.5);
  database->setPDMODE(35);
  database->setLASTPOINT(OdGePoint3d(3, 2, 1));
}

namespace {

// A kept entity by the type it came as.
ListedEntity listingOf(const OdDbEntity* entity) {
  const OdDbKeptEntity* kept = OdDbKeptEntity::cast(entity).get();
  const OdString type = kept ? kept->originalDxfName() : entity->isA()->dxfName();
  return {zarnToUtf8(type.str()), zarnToUtf8(entity->handle().ascii().str()), zarnToUtf8(entity->layer().str())};
}

}  // namespace

// Goes through every block, so model space, paper space and block definitions are all covered. The
// vertices of polylines are not visited, so a lost vertex does not show in this list.
std::vector<ListedEntity> listEntities(OdDbDatabase* database) {
  std::vector<ListedEntity> listed;
  OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = it->getRecordId().safeOpenObject();
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step()) {
      OdDbEntityPtr entity = entities->objectId().safeOpenObject();
      listed.push_back(listingOf(entity));
      // A block reference's attributes follow it.
      if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity)) {
        // Attributes belong to the reference and not to the block, so the block's own iterator
        // does not give them.
        for (OdDbObjectIteratorPtr attributes = reference->attributeIterator(); !attributes->done();
             attributes->step())
          listed.push_back(listingOf(OdDbEntity::cast(attributes->objectId().safeOpenObject()).get()));
      }
    }
  }
  // Sorted, so that two databases can be compared whatever order their blocks and entities come
  // in.
  std::sort(listed.begin(), listed.end());
  return listed;
}
