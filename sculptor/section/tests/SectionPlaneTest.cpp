// Section objects made and edited at the command line: SECTIONPLANE's
// three ways with the utilities and the section-line jig they use,
// SECTIONPLANEJOG and LIVESECTION.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SectionLineJig.h>
#include <sculptor/section/SectionObjectCommands.h>
#include <sculptor/section/SectionPlaneCommand.h>
#include <sculptor/section/SectionUtilities.h>

#include <kitbase/utils/KvGlobalVarManager.h>

#include <mfc/MessageBox.h>
#include <win32/Utf16.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbSection.h>
#include <drawing/DbViewport.h>

#include <cmath>
#include <cwchar>
#include <memory>

using namespace booleantest;

namespace {

// Turns degrees into radians for the expected points of the polar inputs; 90 * kDegree is a
// quarter turn.
constexpr double kDegree = 3.141592653589793 / 180;

// Fixture for the tests that run commands or need a drawing. The stored command defaults are put
// back before each test, so a type or orientation chosen in one test cannot change the prompts or
// results of the next.
class SectionObjects : public BooleanCommand {
 protected:
  // The base fixture is set up first; after it both remembered values are registered and then
  // overwritten, because registering alone need not replace a value left by an earlier test in the
  // same process.
  void SetUp() override {
    BooleanCommand::SetUp();
    // The remembered type and orientation live as long as the process.
    KvGlobalVarManager* values = KvGlobalVarManager::instance();
    // The stored type 0 is the same number that setSectionPlaneType maps to kPlane, so a run
    // without the T option makes a plane section. The values go in as short, hence the cast.
    for (const auto& [key, value] : {std::pair{L"SectionPlane_Orthographic_Key", 3}, {L"SectionPlane_StateType_Key", 0}}) {
      values->reg(1, key);
      values->set(key, static_cast<short>(value));
    }
  }
  // Callers read the result as being in order of creation: sections()[0] is the first one made and
  // back() the newest. Tests that run several commands depend on that order.
  static std::vector<OdDbObjectId> sections() { return live<OdDbSection>(); }
};

// Returns the id of the new layer. Both the table and the record are let go on return, so a caller
// can open the layer again, as the locked-layer test does.
OdDbObjectId addLayer(const wchar_t* name, bool off) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsOff(off);
  return layers->add(layer);
}

