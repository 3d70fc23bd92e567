// Dimensions of every kind, leaders and feature control frames compared:
// per kind a pair that is equal and pairs that differ in one compared
// property (a point, a value, an override), after a trip through drawing
// files, with the exceptions (a linetype override unset beside "ByBlock",
// an override equal to the style's value, text styles without their
// option); leaders by their recorded bytes; a dimension replaced by
// another kind; two drawings ezdxf made; and their marking: the
// dimension line, extension line and text colours in both drawings, in
// memory, in the saved files and in a referenced block.
#include "DrawingPairTest.h"

#include <testing/Python.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbTextStyleTable.h>

#include <sys/wait.h>

namespace dimension_compare_test {

// Makes the entity in the drawing, changed in one property or not. It is
// in the drawing (so that overrides naming records can be set) and closed
// when the returned pointer goes.
typedef void (*MakeAnnotation)(OdDbDatabase* d, bool changed);

// One row of the tables below. The test calls make with false for drawing A and with true for
// drawing C, then expects one unchanged entity if equal is set and one modified entity if not.
struct AnnotationCase {
  // Becomes the last part of the test's name, so it must be unique within its table and made of
  // letters, digits or underscores.
  const char* name;
  MakeAnnotation make;
  bool equal;  // whether the changed entity still equals the unchanged one
};

// Looks a record up by name in the drawing that owns the table. Ids belong to one database, so
// each drawing needs its own lookup; the named styles exist only after addStyles has run.
OdDbObjectId recordIn(const OdDbObjectId& tableId, const OdString& name) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(name);
}

// A dimension style "Arrows" beside "Standard" and a text style "Notes",
// the same in both drawings.
void addStyles(OdDbDatabase* d) {
  OdDbDimStyleTablePtr styles = d->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(L"Arrows");
  // Differs from the 2.5 that the override cases take as the value in "Standard", so the two
  // styles are not alike in content either.
  style->setDimasz(3.0);
  styles->add(style);
  OdDbTextStyleTablePtr texts = d->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbTextStyleTableRecordPtr notes = OdDbTextStyleTableRecord::createObject();
  notes->setName(L"Notes");
  notes->setTextSize(2.0);
  texts->add(notes);
}

// Model space is open for write only during this call, so the next append can open it again.
// Handles are given out in order of creation: makers that add the same things in the same order
// give matching entities the same handle in both drawings.
OdDbObjectId appendTo(OdDbDatabase* d, const OdDbEntityPtr& entity) {
  OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return model->appendOdDbEntity(entity);
}

// Sets what every dimension has, appends it and lets change alter it.
template <class T, class Change>
void addDimension(OdDbDatabase* d, OdSmartPtr<T> dimension, Change change) {
  // Done in the unchanged drawing too, even where no case names these styles. Adding them on one
  // side only would shift the handles, and the two dimensions would no longer be found under the
  // same one.
  addStyles(d);
  dimension->setTextPosition(OdGePoint3d(2, 6, 0));
  // Set before change runs, because overrides are judged against the style's values; commonStyle
  // then replaces it with "Arrows".
  dimension->setDimensionStyle(recordIn(d->getDimStyleTableId(), L"Standard"));
  appendTo(d, dimension);
  // Called for both drawings; the function passed in decides whether to alter anything.
  change(*dimension);
}

OdDbRotatedDimensionPtr rotated() {
  OdDbRotatedDimensionPtr r = OdDbRotatedDimension::createObject();
  r->setXLine1Point(OdGePoint3d(0, 0, 0));
  r->setXLine2Point(OdGePoint3d(4, 0, 0));
  r->setDimLinePoint(OdGePoint3d(0, 3, 0));
  return r;
}

// Defines a function that fits MakeAnnotation. The body sees the dimension as k and the drawing as
// d, and runs only when changed is true, so one definition yields both sides of the pair. A comma
// in the body must stand inside parentheses, or the preprocessor splits the argument there. The
// "Same" cases use (void)k, which alters nothing and keeps the parameter from being reported as
// unused.
#define DIMENSION_CASE(caseName, Kind, maker, body)                                  \
  void caseName(OdDbDatabase* d, bool changed) {                                    \
    addDimension(d, maker(), [&](Kind& k) {                                          \
      if (changed) {                                                                 \
        body;                                                                        \
      }                                                                              \
    });                                                                              \
  }

