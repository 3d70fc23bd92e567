/*
 * Checks the geometry of database entities against values worked out by hand: their extents, how
 * they follow transforms, what they explode into, how curve parameters map to points and lengths,
 * and how polyline vertices are edited. Small builders make the entities, and tables of cases pair
 * a builder function with the expected result, so one loop can run many shapes. The transform
 * tests for curves, circles and block references share one list of matrices. Points are mostly
 * compared within 1e-9, with the case's name in the message. Blocks must be in the database, and
 * closed, before entities are added to them or references measure them.
 */
#include "DbTestSupport.h"

#include <drawing/GeAngle.h>

#include <cmath>
#include <functional>

namespace {

// Adds to the database fixture a block whose contents are simple enough to follow by hand through
// scaling, turning and nesting.
class EntityGeometryTest : public DatabaseTest {
 protected:
  // A block "Unit" holding the line (0,0)-(1,0).
  OdDbObjectId unitBlock() {
    OdDbObjectId blockId;
    {
      // The scope closes the table, and the explicit close ends the write access to the new
      // record. addLine then gets the block by its id and has to open it itself to add the line.
      OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(L"Unit");
      blockId = table->add(block);
      block->close();
    }
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
    return blockId;
  }
};

// Each pair is a vertex and the bulge of the segment that starts there. A bulge is the tangent of
// a quarter of the arc's angle: 0 is straight, 1 a half circle, and positive runs
// counterclockwise. The last pair's bulge takes effect only when the polyline is closed.
OdDbPolylinePtr polyline(std::initializer_list<std::pair<OdGePoint2d, double>> vertices, bool closed) {
  OdDbPolylinePtr made = OdDbPolyline::createObject();
  unsigned int index = 0;
  // The index grows with the count of vertices, so every vertex goes to the end; an index beyond
  // the count would be refused.
  for (const auto& vertex : vertices)
    made->addVertexAt(index++, vertex.first, vertex.second);
  made->setClosed(closed);
  return made;
}

// The centre stays at the origin. Arcs run counterclockwise from start to end, so an end smaller
// than the start gives an arc that crosses the zero angle.
OdDbEntityPtr makeArc(double radius, double start, double end) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(radius);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  return arc;
}

// Reports a mismatch with both points and the case's name but doesn't stop the test, so one run
// can show several wrong points.
void expectNearPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, const char* what) {
  EXPECT_TRUE(actual.isEqualTo(expected, OdGeTol(1e-9)))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

struct ExtentsCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
  OdGePoint3d min;
  OdGePoint3d max;
};

// Builds the same two letters in each form, so the expected boxes differ only by the lean and the
// mirroring. Mirroring in x makes the text backwards, mirroring in y turns it upside down, both
// about the point (1, 1).
OdDbTextPtr textForm(double oblique, bool backwards, bool upsideDown) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"AB");
  text->setHeight(2);
  text->setPosition(OdGePoint3d(1, 1, 0));
  text->setOblique(oblique);
  text->mirrorInX(backwards);
  text->mirrorInY(upsideDown);
  return text;
}

// The location is where the attachment point goes: the top left corner for one case, the middle of
// the text for the other. Width factor and lean are not set here but come from the style.
OdDbMTextPtr mtextIn(const OdDbObjectId& style, const wchar_t* contents, OdDbMText::AttachmentPoint attachment,
                     const OdGePoint3d& location) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextStyle(style);
  text->setContents(contents);
  text->setTextHeight(2);
  text->setAttachment(attachment);
  text->setLocation(location);
  return text;
}