// A block holding a box of 10 at the origin (on `layer` when given) and,
// as a damaged drawing may, a reference to itself 20 higher when asked;
// referenced at `at`.
OdDbObjectId addBoxBlockReference(const wchar_t* name, const OdGePoint3d& at, const OdDbObjectId& layer,
                                  bool holdsItself) {
  // The block joins the table before it has any content, because the reference to itself needs the
  // block's id. Filling it first would leave no id to point at.
  OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId blockId = blocks->add(block);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  // The box is centred on the block's origin, so a reference at x = 100 puts it from 95 to 105 in
  // x and from -5 to 5 in y and z.
  solid->createBox(10, 10, 10);
  if (!layer.isNull())
    solid->setLayer(layer);
  block->appendOdDbEntity(solid);
  // The block now contains itself, so a walk that follows each reference without remembering where
  // it has been would not end.
  if (holdsItself) {
    OdDbBlockReferencePtr itself = OdDbBlockReference::createObject();
    itself->setBlockTableRecord(blockId);
    itself->setPosition(OdGePoint3d(0, 0, 20));
    block->appendOdDbEntity(itself);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(at);
  return post(reference);
}

// Adds a two-point section along world X from 0 to 10, bypassing the command. The midpoint 5,0 is
// therefore a pick on its line, and the height of 5 puts the top edge of a volume at z = 5. The
// name carries no number, so it does not take one from the numbered names.
OdDbObjectId addSection(bool slice, OdDbSection::State state = OdDbSection::kPlane) {
  OdDbSectionPtr section = OdDbSection::createObject();
  section->setDatabaseDefaults(db());
  OdGePoint3dArray line;
  line.append(OdGePoint3d(0, 0, 0));
  line.append(OdGePoint3d(10, 0, 0));
  section->setVertices(line);
  section->setIsSlice(slice);
  section->setState(state);
  section->setHeight(OdDbSection::kHeightAboveSectionLine, 5);
  section->setName(L"Cut");
  return post(section);
}

// The result tells whether any 3D content was counted, yet the box is filled either way: the two
// cases that count nothing expect the same fallback box. The layer test applies to the entity in
// model space and not inside a block, so the solid on the off layer Hidden still counts through
// its reference. A region gives a flat box, with z from 0 to 0.
TEST_F(SectionObjects, TheModelBoxCountsSolidsRegionsAndMeshesOnLayersThatAreOn) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool counted;
    OdGePoint3d min, max;
  } cases[] = {
      {"a solid on a layer that is off", [] { putOnLayer(addBox({0, 0, 0}, {1, 1, 1}), addLayer(L"Off", true)); },
       false, {-42, -29.7, -42}, {462, 326.7, 462}},
      {"a line", [] { addLine({0, 0, 0}, {5, 5, 5}); }, false, {-42, -29.7, -42}, {462, 326.7, 462}},
      {"a solid in a block reference, moved",
       [] { addBoxBlockReference(L"BoxBlock", {100, 0, 0}, addLayer(L"Hidden", true), false); }, true, {95, -5, -5},
       {105, 5, 5}},
      {"a block holding itself: its box once",
       [] { addBoxBlockReference(L"LoopBlock", {100, 0, 0}, OdDbObjectId(), true); }, true, {95, -5, -5},
       {105, 5, 5}},
      {"a region", [] { addRectangle(0, 0, 4, 3); }, true, {0, 0, 0}, {4, 3, 0}},
      {"a mesh", [] { addMeshBox({0, 0, 0}, 2); }, true, {-1, -1, -1}, {1, 1, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Everything drawn by the case before is erased, or its extents would be added to this one's.
    // Layers and blocks stay behind, which is why each case uses names of its own.
    for (const OdDbObjectId& id : live<OdDbEntity>()) {
      OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
      entity->erase();
    }
    test.make();
    SectionModelBox box;
    EXPECT_EQ(collectModelExtents(box), test.counted);
    EXPECT_TRUE(box.minWcs.isEqualTo(test.min)) << box.minWcs.x << " " << box.minWcs.y << " " << box.minWcs.z;
    EXPECT_TRUE(box.maxWcs.isEqualTo(test.max)) << box.maxWcs.x << " " << box.maxWcs.y << " " << box.maxWcs.z;
  }
}

// Covers the helpers behind the command without running it: numbering of names, the mapping from
// type number to state, and the depth given to slices.
TEST_F(SectionObjects, NamesTypesAndSliceDepth) {
  // newSectionObject hands over a raw pointer that the caller owns until the section is posted, so
  // the unique_ptr deletes it if an assertion leaves the test early.
  std::unique_ptr<OdDbSection> first(newSectionObject());
  ASSERT_TRUE(nameNewSection(first.get()));
  EXPECT_EQ(first->getName(), OdString(L"截面平面 (1)"));
  OdGePoint3dArray line;
  line.append(OdGePoint3d(0, 0, 0));
  line.append(OdGePoint3d(10, 0, 0));
  first->setVertices(line);
  // Ownership passes to the drawing here, so the unique_ptr has to give the pointer up before
  // post; otherwise the section would be deleted a second time. The object is still open after
  // posting and is closed by hand.
  OdDbEntity* posted = first.release();
  post(posted);
  posted->close();
  // The second section is named only after the first is in the drawing, and gets number 2.
  std::unique_ptr<OdDbSection> second(newSectionObject());
  ASSERT_TRUE(nameNewSection(second.get()));
  EXPECT_EQ(second->getName(), OdString(L"截面平面 (2)")) << "the manager's name";

  // Starts from a state other than kPlane, so that a Slice type that reset the state would show.
  second->setState(OdDbSection::kBoundary);
  EXPECT_TRUE(setSectionPlaneType(second.get(), 1));
  EXPECT_TRUE(second->isSlice());
  EXPECT_EQ(second->state(), OdDbSection::kBoundary) << "Slice leaves the state alone";
  // Type 1 is left out because it sets the slice flag instead of a state; the other three map one
  // to one.
  const std::pair<int, OdDbSection::State> types[] = {{0, OdDbSection::kPlane}, {2, OdDbSection::kBoundary},
                                                      {3, OdDbSection::kVolume}};
  for (const auto& [type, state] : types) {
    EXPECT_TRUE(setSectionPlaneType(second.get(), type));
    EXPECT_EQ(second->state(), state);
  }
  // Numbers on either side of the range 0 to 3, and a null section, are refused with false.
  EXPECT_FALSE(setSectionPlaneType(second.get(), 4));
  EXPECT_FALSE(setSectionPlaneType(second.get(), -1));
  EXPECT_FALSE(setSectionPlaneType(nullptr, 0));

  // The corner at index 4 is the maximum point of the box. A box without size is refused, and the
  // array still holds eight corners afterwards.
  OdArray<OdGePoint3d> corners;
  ASSERT_TRUE(boxCorners({0, 0, 0}, {100, 100, 100}, corners));
  ASSERT_EQ(corners.size(), 8u);
  EXPECT_TRUE(corners[4].isEqualTo(OdGePoint3d(100, 100, 100)));
  // The depth is 0.04 of the extent of the corners along the given direction: 0.04 * 100 = 4. With
  // no corners there is no extent and the depth is 0.
  EXPECT_DOUBLE_EQ(sliceDepth(corners, OdGeVector3d::kXAxis), 4);
  EXPECT_FALSE(boxCorners({1, 1, 1}, {1, 1, 1}, corners));
  EXPECT_EQ(corners.size(), 8u);
  EXPECT_EQ(sliceDepth(OdArray<OdGePoint3d>(), OdGeVector3d::kXAxis), 0);
}

// The margin is 0.15 of the box's size along the vertical, here 0.15 * 10 = 1.5. In the second
// case the top of the box is 12 above the line, which gives 12 + 1.5 = 13.5 above, while nothing
// of the box lies below and only the 1.5 remains.
TEST(SectionLineHeights, TheBoxIsTakenInWithAMargin) {
  double above = 0, below = 0;
  // A line through the middle of a box 10 high: 5 each way, plus 1.5.
  ArxSectionPlaneJig::heightsOver({0, 0, 5}, {10, 0, 5}, OdGeVector3d::kZAxis, {0, -5, 0}, {10, 5, 10}, above,
                                  below);
  EXPECT_DOUBLE_EQ(above, 6.5);
  EXPECT_DOUBLE_EQ(below, 6.5);
  // A line under the box: it reaches up over the whole box.
  ArxSectionPlaneJig::heightsOver({0, 0, -2}, {10, 0, -2}, OdGeVector3d::kZAxis, {0, -5, 0}, {10, 5, 10}, above,
                                  below);
  EXPECT_DOUBLE_EQ(above, 12 + 1.5);
  EXPECT_DOUBLE_EQ(below, 1.5) << "more than the margin below the box: only the margin";
}

// A copy by value of what the tests compare, so that no section stays open while later commands
// run on the same drawing.
struct SectionSeen {
  int vertices = 0;
  OdGePoint3d first, last;
  OdGeVector3d vertical, viewing;
  bool slice = false, live = false;
  OdDbSection::State state = OdDbSection::kPlane;
  double thickness = 0, above = 0, below = 0;
  OdString name;
};

// Opens the section for reading only for the length of the call. It needs at least one vertex,
// since the last one is read at index count - 1.
SectionSeen seen(const OdDbObjectId& id) {
  OdDbSectionPtr section = id.safeOpenObject();
  SectionSeen s;
  s.vertices = section->numVertices();
  section->getVertex(0, s.first);
  section->getVertex(s.vertices - 1, s.last);
  s.vertical = section->verticalDirection();
  s.viewing = section->viewingDirection();
  s.slice = section->isSlice();
  s.live = section->isLiveSectionEnabled();
  s.state = section->state();
  s.thickness = section->thicknessDepth();
  s.above = section->height(OdDbSection::kHeightAboveSectionLine);
  s.below = section->height(OdDbSection::kHeightBelowSectionLine);
  s.name = section->getName();
  return s;
}

// A drawing from elsewhere may hold sections but no section manager: the
// first new section is not named like one it holds already.
TEST_F(SectionObjects, WithoutAManagerANewSectionTakesAFreeNumber) {
  // Both sections go straight into the drawing and are renamed by hand, so numbers 1 and 2 are
  // taken without nameNewSection having given them out.
  for (const wchar_t* name : {L"截面平面 (1)", L"截面平面 (2)"}) {
    const OdDbSectionPtr held = addSection(false).safeOpenObject(OdDb::kForWrite);
    held->setName(name);
  }
  {
    // Takes the manager's entry out of the named objects dictionary. The block around it closes
    // the dictionary before the next section is named, and the name must then come from looking at
    // the sections held: 1 and 2 are used, so 3 is next.
    OdDbDictionaryPtr named = db()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(named->remove(OdDbSectionManager::dictionaryKey()), eOk);
  }
  std::unique_ptr<OdDbSection> made(newSectionObject());
  ASSERT_TRUE(nameNewSection(made.get()));
  EXPECT_EQ(made->getName(), OdString(L"截面平面 (3)"));
}

// The line is 1.2 times the model's size along it, centred on 5,10,15: a width of 10 gives 12,
// from -1 to 11, and a depth of 20 gives 24, from -2 to 22. The height each way is half the size
// along the vertical plus the 0.15 margin: 15 + 4.5 = 19.5 for an upright plane, 10 + 3 = 13 for
// Top and Bottom.
TEST_F(SectionObjects, OrthographicSectionsPassThroughTheModelsCentre) {
  addBox({0, 0, 0}, {10, 20, 30});
  struct Case {
    const wchar_t* keyword;
    OdGeVector3d vertical, viewing;
    OdGePoint3d first, last;
    double height;
  } cases[] = {
      {L"Front", OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, {-1, 10, 15}, {11, 10, 15}, 19.5},
      {L"bAck", OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis, {-1, 10, 15}, {11, 10, 15}, 19.5},
      {L"Top", OdGeVector3d::kYAxis, -OdGeVector3d::kZAxis, {-1, 10, 15}, {11, 10, 15}, 13},
      {L"Bottom", OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, {-1, 10, 15}, {11, 10, 15}, 13},
      {L"Left", OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, {5, -2, 15}, {5, 22, 15}, 19.5},
      {L"Right", OdGeVector3d::kZAxis, -OdGeVector3d::kXAxis, {5, -2, 15}, {5, 22, 15}, 19.5},
  };
  // Sections pile up from case to case, so the newest is the one to check. That the later cases
  // still match also shows that the sections made before do not widen the model box. The spelling
  // bAck checks that the keyword ignores case.
  for (const Case& test : cases) {
    // Copies the wide keyword character by character into a narrow string, which works because the
    // keywords are plain ASCII.
    SCOPED_TRACE(std::string(test.keyword, test.keyword + wcslen(test.keyword)));
    run((std::wstring(L"SECTIONPLANE O ") + test.keyword + L"\n").c_str());
    const std::vector<OdDbObjectId> made = sections();
    ASSERT_FALSE(made.empty()) << transcript();
    const SectionSeen s = seen(made.back());
    EXPECT_EQ(s.vertices, 2);
    EXPECT_TRUE(s.first.isEqualTo(test.first)) << s.first.x << " " << s.first.y << " " << s.first.z;
    EXPECT_TRUE(s.last.isEqualTo(test.last));
    EXPECT_TRUE(s.vertical.isEqualTo(test.vertical));
    EXPECT_TRUE(s.viewing.isEqualTo(test.viewing)) << s.viewing.x << " " << s.viewing.y << " " << s.viewing.z;
    EXPECT_NEAR(s.above, test.height, 1e-9);
    EXPECT_NEAR(s.below, test.height, 1e-9);
    EXPECT_TRUE(s.slice) << "3D content was found";
    EXPECT_TRUE(s.live);
  }
  // Six runs make six sections, and the number in the name has risen with each of them.
  EXPECT_EQ(sections().size(), 6u);
  EXPECT_EQ(seen(sections().back()).name, OdString(L"截面平面 (6)"));
}

// Under a UCS turned a quarter about Z the lines run along the UCS axes
// and span the model as it lies along them: the front line along the
// model's 20 in world Y, the left one along its 10 in world X.
TEST_F(SectionObjects, UnderATurnedUcsOrthographicLinesSpanTheModel) {
  addBox({0, 0, 0}, {10, 20, 30});
  OdGeMatrix3d ucs;
  // The UCS X axis is world Y and its Y axis is world -X. Front runs along UCS X, so it covers the
  // 20 with 24, from y = -2 to 22; Left runs along UCS Y and so goes down world X from 11 to -1.
  ucs.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  kvedSetCurrentUCS(ucs);
  run(L"SECTIONPLANE O Front\n");
  run(L"SECTIONPLANE O Left\n");
  // The world UCS comes back before anything is asserted, so a failing assertion cannot leave the
  // turned one in force.
  kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
  const std::vector<OdDbObjectId> made = sections();
  ASSERT_EQ(made.size(), 2u) << transcript();
  const SectionSeen front = seen(made[0]), left = seen(made[1]);
  EXPECT_TRUE(front.first.isEqualTo(OdGePoint3d(5, -2, 15))) << front.first.x << " " << front.first.y;
  EXPECT_TRUE(front.last.isEqualTo(OdGePoint3d(5, 22, 15))) << front.last.x << " " << front.last.y;
  EXPECT_TRUE(left.first.isEqualTo(OdGePoint3d(11, 10, 15))) << left.first.x << " " << left.first.y;
  EXPECT_TRUE(left.last.isEqualTo(OdGePoint3d(-1, 10, 15))) << left.last.x << " " << left.last.y;
}

// The only 3D content a region standing in the YZ plane, 20 by 10: the
// front and top lines run along X, across which the model has no size, and
// take its largest size instead; the left line runs along Y as usual.
TEST_F(SectionObjects, AModelFlatAcrossTheLineStillGetsALine) {
  // The quarter turn about Y sends the side of 10 from +X to -Z, so the region covers y from 0 to
  // 20 and z from -10 to 0 at x = 0. Its centre is 0,10,-5.
  addRectangle(0, 0, 10, 20, OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kYAxis));
  const struct {
    const wchar_t* keyword;
    // All three lengths come to 24: Left by the model's own 20 along Y, the other two by falling
    // back on the largest size, which is that same 20. Without the fallback they would be 1.2 * 0,
    // a line of no length.
    double length;
  } cases[] = {{L"Front", 1.2 * 20}, {L"Top", 1.2 * 20}, {L"Left", 1.2 * 20}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.keyword, test.keyword + wcslen(test.keyword)));
    run((std::wstring(L"SECTIONPLANE O ") + test.keyword + L"\n").c_str());
    const std::vector<OdDbObjectId> made = sections();
    ASSERT_FALSE(made.empty()) << transcript();
    const SectionSeen s = seen(made.back());
    ASSERT_EQ(s.vertices, 2) << transcript();
    EXPECT_NEAR(s.first.distanceTo(s.last), test.length, 1e-9);
    // Checks the midpoint and not the ends, so the direction in which the line was drawn does not
    // matter.
    EXPECT_TRUE((s.first + (s.last - s.first) / 2).isEqualTo(OdGePoint3d(0, 10, -5), OdGeTol(1e-9))) << "through the model's centre";
  }
}