// ---- the common part, on rotated dimensions ----
DIMENSION_CASE(rotatedSame, OdDbRotatedDimension, rotated, (void)k)
DIMENSION_CASE(rotatedPoint, OdDbRotatedDimension, rotated, k.setXLine2Point(OdGePoint3d(4, 0.01, 0)))
DIMENSION_CASE(rotatedPointNoise, OdDbRotatedDimension, rotated, k.setXLine2Point(OdGePoint3d(4, 1e-12, 0)))
DIMENSION_CASE(rotatedRotation, OdDbRotatedDimension, rotated, k.setRotation(0.1))
DIMENSION_CASE(rotatedOblique, OdDbRotatedDimension, rotated, k.setOblique(0.1))
DIMENSION_CASE(rotatedDimLine, OdDbRotatedDimension, rotated, k.setDimLinePoint(OdGePoint3d(0, 4, 0)))
DIMENSION_CASE(commonText, OdDbRotatedDimension, rotated, k.setDimensionText(L"<> typ."))
DIMENSION_CASE(commonTextPosition, OdDbRotatedDimension, rotated, k.setTextPosition(OdGePoint3d(2, 7, 0)))
DIMENSION_CASE(commonTextRotation, OdDbRotatedDimension, rotated, k.setTextRotation(0.5))
DIMENSION_CASE(commonAttachment, OdDbRotatedDimension, rotated, k.setTextAttachment(OdDbMText::kTopLeft))
DIMENSION_CASE(commonSpacing, OdDbRotatedDimension, rotated, k.setTextLineSpacingFactor(2.0))
DIMENSION_CASE(commonSpacingStyle, OdDbRotatedDimension, rotated, k.setTextLineSpacingStyle(OdDb::kExactly))
DIMENSION_CASE(commonHorizontal, OdDbRotatedDimension, rotated, k.setHorizontalRotation(0.3))
DIMENSION_CASE(commonUserPosition, OdDbRotatedDimension, rotated, k.useSetTextPosition())
DIMENSION_CASE(commonBlockPosition, OdDbRotatedDimension, rotated, k.setDimBlockPosition(OdGePoint3d(1, 0, 0)))
DIMENSION_CASE(commonStyle, OdDbRotatedDimension, rotated,
               k.setDimensionStyle(recordIn(d->getDimStyleTableId(), L"Arrows")))
DIMENSION_CASE(commonBlock, OdDbRotatedDimension, rotated, k.setDimBlockId(d->getModelSpaceId()))
// An elevation moves the dimension's plane.
DIMENSION_CASE(commonElevation, OdDbRotatedDimension, rotated, k.setElevation(1.0))
// Overrides, against the style's values.
DIMENSION_CASE(overrideReal, OdDbRotatedDimension, rotated, k.setDimasz(4.0))
DIMENSION_CASE(overrideRealNoise, OdDbRotatedDimension, rotated, k.setDimasz(2.5 + 1e-9))
DIMENSION_CASE(overrideAsStyle, OdDbRotatedDimension, rotated, k.setDimasz(2.5))
DIMENSION_CASE(overrideInt, OdDbRotatedDimension, rotated, k.setDimtad(0))
DIMENSION_CASE(overrideFlag, OdDbRotatedDimension, rotated, k.setDimsah(true))
DIMENSION_CASE(overrideColor, OdDbRotatedDimension, rotated, k.setDimclrt(OdCmColor::fromIndex(4)))
DIMENSION_CASE(overrideText, OdDbRotatedDimension, rotated, k.setDimpost(L"<> mm"))
DIMENSION_CASE(overrideWeight, OdDbRotatedDimension, rotated, k.setDimlwe(OdDb::kLnWt035))
DIMENSION_CASE(overrideLast, OdDbRotatedDimension, rotated, k.setDimzin(0))
DIMENSION_CASE(overrideFill, OdDbRotatedDimension, rotated, k.setDimtfill(1))
DIMENSION_CASE(overrideArrowBlock, OdDbRotatedDimension, rotated, k.setDimblk(d->getModelSpaceId()))
DIMENSION_CASE(overrideTextStyle, OdDbRotatedDimension, rotated,
               k.setDimtxsty(recordIn(d->getTextStyleTableId(), L"Notes")))
// A linetype override unset equals one of "ByBlock"; "Continuous" differs.
DIMENSION_CASE(overrideLinetypeByBlock, OdDbRotatedDimension, rotated, k.setDimltex1(d->getLinetypeByBlockId()))
DIMENSION_CASE(overrideLinetype, OdDbRotatedDimension, rotated, k.setDimltype(d->getLinetypeContinuousId()))

// ---- the other kinds' points ----

OdDbAlignedDimensionPtr aligned() {
  // The measured points are 5 apart, a 3-4-5 triangle. The dimension line point (-0.6, 0.8) lies
  // at right angles to them at distance 1: -0.6 * 4 + 0.8 * 3 = 0.
  OdDbAlignedDimensionPtr a = OdDbAlignedDimension::createObject();
  a->setXLine1Point(OdGePoint3d(0, 0, 0));
  a->setXLine2Point(OdGePoint3d(4, 3, 0));
  a->setDimLinePoint(OdGePoint3d(-0.6, 0.8, 0));
  return a;
}
// alignedPoint moves a point in Z alone. alignedDimLine doubles the offset from 1 to 2 in the same
// direction, so the measured length stays 5 and only the place of the dimension line can make the
// difference.
DIMENSION_CASE(alignedSame, OdDbAlignedDimension, aligned, (void)k)
DIMENSION_CASE(alignedPoint, OdDbAlignedDimension, aligned, k.setXLine1Point(OdGePoint3d(0, 0, 1)))
DIMENSION_CASE(alignedDimLine, OdDbAlignedDimension, aligned, k.setDimLinePoint(OdGePoint3d(-1.2, 1.6, 0)))
DIMENSION_CASE(alignedOblique, OdDbAlignedDimension, aligned, k.setOblique(0.2))

OdDb2LineAngularDimensionPtr twoLines() {
  // Only the ends of the two lines and the arc point are given here; the start points keep what a
  // new object has, and twoLinesStart sets one of them.
  OdDb2LineAngularDimensionPtr a = OdDb2LineAngularDimension::createObject();
  a->setXLine1End(OdGePoint3d(10, 0, 0));
  a->setXLine2End(OdGePoint3d(10, 10, 0));
  a->setArcPoint(OdGePoint3d(5, 2, 0));
  return a;
}
// twoLinesArc leaves both lines alone and moves just the arc point, from (5, 2) to (6, 2), so the
// angle between the lines is the same on both sides.
DIMENSION_CASE(twoLinesSame, OdDb2LineAngularDimension, twoLines, (void)k)
DIMENSION_CASE(twoLinesArc, OdDb2LineAngularDimension, twoLines, k.setArcPoint(OdGePoint3d(6, 2, 0)))
DIMENSION_CASE(twoLinesStart, OdDb2LineAngularDimension, twoLines, k.setXLine2Start(OdGePoint3d(1, 1, 0)))

