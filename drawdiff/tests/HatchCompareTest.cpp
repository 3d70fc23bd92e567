// Hatches compared: a pair that is equal and pairs that differ in one
// compared property, after a trip through drawing files; a pattern's loops
// compared by the hatch lines they give, a solid fill's by their outlines;
// option 92 comparing recorded bytes; a modified hatch coloured in both
// drawings.
#include "DrawingPairTest.h"

#include <drawing/DbHatch.h>

#include <cmath>

namespace {

typedef void (*ChangeHatch)(OdDbHatch& hatch, bool changed);

struct HatchCase {
  const char* name;
  ChangeHatch change;
  bool equal;  // whether the changed hatch still equals the unchanged one
};

// A pattern of two crossing families over a 4 by 3 rectangle.
OdDbHatchPtr sampleHatch(bool changed, ChangeHatch change) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, L"ANSI37");
  hatch->setPatternAngle(0.25);
  hatch->setPatternScale(2);
  OdDbHatch::PatternLine first;
  first.angle = M_PI / 4;
  first.offset = OdGeVector2d(-0.5, 0.5);
  OdDbHatch::PatternLine second = first;
  second.angle = 3 * M_PI / 4;
  second.offset = OdGeVector2d(-0.5, -0.5);
  hatch->setPatternLines({first, second});
  change(*hatch, changed);
  // The outline, unless the change gave one.
  bool outlined = false;
  for (int i = 0; i < hatch->numLoops(); ++i)
    outlined = outlined || (hatch->loopAt(i).type & OdDbHatch::kExternal) != 0;
  if (!outlined) {
    const std::vector<OdGePoint2d> corners = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3),
                                              OdGePoint2d(0, 3)};
    EXPECT_EQ(hatch->appendLoop(OdDbHatch::kExternal, corners, {}), eOk);
  }
  return hatch;
}

class HatchPairTest : public DrawingPairTest {
 protected:
  OdDbHandle handle;
  void openHatchPair(ChangeHatch change) {
    openPair([&](OdDbDatabase* d) { handle = addToModelSpace(d, sampleHatch(false, change)); },
             [&](OdDbDatabase* d) { addToModelSpace(d, sampleHatch(true, change)); });
  }
};

class HatchCompareTest : public HatchPairTest, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(HatchCompareTest, DecidesEqualOrModified) {
  const HatchCase& test = GetParam();
  openHatchPair(test.change);
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 1 : 0);
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1);
}