TEST_F(SectionObjects, TheTypeAndOrientationAreRememberedAcrossRuns) {
  // Sets both remembered values in one run; the runs below give neither a type nor an orientation
  // and have to find them again.
  run(L"SECTIONPLANE T Boundary O Left\n");
  ASSERT_EQ(sections().size(), 1u) << transcript();
  EXPECT_EQ(seen(sections()[0]).state, OdDbSection::kBoundary);
  // Clears what the first run printed, so the texts looked for below can only come from the second
  // run.
  zarnCommandLine().clear();
  // The empty line answers the orientation prompt with its default, which is the Left of the run
  // before.
  run(L"SECTIONPLANE O\n\n");
  ASSERT_EQ(sections().size(), 2u) << transcript();
  EXPECT_TRUE(printed(L"类型 = 边界")) << transcript();
  EXPECT_TRUE(printed(L"<左>")) << "Left is the default now" << transcript();
  EXPECT_EQ(seen(sections()[1]).state, OdDbSection::kBoundary);
  EXPECT_TRUE(seen(sections()[1]).viewing.isEqualTo(OdGeVector3d::kXAxis));
  // Empty input at the type prompt keeps the type and asks again.
  zarnCommandLine().clear();
  // The current type is printed once when the command starts and again when the prompt returns
  // after the empty answer, hence two.
  run(L"SECTIONPLANE T\n\n");
  EXPECT_EQ(timesPrinted(L"类型 = 边界"), 2u) << transcript();
}