OdDb3PointAngularDimensionPtr threePoints() {
  // The centre is left as a new object has it, so that threePointsCenter can be the one case that
  // sets it.
  OdDb3PointAngularDimensionPtr a = OdDb3PointAngularDimension::createObject();
  a->setXLine1Point(OdGePoint3d(10, 0, 0));
  a->setXLine2Point(OdGePoint3d(0, 10, 0));
  a->setArcPoint(OdGePoint3d(5, 5, 0));
  return a;
}
DIMENSION_CASE(threePointsSame, OdDb3PointAngularDimension, threePoints, (void)k)
DIMENSION_CASE(threePointsCenter, OdDb3PointAngularDimension, threePoints, k.setCenterPoint(OdGePoint3d(1, 0, 0)))

OdDbRadialDimensionPtr radial() {
  // Centre and chord point are 5 apart: 3 in X and 4 in Y.
  OdDbRadialDimensionPtr a = OdDbRadialDimension::createObject();
  a->setCenter(OdGePoint3d(20, 0, 0));
  a->setChordPoint(OdGePoint3d(23, 4, 0));
  a->setLeaderLength(2.0);
  return a;
}
// radialChord moves the chord point to (25, 0), which is also 5 from the centre. The radius is
// equal on both sides, and the case counts as modified by the point alone. The leader length
// differs by 0.5 in one case and by 1e-9 in the other, and only the first is a difference.
DIMENSION_CASE(radialSame, OdDbRadialDimension, radial, (void)k)
DIMENSION_CASE(radialLeader, OdDbRadialDimension, radial, k.setLeaderLength(2.5))
DIMENSION_CASE(radialLeaderNoise, OdDbRadialDimension, radial, k.setLeaderLength(2.0 + 1e-9))
DIMENSION_CASE(radialChord, OdDbRadialDimension, radial, k.setChordPoint(OdGePoint3d(25, 0, 0)))

OdDbDiametricDimensionPtr diametric() {
  // The chord points are 6 apart. No leader length is set, so diametricLeader is the case that
  // gives one.
  OdDbDiametricDimensionPtr a = OdDbDiametricDimension::createObject();
  a->setChordPoint(OdGePoint3d(27, 0, 0));
  a->setFarChordPoint(OdGePoint3d(33, 0, 0));
  return a;
}
// diametricFar widens the diameter from 6 to 7 while the first chord point stays.
DIMENSION_CASE(diametricSame, OdDbDiametricDimension, diametric, (void)k)
DIMENSION_CASE(diametricFar, OdDbDiametricDimension, diametric, k.setFarChordPoint(OdGePoint3d(34, 0, 0)))
DIMENSION_CASE(diametricLeader, OdDbDiametricDimension, diametric, k.setLeaderLength(1.0))

OdDbOrdinateDimensionPtr ordinate() {
  // The axis is not chosen here, so it stays as a new object has it.
  OdDbOrdinateDimensionPtr a = OdDbOrdinateDimension::createObject();
  a->setOrigin(OdGePoint3d(1, 1, 0));
  a->setDefiningPoint(OdGePoint3d(4, 2, 0));
  a->setLeaderEndPoint(OdGePoint3d(4, 5, 0));
  return a;
}
// ordinateAxis can come out as modified only if a new dimension does not already measure along X;
// if that default changed, the case would compare two equal dimensions.
DIMENSION_CASE(ordinateSame, OdDbOrdinateDimension, ordinate, (void)k)
DIMENSION_CASE(ordinateAxis, OdDbOrdinateDimension, ordinate, k.useXAxis())
DIMENSION_CASE(ordinateLeader, OdDbOrdinateDimension, ordinate, k.setLeaderEndPoint(OdGePoint3d(4, 6, 0)))
DIMENSION_CASE(ordinateOrigin, OdDbOrdinateDimension, ordinate, k.setOrigin(OdGePoint3d(0, 1, 0)))

OdDbArcDimensionPtr arcLength() {
  // Seen from the origin, the two points are a quarter turn apart on a radius of 10, and the arc
  // point lies on the diagonal between them.
  OdDbArcDimensionPtr a = OdDbArcDimension::createObject();
  a->setXLine1Point(OdGePoint3d(10, 0, 0));
  a->setXLine2Point(OdGePoint3d(0, 10, 0));
  a->setArcPoint(OdGePoint3d(8, 8, 0));
  return a;
}
// arcArcPoint goes from (8, 8) to (9, 9), on the same ray from the origin, so the quarter turn is
// kept and the pair is equal. arcMeasurement takes the second point to (-10, 0), which makes it a
// half turn.
DIMENSION_CASE(arcSame, OdDbArcDimension, arcLength, (void)k)
// The arc length's own points are not compared, what they measure is.
DIMENSION_CASE(arcArcPoint, OdDbArcDimension, arcLength, k.setArcPoint(OdGePoint3d(9, 9, 0)))
DIMENSION_CASE(arcMeasurement, OdDbArcDimension, arcLength, k.setXLine2Point(OdGePoint3d(-10, 0, 0)))

