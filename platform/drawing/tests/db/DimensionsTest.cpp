// Dimensions of the seven kinds, leaders and feature control frames in the
// database: their variables answer the override, else the style, else a
// new drawing's value; copies and undo keep the overrides; what each kind
// measures; transforms; the values the setters refuse; a frame's lines and
// corners.
#include "DbTestSupport.h"

#include <drawing/DbDimStyleTable.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <functional>

namespace dimensions_test {

// Fixture for the tests that need a database. It looks up record ids by name, adds a style with
// known values and places an entity in model space while the caller goes on editing it.
class DimensionsTest : public DatabaseTest {
 protected:
  // The table is opened through its base class, so one helper serves text styles, dimension styles
  // and blocks. It gives back only the id, and the table closes when the local pointer goes.
  OdDbObjectId recordOf(const OdDbObjectId& tableId, const OdString& name) {
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    return table->getAt(name);
  }
  // A dimension style "Metric" (arrows 1.5, scale 2).
  OdDbObjectId addMetric() {
    // Adding a record changes the table, so it is opened for write. Only the arrow size and the
    // scale are set on the new record; its other variables keep their initial values, which is why
    // dimtad still reads 1 under this style.
    OdDbDimStyleTablePtr styles = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(L"Metric");
    style->setDimasz(1.5);
    style->setDimscale(2.0);
    return styles->add(style);
  }
  // The caller's pointer stays valid and open after the append, so a test can keep calling setters
  // on the same entity. Model space itself closes on return, which lets a second append open it
  // for write again.
  OdDbObjectId appendOpen(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity);
  }
};

// Walks one dimension through the three sources of a value in turn: no style and no override, then
// a style, then overrides on top of it, and at last the style again once the overrides are
// removed.
TEST_F(DimensionsTest, VariablesAnswerTheOverrideElseTheStyleElseTheDefault) {
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  EXPECT_DOUBLE_EQ(dimension->dimasz(), 2.5);  // no style: a new drawing's
  EXPECT_EQ(dimension->dimtad(), 1);
  appendOpen(dimension);
  dimension->setDimensionStyle(addMetric());
  EXPECT_DOUBLE_EQ(dimension->dimasz(), 1.5);
  EXPECT_DOUBLE_EQ(dimension->dimscale(), 2.0);
  // 41 is the key under which the setDimasz override is found. It reads false here although dimasz
  // already differs from the default, because a value taken from the style doesn't count as an
  // override.
  EXPECT_FALSE(dimension->hasOverride(41));
  // The overrides cover several kinds of value: real, integer, string, colour and object id. Each
  // has to come back unchanged through its own getter.
  dimension->setDimasz(4);
  dimension->setDimtad(0);
  dimension->setDimasz(5);  // replaces the override
  dimension->setDimpost(L"<> mm");
  dimension->setDimclre(OdCmColor::fromIndex(5));
  dimension->setDimtxsty(recordOf(db->getTextStyleTableId(), L"Standard"));
  EXPECT_DOUBLE_EQ(dimension->dimasz(), 5.0);
  EXPECT_EQ(dimension->dimtad(), 0);
  EXPECT_EQ(dimension->dimpost(), OdString(L"<> mm"));
  EXPECT_EQ(dimension->dimclre().colorIndex(), 5);
  EXPECT_EQ(dimension->dimtxsty(), recordOf(db->getTextStyleTableId(), L"Standard"));
  EXPECT_TRUE(dimension->hasOverride(41));
  // Overriding some variables must not hide the rest of the style: the scale has no override, so
  // it still comes from Metric.
  EXPECT_DOUBLE_EQ(dimension->dimscale(), 2.0);
  {
    OdDbDimStyleTableRecordPtr style = recordOf(db->getDimStyleTableId(), L"Metric").safeOpenObject();
    EXPECT_DOUBLE_EQ(style->dimasz(), 1.5) << "an override leaves the style alone";
  }
  // Other applications' data stays beside the overrides.
  resbuf* acad = dimension->xData(L"ACAD");
  // The overrides are kept as extended data under the name ACAD, so a chain must exist by now. The
  // caller owns the chain that xData returns and has to free it.
  ASSERT_NE(acad, nullptr);
  odutRelRb(acad);
  // One call drops the whole set. The arrow size falls from 5 back to the style's 1.5 and dimtad
  // from 0 back to 1, and no empty ACAD entry may remain.
  dimension->removeOverrides();
  EXPECT_DOUBLE_EQ(dimension->dimasz(), 1.5);
  EXPECT_EQ(dimension->dimtad(), 1);
  EXPECT_FALSE(dimension->hasOverride(41));
  EXPECT_EQ(dimension->xData(L"ACAD"), nullptr);
}