// With Slice as the type the prompt lists only the orthographic and type options, and a D typed
// there draws nothing.
TEST_F(SectionObjects, SliceOffersNoDraw) {
  run(L"SECTIONPLANE T Slice D\n");
  EXPECT_TRUE(printed(L"[正交(O)/类型(T)]")) << transcript();
  EXPECT_TRUE(sections().empty());
}

TEST_F(SectionObjects, AFaceOfASolidGivesASectionInTheFacesPlane) {
  addBox({0, 0, 0}, {10, 20, 30});
  // The point lies on the top face, 0.001 inside its front edge. That is enough to count as a
  // face; at y = 0 the same pick would be on the edge and would start a line instead.
  run(L"SECTIONPLANE 5,0.001,30\n");
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen s = seen(sections()[0]);
  EXPECT_EQ(s.vertices, 2);
  EXPECT_TRUE(s.viewing.isEqualTo(-OdGeVector3d::kZAxis)) << s.viewing.x << " " << s.viewing.y << " " << s.viewing.z;
  // The plane is moved into the solid by 0.01 of the model box's diagonal: 0.01 * sqrt(1400) is
  // about 0.374, so the line lies near z = 29.626 and not on the face itself. The thickness is
  // 0.04 of the 30 along the view, 1.2.
  const double offset = 0.01 * std::sqrt(100.0 + 400.0 + 900.0);
  EXPECT_NEAR(s.first.z, 30 - offset, 1e-9);
  EXPECT_NEAR(s.last.z, 30 - offset, 1e-9);
  EXPECT_TRUE(s.slice);
  EXPECT_EQ(s.state, OdDbSection::kPlane);
  EXPECT_NEAR(s.thickness, 0.04 * 30, 1e-9);
}