// The cases are a local table and not gtest parameters because some of the builders capture ids of
// records that this test has just added to its database.
TEST_F(EntityGeometryTest, ExtentsOfEachClass) {
  const OdDbObjectId block = unitBlock();
  // The styles pair a width factor with a lean. At 0.5, letters 2 high take cells 1 wide, so ABCD
  // spans 1 to 5; at 2.0 the cells are 4 wide, so AB spans -4 to 4 about its middle. The negative
  // lean pushes the top out to the left, so it widens the minimum and not the maximum.
  const OdDbObjectId narrowSlanted = addTextStyle(L"NarrowSlanted", 0.5, 0.5);
  const OdDbObjectId wideBackslanted = addTextStyle(L"WideBackslanted", 2.0, -0.3);
  // Two arcs in the table need more than their end points. The one from a quarter turn round to 0
  // covers three quarters of the circle and so reaches -1 in both x and y. The polyline's half
  // circle from (0, 0) to (2, 0) runs counterclockwise and dips to y = -1, below every vertex.
  const ExtentsCase cases[] = {
      {"line", [] { return OdDbEntityPtr(new OdDbLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, -1, 5)), kOdRxObjAttach); },
       {1, -1, 3}, {4, 2, 5}},
      {"circle", [] { return OdDbEntityPtr(new OdDbCircle(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, 2), kOdRxObjAttach); },
       {8, -2, 0}, {12, 2, 0}},
      {"extruded circle",
       [] {
         // Radius and centre are left at their initial 1 and origin. The thickness of 3 extends
         // the flat circle along its normal, so only the upper z changes.
         OdDbCirclePtr circle = OdDbCircle::createObject();
         circle->setThickness(3);
         return OdDbEntityPtr(circle);
       },
       {-1, -1, 0}, {1, 1, 3}},
      {"quarter arc", [] { return makeArc(1, 0, kHalfPi); }, {0, 0, 0}, {1, 1, 0}},
      {"arc over the zero angle", [] { return makeArc(1, kHalfPi, 0); }, {-1, -1, 0}, {1, 1, 0}},
      {"point", [] { return OdDbEntityPtr(new OdDbPoint(OdGePoint3d(5, 6, 7)), kOdRxObjAttach); }, {5, 6, 7}, {5, 6, 7}},
      {"polyline with a bulge",
       [] { return OdDbEntityPtr(polyline({{{0, 0}, 1.0}, {{2, 0}, 0.0}, {{2, 2}, 0.0}}, false)); },
       {0, -1, 0}, {2, 2, 0}},
      {"text",
       [] {
         // A letter cell is as wide as the text is high, so two letters 2 high reach from x = 1 to
         // 5 and from y = 1 to 3.
         OdDbTextPtr text = OdDbText::createObject();
         text->setTextString(L"AB");
         text->setHeight(2);
         text->setPosition(OdGePoint3d(1, 1, 0));
         return OdDbEntityPtr(text);
       },
       {1, 1, 0}, {5, 3, 0}},
      // The other forms of "AB" 2 high at 1,1: leaning tan(0.5) of its
      // height at the top, mirrored about its justification point.
      {"slanted text", [] { return textForm(0.5, false, false); }, {1, 1, 0}, {5 + 2 * std::tan(0.5), 3, 0}},
      {"backwards text", [] { return textForm(0, true, false); }, {-3, 1, 0}, {1, 3, 0}},
      {"upside-down text", [] { return textForm(0, false, true); }, {1, -1, 0}, {5, 1, 0}},
      {"backwards slanted text", [] { return textForm(0.5, true, false); }, {-3 - 2 * std::tan(0.5), 1, 0}, {1, 3, 0}},
      {"backwards right-justified text",
       [] {
         // Right-justified text normally ends at its alignment point and would cover x from -3 to
         // 1. Mirrored about that point it covers 1 to 5, the same box as the plain text.
         OdDbTextPtr text = textForm(0, true, false);
         text->setHorizontalMode(OdDb::kTextRight);
         text->setAlignmentPoint(OdGePoint3d(1, 1, 0));
         return OdDbEntityPtr(text);
       },
       {1, 1, 0}, {5, 3, 0}},
      {"aligned text",
       [] {
         // Aligned text is fitted between its two points by scaling height and width together. The
         // letters are 4 wide and have 8 to fill, so the height doubles from 2 to 4 and the top
         // comes to y = 5.
         OdDbTextPtr text = textForm(0, false, false);
         text->setHorizontalMode(OdDb::kTextAlign);
         text->setAlignmentPoint(OdGePoint3d(9, 1, 0));
         return OdDbEntityPtr(text);
       },
       {1, 1, 0}, {9, 5, 0}},
      // Multiline text in its style's glyph form: cells of 2 times the width
      // factor, lines 10/3 apart, each line's top leaning tan(oblique) of 2.
      {"narrow slanted multiline text",
       [narrowSlanted] { return mtextIn(narrowSlanted, L"AB\\PABCD", OdDbMText::kTopLeft, {1, 9, 0}); },
       {1, 9 - 2 - 10.0 / 3.0, 0}, {5 + 2 * std::tan(0.5), 9, 0}},
      {"wide backslanted multiline text about its middle",
       [wideBackslanted] { return mtextIn(wideBackslanted, L"AB", OdDbMText::kMiddleCenter, {0, 0, 0}); },
       {-4 - 2 * std::tan(0.3), -1, 0}, {4, 1, 0}},
      {"block reference",
       [block] {
         // Scale comes first, then the turn, then the move: the line's end (1, 0) goes to (2, 0),
         // to (0, 2) and to (10, 2). The resulting box has no width in x, which must still count
         // as valid extents.
         OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
         reference->setBlockTableRecord(block);
         reference->setPosition(OdGePoint3d(10, 0, 0));
         reference->setScaleFactors(OdGeScale3d(2));
         reference->setRotation(kHalfPi);
         return OdDbEntityPtr(reference);
       },
       {10, 0, 0}, {10, 2, 0}},
      {"viewport",
       [] {
         // The box is half the width and half the height to either side of the centre: 5 less and
         // plus 2 in x, 5 less and plus 1 in y.
         OdDbViewportPtr viewport = OdDbViewport::createObject();
         viewport->setCenterPoint(OdGePoint3d(5, 5, 0));
         viewport->setWidth(4);
         viewport->setHeight(2);
         return OdDbEntityPtr(viewport);
       },
       {3, 4, 0}, {7, 6, 0}},
  };
  for (const ExtentsCase& c : cases) {
    OdDbEntityPtr entity = c.make();
    OdGeExtents3d extents;
    // If no extents come back there is nothing to compare, so the test stops here and names the
    // case.
    ASSERT_EQ(entity->getGeomExtents(extents), eOk) << c.name;
    expectNearPoint(extents.minPoint(), c.min, c.name);
    expectNearPoint(extents.maxPoint(), c.max, c.name);
  }
}