// ---- leaders ----

template <class Change>
void addLeader(OdDbDatabase* d, bool changed, Change change) {
  // As for dimensions, the styles go into both drawings so that the leaders share a handle. Here
  // the test of changed sits in this function and not in the macro.
  addStyles(d);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  // Vertices 0 to 2. leaderVertex moves the last one, the recorded leader test moves the middle
  // one, and leaderVertices adds a fourth at (7, 3), which merely extends the last segment in a
  // straight line and still counts as modified.
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(6, 3, 0)})
    leader->appendVertex(p);
  // Appended before the change, because some cases give the leader ids of records in the same
  // drawing.
  appendTo(d, leader);
  if (changed)
    change(*leader);
}
// The body needs no test of its own, since addLeader calls the function only for the changed
// drawing. It sees the leader as k and the drawing as d.
#define LEADER_CASE(caseName, body) \
  void caseName(OdDbDatabase* d, bool changed) { addLeader(d, changed, [&](OdDbLeader& k) { body; }); }
// leaderAnnotation attaches the model space record, which the drawing already has, so no further
// object has to be created for it and the handles stay in step.
LEADER_CASE(leaderSame, (void)k)
LEADER_CASE(leaderVertex, k.setVertexAt(2, OdGePoint3d(6, 4, 0)))
LEADER_CASE(leaderVertices, k.appendVertex(OdGePoint3d(7, 3, 0)))
LEADER_CASE(leaderSplined, k.setToSplineLeader())
LEADER_CASE(leaderArrow, k.disableArrowHead())
LEADER_CASE(leaderHook, k.setHasHookLine(true))
LEADER_CASE(leaderNormal, k.setNormal(OdGeVector3d(0, 1, 0)))
LEADER_CASE(leaderFlippedNormal, k.setNormal(OdGeVector3d(0, 0, -1)))
LEADER_CASE(leaderAnnotation, k.attachAnnotation(d->getModelSpaceId(), OdDbLeader::kBlockRef))
LEADER_CASE(leaderArrowSize, k.setDimasz(5.0))
LEADER_CASE(leaderLineColor, k.setDimclrd(OdCmColor::fromIndex(1)))
LEADER_CASE(leaderGap, k.setDimgap(0.2))
LEADER_CASE(leaderWeight, k.setDimlwd(OdDb::kLnWt025))
LEADER_CASE(leaderTextHeight, k.setDimtxt(7.0))
LEADER_CASE(leaderTextPlace, k.setDimtad(0))
LEADER_CASE(leaderTextStyle, k.setDimtxsty(recordIn(d->getTextStyleTableId(), L"Notes")))
LEADER_CASE(leaderStyle, k.setDimensionStyle(recordIn(d->getDimStyleTableId(), L"Arrows")))
// Not compared: the annotation's size.
LEADER_CASE(leaderAnnotationSize, k.setAnnoSize(3.0, 12.0))

// ---- feature control frames ----

template <class Change>
void addFrame(OdDbDatabase* d, bool changed, Change change) {
  addStyles(d);
  OdDbFcfPtr frame = OdDbFcf::createObject();
  // Two rows, parted by the line break, each with a symbol in the gdt font and a value. frameText
  // alters only the value in the second row, from 0.2 to 0.3, so a comparison that stopped after
  // the first row would miss it.
  frame->setText(L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;u}%%v0.2");
  frame->setLocation(OdGePoint3d(2, 8, 0));
  appendTo(d, frame);
  // The frame is in the drawing by now, so frameTextStyle and frameStyle can set ids of that
  // drawing's records.
  if (changed)
    change(*frame);
}
// Works like LEADER_CASE, with the frame as k.
#define FRAME_CASE(caseName, body) \
  void caseName(OdDbDatabase* d, bool changed) { addFrame(d, changed, [&](OdDbFcf& k) { body; }); }
// The base frame keeps the direction a new object has. frameDirection turns it to Y and
// frameReversed to negative X, and both must count as modified.
FRAME_CASE(frameSame, (void)k)
FRAME_CASE(frameText, k.setText(L"{\\Fgdt;j}%%v0.1\n{\\Fgdt;u}%%v0.3"))
FRAME_CASE(frameLocation, k.setLocation(OdGePoint3d(2, 9, 0)))
FRAME_CASE(frameDirection, k.setDirection(OdGeVector3d(0, 1, 0)))
FRAME_CASE(frameReversed, k.setDirection(OdGeVector3d(-1, 0, 0)))
FRAME_CASE(frameLineColor, k.setDimclrd(OdCmColor::fromIndex(1)))
FRAME_CASE(frameTextColor, k.setDimclrt(OdCmColor::fromIndex(1)))
FRAME_CASE(frameGap, k.setDimgap(1.0))
FRAME_CASE(frameScale, k.setDimscale(2.0))
FRAME_CASE(frameTextHeight, k.setDimtxt(3.0))
FRAME_CASE(frameTextStyle, k.setDimtxsty(recordIn(d->getTextStyleTableId(), L"Notes")))
FRAME_CASE(frameStyle, k.setDimensionStyle(recordIn(d->getDimStyleTableId(), L"Arrows")))