// A box tipped about the diagonal (1,-1,0): the model box is as wide in x
// as in y, and the section line runs along that diagonal, across the
// whole model.
TEST_F(SectionObjects, AFaceAcrossTheModelBoxDiagonalGivesAFullLine) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  box->createBox(10, 10, 10);
  box->transformBy(OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d(1, -1, 0)));
  post(box);
  // Lets go of the box before the command runs, so that the command does not meet a solid still
  // held open here.
  box.release();
  // Seen from above, on the top face beside the edge that was at x = 5.
  run(L"SECTIONPLANE 2.8963635,-2.1026365,20\n");
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen s = seen(sections()[0]);
  EXPECT_EQ(s.vertices, 2);
  const OdGeVector3d along = s.last - s.first;
  // Equal x and y parts with no z part mean that the line follows the level diagonal.
  EXPECT_NEAR(std::fabs(along.x), std::fabs(along.y), 1e-9);
  EXPECT_NEAR(along.z, 0, 1e-9);
  // The expected length is taken from the measured model box and not from a fixed number. Since
  // that box is as wide in x as in y, its level diagonal is the width times sqrt(2).
  SectionModelBox model;
  ASSERT_TRUE(collectModelExtents(model));
  const double width = model.maxWcs.x - model.minWcs.x;
  EXPECT_NEAR(along.length(), width * std::sqrt(2.0), 1e-6) << "the model box's diagonal across";
}

TEST_F(SectionObjects, APickOnAnEdgeOrAnotherObjectStartsALine) {
  addBox({0, 0, 0}, {10, 20, 30});
  addLine({0, 50, 0}, {10, 50, 0});
  // Both first points touch an object but not a face of a solid, so the command must go on to ask
  // for a through point; the second point of each script answers that.
  run(L"SECTIONPLANE 5,0,30\n20,0,30\n");
  run(L"SECTIONPLANE 5,50\n15,50\n");
  ASSERT_EQ(sections().size(), 2u) << transcript();
  EXPECT_TRUE(seen(sections()[0]).first.isEqualTo(OdGePoint3d(5, 0, 30))) << "an edge is no face";
  EXPECT_TRUE(seen(sections()[0]).last.isEqualTo(OdGePoint3d(20, 0, 30)));
  EXPECT_TRUE(seen(sections()[1]).first.isEqualTo(OdGePoint3d(5, 50, 0))) << "a line is no solid";
}

// An angle typed past any turn count is read in one step, not one turn at a
// time: the line is made, and the command ends.
TEST_F(SectionObjects, AHugeTypedAngleOfTheThroughPointMakesItsLine) {
  addLine({0, 50, 0}, {10, 50, 0});
  // The relative form gives a distance of 10 at an angle of 1e300 degrees. Only the length is
  // checked here; the direction is worked out in the test of typed points.
  run(L"SECTIONPLANE 5,50\n@10<1e300\n");
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen made = seen(sections()[0]);
  EXPECT_TRUE(made.first.isEqualTo(OdGePoint3d(5, 50, 0)));
  EXPECT_NEAR((made.last - made.first).length(), 10, 1e-6) << "the typed distance, whichever way" << transcript();
}

TEST_F(SectionObjects, JogAndLiveSectionWorkInModelSpaceOnly) {
  const OdDbObjectId section = addSection(false);
  // TILEMODE 0 with CVPORT 1 makes paper space itself current. Each of the two commands refuses
  // once, which gives the count of two, and TILEMODE 1 goes back to model space for the checks.
  run(L"SETVAR TILEMODE 0\nSETVAR CVPORT 1\nLIVESECTION\nSECTIONPLANEJOG\nSETVAR TILEMODE 1\n");
  EXPECT_EQ(timesPrinted(L"\n** 命令只在模型空间中有效 **"), 2u) << transcript();
  EXPECT_EQ(seen(section).vertices, 2);
}

// Model space is active in any floating viewport of a layout, not only in
// the first one made: the section picked beforehand is jogged and toggled.
TEST_F(SectionObjects, JogAndLiveSectionWorkInASecondModelSpaceViewport) {
  const OdDbObjectId section = addSection(false);
  {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    // Two viewports are added side by side so that the second, reached as CVPORT 3, can be made
    // current; a check that knew only CVPORT 2 would refuse there.
    for (const double x : {60.0, 180.0}) {
      OdDbViewportPtr viewport = OdDbViewport::createObject();
      viewport->setCenterPoint(OdGePoint3d(x, 50, 0));
      viewport->setWidth(100);
      viewport->setHeight(80);
      paper->appendOdDbEntity(viewport);
    }
  }
  // Puts the section alone into a selection set and makes that the set picked beforehand, so the
  // next command has its object without a pick. It is called again before the second command, and
  // the set is freed each time.
  const auto pickFirst = [&section] {
    AdsName name = {0, 0}, set = {0, 0};
    oddbGetAdsName(name, section);
    kvedSSAdd(name, nullptr, set);
    kvedSSSetFirst(set, nullptr);
    kvedSSFree(set);
  };
  // The flag is compared with its value before the command, so the test does not depend on the
  // default of a new section.
  const bool live = seen(section).live;
  run(L"SETVAR TILEMODE 0\nSETVAR CVPORT 3\n");
  pickFirst();
  run(L"LIVESECTION\n");
  pickFirst();
  // With the section already selected, the one typed point is the place of the jog. A jog adds two
  // vertices to the line, so two become four.
  run(L"SECTIONPLANEJOG\n5,0\n");
  run(L"SETVAR CVPORT 2\nSETVAR TILEMODE 1\n");
  EXPECT_EQ(timesPrinted(L"\n** 命令只在模型空间中有效 **"), 0u) << transcript();
  EXPECT_NE(seen(section).live, live);
  EXPECT_EQ(seen(section).vertices, 4) << "jogged";
}