// A matrix with a name for the failure messages of the loops that use it.
struct Transform {
  const char* name;
  OdGeMatrix3d matrix;
};

// These matrices keep angles and scale evenly in all directions, so circles stay circles. The turn
// about x takes shapes out of the xy plane, and the mirror reverses the sense of rotation, which
// arcs and bulges have to make up for. Adding an uneven scale here would break the curve and
// circle tests.
const Transform kConformal[] = {
    {"move", OdGeMatrix3d::translation(OdGeVector3d(3, -2, 1))},
    {"turn about z", OdGeMatrix3d::rotation(kPi / 3, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0))},
    {"turn about x", OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis)},
    {"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d::kXAxis))},
    {"scale", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 2, 0))},
};

// Every point of a transformed curve is the transformed point at the same
// fraction of its parameter range.
TEST_F(EntityGeometryTest, CurvesFollowConformalTransforms) {
  // One arc crosses the zero angle, and the closed polyline has bulges of both signs besides its
  // straight segments, so a transform that mishandles wrapping or the bulge's sign shows up.
  const std::function<OdDbCurvePtr()> curves[] = {
      [] { return OdDbCurvePtr(new OdDbLine(OdGePoint3d(1, 2, 3), OdGePoint3d(4, -1, 5)), kOdRxObjAttach); },
      [] { return OdDbCurvePtr(makeArc(2, 0.3, 2.0)); },
      [] { return OdDbCurvePtr(makeArc(1, 5.0, 1.0)); },
      [] { return OdDbCurvePtr(polyline({{{0, 0}, 0.5}, {{2, 0}, -1.0}, {{2, 2}, 0.0}, {{0, 3}, 0.0}}, true)); },
  };
  for (const Transform& transform : kConformal) {
    for (const auto& make : curves) {
      OdDbCurvePtr original = make();
      OdDbEntityPtr copy;
      ASSERT_EQ(original->getTransformedCopy(transform.matrix, copy), eOk) << transform.name;
      OdDbCurvePtr moved = copy;
      double start = 0, end = 0, movedStart = 0, movedEnd = 0;
      // Parameters can't be compared directly: a line's parameter is its length, so scaling by 2.5
      // stretches its range by as much. Fractions of the range match up instead, and they also
      // check that the direction from start to end is kept.
      original->getStartParam(start);
      original->getEndParam(end);
      moved->getStartParam(movedStart);
      moved->getEndParam(movedEnd);
      for (double fraction : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        OdGePoint3d before, after;
        ASSERT_EQ(original->getPointAtParam(start + fraction * (end - start), before), eOk);
        ASSERT_EQ(moved->getPointAtParam(movedStart + fraction * (movedEnd - movedStart), after), eOk);
        expectNearPoint(after, transform.matrix * before, transform.name);
      }
    }
  }
}