void hatchSame(OdDbHatch&, bool) {}
void hatchNormal(OdDbHatch& h, bool changed) {
  if (changed)
    h.setNormal(OdGeVector3d(0, 1, 1));
}
void hatchNormalFlipped(OdDbHatch& h, bool changed) {
  if (changed)
    h.setNormal(-OdGeVector3d::kZAxis);
}
void hatchAssociative(OdDbHatch& h, bool changed) { h.setAssociative(changed); }
void hatchElevation(OdDbHatch& h, bool changed) { h.setElevation(changed ? 0.001 : 0); }
void hatchElevationNoise(OdDbHatch& h, bool changed) { h.setElevation(changed ? 1e-9 : 0); }
void hatchStyle(OdDbHatch& h, bool changed) { h.setHatchStyle(changed ? OdDbHatch::kIgnore : OdDbHatch::kNormal); }
void hatchScale(OdDbHatch& h, bool changed) { h.setPatternScale(changed ? 2.01 : 2); }
void hatchAngle(OdDbHatch& h, bool changed) { h.setPatternAngle(changed ? 0.26 : 0.25); }
void hatchSpace(OdDbHatch& h, bool changed) {
  h.setPattern(OdDbHatch::kUserDefined, L"_USER");
  h.setPatternSpace(changed ? 0.75 : 0.5);
}
void hatchDouble(OdDbHatch& h, bool changed) { h.setPatternDouble(changed); }
void hatchName(OdDbHatch& h, bool changed) { h.setPattern(OdDbHatch::kPreDefined, changed ? L"ANSI38" : L"ANSI37"); }
void hatchType(OdDbHatch& h, bool changed) {
  h.setPattern(changed ? OdDbHatch::kCustomDefined : OdDbHatch::kPreDefined, L"ANSI37");
}
// A dash changes no line's ends: the hatch lines are not broken into dashes.
void hatchDashes(OdDbHatch& h, bool changed) {
  std::vector<OdDbHatch::PatternLine> lines = h.patternLines();
  if (changed)
    lines[0].dashes = {0.5, -0.25};
  h.setPatternLines(lines);
}
void hatchLineOffset(OdDbHatch& h, bool changed) {
  std::vector<OdDbHatch::PatternLine> lines = h.patternLines();
  if (changed)
    lines[0].offset = OdGeVector2d(-0.6, 0.6);
  h.setPatternLines(lines);
}
// An island adds hatch lines (the ones split by it).
void hatchIsland(OdDbHatch& h, bool changed) {
  if (changed) {
    EXPECT_EQ(h.appendLoop(OdDbHatch::kDefault, {OdGePoint2d(1, 1), OdGePoint2d(3, 1), OdGePoint2d(2, 2)}, {}), eOk);
  }
}
// A solid fill draws no lines: its outlines are compared, an island or a
// moved outline is a change.
void hatchSolidFillOtherLoop(OdDbHatch& h, bool changed) {
  h.setSolidFill(true);
  if (changed) {
    EXPECT_EQ(h.appendLoop(OdDbHatch::kDefault, {OdGePoint2d(1, 1), OdGePoint2d(3, 1), OdGePoint2d(2, 2)}, {}), eOk);
  }
}
void hatchSolidFillMoved(OdDbHatch& h, bool changed) {
  h.setSolidFill(true);
  const double x = changed ? 5 : 0;
  EXPECT_EQ(h.appendLoop(OdDbHatch::kExternal,
                         {OdGePoint2d(x, 0), OdGePoint2d(x + 4, 0), OdGePoint2d(x + 4, 3), OdGePoint2d(x, 3)}, {}),
            eOk);
}
void hatchSolidFillSame(OdDbHatch& h, bool) { hatchSolidFillMoved(h, false); }
void hatchSolidFillOrNot(OdDbHatch& h, bool changed) { h.setSolidFill(changed); }
// The same outline begun at another corner gives the same hatch lines.
void hatchLoopOtherStart(OdDbHatch& h, bool changed) {
  if (changed) {
    EXPECT_EQ(h.appendLoop(OdDbHatch::kExternal,
                           {OdGePoint2d(4, 3), OdGePoint2d(0, 3), OdGePoint2d(0, 0), OdGePoint2d(4, 0)}, {}),
              eOk);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hatches, HatchCompareTest,
    ::testing::Values(HatchCase{"Equal", hatchSame, true}, HatchCase{"Normal", hatchNormal, false},
                      HatchCase{"NormalFlipped", hatchNormalFlipped, true},
                      HatchCase{"Associative", hatchAssociative, false}, HatchCase{"Elevation", hatchElevation, false},
                      HatchCase{"ElevationWithinTolerance", hatchElevationNoise, true},
                      HatchCase{"Style", hatchStyle, false}, HatchCase{"PatternScale", hatchScale, false},
                      HatchCase{"PatternAngle", hatchAngle, false}, HatchCase{"PatternSpace", hatchSpace, false},
                      HatchCase{"PatternDouble", hatchDouble, false}, HatchCase{"PatternName", hatchName, false},
                      HatchCase{"PatternType", hatchType, false}, HatchCase{"PatternDashes", hatchDashes, true},
                      HatchCase{"HatchLineOffset", hatchLineOffset, false},
                      HatchCase{"Island", hatchIsland, false},
                      HatchCase{"SolidFillOtherLoop", hatchSolidFillOtherLoop, false},
                      HatchCase{"SolidFillMoved", hatchSolidFillMoved, false},
                      HatchCase{"SolidFillEqual", hatchSolidFillSame, true},
                      HatchCase{"SolidFillOrNot", hatchSolidFillOrNot, false},
                      HatchCase{"LoopOtherStart", hatchLoopOtherStart, true}),
    [](const ::testing::TestParamInfo<HatchCase>& info) { return info.param.name; });

// With option 92 the recorded bytes decide: the outline begun at another
// corner is a difference there.
TEST_F(HatchPairTest, OptionRecordedGeometryComparesTheRecordedBytes) {
  openHatchPair(hatchLoopOtherStart);
  DwgCompareOptions options = allOptions();
  options.recordedGeometry = 1;
  ASSERT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kModified), 1);
}

TEST_F(HatchPairTest, AModifiedHatchIsColouredInBothDrawings) {
  openHatchPair(hatchScale);
  ASSERT_EQ(run(), 1);
  OdDbEntityPtr inNew = idIn(compare->GetDatabaseC(), handle).safeOpenObject();
  OdDbEntityPtr inOld = idIn(compare->GetDatabaseA(), handle).safeOpenObject();
  EXPECT_EQ(inNew->colorIndex(), 2) << "yellow";
  EXPECT_EQ(inOld->colorIndex(), 6) << "magenta";
}

}  // namespace