class AnnotationPairTest : public DrawingPairTest {
 protected:
  // Fills slot A with the unchanged entity and slot C with the changed one. Both go through
  // old.dxf and new.dxf first, so what is compared is what the files preserve, not the objects the
  // maker built.
  void openAnnotationPair(MakeAnnotation make) {
    openPair([&](OdDbDatabase* d) { make(d, false); }, [&](OdDbDatabase* d) { make(d, true); });
  }
  // The model space entity of drawing A or C (there is one).
  static OdDbObjectId onlyEntity(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    // An empty model space gives a null id. With several entities this would be the first one, so
    // it suits only drawings built with a single entity.
    return it->done() ? OdDbObjectId() : it->objectId();
  }
};

// The fixture for all three tables below; each table gives the same test its own prefix.
class AnnotationCompareTest : public AnnotationPairTest, public ::testing::WithParamInterface<AnnotationCase> {};

TEST_P(AnnotationCompareTest, DecidesEqualOrModified) {
  const AnnotationCase& test = GetParam();
  openAnnotationPair(test.make);
  // A result other than 1 means the comparison or a save did not go through, and the counters
  // would then say little, so the test stops here.
  ASSERT_EQ(run(), 1);
  // Both counters are checked, so an entity that is counted twice, or as deleted and added, fails
  // as well.
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 1 : 0);
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1);
}

// The noise cases mark out the tolerance. A point off by 0.01 is modified, one off by 1e-12 is
// equal; an arrow size of 4.0 is modified, 2.5 + 1e-9 is equal. OverrideAsStyle sets exactly the
// style's 2.5 and is equal too, so what counts is the value in force and not whether an override
// exists. A new case needs its maker above and a row here, or it is never run.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, AnnotationCompareTest,
    ::testing::Values(
        AnnotationCase{"RotatedSame", rotatedSame, true}, AnnotationCase{"RotatedPoint", rotatedPoint, false},
        AnnotationCase{"RotatedPointNoise", rotatedPointNoise, true},
        AnnotationCase{"RotatedRotation", rotatedRotation, false},
        AnnotationCase{"RotatedOblique", rotatedOblique, false},
        AnnotationCase{"RotatedDimLine", rotatedDimLine, false}, AnnotationCase{"CommonText", commonText, false},
        AnnotationCase{"CommonTextPosition", commonTextPosition, false},
        AnnotationCase{"CommonTextRotation", commonTextRotation, false},
        AnnotationCase{"CommonAttachment", commonAttachment, false},
        AnnotationCase{"CommonSpacing", commonSpacing, false},
        AnnotationCase{"CommonSpacingStyle", commonSpacingStyle, false},
        AnnotationCase{"CommonHorizontal", commonHorizontal, false},
        AnnotationCase{"CommonUserPosition", commonUserPosition, false},
        AnnotationCase{"CommonBlockPosition", commonBlockPosition, false},
        AnnotationCase{"CommonStyle", commonStyle, false}, AnnotationCase{"CommonBlock", commonBlock, false},
        AnnotationCase{"CommonElevation", commonElevation, false},
        AnnotationCase{"OverrideReal", overrideReal, false},
        AnnotationCase{"OverrideRealNoise", overrideRealNoise, true},
        AnnotationCase{"OverrideAsStyle", overrideAsStyle, true},
        AnnotationCase{"OverrideInt", overrideInt, false}, AnnotationCase{"OverrideFlag", overrideFlag, false},
        AnnotationCase{"OverrideColor", overrideColor, false},
        AnnotationCase{"OverrideText", overrideText, false},
        AnnotationCase{"OverrideWeight", overrideWeight, false},
        AnnotationCase{"OverrideLast", overrideLast, false}, AnnotationCase{"OverrideFill", overrideFill, false},
        AnnotationCase{"OverrideArrowBlock", overrideArrowBlock, false},
        AnnotationCase{"OverrideTextStyle", overrideTextStyle, false},
        AnnotationCase{"OverrideLinetypeByBlock", overrideLinetypeByBlock, true},
        AnnotationCase{"OverrideLinetype", overrideLinetype, false},
        AnnotationCase{"AlignedSame", alignedSame, true}, AnnotationCase{"AlignedPoint", alignedPoint, false},
        AnnotationCase{"AlignedDimLine", alignedDimLine, false},
        AnnotationCase{"AlignedOblique", alignedOblique, false},
        AnnotationCase{"TwoLinesSame", twoLinesSame, true}, AnnotationCase{"TwoLinesArc", twoLinesArc, false},
        AnnotationCase{"TwoLinesStart", twoLinesStart, false},
        AnnotationCase{"ThreePointsSame", threePointsSame, true},
        AnnotationCase{"ThreePointsCenter", threePointsCenter, false},
        AnnotationCase{"RadialSame", radialSame, true}, AnnotationCase{"RadialLeader", radialLeader, false},
        AnnotationCase{"RadialLeaderNoise", radialLeaderNoise, true},
        AnnotationCase{"RadialChord", radialChord, false}, AnnotationCase{"DiametricSame", diametricSame, true},
        AnnotationCase{"DiametricFar", diametricFar, false},
        AnnotationCase{"DiametricLeader", diametricLeader, false},
        AnnotationCase{"OrdinateSame", ordinateSame, true}, AnnotationCase{"OrdinateAxis", ordinateAxis, false},
        AnnotationCase{"OrdinateLeader", ordinateLeader, false},
        AnnotationCase{"OrdinateOrigin", ordinateOrigin, false}, AnnotationCase{"ArcSame", arcSame, true},
        AnnotationCase{"ArcArcPoint", arcArcPoint, true}, AnnotationCase{"ArcMeasurement", arcMeasurement, false}),
    [](const ::testing::TestParamInfo<AnnotationCase>& info) { return std::string(info.param.name); });