// Checks a circle by its centre and radius and not parameter by parameter. A point taken before
// the transform must, once moved by the matrix, lie at the new radius from the new centre; under
// the scaling the radius goes from 3 to 7.5.
TEST_F(EntityGeometryTest, CircleTransformKeepsItsShape) {
  for (const Transform& transform : kConformal) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(1, 2, 0));
    circle->setRadius(3);
    OdGePoint3d onCircle;
    circle->getPointAtParam(1.0, onCircle);
    ASSERT_EQ(circle->transformBy(transform.matrix), eOk);
    expectNearPoint(circle->center(), transform.matrix * OdGePoint3d(1, 2, 0), transform.name);
    EXPECT_NEAR((transform.matrix * onCircle).distanceTo(circle->center()), circle->radius(), 1e-9);
  }
}

// Doubling x alone would turn a circle or arc into an ellipse, which these classes can't hold, so
// they refuse. Straight shapes can follow and must accept.
TEST_F(EntityGeometryTest, UnevenScalingIsRefusedWhereTheShapeCannotFollow) {
  const OdGeMatrix3d uneven = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  OdDbCirclePtr circle = OdDbCircle::createObject();
  EXPECT_EQ(circle->transformBy(uneven), eCannotScaleNonUniformly);
  // A refusal must come before anything is changed: the radius is still the initial 1.
  EXPECT_EQ(circle->radius(), 1.0);
  OdDbEntityPtr arc = makeArc(1, 0, 1);
  EXPECT_EQ(arc->transformBy(uneven), eCannotScaleNonUniformly);
  // A single bulged segment is enough to make the whole polyline refuse, while the one below, with
  // zero bulges, is accepted and its corner goes from (1, 1) to (2, 1).
  EXPECT_EQ(polyline({{{0, 0}, 1.0}, {{1, 0}, 0.0}}, false)->transformBy(uneven), eCannotScaleNonUniformly);
  OdDbPolylinePtr straight = polyline({{{0, 0}, 0.0}, {{1, 1}, 0.0}}, false);
  EXPECT_EQ(straight->transformBy(uneven), eOk);
  OdGePoint3d corner;
  straight->getPointAt(1, corner);
  expectNearPoint(corner, OdGePoint3d(2, 1, 0), "straight polyline");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 1));
  EXPECT_EQ(line->transformBy(uneven), eOk);
  expectNearPoint(line->endPoint(), OdGePoint3d(2, 1, 1), "line");
}

TEST_F(EntityGeometryTest, TransformedCopyLeavesTheOriginal) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  // Uses the raw pointer form of the call. The copy is not in a database and belongs to the
  // caller, who deletes it at the end.
  OdDbEntity* copy = nullptr;
  ASSERT_EQ(line->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0)), copy), eOk);
  expectNearPoint(static_cast<OdDbLine*>(copy)->endPoint(), OdGePoint3d(1, 5, 0), "copy");
  expectNearPoint(line->endPoint(), OdGePoint3d(1, 0, 0), "original");
  delete copy;
}

