// The comparison of each entity kind: per kind a pair that is equal and
// pairs that differ in one compared property, plus the stated exceptions
// (a flipped circle normal, attributes of block references, a background
// query answered by one multiline text only).
// Each pair travels through drawing files before it is compared.
#include "DrawingPairTest.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbArc.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFace.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMText.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbText.h>
#include <drawing/DbTrace.h>
#include <drawing/DbViewport.h>
#include <drawing/DbVertex.h>
#include <drawing/DbXline.h>
#include <win32/Utf16.h>

namespace {

// Makes the kind's entity in the drawing, changed or not.
typedef OdDbEntityPtr (*MakeEntity)(OdDbDatabase* d, bool changed);

// One row of the table at the end of the file. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores. The maker is called once for each
// drawing, and the flag says which of the two counters must end at 1.
struct KindCase {
  const char* name;
  MakeEntity make;
  bool equal;  // whether the changed entity still equals the unchanged one
};

class KindCompareTest : public DrawingPairTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindCompareTest, DecidesEqualOrModified) {
  const KindCase& test = GetParam();
  // The maker runs once in each database, so what it adds besides the entity (a block, a material)
  // exists in both drawings. It must build the same thing both times except for the one property
  // under test.
  openPair([&](OdDbDatabase* d) { addToModelSpace(d, test.make(d, false)); },
           [&](OdDbDatabase* d) { addToModelSpace(d, test.make(d, true)); });
  ASSERT_EQ(run(), 1);
  // Both counters are checked because a pair that was never matched would leave both at 0; looking
  // only for the absence of the other result would let that pass.
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 1 : 0) << test.name;
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1) << test.name;
}

// ---- makers: the unchanged entity, and with changed one property ----

OdDbEntityPtr lineEndAt(OdDbDatabase*, bool changed) {
  // A move of 0.001 on a length of 10 still has to be reported, so the tolerance for points must
  // stay below it.
  return makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(changed ? 10.001 : 10, 0, 0));
}
OdDbEntityPtr lineThickness(OdDbDatabase*, bool changed) {
  OdDbLinePtr line = makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // The end points agree on both sides, so comparing the geometry of the line alone would miss
  // this.
  line->setThickness(changed ? 1.0 : 0.0);
  return line;
}
OdDbEntityPtr lineSame(OdDbDatabase*, bool) { return makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)); }

// Centre, radius and start angle are fixed here, so 2.0 against 2.1 leaves the end angle as the
// only difference between two arcs.
OdDbArcPtr arc(double endAngle) {
  OdDbArcPtr made = OdDbArc::createObject();
  made->setCenter(OdGePoint3d(1, 1, 0));
  made->setRadius(2.0);
  made->setStartAngle(0.5);
  made->setEndAngle(endAngle);
  return made;
}
OdDbEntityPtr arcSame(OdDbDatabase*, bool) { return arc(2.0); }
OdDbEntityPtr arcEndAngle(OdDbDatabase*, bool changed) { return arc(changed ? 2.1 : 2.0); }

OdDbEntityPtr circleSame(OdDbDatabase*, bool) { return makeCircle(OdGePoint3d(1, 2, 0), 3.0); }
OdDbEntityPtr circleCenter(OdDbDatabase*, bool changed) {
  return makeCircle(OdGePoint3d(changed ? 1.5 : 1, 2, 0), 3.0);
}
// Negating the normal leaves the plane, the centre and the radius as they were. Both sides trace
// the same curve, so the table expects them equal.
OdDbEntityPtr circleFlippedNormal(OdDbDatabase*, bool changed) {
  OdDbCirclePtr circle = makeCircle(OdGePoint3d(1, 2, 0), 3.0);
  if (changed)
    circle->setNormal(-OdGeVector3d::kZAxis);
  return circle;
}
// The drawing's defaults given first, which appending would give otherwise.
OdDbEntityPtr circleColor(OdDbDatabase* d, bool changed) {
  OdDbEntityPtr circle = makeCircle(OdGePoint3d(1, 2, 0), 3.0);
  circle->setDatabaseDefaults(d);
  circle->setColorIndex(changed ? 4 : 1);
  return circle;
}
OdDbEntityPtr circleLinetypeScale(OdDbDatabase* d, bool changed) {
  OdDbEntityPtr circle = makeCircle(OdGePoint3d(1, 2, 0), 3.0);
  circle->setDatabaseDefaults(d);
  // Set after the defaults for the same reason as the colour in circleColor: defaults applied
  // later would replace the value under test on both sides.
  circle->setLinetypeScale(changed ? 2.0 : 1.0);
  return circle;
}