// Names such as "Same" may return in another table, because the prefix "Leaders" keeps the full
// test names apart. A normal turned to Y is a difference, while one turned from Z to negative Z is
// not: for leaders the sign of the normal is ignored.
INSTANTIATE_TEST_SUITE_P(
    Leaders, AnnotationCompareTest,
    ::testing::Values(AnnotationCase{"Same", leaderSame, true}, AnnotationCase{"Vertex", leaderVertex, false},
                      AnnotationCase{"Vertices", leaderVertices, false},
                      AnnotationCase{"Splined", leaderSplined, false}, AnnotationCase{"Arrow", leaderArrow, false},
                      AnnotationCase{"Hook", leaderHook, false}, AnnotationCase{"Normal", leaderNormal, false},
                      AnnotationCase{"FlippedNormal", leaderFlippedNormal, true},
                      AnnotationCase{"Annotation", leaderAnnotation, false},
                      AnnotationCase{"ArrowSize", leaderArrowSize, false},
                      AnnotationCase{"LineColor", leaderLineColor, false}, AnnotationCase{"Gap", leaderGap, false},
                      AnnotationCase{"Weight", leaderWeight, false},
                      AnnotationCase{"TextHeight", leaderTextHeight, false},
                      AnnotationCase{"TextPlace", leaderTextPlace, false},
                      AnnotationCase{"TextStyle", leaderTextStyle, false},
                      AnnotationCase{"Style", leaderStyle, false},
                      AnnotationCase{"AnnotationSize", leaderAnnotationSize, true}),
    [](const ::testing::TestParamInfo<AnnotationCase>& info) { return std::string(info.param.name); });

// Unlike a leader's normal, a frame's direction counts with its sign: "Reversed" is modified. Only
// "Same" is expected to be equal in this table.
INSTANTIATE_TEST_SUITE_P(
    FeatureControlFrames, AnnotationCompareTest,
    ::testing::Values(AnnotationCase{"Same", frameSame, true}, AnnotationCase{"Text", frameText, false},
                      AnnotationCase{"Location", frameLocation, false},
                      AnnotationCase{"Direction", frameDirection, false},
                      AnnotationCase{"Reversed", frameReversed, false},
                      AnnotationCase{"LineColor", frameLineColor, false},
                      AnnotationCase{"TextColor", frameTextColor, false}, AnnotationCase{"Gap", frameGap, false},
                      AnnotationCase{"Scale", frameScale, false},
                      AnnotationCase{"TextHeight", frameTextHeight, false},
                      AnnotationCase{"TextStyle", frameTextStyle, false}, AnnotationCase{"Style", frameStyle, false}),
    [](const ::testing::TestParamInfo<AnnotationCase>& info) { return std::string(info.param.name); });

// With the text style option off, text styles are not compared.
class TextStyleOptionTest : public AnnotationPairTest, public ::testing::WithParamInterface<AnnotationCase> {};

// The two makers used here are expected to be modified in the tables above, where run() gets no
// options of its own. The one option switched off must turn the same pair into an unchanged one.
TEST_P(TextStyleOptionTest, TextStylesAreComparedOnlyWithTheirOption) {
  openAnnotationPair(GetParam().make);
  DwgCompareOptions options = allOptions();
  // All other options stay on, so the result can come only from this one.
  options.textStyles = 0;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kUnchanged), 1);
}

// The makers are reused from the tables above, but equal is true here. The test does not read that
// field; it expects one unchanged entity for each row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextStyleOptionTest,
    ::testing::Values(AnnotationCase{"Dimension", overrideTextStyle, true},
                      AnnotationCase{"Leader", leaderTextStyle, true}),
    [](const ::testing::TestParamInfo<AnnotationCase>& info) { return std::string(info.param.name); });

// With option 92 a leader is compared by what it records: reals rounded
// to five decimals.
struct RecordedLeaderCase {
  const char* name;
  // Added to the Y of the leader's middle vertex, in drawing C only.
  double shift;
  bool equal;
};

class RecordedLeaderTest : public AnnotationPairTest, public ::testing::WithParamInterface<RecordedLeaderCase> {};

TEST_P(RecordedLeaderTest, ComparesTheRecordedBytes) {
  const double shift = GetParam().shift;
  // Drawing A gets the plain leader. The styles and the three vertices are the same on both sides,
  // so the shift is the only difference.
  openPair([](OdDbDatabase* d) { addLeader(d, false, [](OdDbLeader&) {}); },
           [shift](OdDbDatabase* d) {
             addLeader(d, true, [shift](OdDbLeader& k) { k.setVertexAt(1, OdGePoint3d(3, 3 + shift, 0)); });
           });
  DwgCompareOptions options = allOptions();
  // Without this the leaders would be compared by their properties and not by the recorded form,
  // where the rounding takes place.
  options.recordedGeometry = 1;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kUnchanged), GetParam().equal ? 1 : 0);
}

// In five decimals 3 + 1e-7 is written 3.00000, the same as the unshifted 3, so the bytes agree. 3
// + 1e-4 is written 3.00010, and they differ.
INSTANTIATE_TEST_SUITE_P(Shifts, RecordedLeaderTest,
                         ::testing::Values(RecordedLeaderCase{"Rounded", 1e-7, true},
                                           RecordedLeaderCase{"Recorded", 1e-4, false}),
                         [](const ::testing::TestParamInfo<RecordedLeaderCase>& info) {
                           return std::string(info.param.name);
                         });