// Turn and even scaling are combined in one matrix, so the text has to split it up into its own
// properties: the quarter turn goes to the rotation and the factor 2 to the height. The width
// factor stays 1, because width already grows with height.
TEST_F(EntityGeometryTest, TextAndPointFollowTheTransform) {
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(1, 0, 0));
  text->setHeight(1);
  ASSERT_EQ(text->transformBy(turn), eOk);
  expectNearPoint(text->position(), OdGePoint3d(0, 2, 0), "text position");
  EXPECT_NEAR(text->rotation(), kHalfPi, 1e-12);
  EXPECT_NEAR(text->height(), 2.0, 1e-12);
  EXPECT_NEAR(text->widthFactor(), 1.0, 1e-12);

  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(1, 1, 1));
  // (1, 1, 1) doubles to (2, 2, 2), and the quarter turn about z makes that (-2, 2, 2).
  ASSERT_EQ(point->transformBy(turn), eOk);
  expectNearPoint(point->position(), OdGePoint3d(-2, 2, 2), "point");
}

// Compares whole matrices and not position, rotation and scales one by one, since a mirrored
// reference can be described by more than one set of those values.
TEST_F(EntityGeometryTest, BlockReferenceComposesTransforms) {
  const OdDbObjectId block = unitBlock();
  for (const Transform& transform : kConformal) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setPosition(OdGePoint3d(5, 0, 0));
    reference->setRotation(0.4);
    // Three different scales make the order of the product matter: the new transform has to come
    // after the reference's own, on the left.
    reference->setScaleFactors(OdGeScale3d(1, 2, 3));
    // Taken before the call, since transformBy changes the reference itself.
    const OdGeMatrix3d before = reference->blockTransform();
    ASSERT_EQ(reference->transformBy(transform.matrix), eOk) << transform.name;
    EXPECT_TRUE(reference->blockTransform().isEqualTo(transform.matrix * before, OdGeTol(1e-9))) << transform.name;
  }
}

// The half turn takes the line's end (1, 0) to (-1, 0), and the position lifts both ends by 3.
TEST_F(EntityGeometryTest, BlockReferenceExplodesIntoPlacedCopies) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(unitBlock());
  reference->setPosition(OdGePoint3d(0, 3, 0));
  reference->setRotation(kPi);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(reference->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  OdDbLinePtr line = pieces[0];
  expectNearPoint(line->startPoint(), OdGePoint3d(0, 3, 0), "start");
  expectNearPoint(line->endPoint(), OdGePoint3d(-1, 3, 0), "end");
  // The pieces are new entities outside the database, so exploding adds nothing to the drawing by
  // itself.
  EXPECT_FALSE(line->isDBRO());
}

// Blocks B0..B9, each a unit line and 8 references to the next block, one
// above the line at x = 0, 0.1 ... 0.7: followed path by path, 8^9 copies.
TEST_F(EntityGeometryTest, NestedBlockExtentsMeasureEachBlockOnce) {
  // Following each path would visit the last block 8^9 times, over 134 million, so the test
  // finishes in reasonable time only if the extents of a block are worked out once and used again.
  constexpr int kLevels = 10;
  constexpr int kFanOut = 8;
  OdDbObjectId blocks[kLevels];
  {
    // All blocks are made before any is filled, because each one needs the id of the next for its
    // references. Every record is closed so that it can be opened again when its entities are
    // added.
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    for (int level = 0; level < kLevels; ++level) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(L"B") + OdString(std::to_wstring(level).c_str()));
      blocks[level] = table->add(block);
      block->close();
    }
  }
  for (int level = 0; level < kLevels; ++level) {
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blocks[level]);
    // The last block gets no references, only its line; the first condition also keeps the index
    // below from running past the array.
    for (int k = 0; level + 1 < kLevels && k < kFanOut; ++k) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setBlockTableRecord(blocks[level + 1]);
      reference->setPosition(OdGePoint3d(0.1 * k, 1, 0));
      append(reference.get(), blocks[level]);
    }
  }
  OdDbBlockReferencePtr top = OdDbBlockReference::createObject();
  top->setBlockTableRecord(blocks[0]);
  top->setPosition(OdGePoint3d(100, 0, 0));
  top->setRotation(kHalfPi);
  OdGeExtents3d extents;
  ASSERT_EQ(top->getGeomExtents(extents), eOk);
  // B0 reaches x 1 + 0.7 * 9 and y 9; turned a quarter about (100, 0).
  expectNearPoint(extents.minPoint(), OdGePoint3d(91, 0, 0), "min");
  // Each of the 9 steps down adds up to 0.7 in x and exactly 1 in y, so B0 covers 0 to 7.3 by 0 to
  // 9. The quarter turn makes its height run towards negative x, hence 100 - 9 = 91, and its width
  // run up y to 7.3.
  expectNearPoint(extents.maxPoint(), OdGePoint3d(100, 7.3, 0), "max");
}