// A circle of the material "Steel", whose description differs: the
// materials are compared by what they record.
OdDbEntityPtr circleMaterial(OdDbDatabase* d, bool changed) {
  // Opened for writing because an entry is added to it below.
  OdDbDictionaryPtr materials = d->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(L"Steel");
  material->setDescription(changed ? L"polished" : L"brushed");
  // The material belongs to the drawing from here on, and the returned id is what the circle
  // refers to. Both drawings use the same entry name, so only the description can tell the two
  // materials apart.
  const OdDbObjectId materialId = materials->setAt(L"Steel", material);
  OdDbEntityPtr circle = makeCircle(OdGePoint3d(1, 2, 0), 3.0);
  circle->setDatabaseDefaults(d);
  circle->setMaterial(materialId);
  return circle;
}
// Ids from two databases are never the same, so this pair comes out equal only if the comparison
// looks past the ids to the materials themselves.
OdDbEntityPtr circleMaterialSame(OdDbDatabase* d, bool) { return circleMaterial(d, false); }

OdDbEntityPtr ellipse(OdDbDatabase*, bool changed) {
  OdDbEllipsePtr made = OdDbEllipse::createObject();
  // Centre, normal and major axis stay. With a major radius of 4, the ratio 0.5 gives a minor
  // radius of 2 and 0.6 gives 2.4.
  made->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), changed ? 0.6 : 0.5);
  return made;
}
OdDbEntityPtr ellipseSame(OdDbDatabase* d, bool) { return ellipse(d, false); }

OdDbPolylinePtr polyline() {
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  made->addVertexAt(0, OdGePoint2d(0, 0));
  // The bulge belongs to the segment that starts at this vertex, from (4, 0) to (4, 4). It is the
  // tangent of a quarter of the arc's angle, so 0.5 stands for about 106 degrees.
  made->addVertexAt(1, OdGePoint2d(4, 0), 0.5);
  made->addVertexAt(2, OdGePoint2d(4, 4));
  return made;
}
OdDbEntityPtr polylineSame(OdDbDatabase*, bool) { return polyline(); }
// Raising the bulge from 0.5 to 0.75 widens the arc from about 106 to about 147 degrees while
// every vertex stays in place, so comparing the points alone would not find it.
OdDbEntityPtr polylineBulge(OdDbDatabase*, bool changed) {
  OdDbPolylinePtr made = polyline();
  if (changed)
    made->setBulgeAt(1, 0.75);
  return made;
}
OdDbEntityPtr polylineWidth(OdDbDatabase*, bool changed) {
  OdDbPolylinePtr made = polyline();
  // Index 2 is the last vertex of an open polyline, where no segment starts. The end width
  // recorded there still counts as a difference.
  made->setWidthsAt(2, 0.0, changed ? 0.2 : 0.1);
  return made;
}
OdDbEntityPtr polylineClosed(OdDbDatabase*, bool changed) {
  OdDbPolylinePtr made = polyline();
  // Closing adds the segment from (4, 4) back to (0, 0) but no vertex, so the flag has to be
  // compared besides the vertices.
  made->setClosed(changed);
  return made;
}

// A long straight polyline, its last vertex moved: every vertex before it
// is compared (once each; asking the whole polyline at each vertex whether
// it is straight made this take minutes).
OdDbEntityPtr polylineLong(OdDbDatabase*, bool changed) {
  constexpr unsigned int kVertices = 50000;
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  // x rises by 1 while y alternates between 0 and 1, so no three neighbouring vertices lie on one
  // line. All segments have a bulge of 0, which is what makes the polyline straight here.
  for (unsigned int i = 0; i < kVertices; ++i)
    made->addVertexAt(i, OdGePoint2d(i, i % 2 == 0 ? 0.0 : 1.0));
  // The last vertex, index 49999, moves from (49999, 1) to (50000, 5). All the others agree, so a
  // comparison in vertex order meets the difference only at the very end.
  if (changed)
    made->setPointAt(kVertices - 1, OdGePoint2d(kVertices, 5.0));
  return made;
}