TEST_F(DimensionsTest, ACopyKeepsItsOverrides) {
  OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
  // The centre is left at its initial origin, so the radius is the length of (3, 4), which is 5.
  // The copy has to measure the same at the end.
  dimension->setChordPoint(OdGePoint3d(3, 4, 0));
  appendOpen(dimension);
  dimension->setDimgap(0.125);
  // A block record that is in the database anyway serves as the arrow block. What matters is that
  // an object id held in an override survives the copy.
  dimension->setDimblk(recordOf(db->getBlockTableId(), L"*Model_Space"));
  OdDbRadialDimensionPtr copy = dimension->clone();
  appendOpen(copy);
  EXPECT_DOUBLE_EQ(copy->dimgap(), 0.125);
  EXPECT_EQ(copy->dimblk(), db->getModelSpaceId());
  EXPECT_DOUBLE_EQ(copy->measurement(), 5.0);
}

// The dimension is built by a function, so it comes into being when its test runs and not while
// the list of cases is put together. The name becomes part of the test's name, so it must be
// unique and hold only characters gtest accepts there.
struct MeasurementCase {
  const char* name;
  std::function<OdDbDimensionPtr()> make;
  double expected;
};

// Derives from the plain gtest base and not from the database fixture: a measurement needs only
// the dimension's own points.
class DimensionMeasurementTest : public ::testing::TestWithParam<MeasurementCase> {};

TEST_P(DimensionMeasurementTest, MeasuresItsPoints) {
  EXPECT_NEAR(GetParam().make()->measurement(), GetParam().expected, 1e-12);
}