TEST_F(SectionObjects, APointStartsALineToItsThroughPoint) {
  addBox({0, 0, 0}, {10, 20, 30});
  // The first point lies outside the box and on no object, so it starts a line. The second repeats
  // it and is refused, and the third ends the line at 60,50.
  run(L"SECTIONPLANE 50,50\n50,50\n60,50\n");
  EXPECT_EQ(timesPrinted(L"*无效*"), 1u) << "a through point on the first point" << transcript();
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen s = seen(sections()[0]);
  EXPECT_TRUE(s.first.isEqualTo(OdGePoint3d(50, 50, 0)));
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(60, 50, 0)));
  EXPECT_TRUE(s.slice);
  EXPECT_NEAR(s.thickness, 0.04 * 20, 1e-9) << "a twenty-fifth of the box along the viewing direction";
  // The line lies at z = 0, at the foot of the box, so the height above it has to pass the box's
  // top at 30.
  EXPECT_GT(s.above, 30);
  EXPECT_TRUE(s.live);
}

// Typed through points are read as typed: one on the first point, or a
// pick there after a move, is no line and is asked again.
TEST_F(SectionObjects, ThroughPointsOnTheFirstPointAreAskedAgain) {
  // Refused in turn are a relative offset of zero, the same point typed in full and a pick on it
  // after the cursor has moved to 55,50. The first point stays the base throughout, so @10,0 ends
  // at 60,50.
  run(L"SECTIONPLANE 50,50\n@0,0\n50,50\n~55,50 50,50\n@10,0\n");
  EXPECT_EQ(timesPrinted(L"*无效*"), 3u) << transcript();
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen s = seen(sections()[0]);
  EXPECT_TRUE(s.first.isEqualTo(OdGePoint3d(50, 50, 0)));
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(60, 50, 0))) << s.last.x << "," << s.last.y;
}

// While drawing, a typed point on the last vertex adds no segment.
TEST_F(SectionObjects, ATypedPointOnTheLastVertexAddsNoSegment) {
  // The @0,0 repeats 20,-10 and is refused with the message, after which drawing goes on from
  // there. The empty line ends the drawing and 0,0 gives the viewing side; three vertices remain.
  run(L"SECTIONPLANE D\n0,-10\n20,-10\n@0,0\n20,-20\n\n0,0\n");
  EXPECT_EQ(timesPrinted(L"\n截面线不能闭合且不能自交。"), 1u) << transcript();
  ASSERT_EQ(sections().size(), 1u) << transcript();
  EXPECT_EQ(seen(sections()[0]).vertices, 3);
}

// A leading @ makes the text relative to the last point. With two numbers an absolute point takes
// the elevation, 0, as its z, while a relative one keeps the last point's 5. One number, four
// numbers, an @ further on or a number too large for a double is refused, whereas letters only
// read as 0.
TEST_F(SectionObjects, TypedPointsAreReadAsTheUserTypedThem) {
  // All three coordinates are different and not zero, so a mixed-up axis or a forgotten offset
  // changes the result.
  const OdGePoint3d last(10, 20, 5);
  const struct {
    const wchar_t* text;
    bool point;
    bool relative;
    OdGePoint3d expected;
  } cases[] = {
      {L"1,2,3", true, false, {1, 2, 3}},
      {L"1,2", true, false, {1, 2, 0}},  // ELEVATION 0
      {L"@3,4", true, true, {13, 24, 5}},
      {L"@3,4,1", true, true, {13, 24, 6}},
      {L"@10<90", true, true, {10, 30, 5}},
      {L"@10<-90", true, true, {10, 10, 5}},
      {L"@10<450", true, true, {10, 30, 5}},
      {L"@a,b", true, true, {10, 20, 5}},  // no number reads as 0
      {L"@10<1e300", true, true, {10 + 10 * std::cos(std::fmod(1e300, 360.0) * kDegree),
                                  20 + 10 * std::sin(std::fmod(1e300, 360.0) * kDegree), 5}},
      {L"@10<-1e300", true, true, {10 + 10 * std::cos(-std::fmod(1e300, 360.0) * kDegree),
                                   20 + 10 * std::sin(-std::fmod(1e300, 360.0) * kDegree), 5}},
      {L"@10<1e400", false, false, {}},  // past the largest number: no angle
      {L"@1e400,0", false, false, {}},
      {L"1e400,0,0", false, false, {}},
      {L"", false, false, {}},
      {L"5", false, false, {}},
      {L"1,2,3,4", false, false, {}},
      {L"1@2,3", false, false, {}},
  };
  for (const auto& c : cases) {
    // Both outputs start with wrong values, the flag with the opposite of what is expected, so the
    // parser has to write them to pass. For refused texts they are not looked at.
    OdGePoint3d point(-1, -1, -1);
    bool relative = !c.relative;
    EXPECT_EQ(ArxSectionPlaneJig::parseTypedPoint(c.text, last, point, relative), c.point) << zarnToUtf8(c.text);
    if (!c.point) continue;
    EXPECT_EQ(relative, c.relative) << zarnToUtf8(c.text);
    EXPECT_TRUE(point.isEqualTo(c.expected, OdGeTol(1e-9))) << zarnToUtf8(c.text) << ": " << point.x << "," << point.y
                                                            << "," << point.z;
  }
}