// Places the vertices at (0, 0), (1, 1), (2, 0) and so on, with the bulge on index 1 only. A
// polyline of two vertices therefore agrees with one of three in both vertices they share, bulge
// included, and differs in the count alone.
OdDbEntityPtr polyline2d(int vertices, double bulge) {
  OdDb2dPolylinePtr made = OdDb2dPolyline::createObject();
  for (int i = 0; i < vertices; ++i) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(i, i % 2, 0));
    vertex->setBulge(i == 1 ? bulge : 0.0);
    made->appendVertex(vertex);
  }
  return made;
}
OdDbEntityPtr polyline2dSame(OdDbDatabase*, bool) { return polyline2d(3, 0.25); }
OdDbEntityPtr polyline2dBulge(OdDbDatabase*, bool changed) { return polyline2d(3, changed ? 0.5 : 0.25); }
// A vertex more or less is a change, though the shared vertices agree.
OdDbEntityPtr polyline2dShorter(OdDbDatabase*, bool changed) { return polyline2d(changed ? 2 : 3, 0.25); }

// Raising lifts vertex 2 from z = 0 to z = 1, so it needs at least three vertices to have an
// effect. A fourth vertex lands at (3, 0, 0) and leaves the first three as they were.
OdDbEntityPtr polyline3dOf(int vertices, bool raised) {
  OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
  for (int i = 0; i < vertices; ++i) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(OdGePoint3d(i, 0, raised && i == 2 ? 1.0 : 0.0));
    made->appendVertex(vertex);
  }
  return made;
}
OdDbEntityPtr polyline3d(OdDbDatabase*, bool changed) { return polyline3dOf(3, changed); }
OdDbEntityPtr polyline3dSame(OdDbDatabase*, bool) { return polyline3dOf(3, false); }
OdDbEntityPtr polyline3dLonger(OdDbDatabase*, bool changed) { return polyline3dOf(changed ? 4 : 3, false); }

// The base point is the same on both sides; only the direction turns, from +X to +Y.
OdDbEntityPtr ray(OdDbDatabase*, bool changed) {
  OdDbRayPtr made = OdDbRay::createObject();
  made->setBasePoint(OdGePoint3d(1, 1, 0));
  made->setUnitDir(changed ? OdGeVector3d(0, 1, 0) : OdGeVector3d(1, 0, 0));
  return made;
}
OdDbEntityPtr raySame(OdDbDatabase* d, bool) { return ray(d, false); }
// Opposite directions count as parallel.
OdDbEntityPtr xlineReversed(OdDbDatabase*, bool changed) {
  OdDbXlinePtr made = OdDbXline::createObject();
  made->setBasePoint(OdGePoint3d(1, 1, 0));
  // Through the same base point, +X and -X describe the same endless line. For a ray they would
  // not, since it runs one way only.
  made->setUnitDir(changed ? OdGeVector3d(-1, 0, 0) : OdGeVector3d(1, 0, 0));
  return made;
}
// The base point moves across the line, from y = 1 to y = 2, which gives another line. A move
// along X would only pick another point on the same one.
OdDbEntityPtr xlineBase(OdDbDatabase*, bool changed) {
  OdDbXlinePtr made = OdDbXline::createObject();
  made->setBasePoint(OdGePoint3d(1, changed ? 2 : 1, 0));
  made->setUnitDir(OdGeVector3d(1, 0, 0));
  return made;
}

// A cubic with four control points needs 4 + 3 + 1 = 8 knots. Repeating each end value four times
// makes the curve start at the first point and end at the last, so changing lastY moves the
// curve's end. Changing the points or the degree means changing the knots too.
OdDbEntityPtr spline(double weight, double lastY) {
  OdDbSplinePtr made = OdDbSpline::createObject();
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(1, 2, 0));
  points.append(OdGePoint3d(3, 2, 0));
  points.append(OdGePoint3d(4, lastY, 0));
  OdGeDoubleArray knots;
  for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knots.append(knot);
  OdGeDoubleArray weights;
  for (double w : {1.0, weight, 1.0, 1.0})
    weights.append(w);
  // The first flag makes the spline rational, without which the weights would have no meaning.
  // EXPECT is used because ASSERT returns without a value, which a function returning an entity
  // does not allow.
  EXPECT_EQ(made->setNurbsData(3, true, false, false, points, knots, weights), eOk);
  return made;
}
OdDbEntityPtr splineSame(OdDbDatabase*, bool) { return spline(2.0, 0.0); }
// Both weights differ from the 1.0 of the other points, so the spline is truly weighted on both
// sides and the values themselves must be compared.
OdDbEntityPtr splineWeight(OdDbDatabase*, bool changed) { return spline(changed ? 3.0 : 2.0, 0.0); }
OdDbEntityPtr splineControlPoint(OdDbDatabase*, bool changed) { return spline(2.0, changed ? 0.5 : 0.0); }