// The two points differ by (4, 3), and a rotated dimension measures only the part of that along
// its own direction: 4 at rotation 0, 3 at a quarter turn. The aligned case uses the same points
// and gets the full distance, 5.
OdDbDimensionPtr rotatedAt(double rotation) {
  OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
  d->setXLine1Point(OdGePoint3d(1, 1, 0));
  d->setXLine2Point(OdGePoint3d(5, 4, 0));
  d->setRotation(rotation);
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DimensionMeasurementTest,
    ::testing::Values(
        MeasurementCase{"RotatedAlongX", [] { return rotatedAt(0); }, 4.0},
        MeasurementCase{"RotatedAlongY", [] { return rotatedAt(kPi / 2); }, 3.0},
        MeasurementCase{"Aligned",
                        [] {
                          OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
                          d->setXLine1Point(OdGePoint3d(1, 1, 0));
                          d->setXLine2Point(OdGePoint3d(5, 4, 0));
                          return OdDbDimensionPtr(d);
                        },
                        5.0},
        MeasurementCase{"TwoLineAngular",
                        [] {
                          // The first line's start stays at the origin, so that line runs along x.
                          // The second lies on the diagonal but begins at (5, 5), so the lines
                          // meet only when it is extended back to the origin. The angle there is
                          // an eighth of a turn.
                          OdDb2LineAngularDimensionPtr d = OdDb2LineAngularDimension::createObject();
                          d->setXLine1End(OdGePoint3d(1, 0, 0));
                          d->setXLine2Start(OdGePoint3d(5, 5, 0));
                          d->setXLine2End(OdGePoint3d(6, 6, 0));
                          return OdDbDimensionPtr(d);
                        },
                        kPi / 4},
        MeasurementCase{"ThreePointAngular",
                        [] {
                          // Seen from the centre (1, 1) the points lie in opposite directions, so
                          // this is the straight angle, where the two rays are parallel and a
                          // method that intersects lines would find no single point.
                          OdDb3PointAngularDimensionPtr d = OdDb3PointAngularDimension::createObject();
                          d->setCenterPoint(OdGePoint3d(1, 1, 0));
                          d->setXLine1Point(OdGePoint3d(2, 1, 0));
                          d->setXLine2Point(OdGePoint3d(0, 1, 0));
                          return OdDbDimensionPtr(d);
                        },
                        kPi},
        MeasurementCase{"Radial",
                        [] {
                          // The chord point is (3, 4) away from a centre that is not the origin,
                          // so a radius taken from the chord point alone would not give 5.
                          OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
                          d->setCenter(OdGePoint3d(1, 1, 0));
                          d->setChordPoint(OdGePoint3d(4, 5, 0));
                          return OdDbDimensionPtr(d);
                        },
                        5.0},
        MeasurementCase{"Diametric",
                        [] {
                          OdDbDiametricDimensionPtr d = OdDbDiametricDimension::createObject();
                          d->setChordPoint(OdGePoint3d(-3, 0, 0));
                          d->setFarChordPoint(OdGePoint3d(3, 0, 0));
                          return OdDbDimensionPtr(d);
                        },
                        6.0},
        MeasurementCase{"OrdinateX",
                        [] {
                          // With the x axis chosen, the result is the defining point's x less the
                          // origin's: 4 - 1 = 3.
                          OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
                          d->setOrigin(OdGePoint3d(1, 1, 0));
                          d->setDefiningPoint(OdGePoint3d(4, 7, 0));
                          d->useXAxis();
                          return OdDbDimensionPtr(d);
                        },
                        3.0},
        MeasurementCase{"OrdinateY",
                        [] {
                          // No axis is chosen here, so the case also fixes the initial setting,
                          // which measures along y: 7 - 1 = 6.
                          OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
                          d->setOrigin(OdGePoint3d(1, 1, 0));
                          d->setDefiningPoint(OdGePoint3d(4, 7, 0));
                          return OdDbDimensionPtr(d);
                        },
                        6.0},
        MeasurementCase{"ArcLength",
                        [] {
                          // The centre stays at the origin. The points span a quarter circle of
                          // radius 2, and the length along it is 2 times pi / 2, which is pi.
                          OdDbArcDimensionPtr d = OdDbArcDimension::createObject();
                          d->setXLine1Point(OdGePoint3d(2, 0, 0));
                          d->setXLine2Point(OdGePoint3d(0, 2, 0));
                          return OdDbDimensionPtr(d);
                        },
                        kPi}),
    [](const ::testing::TestParamInfo<MeasurementCase>& info) { return std::string(info.param.name); });


// Changes one override and one point inside a transaction, then aborts it. Both must go back,
// since overrides and geometry are stored differently in the entity.
TEST_F(DimensionsTest, AnAbortedTransactionTakesAnOverrideBack) {
  OdDbAlignedDimensionPtr made = OdDbAlignedDimension::createObject();
  const OdDbObjectId id = append(made);
  // Lets go of the new entity before the transaction starts, so that it can be opened for write
  // inside it.
  made.release();
  db->startTransaction();
  {
    // The inner scope closes the writer before the value is read through a fresh open and before
    // the abort.
    OdDbAlignedDimensionPtr dimension = id.safeOpenObject(OdDb::kForWrite);
    dimension->setDimtxt(7.0);
    dimension->setXLine2Point(OdGePoint3d(3, 4, 0));
  }
  EXPECT_DOUBLE_EQ(OdDbAlignedDimensionPtr(id.safeOpenObject())->dimtxt(), 7.0);
  EXPECT_EQ(db->abortTransaction(), eOk);
  OdDbAlignedDimensionPtr dimension = id.safeOpenObject();
  // 2.5 is a new drawing's text height again, and 140, the key of the text height override, is
  // gone. The measurement is 0 because both extension points are back at the same initial place;
  // with the aborted point it would have been 5.
  EXPECT_DOUBLE_EQ(dimension->dimtxt(), 2.5);
  EXPECT_FALSE(dimension->hasOverride(140));
  EXPECT_DOUBLE_EQ(dimension->measurement(), 0.0);
}