TEST_F(SectionObjects, TheViewingSideFollowsThePointPicked) {
  // The steepest segment (20,-10 to 20,-20) decides: a point on its
  // clockwise side turns the view round.
  run(L"SECTIONPLANE D\n0,-10\n20,-10\n20,-20\n\n0,0\n");
  run(L"SECTIONPLANE D\n0,-10\n20,-10\n20,-20\n\n100,-100\n");
  ASSERT_EQ(sections().size(), 2u) << transcript();
  EXPECT_TRUE(seen(sections()[0]).viewing.isEqualTo(-OdGeVector3d::kYAxis));
  EXPECT_TRUE(seen(sections()[1]).viewing.isEqualTo(OdGeVector3d::kYAxis));
  // The drawing is empty apart from the sections themselves, so there is no box to take a height
  // or a slice from, and the height above stays 0.
  EXPECT_FALSE(seen(sections()[0]).slice) << "no 3D content: no slice";
  EXPECT_EQ(seen(sections()[0]).above, 0);
}

// The same line and side points, typed under a UCS moved from the world's
// or also turned: the side is read where the point was picked.
TEST_F(SectionObjects, TheViewingSideFollowsThePointPickedUnderAUcs) {
  struct Case {
    const char* name;
    OdGeMatrix3d ucs;
    const wchar_t* towardsOrigin;  // the line, then world 0,0 as the side
    const wchar_t* awayFromIt;     // the line, then world 100,-100
  } cases[] = {
      {"moved", OdGeMatrix3d::translation({-50, 0, 0}), L"SECTIONPLANE D\n50,-10\n70,-10\n70,-20\n\n50,0\n",
       L"SECTIONPLANE D\n50,-10\n70,-10\n70,-20\n\n150,-100\n"},
      {"moved and turned",
       OdGeMatrix3d().setCoordSystem({0, 50, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis),
       L"SECTIONPLANE D\n-60,0\n-60,-20\n-70,-20\n\n-50,0\n", L"SECTIONPLANE D\n-60,0\n-60,-20\n-70,-20\n\n-150,-100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sections of the case before are still in the drawing, so the two new ones are found by
    // counting from here.
    const size_t before = sections().size();
    kvedSetCurrentUCS(c.ucs);
    run(c.towardsOrigin);
    run(c.awayFromIt);
    // Restored before the ASSERT below, which leaves the test when it fails.
    kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
    const std::vector<OdDbObjectId> made = sections();
    ASSERT_EQ(made.size(), before + 2) << transcript();
    const SectionSeen towards = seen(made[before]), away = seen(made[before + 1]);
    EXPECT_TRUE(towards.first.isEqualTo(OdGePoint3d(0, -10, 0))) << towards.first.x << "," << towards.first.y;
    EXPECT_TRUE(towards.viewing.isEqualTo(-OdGeVector3d::kYAxis)) << towards.viewing.x << "," << towards.viewing.y;
    EXPECT_TRUE(away.viewing.isEqualTo(OdGeVector3d::kYAxis)) << away.viewing.x << "," << away.viewing.y;
  }
}

// Under a UCS tilted 30 degrees about X, a line typed along the UCS X
// cuts across the UCS XY plane: the plane stands on the UCS Z, the
// viewing side along the UCS Y towards the side picked.
TEST_F(SectionObjects, UnderATiltedUcsThePlaneStandsOnTheUcsZ) {
  // The tilted Y axis is about (0, 0.866, 0.5), and crossing X with it gives Z as (0, -0.5,
  // 0.866), so the three axes are square to each other and right-handed.
  const OdGeVector3d y(0, std::cos(kPi / 6), std::sin(kPi / 6));
  const OdGeVector3d z = OdGeVector3d::kXAxis.crossProduct(y);
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis, y, z);
  kvedSetCurrentUCS(ucs);
  // The typed points have no z and lie in the UCS plane; on the UCS X axis only the origin's
  // height of 5 is added, so they become -10,0,5 and 10,0,5 in the world.
  run(L"SECTIONPLANE -10,0\n10,0\n");
  kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
  const std::vector<OdDbObjectId> made = sections();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const SectionSeen s = seen(made[0]);
  EXPECT_TRUE(s.first.isEqualTo(OdGePoint3d(-10, 0, 5))) << s.first.x << "," << s.first.y << "," << s.first.z;
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(10, 0, 5))) << s.last.x << "," << s.last.y << "," << s.last.z;
  EXPECT_TRUE(s.vertical.isParallelTo(z)) << s.vertical.x << "," << s.vertical.y << "," << s.vertical.z;
  EXPECT_TRUE(s.viewing.isParallelTo(y)) << s.viewing.x << "," << s.viewing.y << "," << s.viewing.z;
}

TEST_F(SectionObjects, BackOntoAVertexCutsTheLineBackToIt) {
  // The fourth point repeats the second vertex. The message is printed, the vertex at 10,10 is
  // dropped, and the line ends at 10,0 with two vertices, still enough for a section.
  run(L"SECTIONPLANE D\n0,0\n10,0\n10,10\n10,0\n\n0,5\n");
  EXPECT_EQ(timesPrinted(L"\n截面线不能闭合且不能自交。"), 1u) << transcript();
  ASSERT_EQ(sections().size(), 1u) << transcript();
  const SectionSeen s = seen(sections()[0]);
  EXPECT_EQ(s.vertices, 2);
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(10, 0, 0)));
}