OdDbEntityPtr pointSame(OdDbDatabase*, bool) { return makePoint(OdGePoint3d(3, 3, 0)); }
// The position stays the same, so this case passes only if the rotation is compared apart from the
// point.
OdDbEntityPtr pointRotation(OdDbDatabase*, bool changed) {
  OdDbPointPtr made = makePoint(OdGePoint3d(3, 3, 0));
  made->setEcsRotation(changed ? 0.3 : 0.0);
  return made;
}

// Serves solids and traces alike, as both take four corners by index. The corners go in zigzag
// order, (0, 2) before (2, 2), since these kinds join the third corner to the second's opposite
// side; listing them around the outline would cross the shape over itself. The change moves the
// last corner from (2, 2) to (2, 3).
template <class Quad>
OdDbEntityPtr quad(bool changed) {
  OdSmartPtr<Quad> made = Quad::createObject();
  made->setPointAt(0, OdGePoint3d(0, 0, 0));
  made->setPointAt(1, OdGePoint3d(2, 0, 0));
  made->setPointAt(2, OdGePoint3d(0, 2, 0));
  made->setPointAt(3, OdGePoint3d(2, changed ? 3 : 2, 0));
  return made;
}
OdDbEntityPtr solidSame(OdDbDatabase*, bool) { return quad<OdDbSolid>(false); }
OdDbEntityPtr solidCorner(OdDbDatabase*, bool changed) { return quad<OdDbSolid>(changed); }
OdDbEntityPtr traceSame(OdDbDatabase*, bool) { return quad<OdDbTrace>(false); }
OdDbEntityPtr traceCorner(OdDbDatabase*, bool changed) { return quad<OdDbTrace>(changed); }

// Unlike in quad, the corners run around the outline. Both faces have the same corners, and the
// change hides only edge 2, between corners 2 and 3.
OdDbEntityPtr face(OdDbDatabase*, bool changed) {
  OdDbFacePtr made = OdDbFace::createObject();
  made->setVertexAt(0, OdGePoint3d(0, 0, 0));
  made->setVertexAt(1, OdGePoint3d(2, 0, 0));
  made->setVertexAt(2, OdGePoint3d(2, 2, 1));
  made->setVertexAt(3, OdGePoint3d(0, 2, 1));
  if (changed)
    made->makeEdgeInvisibleAt(2);
  return made;
}
OdDbEntityPtr faceSame(OdDbDatabase* d, bool) { return face(d, false); }

OdDbEntityPtr box(OdDbDatabase*, bool changed) {
  OdDb3dSolidPtr made = OdDb3dSolid::createObject();
  // The base stays 2 by 3 and only the height grows, from 4 to 5.
  EXPECT_EQ(made->createBox(2, 3, changed ? 5 : 4), eOk);
  return made;
}
OdDbEntityPtr boxSame(OdDbDatabase* d, bool) { return box(d, false); }

OdDbEntityPtr region(OdDbDatabase*, bool changed) {
  OdRxObjectPtrArray curves, regions;
  curves.append(makeCircle(OdGePoint3d(0, 0, 0), changed ? 2.5 : 2.0).get());
  // A single closed curve bounds a single region, which is why the code below takes just the first
  // result.
  EXPECT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  return OdDbEntity::cast(regions[0].get());
}
OdDbEntityPtr regionSame(OdDbDatabase* d, bool) { return region(d, false); }

OdDbEntityPtr text(const OdString& value) {
  OdDbTextPtr made = OdDbText::createObject();
  made->setPosition(OdGePoint3d(1, 1, 0));
  made->setHeight(0.5);
  made->setTextString(value);
  return made;
}
OdDbEntityPtr textSame(OdDbDatabase*, bool) { return text(L"Door"); }
// The letters are the same apart from their case, so this pair fails if strings are compared
// without regard to case.
OdDbEntityPtr textCase(OdDbDatabase*, bool changed) { return text(changed ? L"DOOR" : L"Door"); }
OdDbEntityPtr textRotation(OdDbDatabase*, bool changed) {
  OdDbTextPtr made = text(L"Door");
  made->setRotation(changed ? 0.5 : 0.0);
  return made;
}