// A dimension replaced by one of another kind under its handle is one
// deleted and one added, never compared.
TEST_F(AnnotationPairTest, ADimensionOfAnotherKindIsDeletedAndAdded) {
  openPair([](OdDbDatabase* d) { addDimension(d, aligned(), [](OdDbAlignedDimension&) {}); },
           [](OdDbDatabase* d) { addDimension(d, rotated(), [](OdDbRotatedDimension&) {}); });
  // The precondition of the test. With different handles the two would count as deleted and added
  // anyway, and the test would show nothing about the change of kind.
  ASSERT_EQ(onlyEntity(compare->GetDatabaseA()).getHandle(), onlyEntity(compare->GetDatabaseC()).getHandle());
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kDeleted), 1);
  EXPECT_EQ(counter(0, kAdded), 1);
  EXPECT_EQ(counter(0, kModified), 0);
  EXPECT_EQ(counter(0, kUnchanged), 0);
}

// Two drawings ezdxf made of every kind, one with the linear dimension's
// override and the leader's last vertex changed.
class EzdxfDimensionsPairTest : public DrawingPairTest {
 protected:
  // Hides the base class's function of the same name and fixes the writer script, so the tests
  // name only the variant for the new drawing. The qualified call is needed: without it the name
  // would find this one-argument function.
  void openEzdxfPair(const char* newVariant) { DrawingPairTest::openEzdxfPair(ZARN_DXF_DIMENSIONS_WRITER, newVariant); }
};

TEST_F(EzdxfDimensionsPairTest, TheSameDrawingIsUnchangedThroughout) {
  // "plain" as the new variant gives two equal drawings, so the old side is the plain one as well.
  openEzdxfPair("plain");
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kUnchanged), 10);
  EXPECT_EQ(counter(0, kModified), 0);
}

TEST_F(EzdxfDimensionsPairTest, AChangedOverrideAndVertexAreModified) {
  openEzdxfPair("changed");
  ASSERT_EQ(run(), 1);
  // 2 modified and 8 unchanged make up the same 10 as in the test above, so nothing has slipped
  // into deleted or added.
  EXPECT_EQ(counter(0, kModified), 2);
  EXPECT_EQ(counter(0, kUnchanged), 8);
}

// ---- marking ----

constexpr int kRed = 1, kYellow = 2, kGreen = 3, kBlue = 5, kMagenta = 6;

// The dimension line, extension line and text colours of a dimension,
// the dimension line colour of a leader, the line and text colours of a
// frame, and the entity's own colour, as index colours.
std::string partColors(const OdDbObjectId& id) {
  // The result is the entity's own colour, a colon, then the part colours with commas between
  // them. A changed dimension in drawing C gives "2:2,2,2", an unchanged leader "3:3" and a
  // deleted frame "5:5,5". An entity of any other kind gives its own colour and the colon alone.
  OdDbEntityPtr entity = id.safeOpenObject();
  std::string colors = std::to_string(entity->color().colorIndex()) + ":";
  if (OdDbDimensionPtr dimension = OdDbDimension::cast(entity))
    colors += std::to_string(dimension->dimclrd().colorIndex()) + "," +
              std::to_string(dimension->dimclre().colorIndex()) + "," +
              std::to_string(dimension->dimclrt().colorIndex());
  if (OdDbLeaderPtr leader = OdDbLeader::cast(entity))
    colors += std::to_string(leader->dimclrd().colorIndex());
  if (OdDbFcfPtr frame = OdDbFcf::cast(entity))
    colors += std::to_string(frame->dimclrd().colorIndex()) + "," + std::to_string(frame->dimclrt().colorIndex());
  return colors;
}

// Builds the text partColors gives for a dimension, so the two formats must change together. For
// example, (0, 2, 2, 2) gives "0:2,2,2".
std::string colorsOf(int entity, int line, int extension, int text) {
  return std::to_string(entity) + ":" + std::to_string(line) + "," + std::to_string(extension) + "," +
         std::to_string(text);
}

class DimensionMarkingTest : public AnnotationPairTest {
 protected:
  // Returns the block's id for setDimBlockId. It is called once in each drawing, at the same point
  // of the build, which keeps the handles of everything added later in step.
  static OdDbObjectId addPicture(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Picture");
    OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = blocks->add(block);
    block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    return id;
  }
  // A changed dimension, an unchanged leader, a deleted frame and an added
  // dimension, in drawing C's order.
  OdDbHandle changed, leader, deleted, added;
  void openMarkedPair() {
    // Runs once for each drawing and writes the handle members both times. Because the first three
    // entities are made in the same order, the second run stores the same values again, and one
    // handle finds the entity in either drawing. Only the new drawing sets added.
    auto build = [this](OdDbDatabase* d, bool isNew) {
      addStyles(d);
      // Picture blocks, without which ezdxf drops a dimension.
      const OdDbObjectId picture = addPicture(d);
      OdDbRotatedDimensionPtr dimension = rotated();
      dimension->setDimBlockId(picture);
      // The one difference in this dimension: the measured length goes from 4 to 5.
      if (isNew)
        dimension->setXLine2Point(OdGePoint3d(5, 0, 0));
      changed = appendTo(d, dimension).getHandle();
      OdDbLeaderPtr arrow = OdDbLeader::createObject();
      arrow->appendVertex(OdGePoint3d(0, 0, 0));
      arrow->appendVertex(OdGePoint3d(2, 2, 0));
      leader = appendTo(d, arrow).getHandle();
      OdDbFcfPtr frame = OdDbFcf::createObject();
      frame->setText(L"%%v0.1");
      deleted = appendTo(d, frame).getHandle();
      if (isNew) {
        // The frame is appended and then erased, not left out, so that its handle is used up.
        // Otherwise the radial dimension would get that handle, and deleted and added would name
        // the same one.
        frame->erase();
        OdDbRadialDimensionPtr circle = radial();
        circle->setDimBlockId(picture);
        added = appendTo(d, circle).getHandle();
      }
    };
    openPair([&](OdDbDatabase* d) { build(d, false); }, [&](OdDbDatabase* d) { build(d, true); });
  }
};