// The block holds a reference to itself, so a plain descent would not end. The answer must still
// be eOk and not an error.
TEST_F(EntityGeometryTest, ABlockHoldingItselfHasTheExtentsOfItsOwnEntities) {
  const OdDbObjectId block = unitBlock();
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  inner->setBlockTableRecord(block);
  inner->setPosition(OdGePoint3d(0, 5, 0));
  append(inner.get(), block);
  OdDbBlockReferencePtr top = OdDbBlockReference::createObject();
  top->setBlockTableRecord(block);
  OdGeExtents3d extents;
  ASSERT_EQ(top->getGeomExtents(extents), eOk);
  // The block's line, and the line once more where it holds itself.
  expectNearPoint(extents.minPoint(), OdGePoint3d(0, 0, 0), "min");
  // The inner reference shifts the block up by 5 and contributes only the line there. Going one
  // level deeper would have brought the top to y = 10.
  expectNearPoint(extents.maxPoint(), OdGePoint3d(1, 5, 0), "max");
}

// One curve with its expected end parameter, whole length and area, and a pair of parameter and
// point that is checked in both directions.
struct ParamCase {
  const char* name;
  std::function<OdDbCurvePtr()> make;
  double endParam;
  double length;
  double area;
  double param;  // a parameter inside, and its point
  OdGePoint3d point;
};

TEST_F(EntityGeometryTest, CurveParameters) {
  // What a parameter means depends on the class: length along a line, angle on circles and arcs,
  // and vertex index plus fraction on polylines. So 2.5 on the square is the middle of its third
  // side, (0.5, 1). The arc's area is closed by its chord: the quarter sector pi / 4 less the
  // triangle 1 / 2.
  const ParamCase cases[] = {
      {"line", [] { return OdDbCurvePtr(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)), kOdRxObjAttach); },
       5, 5, 0, 2.5, {1.5, 2, 0}},
      {"circle", [] { return OdDbCurvePtr(new OdDbCircle(OdGePoint3d(), OdGeVector3d::kZAxis, 2), kOdRxObjAttach); },
       kTwoPi, 2 * kTwoPi, 4 * kPi, kHalfPi, {0, 2, 0}},
      {"arc", [] { return OdDbCurvePtr(makeArc(1, 0, kHalfPi)); }, kHalfPi, kHalfPi, (kHalfPi - 1) / 2, kPi / 4,
       {std::sqrt(0.5), std::sqrt(0.5), 0}},
      {"square", [] { return OdDbCurvePtr(polyline({{{0, 0}, 0}, {{1, 0}, 0}, {{1, 1}, 0}, {{0, 1}, 0}}, true)); },
       4, 4, 1, 2.5, {0.5, 1, 0}},
      {"half disc", [] { return OdDbCurvePtr(polyline({{{0, 0}, 1.0}, {{2, 0}, 0}}, true)); }, 2, kPi + 2,
       kPi / 2, 0.5, {1, -1, 0}},
  };
  for (const ParamCase& c : cases) {
    OdDbCurvePtr curve = c.make();
    double end = 0, length = 0, area = 0, param = 0;
    curve->getEndParam(end);
    // The distance at the end parameter is the length of the whole curve.
    curve->getDistAtParam(end, length);
    curve->getArea(area);
    EXPECT_NEAR(end, c.endParam, 1e-12) << c.name;
    EXPECT_NEAR(length, c.length, 1e-9) << c.name;
    EXPECT_NEAR(area, c.area, 1e-9) << c.name;
    OdGePoint3d point;
    ASSERT_EQ(curve->getPointAtParam(c.param, point), eOk) << c.name;
    expectNearPoint(point, c.point, c.name);
    // The way back from point to parameter must give the parameter that led to the point.
    ASSERT_EQ(curve->getParamAtPoint(c.point, param), eOk) << c.name;
    EXPECT_NEAR(param, c.param, 1e-9) << c.name;
    // The point lies 9 above the plane of these curves, so it is on none of them, whatever their
    // shape.
    EXPECT_EQ(curve->getParamAtPoint(OdGePoint3d(0.3, 0.7, 9), param), ePointNotOnEntity) << c.name;
    // A circle has no end, so a parameter past its range just goes round again, while the other
    // curves refuse it. The name is compared as a std::string because comparing two char pointers
    // would compare addresses.
    EXPECT_EQ(curve->getPointAtParam(end + 1, point), c.name == std::string("circle") ? eOk : eInvalidInput)
        << c.name;
  }
}