// A quarter turn about x takes y to z and z to -y. That makes it easy to see which values follow
// the whole matrix and which follow only its turning part.
TEST_F(DimensionsTest, ATransformMovesEveryPointAndTheNormal) {
  OdDbDiametricDimensionPtr dimension = OdDbDiametricDimension::createObject();
  dimension->setChordPoint(OdGePoint3d(-3, 0, 0));
  dimension->setFarChordPoint(OdGePoint3d(3, 0, 0));
  dimension->setTextPosition(OdGePoint3d(0, 1, 0));
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis);
  // The product applies the turn first and the move second. The chord points lie on the turning
  // axis, so they only shift by 1 in x, while the text goes from (0, 1, 0) to (0, 0, 1) and then
  // to (1, 0, 1).
  ASSERT_EQ(dimension->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)) * turn), eOk);
  EXPECT_TRUE(dimension->chordPoint().isEqualTo(OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(dimension->farChordPoint().isEqualTo(OdGePoint3d(4, 0, 0)));
  EXPECT_TRUE(dimension->textPosition().isEqualTo(OdGePoint3d(1, 0, 1)));
  // A normal is a direction, so the move must not show in it: (0, 0, 1) turns to (0, -1, 0).
  EXPECT_TRUE(dimension->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_DOUBLE_EQ(dimension->measurement(), 6.0);
  // Without a block its extents are those of the picture its points make,
  // which lies in its turned plane (y = 0) and holds its points.
  OdGeExtents3d extents;
  ASSERT_EQ(dimension->getGeomExtents(extents), eOk);
  EXPECT_TRUE(extents.contains(OdGePoint3d(-2, 0, 0)) && extents.contains(OdGePoint3d(4, 0, 0)));
  EXPECT_NEAR(extents.minPoint().y, 0.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 0.0, 1e-9);
  // The dimension's own upward direction now points along world z, so the height of the text shows
  // up there.
  EXPECT_GT(extents.maxPoint().z, 0.0) << "its text above its line";

  // The leader and the frame take the turn alone. A vertex on the axis stays where it is while the
  // normal turns, so the leader's normal can't be left behind unnoticed.
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex(OdGePoint3d(0, 0, 0));
  leader->appendVertex(OdGePoint3d(2, 0, 0));
  ASSERT_EQ(leader->transformBy(turn), eOk);
  EXPECT_TRUE(leader->vertexAt(1).isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(leader->normal().isEqualTo(OdGeVector3d(0, -1, 0)));
  OdDbFcfPtr frame = OdDbFcf::createObject();
  frame->setLocation(OdGePoint3d(0, 1, 0));
  ASSERT_EQ(frame->transformBy(turn), eOk);
  EXPECT_TRUE(frame->location().isEqualTo(OdGePoint3d(0, 0, 1)));
  EXPECT_TRUE(frame->direction().isEqualTo(OdGeVector3d::kXAxis));
  // A transform that flattens the plane is refused and changes nothing.
  EXPECT_EQ(frame->transformBy(OdGeMatrix3d::scaling(0.0)), eCannotScaleNonUniformly);
  EXPECT_TRUE(frame->location().isEqualTo(OdGePoint3d(0, 0, 1)));
}

// Checks how a frame's text splits into lines and where its four corners fall.
TEST_F(DimensionsTest, AFramesLinesAndCorners) {
  OdDbFcfPtr frame = OdDbFcf::createObject();
  EXPECT_EQ(frame->numLines(), 0);
  frame->setText(L"{\\Fgdt;j}%%v0.1\nAB");
  frame->setLocation(OdGePoint3d(10, 10, 0));
  EXPECT_EQ(frame->numLines(), 2);
  // Lines count from 0, and asking for one past the last answers an empty string instead of
  // failing.
  EXPECT_EQ(frame->text(1), OdString(L"AB"));
  EXPECT_EQ(frame->text(2), OdString());
  // Text 2.5 and gap 0.625 (a new drawing's): the longest line shows 12
  // characters; two lines of 2.5 + 2 x 0.625.
  OdGePoint3dArray corners;
  // The corners start at the location, which is the top left, and go round by the top right and
  // bottom right to the bottom left. Each line is 2.5 + 1.25 = 3.75 high, so two lines bring y
  // from 10 down to 2.5. The width has one gap added at either end, 1.25 together.
  frame->getBoundingPoints(corners);
  ASSERT_EQ(corners.length(), 4u);
  EXPECT_TRUE(corners[0].isEqualTo(OdGePoint3d(10, 10, 0)));
  EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(10 + 12 * 2.5 + 1.25, 10, 0)));
  EXPECT_TRUE(corners[2].isEqualTo(OdGePoint3d(10 + 12 * 2.5 + 1.25, 2.5, 0)));
  EXPECT_TRUE(corners[3].isEqualTo(OdGePoint3d(10, 2.5, 0)));
}

// One setter or getter call that has to throw, wrapped in a function so that it runs inside the
// test's check.
struct RefusedDimensionValue {
  const char* name;
  std::function<void()> set;
};

class RefusedDimensionValueTest : public ::testing::TestWithParam<RefusedDimensionValue> {};

TEST_P(RefusedDimensionValueTest, IsRefused) {
  EXPECT_THROW(GetParam().set(), OdError);
}

// The cases are an attachment outside the enumeration's range, a spacing factor that is too large,
// one that is not a number, two zero vectors that give no direction, and a vertex read from an
// empty leader. NaN has a case of its own because it compares false with both limits, so a plain
// below-or-above check would let it through.
INSTANTIATE_TEST_SUITE_P(
    Setters, RefusedDimensionValueTest,
    ::testing::Values(
        RefusedDimensionValue{"Attachment",
                              [] {
                                OdDbRadialDimensionPtr d = OdDbRadialDimension::createObject();
                                d->setTextAttachment(static_cast<OdDbMText::AttachmentPoint>(10));
                              }},
        RefusedDimensionValue{"SpacingFactor",
                              [] { OdDbRadialDimension::createObject()->setTextLineSpacingFactor(4.5); }},
        RefusedDimensionValue{"SpacingFactorNaN",
                              [] { OdDbRadialDimension::createObject()->setTextLineSpacingFactor(std::nan("")); }},
        RefusedDimensionValue{"ZeroNormal",
                              [] { OdDbRadialDimension::createObject()->setNormal(OdGeVector3d()); }},
        RefusedDimensionValue{"LeaderVertexPastTheEnd",
                              [] { OdDbLeader::createObject()->vertexAt(0); }},
        RefusedDimensionValue{"FrameDirection",
                              [] { OdDbFcf::createObject()->setDirection(OdGeVector3d()); }}),
    [](const ::testing::TestParamInfo<RefusedDimensionValue>& info) { return std::string(info.param.name); });

// Reading a missing vertex throws, but these editing calls report a refusal by returning false,
// and a refused call must leave the leader as it was.
TEST_F(DimensionsTest, ALeaderRefusesVerticesItCannotHold) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  EXPECT_FALSE(leader->setVertexAt(0, OdGePoint3d(1, 1, 0)));
  EXPECT_FALSE(leader->appendVertex(OdGePoint3d(std::nan(""), 0, 0)));
  EXPECT_TRUE(leader->appendVertex(OdGePoint3d(1, 1, 0)));
  // The index is valid this time, so the refusal comes from the infinite coordinate alone. The old
  // vertex must still be there afterwards.
  EXPECT_FALSE(leader->setVertexAt(0, OdGePoint3d(0, INFINITY, 0)));
  EXPECT_EQ(leader->numVertices(), 1);
  EXPECT_TRUE(leader->vertexAt(0).isEqualTo(OdGePoint3d(1, 1, 0)));
  leader->removeLastVertex();
  // The second removal finds the leader already empty and must do nothing, so the count stays at 0
  // and doesn't go below it.
  leader->removeLastVertex();
  EXPECT_EQ(leader->numVertices(), 0);
}

}  // namespace dimensions_test