TEST_F(DimensionMarkingTest, DimensionPartsTakeTheStateColour) {
  openMarkedPair();
  ASSERT_EQ(run(), 1);
  OdDbDatabase* a = compare->GetDatabaseA();
  OdDbDatabase* c = compare->GetDatabaseC();
  // A modified entity has two colours, yellow in the new drawing and magenta in the old one.
  // Unchanged entities are green in both; a deleted one exists only in drawing A and an added one
  // only in drawing C.
  EXPECT_EQ(partColors(idIn(c, changed)), colorsOf(kYellow, kYellow, kYellow, kYellow));
  EXPECT_EQ(partColors(idIn(a, changed)), colorsOf(kMagenta, kMagenta, kMagenta, kMagenta));
  EXPECT_EQ(partColors(idIn(c, leader)), std::to_string(kGreen) + ":" + std::to_string(kGreen));
  EXPECT_EQ(partColors(idIn(a, leader)), std::to_string(kGreen) + ":" + std::to_string(kGreen));
  EXPECT_EQ(partColors(idIn(a, deleted)), std::to_string(kBlue) + ":" + std::to_string(kBlue) + "," +
                                              std::to_string(kBlue));
  EXPECT_EQ(partColors(idIn(c, added)), colorsOf(kRed, kRed, kRed, kRed));
  // In the saved files as read again, and as ezdxf reads them.
  for (const char* name : {"old.dxf", "new.dxf"}) {
    // Read into a database of its own, so the colours come from the file and not from the drawings
    // in memory. Handles are kept in the file, which is why the ones stored during the build still
    // find the entities.
    OdDbDatabasePtr saved = oddbHostApplicationServices()->readFile(wide(path(name)));
    const bool isNew = std::string(name) == "new.dxf";
    const int state = isNew ? kYellow : kMagenta;
    EXPECT_EQ(partColors(idIn(saved, changed)), colorsOf(state, state, state, state)) << name;
  }
  // The script's path is a string literal joined to its neighbours by the compiler. The single
  // quotes keep paths with spaces whole, and error output goes to the same file so that a failure
  // can be shown below.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_DIMENSIONS "' '" + path("new.dxf") + "' >'" +
                              path("listed.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED has to come first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(path("listed.txt"));
  const std::string listed = zarnReadFile(path("listed.txt"));
  // Groups 176, 177 and 178 are the colours of the dimension line, extension lines and text. Value
  // 2 is the changed dimension, 1 the added one, and the 176=3 further down is the leader, which
  // has only the line colour.
  EXPECT_NE(listed.find("176=2 177=2 178=2"), std::string::npos) << listed;
  EXPECT_NE(listed.find("176=1 177=1 178=1"), std::string::npos) << listed;
  EXPECT_NE(listed.find("LEADER dimstyle=Standard"), std::string::npos) << listed;
  EXPECT_NE(listed.find("176=3"), std::string::npos) << listed;
}

// A dimension in a referenced block gets the state colour as its three
// colours, and colour ByBlock.
TEST_F(DimensionMarkingTest, ADimensionInAReferencedBlockTakesTheStateColour) {
  // Both builds set these, with equal values, since the objects are created in the same order in
  // each drawing.
  OdDbHandle reference, inBlock;
  auto build = [&](OdDbDatabase* d, bool isNew) {
    addStyles(d);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tagged");
    OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId blockId = blocks->add(block);
    // The dimension in the block is the same in both drawings. It can therefore get the modified
    // colours only from the reference that shows it.
    inBlock = block->appendOdDbEntity(rotated()).getHandle();
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(blockId);
    // The only difference between the drawings: the reference stands at X 0 in the old one and X 1
    // in the new one.
    insert->setPosition(OdGePoint3d(isNew ? 1 : 0, 0, 0));
    reference = appendTo(d, insert).getHandle();
  };
  openPair([&](OdDbDatabase* d) { build(d, false); }, [&](OdDbDatabase* d) { build(d, true); });
  ASSERT_EQ(run(), 1);
  // The reference is the one modified entity; the dimension inside the block adds nothing to this
  // count.
  EXPECT_EQ(counter(0, kModified), 1);
  // Index 0 is ByBlock, so the entity itself follows the colour of the reference. The three part
  // colours are values of their own and have to be set to the state colour directly, yellow here
  // and magenta in drawing A.
  EXPECT_EQ(partColors(idIn(compare->GetDatabaseC(), inBlock)), colorsOf(0, kYellow, kYellow, kYellow));
  EXPECT_EQ(partColors(idIn(compare->GetDatabaseA(), inBlock)), colorsOf(0, kMagenta, kMagenta, kMagenta));
}

}  // namespace dimension_compare_test