// An open polyline of three vertices gives two pieces in the order of its segments: the bulged one
// becomes an arc, the straight one a line.
TEST_F(EntityGeometryTest, PolylineExplodesIntoLinesAndArcs) {
  OdDbPolylinePtr source = polyline({{{0, 0}, 1.0}, {{2, 0}, 0.0}, {{2, 2}, 0.0}}, false);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(source->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 2u);
  OdDbArcPtr arc = pieces[0];
  OdDbLinePtr line = pieces[1];
  OdGePoint3d start, end, middle;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // The end points alone would fit the upper half circle as well; the middle at (1, -1) shows that
  // the arc bends the right way. Using the total angle avoids averaging start and end, which goes
  // wrong for an arc that crosses zero.
  arc->getPointAtParam(arc->startAngle() + arc->totalAngle() / 2, middle);
  expectNearPoint(start, OdGePoint3d(0, 0, 0), "arc start");
  expectNearPoint(end, OdGePoint3d(2, 0, 0), "arc end");
  expectNearPoint(middle, OdGePoint3d(1, -1, 0), "arc middle");
  expectNearPoint(line->startPoint(), OdGePoint3d(2, 0, 0), "line start");
  expectNearPoint(line->endPoint(), OdGePoint3d(2, 2, 0), "line end");
}

// One polyline is edited step by step, so each check depends on the edits before it.
TEST_F(EntityGeometryTest, PolylineVertexEditing) {
  OdDbPolylinePtr line = OdDbPolyline::createObject();
  // A vertex may go in at an index up to the current count. The polyline is empty, so only 0 would
  // do.
  EXPECT_EQ(line->addVertexAt(1, OdGePoint2d(0, 0)), eInvalidIndex);
  // Set while there are no vertices yet, so the width has to be remembered for vertices added
  // later without widths of their own.
  line->setConstantWidth(0.5);
  line->addVertexAt(0, OdGePoint2d(0, 0));
  line->addVertexAt(1, OdGePoint2d(2, 0), 0.0, 1.0, 2.0);
  // Goes in between the other two, so the order becomes (0, 0), (1, 5), (2, 0), and the vertex
  // with its own widths moves to index 2.
  line->addVertexAt(1, OdGePoint2d(1, 5));
  EXPECT_EQ(line->numVerts(), 3u);
  double startWidth = 0, endWidth = 0, constant = 0;
  line->getWidthsAt(1, startWidth, endWidth);
  EXPECT_EQ(startWidth, 0.5);
  // The widths 1 and 2 of one vertex differ from the 0.5 of the others, so there is no single
  // width to report.
  EXPECT_EQ(line->getConstantWidth(constant), eInvalidInput);
  EXPECT_EQ(line->segType(0), OdDbPolyline::kLine);
  // The last vertex of an open polyline starts no segment. Closing it adds the segment back to the
  // first vertex, and the same index then answers a line.
  EXPECT_EQ(line->segType(2), OdDbPolyline::kEmpty);
  line->setClosed(true);
  EXPECT_EQ(line->segType(2), OdDbPolyline::kLine);
  // Removing the middle vertex moves (2, 0) back to index 1, which the next check reads.
  EXPECT_EQ(line->removeVertexAt(1), eOk);
  OdGePoint2d second;
  line->getPointAt(1, second);
  EXPECT_EQ(second, OdGePoint2d(2, 0));
  // The elevation is kept apart from the plane coordinates: the 3D form of getPointAt adds it as
  // z, and x and y stay as they were.
  line->setElevation(3);
  OdGePoint3d world;
  line->getPointAt(1, world);
  EXPECT_EQ(world, OdGePoint3d(2, 0, 3));
}

}  // namespace