// Position, height and tag agree. The prompt is the only difference, so it must be compared in its
// own right.
OdDbEntityPtr definition(OdDbDatabase*, bool changed) {
  OdDbAttributeDefinitionPtr made = OdDbAttributeDefinition::createObject();
  made->setPosition(OdGePoint3d(1, 1, 0));
  made->setHeight(0.5);
  made->setTag(L"WIDTH");
  made->setPrompt(changed ? L"Door width" : L"Width");
  return made;
}
OdDbEntityPtr definitionSame(OdDbDatabase* d, bool) { return definition(d, false); }

OdDbMTextPtr mtext(const OdString& contents) {
  OdDbMTextPtr made = OdDbMText::createObject();
  made->setLocation(OdGePoint3d(2, 8, 0));
  made->setTextHeight(0.5);
  made->setWidth(10.0);
  made->setContents(contents);
  return made;
}
// In the source "\\P" is the two characters \P, the paragraph break of multiline text, so these
// contents are the two lines "Two" and "lines".
OdDbEntityPtr mtextSame(OdDbDatabase*, bool) { return mtext(L"Two\\Plines"); }
// Contents are compared exactly, colour codes included.
OdDbEntityPtr mtextColorCode(OdDbDatabase*, bool changed) {
  // The braces are on both sides, which leaves the code \C1; as the only difference between the
  // two strings.
  return mtext(changed ? L"{\\C1;Two}\\Plines" : L"{Two}\\Plines");
}
OdDbEntityPtr mtextAttachment(OdDbDatabase*, bool changed) {
  OdDbMTextPtr made = mtext(L"Two\\Plines");
  // The location stays at (2, 8, 0), but it marks the top left corner of the text on one side and
  // its middle on the other.
  made->setAttachment(changed ? OdDbMText::kMiddleCenter : OdDbMText::kTopLeft);
  return made;
}
OdDbEntityPtr mtextBackgroundScale(OdDbDatabase*, bool changed) {
  OdDbMTextPtr made = mtext(L"Two\\Plines");
  made->setBackgroundFill(true);
  made->setBackgroundFillColor(OdCmColor::fromIndex(2));
  // Both sides have the fill switched on in the same colour, so 1.5 against 2.0 is compared for a
  // background that is in use.
  made->setBackgroundScaleFactor(changed ? 2.0 : 1.5);
  return made;
}
// Only one background has a transparency of its own: the texts answer the
// transparency query differently, which ends the comparison with them equal.
OdDbEntityPtr mtextBackgroundQueryOnOneSide(OdDbDatabase*, bool changed) {
  OdDbMTextPtr made = mtext(L"Two\\Plines");
  made->setBackgroundFill(true);
  made->setBackgroundFillColor(OdCmColor::fromIndex(2));
  if (changed)
    made->setBackgroundTransparency(OdCmTransparency(OdUInt8(128)));
  return made;
}
OdDbEntityPtr mtextBackgroundTransparency(OdDbDatabase*, bool changed) {
  OdDbMTextPtr made = mtext(L"Two\\Plines");
  made->setBackgroundFill(true);
  made->setBackgroundFillColor(OdCmColor::fromIndex(2));
  // Both backgrounds have a transparency of their own, so the query is answered alike on both
  // sides and the comparison goes on to the values, 64 against 128. The pair in
  // mtextBackgroundQueryOnOneSide never gets that far.
  made->setBackgroundTransparency(OdCmTransparency(OdUInt8(changed ? 128 : 64)));
  return made;
}