TEST_F(SectionObjects, DrawMakesAJoggedLine) {
  addBox({0, 0, 0}, {10, 20, 30});
  run(L"SECTIONPLANE D\n0,-10\n20,-10\n20,-20\n\n0,0\n");
  ASSERT_EQ(sections().size(), 1u) << transcript();
  SectionSeen s = seen(sections()[0]);
  EXPECT_EQ(s.vertices, 3);
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(20, -20, 0)));
  // Either sense along Y is accepted here; which of the two a side point gives is checked in the
  // tests of the viewing side.
  EXPECT_TRUE(s.viewing.isEqualTo(OdGeVector3d::kYAxis) || s.viewing.isEqualTo(-OdGeVector3d::kYAxis));
  // A backward segment is pulled onto the square through its start.
  run(L"SECTIONPLANE D\n0,-50\n20,-50\n10,-55\n\n0,0\n");
  ASSERT_EQ(sections().size(), 2u) << transcript();
  s = seen(sections()[1]);
  EXPECT_TRUE(s.last.isEqualTo(OdGePoint3d(20, -55, 0))) << s.last.x << " " << s.last.y;
  // A crossing point is refused and the line goes on from where it was.
  zarnCommandLine().clear();
  // The step from 20,-70 to 10,-90 would cross the first segment at 15,-80, so it is refused and
  // the three vertices before it stand.
  run(L"SECTIONPLANE D\n0,-80\n20,-80\n20,-70\n10,-90\n\n0,0\n");
  EXPECT_EQ(timesPrinted(L"\n截面线不能闭合且不能自交。"), 1u) << transcript();
  ASSERT_EQ(sections().size(), 3u) << transcript();
  EXPECT_EQ(seen(sections()[2]).vertices, 3);
  // Enter after one point makes nothing.
  run(L"SECTIONPLANE D\n0,-100\n\n");
  EXPECT_EQ(sections().size(), 3u);
}

TEST_F(SectionObjects, CancelAtEveryPromptMakesNothing) {
  addBox({0, 0, 0}, {10, 20, 30});
  // Each script stops at a different prompt: the first one, the orientation, the type, the through
  // point, and drawing with no points and with two.
  for (const wchar_t* script : {L"SECTIONPLANE", L"SECTIONPLANE O", L"SECTIONPLANE T", L"SECTIONPLANE 50,50",
                                L"SECTIONPLANE D", L"SECTIONPLANE D 0,-10 20,-10"}) {
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    run(script);
    EXPECT_TRUE(sections().empty()) << transcript();
    // Leaving at a prompt must also close whatever the command had opened, so the count of open
    // objects has to be back where the fixture found it.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
}

TEST_F(SectionObjects, AJogBendsTheLineAndASliceTakesNone) {
  const OdDbObjectId plain = addSection(false);
  // The first 5,0 picks the section and the second places the jog on its line, which turns two
  // vertices into four.
  run(L"SECTIONPLANEJOG 5,0 5,0\n");
  EXPECT_EQ(seen(plain).vertices, 4) << transcript();
  // The slice lies along the same line as the jogged section. The message below shows that the
  // pick at 5,0 reached the slice.
  const OdDbObjectId slice = addSection(true);
  zarnClearMessageBoxRecords();
  run(L"SECTIONPLANEJOG 5,0\n");
  EXPECT_EQ(seen(slice).vertices, 2);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"切片类型的截面对象不支持折弯。");
}

TEST_F(SectionObjects, AJogPointOffTheLineIsAskedForAgain) {
  const OdDbObjectId plain = addSection(false);
  zarnClearMessageBoxRecords();
  // The first point picks the section, 5,3 lies 3 off its line and brings up one message box, and
  // 5,0 then makes the jog without starting the command again.
  run(L"SECTIONPLANEJOG 5,0 5,3 5,0\n");
  EXPECT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(seen(plain).vertices, 4);
  // On a volume the top edge counts as the line.
  OdDbObjectId volume = addSection(false, OdDbSection::kVolume);
  EXPECT_TRUE(CKvSectionPlaneJogCmd::isOnSectionLine(volume, {5, 0, 5}));
  EXPECT_FALSE(CKvSectionPlaneJogCmd::isOnSectionLine(plain, {5, 0, 5}));
}

// A section that cannot be changed (its layer locked) makes no jog, and the
// command says so instead of ending as if it had.
TEST_F(SectionObjects, AJogOnASectionThatCannotBeOpenedForWriteFails) {
  const OdDbObjectId section = addSection(false);
  const OdDbObjectId locked = addLayer(L"Locked", false);
  {
    // The layer is locked in a block of its own, so its record is closed again before the section
    // moves onto it and the command runs.
    OdDbLayerTableRecordPtr layer = locked.safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(true);
  }
  putOnLayer(section, locked);
  zarnClearMessageBoxRecords();
  // The command object is called directly, with its input queued beforehand, because the test
  // needs the value that execute returns.
  CKvSectionPlaneJogCmd command;
  zarnEditorInput().queue(L"5,0\n5,0\n");
  EXPECT_EQ(command.execute(), RTERROR) << transcript();
  EXPECT_EQ(seen(section).vertices, 2);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"无法在该截面上创建折弯。");
}

TEST_F(SectionObjects, LiveSectionTogglesAndEmptyPicksAskAgain) {
  const OdDbObjectId section = addSection(false);
  const bool before = seen(section).live;
  run(L"LIVESECTION 5,0\n");
  EXPECT_NE(seen(section).live, before) << transcript();
  // The empty answer is asked again within the same command, so the pick after it switches the
  // flag back to its first value.
  run(L"LIVESECTION\n\n5,0\n");
  EXPECT_EQ(seen(section).live, before);
  addLine({0, 20, 0}, {10, 20, 0});
  zarnCommandLine().clear();
  // The picked object is a plain line; the message must be printed and the section's flag left as
  // it is.
  run(L"LIVESECTION 5,20\n");
  EXPECT_TRUE(printed(L"\n对象不是截面对象。")) << transcript();
  EXPECT_EQ(seen(section).live, before);
}

}  // namespace