// A block "Tag" and a reference to it with an attribute.
OdDbBlockReferencePtr reference(OdDbDatabase* d, bool array) {
  OdDbObjectId blockId;
  {
    // The block ends the write access to the table and the new record before the reference to that
    // record is made. Only the id is needed after it.
    OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tag");
    // The record joins the block table before it gets its line, so the line is appended to a block
    // that already belongs to the drawing.
    blockId = blocks->add(block);
    // The cases with a reference still expect a count of exactly 1, so this line must not be
    // counted as an entity of its own there.
    block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  }
  // The conversion in the first arm gives both arms of the choice one pointer type. An array is
  // returned through the base pointer, and callers that need its rows and columns cast it back.
  OdDbBlockReferencePtr made =
      array ? OdDbBlockReferencePtr(OdDbMInsertBlock::createObject()) : OdDbBlockReference::createObject();
  made->setBlockTableRecord(blockId);
  made->setPosition(OdGePoint3d(5, 5, 0));
  return made;
}
OdDbEntityPtr referenceSame(OdDbDatabase* d, bool) { return reference(d, false); }
OdDbEntityPtr referenceRotation(OdDbDatabase* d, bool changed) {
  OdDbBlockReferencePtr made = reference(d, false);
  made->setRotation(changed ? 0.5 : 0.0);
  return made;
}
OdDbEntityPtr referenceScale(OdDbDatabase* d, bool changed) {
  OdDbBlockReferencePtr made = reference(d, false);
  // The single factor applies to x, y and z together.
  made->setScaleFactors(OdGeScale3d(changed ? 2.0 : 1.0));
  return made;
}
// Attributes are matched and coloured by tag; they leave the result alone.
OdDbEntityPtr referenceAttribute(OdDbDatabase* d, bool changed) {
  OdDbBlockReferencePtr made = reference(d, false);
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTag(L"WIDTH");
  attribute->setTextString(changed ? L"90" : L"80");
  made->appendAttribute(attribute);
  return made;
}
// Two columns by three rows make 6 copies of the block; a fourth row makes 8. The cast gives a
// second pointer to the same object, so what is set through it shows in the returned reference.
OdDbEntityPtr arrayRows(OdDbDatabase* d, bool changed) {
  OdDbBlockReferencePtr made = reference(d, true);
  OdDbMInsertBlockPtr array = OdDbMInsertBlock::cast(made);
  array->setColumns(2);
  array->setRows(changed ? 4 : 3);
  array->setColumnSpacing(2.0);
  array->setRowSpacing(1.5);
  return made;
}
OdDbEntityPtr arraySame(OdDbDatabase* d, bool) { return arrayRows(d, false); }
// Starts from the unchanged array of three rows and alters only the spacing. The third row then
// lies 3.5 from the first instead of 3.0, while the number of copies stays the same.
OdDbEntityPtr arraySpacing(OdDbDatabase* d, bool changed) {
  OdDbBlockReferencePtr made = arrayRows(d, false);
  OdDbMInsertBlock::cast(made)->setRowSpacing(changed ? 1.75 : 1.5);
  return made;
}

// The view height equals the viewport's height, so the view is shown at a scale of 1. Each
// viewport case starts from these values and sets one more property.
OdDbViewportPtr viewport() {
  OdDbViewportPtr made = OdDbViewport::createObject();
  made->setCenterPoint(OdGePoint3d(5, 5, 0));
  made->setWidth(10.0);
  made->setHeight(8.0);
  made->setViewHeight(8.0);
  return made;
}
OdDbEntityPtr viewportSame(OdDbDatabase*, bool) { return viewport(); }
// Grid increments are compared by direction only.
OdDbEntityPtr viewportGridLength(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // (10, 10) and (20, 20) point the same way and differ only in length, so the pair counts as
  // equal.
  made->setGridIncrement(changed ? OdGeVector2d(20, 20) : OdGeVector2d(10, 10));
  return made;
}
OdDbEntityPtr viewportGridDirection(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // (10, 20) points about 63 degrees from the X axis where (10, 10) points 45 degrees, so here the
  // direction itself differs.
  made->setGridIncrement(changed ? OdGeVector2d(10, 20) : OdGeVector2d(10, 10));
  return made;
}
OdDbEntityPtr viewportFrontClip(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // Only the switch changes; no clip distance is given on either side.
  made->setFrontClipOn(changed);
  return made;
}
OdDbEntityPtr viewportRenderMode(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  made->setRenderMode(changed ? OdDbViewport::kHiddenLine : OdDbViewport::kWireframe);
  return made;
}
OdDbEntityPtr viewportPlotStyleSheet(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // Only the name of the sheet is set, so the two names are what has to differ.
  made->setPlotStyleSheet(changed ? L"monochrome.ctb" : L"acad.ctb");
  return made;
}
OdDbEntityPtr viewportSnapIsoPair(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // Both values are valid isometric planes: 1 is the top one and 2 the right one.
  made->setSnapIsoPair(changed ? 2 : 1);
  return made;
}
OdDbEntityPtr viewportCircleSides(OdDbDatabase*, bool changed) {
  OdDbViewportPtr made = viewport();
  // The number of sides affects only how smoothly curves are displayed, yet it counts as a change.
  made->setCircleSides(changed ? 500 : 100);
  return made;
}

// The rows named "Equal" guard the others: a kind that lost or altered something on its way
// through the files would always be reported as modified, and its difference rows would pass for
// the wrong reason. A new kind therefore needs both sorts of row. Makers that take the changed
// flag are often used directly for the difference and wrapped with false for the equal pair.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindCompareTest,
    ::testing::Values(
        KindCase{"LineEqual", lineSame, true}, KindCase{"LineEndPoint", lineEndAt, false},
        KindCase{"LineThickness", lineThickness, false}, KindCase{"ArcEqual", arcSame, true},
        KindCase{"ArcEndAngle", arcEndAngle, false}, KindCase{"CircleEqual", circleSame, true},
        KindCase{"CircleCenter", circleCenter, false}, KindCase{"CircleFlippedNormal", circleFlippedNormal, true},
        KindCase{"CircleColor", circleColor, false}, KindCase{"CircleMaterialEqual", circleMaterialSame, true},
        KindCase{"CircleMaterialDescription", circleMaterial, false}, KindCase{"CircleLinetypeScale", circleLinetypeScale, false},
        KindCase{"EllipseEqual", ellipseSame, true}, KindCase{"EllipseRadiusRatio", ellipse, false},
        KindCase{"PolylineEqual", polylineSame, true}, KindCase{"PolylineBulge", polylineBulge, false},
        KindCase{"PolylineWidth", polylineWidth, false}, KindCase{"PolylineClosed", polylineClosed, false},
        KindCase{"PolylineLongLastVertex", polylineLong, false},
        KindCase{"Polyline2dEqual", polyline2dSame, true}, KindCase{"Polyline2dBulge", polyline2dBulge, false},
        KindCase{"Polyline2dShorter", polyline2dShorter, false}, KindCase{"Polyline3dEqual", polyline3dSame, true},
        KindCase{"Polyline3dVertex", polyline3d, false}, KindCase{"Polyline3dLonger", polyline3dLonger, false}, KindCase{"RayEqual", raySame, true},
        KindCase{"RayDirection", ray, false}, KindCase{"XlineReversed", xlineReversed, true},
        KindCase{"XlineBase", xlineBase, false}, KindCase{"SplineEqual", splineSame, true},
        KindCase{"SplineWeight", splineWeight, false}, KindCase{"SplineControlPoint", splineControlPoint, false},
        KindCase{"PointEqual", pointSame, true}, KindCase{"PointEcsRotation", pointRotation, false},
        KindCase{"SolidEqual", solidSame, true}, KindCase{"SolidCorner", solidCorner, false},
        KindCase{"TraceEqual", traceSame, true}, KindCase{"TraceCorner", traceCorner, false},
        KindCase{"FaceEqual", faceSame, true}, KindCase{"FaceEdgeVisibility", face, false},
        KindCase{"BoxEqual", boxSame, true}, KindCase{"BoxHeight", box, false},
        KindCase{"RegionEqual", regionSame, true}, KindCase{"RegionRadius", region, false},
        KindCase{"TextEqual", textSame, true}, KindCase{"TextCase", textCase, false},
        KindCase{"TextRotation", textRotation, false}, KindCase{"AttributeDefinitionEqual", definitionSame, true},
        KindCase{"AttributeDefinitionPrompt", definition, false}, KindCase{"MTextEqual", mtextSame, true},
        KindCase{"MTextColorCode", mtextColorCode, false}, KindCase{"MTextAttachment", mtextAttachment, false},
        KindCase{"MTextBackgroundScale", mtextBackgroundScale, false},
        KindCase{"MTextBackgroundQueryOnOneSide", mtextBackgroundQueryOnOneSide, true},
        KindCase{"MTextBackgroundTransparency", mtextBackgroundTransparency, false},
        KindCase{"ReferenceEqual", referenceSame, true}, KindCase{"ReferenceRotation", referenceRotation, false},
        KindCase{"ReferenceScale", referenceScale, false},
        KindCase{"ReferenceAttributeValue", referenceAttribute, true},
        KindCase{"MultipleInsertEqual", arraySame, true}, KindCase{"MultipleInsertRows", arrayRows, false},
        KindCase{"MultipleInsertRowSpacing", arraySpacing, false}, KindCase{"ViewportEqual", viewportSame, true},
        KindCase{"ViewportGridIncrementLength", viewportGridLength, true},
        KindCase{"ViewportGridIncrementDirection", viewportGridDirection, false},
        KindCase{"ViewportFrontClip", viewportFrontClip, false},
        KindCase{"ViewportRenderMode", viewportRenderMode, false},
        KindCase{"ViewportPlotStyleSheet", viewportPlotStyleSheet, false},
        KindCase{"ViewportSnapIsoPair", viewportSnapIsoPair, false},
        KindCase{"ViewportCircleSides", viewportCircleSides, false}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// A text is the characters it stands for: a "\U+XXXX" escape (a file's
// spelling of a character its code page lacks, kept where the reader met
// it cut in two) is its character, in either letter case; another
// character, or a spelling that is no escape, is another text. The new
// drawing's text is respelt once read, as no file gives it.
class TextSpellingTest : public DrawingPairTest {};

// Runs each spelling once as single-line and once as multiline text, twelve comparisons on one
// object. Each pass saves the old spelling in both drawings, rewrites the text of side C in
// memory, compares, and reads how far the counters have moved.
TEST_F(TextSpellingTest, TextsCompareByTheCharactersTheyStandFor) {
  struct Spelling {
    const wchar_t* old;
    const wchar_t* spelt;
    bool equal;
  };
  // The rows in order: both characters escaped; one escaped with a lower-case hex digit; an escape
  // for the next character, 043D, which differs; three digits only, which is no escape and stays
  // as written; that same incomplete spelling on both sides, which is equal; and an escape right
  // after the code \P, which must not disturb it.
  const Spelling spellings[] = {
      {L"Pa\u0437\u043C", L"Pa\\U+0437\\U+043C", true}, {L"Pa\u0437\u043C", L"Pa\u0437\\U+043c", true},
      {L"Pa\u0437\u043C", L"Pa\u0437\\U+043D", false},    {L"Pa\u0437\u043C", L"Pa\u0437\\U+043", false},
      {L"a\\U+043", L"a\\U+043", true},                   {L"\\P\u043C", L"\\P\\U+043C", true},
  };
  for (const Spelling& spelling : spellings) {
    for (const bool multiline : {false, true}) {
      // The two helpers return different pointer types, so the lambda has to name the common one.
      const auto make = [&](const wchar_t* contents) -> OdDbEntityPtr {
        if (multiline)
          return mtext(contents);
        return text(contents);
      };
      openPair([&](OdDbDatabase* d) { addToModelSpace(d, make(spelling.old)); },
               [&](OdDbDatabase* d) { addToModelSpace(d, make(spelling.old)); });
      {
        // The pointers opened in this block are released at its end, so the text is no longer held
        // for writing when run() compares it.
        OdDbBlockTableRecordPtr model = compare->GetDatabaseC()->getModelSpaceId().safeOpenObject();
        OdDbObjectIteratorPtr it = model->newIterator();
        // The pair holds a single entity, so the first one found is the text. An empty model space
        // stops the test here instead of failing at the open below.
        ASSERT_FALSE(it->done());
        OdDbEntityPtr entity = it->objectId().safeOpenObject(OdDb::kForWrite);
        if (multiline)
          OdDbMText::cast(entity)->setContents(spelling.spelt);
        else
          OdDbText::cast(entity)->setTextString(spelling.spelt);
      }
      // The object counts on over its comparisons.
      const int unchanged = counter(0, kUnchanged), modified = counter(0, kModified);
      ASSERT_EQ(run(), 1);
      // Names the spelling and the kind of text in a failure message, since all twelve passes
      // share the same checks.
      const std::string what = zarnToUtf8(spelling.spelt) + (multiline ? " (MTEXT)" : " (TEXT)");
      // Subtracting the earlier count leaves this pass's share, 0 or 1. The totals keep growing
      // over the twelve passes, so they could not be compared with 1 directly.
      EXPECT_EQ(counter(0, kUnchanged) - unchanged, spelling.equal ? 1 : 0) << what;
      EXPECT_EQ(counter(0, kModified) - modified, spelling.equal ? 0 : 1) << what;
    }
  }
}

}  // namespace
