// -INTERFERE typed at the command line: the two sets with their keywords,
// the check of solids, surfaces and solids nested in block references, the
// review with its questions, the viewport's visual style, and the
// remembered settings.
#include "InterfereTestSupport.h"

#include <sculptor/solidedit/InterferenceChecker.h>

#include <host/Selection.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>

#include <drawing/GeAngle.h>

#include <chrono>

using namespace interferetest;

namespace {

// The solids of model space other than those named.
std::vector<OdDbObjectId> newSolids(const std::vector<OdDbObjectId>& before) {
  // The result keeps the order in which live() lists the solids, so made[0] and made[1] in the
  // tests follow that order. Take the before list after the test's own solids are in the drawing,
  // or they count as new too.
  std::vector<OdDbObjectId> made;
  for (const OdDbObjectId& id : live<OdDb3dSolid>())
    if (std::find(before.begin(), before.end(), id) == before.end()) made.push_back(id);
  return made;
}

// Both corners are compared with a tolerance of 1e-6, so a result of the right volume in the wrong
// place still fails. The coordinates are streamed out on failure to show where the solid really
// stands.
void expectBox(const OdDbObjectId& id, const OdGePoint3d& low, const OdGePoint3d& high) {
  const OdGeExtents3d extents = extentsOf(id);
  EXPECT_TRUE(extents.minPoint().isEqualTo(low, OdGeTol(1e-6))) << extents.minPoint().x << ' ' << extents.minPoint().y
                                                               << ' ' << extents.minPoint().z;
  EXPECT_TRUE(extents.maxPoint().isEqualTo(high, OdGeTol(1e-6))) << extents.maxPoint().x << ' '
                                                                << extents.maxPoint().y << ' ' << extents.maxPoint().z;
}

// The boxes share x 5..10 over the full 10 by 10 section, so the common solid measures 5 * 10 * 10
// = 500. The sources must keep their 1000 each, which shows that the check works without consuming
// them.
TEST_F(Interfere, TwoOverlappingBoxesGiveTheirCommonVolumeKeptInTheCurrentColour) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  makePrevious({a, b});
  // The answers in order: P takes the previous selection, the first empty Enter closes the first
  // set, the second takes the default check at the second set's prompt, and Y keeps the result.
  // Most scripts below begin the same way.
  run(L"-INTERFERE P\n\n\nY\n");
  // The second set counts 0 here because the first set is checked against itself, and both
  // interfering boxes are counted under the first set.
  EXPECT_TRUE(printed(L"\n互相比较 2 个对象。\n干涉对象 (第一组): 2\n         (第二组): 0\n干涉点对: 1\n")) << transcript();
  const std::vector<OdDbObjectId> made = newSolids({a, b});
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(made[0]), 500, 1e-6);
  expectBox(made[0], {5, 0, 0}, {10, 10, 10});
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
  EXPECT_NEAR(volumeOf(b), 1000, 1e-9);
  OdDbEntityPtr kept = made[0].safeOpenObject();
  EXPECT_TRUE(kept->color().isByLayer()) << "the current colour, not INTERFERECOLOR";
  EXPECT_EQ(kept->visibility(), OdDb::kVisible);
  // With a single pair the keep question is the only keyword question, so a longer list would mean
  // that the zoom or step question came up without need.
  EXPECT_TRUE(promptsOf(L"kvedGetKword").size() == 1u) << "one pair: no zoom question, no stepping";
}

// Many objects apart, checked each against each, within a user's patience:
// only the pairs that come near each other reach the modeler (a boolean
// for each of the 20000 pairs took two minutes).
TEST_F(Interfere, ManyObjectsApartAreCheckedWithoutDelay) {
  std::vector<OdDbObjectId> boxes;
  for (int i = 0; i < 199; ++i) {
    // The grid has 20 boxes to a row at a pitch of 20, each 10 wide, which leaves gaps of 10 so
    // that no two of them touch. For example i = 21 gives x = 20, y = 20, because i / 20 is an
    // integer division.
    const double x = (i % 20) * 20.0, y = (i / 20) * 20.0;
    boxes.push_back(addBox({x, y, 0}, {x + 10, y + 10, 10}));
  }
  // Across the first two of the grid.
  boxes.push_back(addBox({5, 0, 0}, {25, 10, 10}));
  makePrevious(boxes);
  const auto started = std::chrono::steady_clock::now();
  // N declines the objects and the empty Enter takes the default No at the zoom question, which is
  // asked because there are two pairs. The input then runs out at the step question, and that ends
  // the review.
  run(L"-INTERFERE P\n\n\nN\n\n");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The last box spans x 5..25, so it cuts into the first box (0..10) and the second (20..30).
  // That makes two pairs but three distinct objects, since the crossing box is counted once.
  EXPECT_TRUE(printed(L"\n互相比较 200 个对象。\n干涉对象 (第一组): 3\n         (第二组): 0\n干涉点对: 2\n"))
      << transcript();
  // The limit is generous on purpose of stability across machines, yet far below the two minutes
  // that a boolean for each pair takes.
  EXPECT_LT(seconds, 10.0);
}

// The boxes overlap in a 5 by 5 by 5 corner, so each round has exactly one pair and the answer
// alone decides whether one new solid or none remains.
TEST_F(Interfere, TheKeepQuestionDecidesWhetherTheObjectsStay) {
  struct Case {
    const wchar_t* answer;
    bool kept;
  };
  // An explicit Y is what keeps the object. A bare Enter takes the prompt's default, which is No.
  const Case cases[] = {{L"Y\n", true}, {L"N\n", false}, {L"\n", false}, {L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer \"" << std::string(c.answer, c.answer + wcslen(c.answer)) << '"');
    const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
    const OdDbObjectId b = addBox({5, 5, 5}, {15, 15, 15});
    // Taken after both boxes are added, so the difference counts only what the command left
    // behind.
    const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
    makePrevious({a, b});
    std::wstring script = L"-INTERFERE P\n\n\n";
    script += c.answer;
    run(script.c_str());
    EXPECT_EQ(newSolids(before).size(), c.kept ? 1u : 0u) << transcript();
    // Each round clears its sources and any kept result. Leftovers would lie exactly over the next
    // round's boxes.
    for (const OdDbObjectId& id : {a, b}) id.safeOpenObject(OdDb::kForWrite)->erase();
    for (const OdDbObjectId& id : newSolids(before)) id.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

TEST_F(Interfere, TheSetPromptsTheirKeywordsAndCheckAtTheSecond) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  makePrevious({a, b});
  // K at the second prompt does what a bare Enter does there: it checks the first set against
  // itself. N then declines the objects, so the drawing ends with the two boxes alone.
  run(L"-INTERFERE P\n\nK\nN\n");
  std::vector<ZarnPromptRecord> sets;
  // The selection prompt may be recorded several times while one set is being gathered. Runs of
  // equal prompts are folded into one record, which leaves one entry for each set.
  for (const ZarnPromptRecord& record : promptsOf(L"kvedSSGet"))
    if (sets.empty() || sets.back().prompt != record.prompt) sets.push_back(record);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].prompt, L"\n选择第一组对象或 [嵌套选择(N)]: ");
  EXPECT_EQ(sets[0].keywords, L"Nested _ Nested");
  EXPECT_EQ(sets[1].prompt, L"\n选择第二组对象或 [嵌套选择(N)/检查第一组(K)] <检查>: ");
  // The names before the underscore are the ones the user types in the local language, those after
  // it the global ones. The capital letters give the abbreviation, so checK is reached with K and
  // does not clash with another keyword.
  EXPECT_EQ(sets[1].keywords, L"Nested checK _ Nested checK");
  EXPECT_TRUE(printed(L"干涉点对: 1\n")) << "checK checks the first set against itself\n" << transcript();
  const std::vector<ZarnPromptRecord> questions = promptsOf(L"kvedGetKword");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].prompt, L"是否创建干涉对象？ [是(Y)/否(N)] <否(N)>: ");
  EXPECT_EQ(questions[0].keywords, L"Y N _ Yes No");
  EXPECT_TRUE(newSolids({a, b}).empty());
}

TEST_F(Interfere, TwoSetsAreComparedOneAgainstTheOther) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const OdDbObjectId c = addBox({0, 5, 0}, {10, 15, 10});
  // Only a is in the previous selection. ALL at the second prompt then offers a, b and c, and a
  // drops out because it already belongs to the first set.
  makePrevious({a});
  // b and c overlap each other too, but they are both of the second set.
  run(L"-INTERFERE P\n\nALL\n\nY\n\nX\n");
  // Were b and c compared with each other as well, the count would be 3, for they share x 5..10, y
  // 5..10. Two pairs show that comparison runs only across the sets.
  EXPECT_TRUE(printed(L"\n正在比较 1 个对象和 2 个对象。\n干涉对象 (第一组): 1\n         (第二组): 2\n干涉点对: 2\n"))
      << "the first set's box is refused in the second\n" << transcript();
  const std::vector<OdDbObjectId> made = newSolids({a, b, c});
  ASSERT_EQ(made.size(), 2u);
  // Box a meets b in x 5..10 and c in y 5..10, each time half of its volume of 1000. The equal
  // volumes let the test ignore which pair comes first.
  EXPECT_NEAR(volumeOf(made[0]), 500, 1e-6);
  EXPECT_NEAR(volumeOf(made[1]), 500, 1e-6);
}

TEST_F(Interfere, NothingToCheckEndsWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> boxes;
    const wchar_t* message;
  };
  // Touching boxes share the face at x = 40 but no volume, so they count as not interfering, just
  // like boxes with a gap. A single object has nothing to be compared with and gets a message of
  // its own.
  const Case cases[] = {
      {"touching", {{{30, 0, 0}, {40, 10, 10}}, {{40, 0, 0}, {50, 10, 10}}}, L"\n对象未干涉\n"},
      {"apart", {{{30, 0, 0}, {40, 10, 10}}, {{50, 0, 0}, {60, 10, 10}}}, L"\n对象未干涉\n"},
      {"one", {{{30, 0, 0}, {40, 10, 10}}}, L"\n第一组中仅选定了一个对象\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transcript is cleared in each round, otherwise a message printed for an earlier case
    // would satisfy the check of a later one.
    zarnCommandLine().clear();
    std::vector<OdDbObjectId> boxes;
    for (const auto& corners : c.boxes) boxes.push_back(addBox(corners.first, corners.second));
    const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
    makePrevious(boxes);
    run(L"-INTERFERE P\n\n\nY\n");
    EXPECT_TRUE(printed(c.message)) << transcript();
    // Without a pair there is nothing to keep, so the question must not come up and the queued Y
    // stays unused.
    EXPECT_TRUE(promptsOf(L"kvedGetKword").empty());
    EXPECT_EQ(live<OdDb3dSolid>(), before) << "no interference object";
    for (const OdDbObjectId& id : boxes) id.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

// A box stands in the drawing, so the early end comes from the empty first set and not from an
// empty drawing. No second prompt and no result message may follow.
TEST_F(Interfere, EnterAtTheFirstPromptEndsWithoutACheck) {
  addBox({0, 0, 0}, {10, 10, 10});
  run(L"-INTERFERE\n");
  EXPECT_EQ(promptsOf(L"kvedSSGet").size(), 1u);
  EXPECT_FALSE(printed(L"对象未干涉"));
}

TEST_F(Interfere, ThePickFirstSetIsNotTakenAsTheFirstSet) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  // The set name starts as zeros and is passed both in and out of each call, so the second box
  // joins the set that the first call returned.
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : {a, b}) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    kvedSSAdd(name, set, set);
  }
  kvedSSSetFirst(set, nullptr);
  kvedSSFree(set);
  run(L"-INTERFERE\n");
  ASSERT_EQ(promptsOf(L"kvedSSGet").size(), 1u) << "the first set is asked for";
  EXPECT_TRUE(newSolids({a, b}).empty());
}

// The boxes start at x = 0, 5 and 8 and are 10 long, so each meets both others: x 5..10, 8..10 and
// 8..15. Three boxes thus give three pairs.
TEST_F(Interfere, SeveralPairsAskToZoomAndStepUntilExit) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const OdDbObjectId c = addBox({8, 0, 0}, {18, 10, 10});
  makePrevious({a, b, c});
  run(L"-INTERFERE P\n\n\nN\nY\nN\n\nX\n");
  EXPECT_TRUE(printed(L"干涉点对: 3\n")) << transcript();
  const std::vector<ZarnPromptRecord> questions = promptsOf(L"kvedGetKword");
  // Five questions match the five answers: N to keep, Y to zoom, then N, a bare Enter for the
  // default Next, and X at the step prompt. The step prompt returns until X.
  ASSERT_EQ(questions.size(), 5u) << transcript();
  EXPECT_EQ(questions[1].prompt, L"\n是否缩放干涉对象对？ [是(Y)/否(N)] <否(N)>: ");
  EXPECT_EQ(questions[2].prompt, L"\n输入选项 [下一个(N)/退出(X)] <下一个(N)>: ");
  EXPECT_EQ(questions[2].keywords, L"N X _ Next eXit");
  EXPECT_TRUE(newSolids({a, b, c}).empty()) << "No at the keep question erases them";
  // The review may highlight or hide the sources while it shows a pair, so they are checked to be
  // visible and without highlight once it has ended.
  for (const OdDbObjectId& id : {a, b, c}) {
    OdDbEntityPtr box = id.safeOpenObject();
    EXPECT_FALSE(box->isHighlighted());
    EXPECT_EQ(box->visibility(), OdDb::kVisible);
  }
}

TEST_F(Interfere, CancelInTheReviewKeepsWhatTheKeepQuestionSaid) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const OdDbObjectId c = addBox({8, 0, 0}, {18, 10, 10});
  makePrevious({a, b, c});
  run(L"-INTERFERE P\n\n\nY\n");  // the input runs out at the zoom question
  // Y was given before the cancel, so all three objects stay. The cancel ends the review only and
  // does not undo the answer.
  EXPECT_EQ(newSolids({a, b, c}).size(), 3u) << transcript();
}

// ---- the checker's review position ----

TEST_F(Interfere, SteppingShowsEachPairThenAllWithZoomOrWrapsWithout) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const OdDbObjectId c = addBox({8, 0, 0}, {18, 10, 10});
  struct Case {
    bool zoom;
    int step;
    std::vector<int> positions;
  };
  // Positions count the pairs from 0, and -1 is the view of all pairs together. With zoom that
  // view is one more stop in the cycle, so 2 is followed by -1 and then 0. Without zoom the step
  // goes from 2 straight to 0. Stepping backwards starts at the last pair.
  const Case cases[] = {
      {true, 1, {0, 1, 2, -1, 0}},
      {false, 1, {0, 1, 2, 0}},
      {true, -1, {2, 1, 0, -1, 2}},
      {false, -1, {2, 1, 0, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << k.zoom << " step " << k.step);
    const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
    {
      // The checker lives in a block of its own, so that it is destroyed before model space is
      // compared with its earlier state.
      CKvInterferenceChecker checker;
      OdArray<OdDbObjectId> set;
      set.append(a);
      set.append(b);
      set.append(c);
      checker.comparedFirst = 3;
      ASSERT_EQ(checker.checkSetAgainstItself(set), 0);
      ASSERT_EQ(checker.pairs().size(), 3u);
      // The result codes tell the states apart: 2 when no objects have been added yet, 0 for a
      // step that was made, and 3 once the objects have been erased. The pairs exist already at
      // this point, so finding them is not enough to step.
      EXPECT_EQ(checker.stepPair(1, k.zoom), 2) << "nothing to step before the objects are added";
      OdArray<OdDbObjectId> added;
      ASSERT_TRUE(checker.addInterferenceObjects(added));
      std::vector<int> seen;
      for (size_t i = 0; i < k.positions.size(); ++i) {
        ASSERT_EQ(checker.stepPair(k.step, k.zoom), 0);
        seen.push_back(checker.current());
      }
      EXPECT_EQ(seen, k.positions);
      EXPECT_EQ(checker.eraseInterferenceObjects(), 0);
      // A second erase reports 2 instead of opening objects that are already gone.
      EXPECT_EQ(checker.eraseInterferenceObjects(), 2) << "erased once only";
      EXPECT_EQ(checker.stepPair(1, k.zoom), 3);
    }
    // The lists are compared whole, so a leftover interference solid or a missing source box would
    // both show here.
    EXPECT_EQ(live<OdDb3dSolid>(), before);
  }
}

TEST_F(Interfere, TheObjectsAddedAreErasedWhenTheCurrentLayerCannotBeOpened) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  CKvInterferenceChecker checker;
  OdArray<OdDbObjectId> set;
  set.append(a);
  set.append(b);
  ASSERT_EQ(checker.checkSetAgainstItself(set), 0);
  OdArray<OdDbObjectId> added;
  ASSERT_TRUE(checker.addInterferenceObjects(added));
  ASSERT_EQ(added.length(), 1u);
  // The failure is set just before the erase, after the check and the adding have done their own
  // opens. Set earlier, it would hit one of those instead.
  db()->failNextOpen(eWasOpenForWrite);  // the current layer, held by another
  EXPECT_EQ(checker.eraseInterferenceObjects(), 0);
  // Resets the failure in case the erase did not use it up. Otherwise the next open, made by the
  // checks below, could fail in its place.
  db()->failNextOpen(eOk);
  EXPECT_TRUE(isErased(added[0]));
  EXPECT_EQ(live<OdDb3dSolid>(), before);
  EXPECT_FALSE(checker.objectsAdded());
}

TEST_F(Interfere, PairModeShowsInvisibleCopiesWhileTheirPairIsShown) {
  // The first object is a block reference, so its solid takes part through a temporary copy, while
  // b and c are checked directly. The three overlap one another as boxes at x = 0, 5 and 8.
  const OdDbObjectId block = addBlock(L"Part", {{{0, 0, 0}, {10, 10, 10}}});
  const OdDbObjectId insert = addInsert(block, {0, 0, 0});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  const OdDbObjectId c = addBox({8, 0, 0}, {18, 10, 10});
  CKvInterferenceChecker checker;
  checker.highlightPairs = true;
  OdArray<OdDbObjectId> set;
  set.append(insert);
  set.append(b);
  set.append(c);
  ASSERT_EQ(checker.checkSetAgainstItself(set), 0);
  ASSERT_EQ(checker.temporaryCopies().size(), 1u);
  const OdDbObjectId copy = checker.temporaryCopies()[0];
  // The copy lies exactly over what the block reference already draws, so it stays invisible until
  // its pair is shown.
  EXPECT_EQ(OdDbEntityPtr(copy.safeOpenObject())->visibility(), OdDb::kInvisible);
  OdArray<OdDbObjectId> added;
  ASSERT_TRUE(checker.addInterferenceObjects(added));
  // Pairs in candidate order: (b, c), (b, copy), (c, copy).
  ASSERT_EQ(checker.pairs().size(), 3u);
  // The reference was put into the set first, yet the copy is the second member of its pairs,
  // because copies come after the solids at the top level.
  EXPECT_EQ(checker.pairs()[1].second, copy);
  // The first step shows pair 0, which is (b, c), and the second shows pair 1, the first one with
  // the copy in it. One step alone would not touch the copy.
  checker.stepPair(1, false);
  checker.stepPair(1, false);
  // The copy of the second pair is held open while it is shown.
  checker.clearHighlight();
  // Opening the copy here relies on clearHighlight having released it first.
  EXPECT_EQ(OdDbEntityPtr(copy.safeOpenObject())->visibility(), OdDb::kInvisible) << "hidden again";
  checker.eraseInterferenceObjects();
  // Erasing the interference objects removes the temporary copies along with them, so no second
  // call is needed for the copies.
  EXPECT_TRUE(isErased(copy));
}

// ---- blocks ----

TEST_F(Interfere, SolidsInTwoInsertsAreCheckedWhereEachIsDrawn) {
  // Both references draw the same solid, at x 0..10 and x 100..110. The probe at x 105..115 misses
  // the block's own coordinates and meets only the second reference, so the pair is found only if
  // each copy is moved to its place.
  const OdDbObjectId block = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  const OdDbObjectId first = addInsert(block, {0, 0, 0});
  const OdDbObjectId second = addInsert(block, {100, 0, 0});
  const OdDbObjectId crossing = addBox({105, 0, 0}, {115, 10, 10});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  makePrevious({first, second, crossing});
  run(L"-INTERFERE P\n\n\nY\n");
  EXPECT_TRUE(printed(L"\n互相比较 3 个对象。\n干涉对象 (第一组): 2\n         (第二组): 0\n干涉点对: 1\n")) << transcript();
  const std::vector<OdDbObjectId> made = newSolids(before);
  ASSERT_EQ(made.size(), 1u) << "the copies are gone, the interference solid stays";
  EXPECT_NEAR(volumeOf(made[0]), 500, 1e-6);
  expectBox(made[0], {105, 0, 0}, {110, 10, 10});
}

TEST_F(Interfere, ARotatedReferenceInsideATranslatedOneIsCheckedWhereItIsDrawn) {
  // A 4 x 2 x 1 box, turned a quarter about Z inside the outer block at
  // (10, 0, 0), whose insert stands at (100, 50, 0): drawn over x 108..110,
  // y 50..54, z 0..1.
  const OdDbObjectId inner = addBlock(L"Inner", {{{0, 0, 0}, {4, 2, 1}}});
  // A quarter turn maps (x, y) to (-y, x), so the 4 by 2 box covers x -2..0, y 0..4. Adding 10
  // gives x 8..10, and the outer insert at (100, 50) gives x 108..110, y 50..54. Applying the two
  // transforms in the wrong order would land elsewhere.
  const OdDbObjectId nested = addInsert(inner, {10, 0, 0}, kHalfPi);
  const OdDbObjectId outer = addBlock(L"Outer", {}, {nested});
  const OdDbObjectId insert = addInsert(outer, {100, 50, 0});
  addBox({100, 40, -5}, {120, 60, 5});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  // The outer insert in the first set, the probe (the last object) in the second.
  makePrevious({insert});
  run(L"-INTERFERE P\n\nL\n\nY\n");
  const std::vector<OdDbObjectId> made = newSolids(before);
  ASSERT_EQ(made.size(), 1u) << transcript();
  // The probe encloses the nested solid completely, so the common volume is the whole solid, 4 * 2
  // * 1 = 8.
  EXPECT_NEAR(volumeOf(made[0]), 8, 1e-6);
  expectBox(made[0], {108, 50, 0}, {110, 54, 1});
}

// A solid cannot be stretched along one axis: under a nested reference
// that is, it is left out of the check with the non-uniform message, and
// the block's other solid is still checked.
TEST_F(Interfere, ASolidUnderAStretchedNestedReferenceIsLeftOutAndSaidSo) {
  const OdDbObjectId inner = addBlock(L"Inner", {{{0, 0, 0}, {4, 2, 1}}});
  const OdDbObjectId nested = addInsert(inner, {0, 0, 0}, 0, OdGeScale3d(2, 1, 1));
  const OdDbObjectId outer = addBlock(L"Outer", {{{10, 0, 0}, {12, 2, 1}}}, {nested});
  const OdDbObjectId insert = addInsert(outer, {100, 50, 0});
  // The probe begins at x = 106. The stretched solid is drawn over x 100..108, so it would add a
  // second result if it were checked, while the other solid at x 110..112 lies wholly inside.
  addBox({106, 40, -5}, {120, 60, 5});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  makePrevious({insert});
  run(L"-INTERFERE P\n\nL\n\nY\n");
  // The refusal comes from a scale inside the block. The selected insert itself is uniform, so the
  // nested references have to be examined as well.
  EXPECT_EQ(timesPrinted(L"\n非比例块引用不能进行干涉操作。"), 1u) << transcript();
  const std::vector<OdDbObjectId> made = newSolids(before);
  ASSERT_EQ(made.size(), 1u) << transcript();
  expectBox(made[0], {110, 50, 0}, {112, 52, 1});
}

// One reference is picked, but its two solids count as two objects, so the message speaks of 2 and
// the check against itself has a pair. The insert at z = 20 lifts the result to z 20..30.
TEST_F(Interfere, ABlockWithTwoSolidsIsCheckedAgainstItself) {
  const OdDbObjectId block = addBlock(L"Pair", {{{0, 0, 0}, {10, 10, 10}}, {{5, 0, 0}, {15, 10, 10}}});
  const OdDbObjectId insert = addInsert(block, {0, 0, 20});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  makePrevious({insert});
  run(L"-INTERFERE P\n\n\nY\n");
  EXPECT_TRUE(printed(L"\n互相比较 2 个对象。")) << transcript();
  const std::vector<OdDbObjectId> made = newSolids(before);
  ASSERT_EQ(made.size(), 1u);
  expectBox(made[0], {5, 0, 20}, {10, 10, 30});
}

TEST_F(Interfere, BlockReferencesThatCannotBeCheckedAreRefused) {
  const OdDbObjectId cube = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  const OdDbObjectId cubeHolder = addBlock(L"Holder", {}, {addInsert(cube, {0, 0, 0})});
  const OdDbObjectId deep = addBlock(L"Deep", {}, {addInsert(cubeHolder, {0, 0, 0})});
  struct Case {
    const char* name;
    OdGeScale3d scale;
    OdDbObjectId block;
    bool accepted;
  };
  // The scale factors are compared by size, so a mirror with -2, 2, 2 passes as uniform. The
  // tolerance is tight: a difference of 0.0000001 in one factor is already refused. The deep case
  // reaches its solid through two further references.
  const Case cases[] = {
      {"uniform mirrored", OdGeScale3d(-2, 2, 2), cube, true},
      {"nested two deep", OdGeScale3d(1, 1, 1), deep, true},
      {"stretched", OdGeScale3d(1, 1, 1.0000001), cube, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zarnCommandLine().clear();
    const OdDbObjectId insert = addInsert(c.block, {0, 0, 0}, 0, c.scale);
    makePrevious({insert});
    run(L"-INTERFERE P\n\n\n");
    // Each case expects exactly one of the two messages. A refused reference leaves the set empty,
    // while an accepted one gives a single solid, too few to compare.
    EXPECT_EQ(printed(L"非比例块引用不能进行干涉操作。"), !c.accepted) << transcript();
    // Accepted: the one nested solid is the only object ("only one object").
    EXPECT_EQ(printed(L"第一组中仅选定了一个对象"), c.accepted) << transcript();
    insert.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

TEST_F(Interfere, TheNonUniformMessageComesOncePerSelectionPass) {
  const OdDbObjectId cube = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  addInsert(cube, {0, 0, 0}, 0, OdGeScale3d(1, 2, 1));
  addInsert(cube, {50, 0, 0}, 0, OdGeScale3d(1, 1, 3));
  const OdDbObjectId surfacesOnly = addBlock(L"Sheets", {});
  addInsert(surfacesOnly, {0, 0, 0});
  // ALL picks the three references in one pass. Two of them are stretched, in y and in z, and
  // still the message may appear once only.
  run(L"-INTERFERE ALL\n\n");
  EXPECT_EQ(countPrinted(L"非比例块引用不能进行干涉操作。"), 1u) << transcript();
}

// ---- surfaces ----

TEST_F(Interfere, ASurfaceAgainstASolidGivesTheSurfacePartInside) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // The sheet lies at z = 5, halfway up the box, and reaches past it on every side. The common
  // part is therefore the box's full section of 10 by 10, an area of 100.
  const OdDbObjectId sheet = addPlaneSurface(-5, -5, 20, 20, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
  const std::vector<OdDbObjectId> surfacesBefore = live<OdDbSurface>();
  makePrevious({box, sheet});
  run(L"-INTERFERE P\n\n\nY\n");
  EXPECT_TRUE(printed(L"干涉点对: 1\n")) << transcript();
  // A surface against a solid gives a surface, so the new objects are looked for among the
  // surfaces and newSolids would not find them.
  std::vector<OdDbObjectId> made;
  for (const OdDbObjectId& id : live<OdDbSurface>())
    if (std::find(surfacesBefore.begin(), surfacesBefore.end(), id) == surfacesBefore.end()) made.push_back(id);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(areaOf(made[0]), 100, 1e-6);
}

TEST_F(Interfere, TwoOverlappingSurfacesShareTheirCommonPart) {
  const OdDbObjectId first = addPlaneSurface(0, 0, 10, 10);
  const OdDbObjectId second = addPlaneSurface(5, 0, 15, 10);
  makePrevious({first, second});
  run(L"-INTERFERE P\n\n\nY\n");
  EXPECT_TRUE(printed(L"干涉点对: 1\n")) << transcript();
  const std::vector<OdDbObjectId> surfaces = live<OdDbSurface>();
  // The two sources and the result make three. The result is the last in the list, and its area is
  // the shared strip x 5..10, y 0..10, which is 50.
  ASSERT_EQ(surfaces.size(), 3u);
  EXPECT_NEAR(areaOf(surfaces[2]), 50, 1e-6);
}

// ---- meshes ----

TEST_F(Interfere, MeshesAreAskedAboutAndConvertedOrTheCommandEnds) {
  struct Case {
    const char* name;
    int item;  // -1 cancels
    int pairs;
  };
  // The item is the number of steps down the dialog's list before it is confirmed, so 0 takes the
  // first choice and 2 the third. Only the conversion to a solid gives the box a partner to
  // interfere with.
  const Case cases[] = {{"cancelled", -1, 0}, {"filtered out", 0, 0}, {"made faceted solids", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zarnCommandLine().clear();
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
    const OdDbObjectId mesh = addMeshBox({8, 5, 5}, 4);
    makePrevious({box, mesh});
    const int item = c.item;
    // The handler is queued before the command runs, because the dialog is modal and holds up
    // run() until something answers it.
    zarnQueueModalHandler([item](CDialog& live) {
      if (item < 0) {
        live.EndDialog(IDCANCEL);
        return;
      }
      for (int i = 0; i < item; ++i) zarnPressKey(VK_DOWN, live.m_hWnd);
      zarnPressKey(VK_SPACE, live.m_hWnd);
    });
    run(L"-INTERFERE P\n\n\nY\n");
    EXPECT_EQ(printed(L"干涉点对: 1"), c.pairs == 1) << transcript();
    if (c.item < 0) { EXPECT_EQ(countPrinted(L"对象未干涉"), 0u) << "no check at all"; }
    for (const OdDbObjectId& id : live<OdDb3dSolid>()) id.safeOpenObject(OdDb::kForWrite)->erase();
    // The mesh may be gone already after a conversion, so it is erased only if it still exists.
    if (!isErased(mesh)) mesh.safeOpenObject(OdDb::kForWrite)->erase();
    // A handler that no dialog has used would otherwise answer the dialog of the next case.
    zarnClearModalHandlers();
  }
}

// ---- the viewport's visual style ----

TEST_F(Interfere, TheViewportShowsWireframeDuringTheReviewOnlyFromTwoDWireframe) {
  struct Case {
    const wchar_t* start;
    const wchar_t* answers;
    bool switches;
  };
  const Case cases[] = {
      {L"2dWireframe", L"Y\n", true},
      {L"2dWireframe", L"", true},  // cancelled at the keep question
      {L"Realistic", L"Y\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (*c.answers ? "" : ", cancelled"));
    const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
    const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
    showStyle(c.start);
    // The watch is a reactor on the stack that collects the visual styles reported for the
    // viewport. It must be attached before the command starts, to see a change that is undone by
    // the end.
    OdStaticRxObject<StyleWatch> watch;
    const OdDbObjectId active = db()->getActiveViewportId();
    active.safeOpenObject(OdDb::kForWrite)->addReactor(&watch);
    makePrevious({a, b});
    std::wstring script = L"-INTERFERE P\n\n\n";
    script += c.answers;
    run(script.c_str());
    // The reactor has to come off before the watch leaves its scope, or the viewport would keep a
    // pointer to a dead object.
    active.safeOpenObject(OdDb::kForWrite)->removeReactor(&watch);
    std::vector<OdDbObjectId> expected;
    if (c.switches) expected = {visualStyleNamed(L"Wireframe"), visualStyleNamed(c.start)};
    std::vector<OdDbObjectId> changes;
    // Reports of the starting style are dropped until the first real change. For example
    // 2dWireframe, Wireframe, 2dWireframe becomes Wireframe, 2dWireframe, while a run that reports
    // only Realistic becomes an empty list.
    for (const OdDbObjectId& style : watch.seen)
      if (style != visualStyleNamed(c.start) || !changes.empty()) changes.push_back(style);
    EXPECT_EQ(changes, expected);
    // Whatever happens during the review, a cancel included, the viewport must end on the style it
    // began with.
    EXPECT_EQ(shownStyle(), visualStyleNamed(c.start));
    for (const OdDbObjectId& id : live<OdDb3dSolid>()) id.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

// ---- remembered settings ----

TEST_F(Interfere, TheRememberedSettingsAreWrittenBackEvenAfterAnEarlyEnd) {
  // The two values differ, and False is the opposite of the default that the next test expects. A
  // run that wrote defaults instead of the remembered values would fail here.
  setRemembered(L"HighlightInterferingPairs", false);
  setRemembered(L"ZoomToInterferingPairs", true);
  run(L"-INTERFERE\n");
  EXPECT_EQ(rememberedSetting(L"HighlightInterferingPairs"), L"False");
  EXPECT_EQ(rememberedSetting(L"ZoomToInterferingPairs"), L"True");
}

TEST_F(Interfere, AFirstRunWritesTheDefaults) {
  // With nothing remembered, both settings must come out as True, even though the command ends at
  // its first prompt.
  clearRemembered();
  run(L"-INTERFERE\n");
  EXPECT_EQ(rememberedSetting(L"HighlightInterferingPairs"), L"True");
  EXPECT_EQ(rememberedSetting(L"ZoomToInterferingPairs"), L"True");
}

// ---- nested selection ----

TEST_F(Interfere, NestedSelectionCopiesTheNestedSolidWhereItIsDrawnUntilTheCommandEnds) {
  const OdDbObjectId cube = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  const OdDbObjectId insert = addInsert(cube, {100, 0, 0});
  const OdDbObjectId box = addBox({105, 0, 0}, {115, 10, 10});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  // Nested: a pick on the nested cube's left edge, a miss, the same again,
  // eXit; then the box by a pick on its right edge.
  run(L"-INTERFERE N\n100,5\n300,300\n100,5\nX\n115,5\n\n\nY\n");
  EXPECT_TRUE(printed(L"找到 1 个")) << transcript();
  EXPECT_TRUE(printed(L"\n未选择对象。\n")) << transcript();
  // The host counts the second set with its running total; the nested picks
  // before eXit count the same nested solid once only.
  const std::wstring all = zarnCommandLine().text();
  // The transcript is cut where the X that leaves nested selection is echoed. The part before it
  // holds the nested picks alone, so the running total printed later for the box does not count.
  const std::wstring nested = all.substr(0, all.find(L": X\n"));
  EXPECT_EQ(nested.find(L"找到 1 个，总计"), std::wstring::npos) << "the same nested solid once only\n" << transcript();
  EXPECT_TRUE(printed(L"干涉点对: 1\n")) << transcript();
  const std::vector<OdDbObjectId> made = newSolids(before);
  ASSERT_EQ(made.size(), 1u) << "the nested copy is gone\n" << transcript();
  // The nested cube is drawn over x 100..110 and the box covers x 105..115, so the kept solid must
  // span 105..110. In the block's own coordinates the two would not meet.
  expectBox(made[0], {105, 0, 0}, {110, 10, 10});
  const std::vector<ZarnPromptRecord> picks = promptsOf(L"kvedNEntSelP");
  ASSERT_FALSE(picks.empty());
  EXPECT_EQ(picks[0].prompt, L"\n选择嵌套对象或 [退出(X)] <退出(X)>: ");
  EXPECT_EQ(picks[0].keywords, L"X _ eXit");
  (void)insert;
  (void)box;
}

// A nested solid under a stretched reference cannot be copied to where it
// is drawn: it is refused with the non-uniform message rather than checked
// at its place in the block (over the box there).
TEST_F(Interfere, NestedSelectionRefusesASolidUnderAStretchedReference) {
  const OdDbObjectId cube = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  addInsert(cube, {100, 0, 0}, 0, OdGeScale3d(2, 1, 1));
  addBox({5, 0, 0}, {15, 10, 10});
  const std::vector<OdDbObjectId> before = live<OdDb3dSolid>();
  // The first pick hits the left edge of the stretched reference at x = 100 and is refused, the
  // second takes the box by its right edge at x = 15. The box is then alone in the set, so no pair
  // count may be printed.
  run(L"-INTERFERE N\n100,5\nX\n15,5\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n非比例块引用不能进行干涉操作。"), 1u) << transcript();
  EXPECT_FALSE(printed(L"干涉点对")) << transcript();
  EXPECT_TRUE(newSolids(before).empty()) << transcript();
}

TEST_F(Interfere, ATopLevelObjectPickedTwiceInNestedSelectionIsCountedAgain) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  // The first two picks hit the left edge of a, where b does not reach, and the third hits the
  // right edge of b. The running total therefore climbs to 3 although the set holds two objects.
  run(L"-INTERFERE N\n0,5\n0,5\n15,5\nX\n\n\nN\n");
  EXPECT_TRUE(printed(L"找到 1 个\n")) << transcript();
  EXPECT_TRUE(printed(L"\n找到 1 个，总计 2 个")) << transcript();
  EXPECT_TRUE(printed(L"\n找到 1 个，总计 3 个")) << transcript();
  EXPECT_TRUE(printed(L"\n互相比较 2 个对象。")) << "each object once in the set\n" << transcript();
  EXPECT_TRUE(newSolids({a, b}).empty());
}

TEST_F(Interfere, ANestedCopyLandsOnTheLayerNamedWithoutTheReferencePrefix) {
  const OdDbObjectId cube = addBlock(L"Cube", {{{0, 0, 0}, {10, 10, 10}}});
  OdDbObjectId referenceLayer;
  {
    // The pointers are confined to this block, so the tables and the layer are closed again before
    // the command has to open them.
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr site = OdDbBlockTableRecord::createObject();
    site->setName(L"Site");
    site->setPathName(L"site.dwg");
    const OdDbObjectId siteId = blocks->add(site);
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    // A block record with a path name stands for an external reference, and layers that depend on
    // one carry the reference's name as a prefix. The nested copy is expected on a plain layer
    // called Parts instead.
    ASSERT_EQ(layers->addXrefDependentLayer(siteId, L"Parts", referenceLayer), eOk);
    OdDbLayerTableRecordPtr layer = referenceLayer.safeOpenObject(OdDb::kForWrite);
    layer->setColor(OdCmColor::fromIndex(4));
  }
  {
    OdDbBlockTableRecordPtr block = cube.safeOpenObject(OdDb::kForWrite);
    OdDbObjectIteratorPtr it = block->newIterator();
    // The block holds a single solid, so the iterator's first entity is the one to move to the
    // referenced layer.
    OdDbEntityPtr solid = it->entity(OdDb::kForWrite);
    solid->setLayer(referenceLayer);
  }
  addInsert(cube, {100, 0, 0});
  addBox({105, 0, 0}, {115, 10, 10});
  run(L"-INTERFERE N\n100,5\n");
  // The copy stands in the drawing until the command ends: the input ran out.
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject();
  // The layer did not exist under this name before the command ran, so finding it shows that the
  // copy had it made. Its colour 4 must come from the referenced layer.
  const OdDbObjectId parts = layers->getAt(L"Parts");
  ASSERT_FALSE(parts.isNull()) << transcript();
  OdDbLayerTableRecordPtr made = parts.safeOpenObject();
  EXPECT_EQ(made->color(), OdCmColor::fromIndex(4)) << "made from the referenced layer";
}

// ---- English ----

class InterfereInEnglish : public Interfere {
 protected:
  // The fixture asks this hook for the language. The tests above expect the Chinese texts of the
  // base class.
  const char* languageOfTest() const override { return "en"; }
};

TEST_F(InterfereInEnglish, TheReviewSpeaksEnglish) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {15, 10, 10});
  makePrevious({a, b});
  run(L"-INTERFERE P\n\n\nN\n");
  EXPECT_TRUE(printed(L"\nComparing 2 objects with each other.\nInterfering objects (first set): 2\n")) << transcript();
  EXPECT_TRUE(printed(L"Interfering pairs: 1\n")) << transcript();
  const std::vector<ZarnPromptRecord> sets = promptsOf(L"kvedSSGet");
  // The same prompt can be recorded more than once, so at least two records are required rather
  // than exactly two, and only the first is compared.
  ASSERT_GE(sets.size(), 2u);
  EXPECT_EQ(sets[0].prompt, L"\nSelect first set of objects or [Nested selection]: ");
  EXPECT_EQ(promptsOf(L"kvedGetKword")[0].prompt, L"Create interference objects? [Yes/No] <No>: ");
}

}  // namespace
namespace {

// Solids on a locked layer, at the top level, in a block, or picked in a
// block by nested selection: the interference object and the temporary
// and nested copies (which take that layer) are added and removed as
// elsewhere, and the layer stays locked.
enum class Placement { kTopLevel, kInABlock, kNested };

// The name also becomes the suffix of the test's name, so it may hold letters and digits only and
// must be unique. Solids inside a block are not part of solidsAfter.
struct LockedCase {
  const char* name;
  Placement placement;
  const wchar_t* keep;
  size_t solidsAfter;  // in model space
};

// Lets a failing case be reported by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LockedCase& c) { return out << c.name; }

class InterfereOnALockedLayer : public Interfere, public ::testing::WithParamInterface<LockedCase> {};

// The three placements differ in where the two overlapping solids stand and how they are picked.
// In each of them the solids share 5 * 10 * 10 = 500, so the checks at the end serve all.
TEST_P(InterfereOnALockedLayer, LeavesOnlyWhatIsKept) {
  const LockedCase& c = GetParam();
  const OdDbObjectId layer = addLockedLayer(L"L");
  std::vector<OdDbObjectId> solids, picked;
  std::wstring script = L"-INTERFERE P\n\n\n";
  if (c.placement == Placement::kTopLevel) {
    solids = {addBox({0, 0, 0}, {10, 10, 10}), addBox({5, 0, 0}, {15, 10, 10})};
    picked = solids;
  } else {
    const bool nested = c.placement == Placement::kNested;
    // In a block, both boxes belong to the definition. In nested selection the block has only the
    // first, and its partner is added at the top level further down.
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> boxes = {{{0, 0, 0}, {10, 10, 10}}};
    if (!nested)
      boxes.push_back({{5, 0, 0}, {15, 10, 10}});
    const OdDbObjectId block = addBlock(L"B", boxes);
    OdDbBlockTableRecordPtr record = block.safeOpenObject();
    // The solids of the definition are collected as well, because it is they, and not the
    // reference, that must lie on the locked layer.
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) solids.push_back(it->objectId());
    picked = {addInsert(block, nested ? OdGePoint3d(100, 0, 0) : OdGePoint3d(0, 0, 0))};
    if (nested) {
      // The nested solid, then the box at the top level by its right edge.
      solids.push_back(addBox({105, 0, 0}, {115, 10, 10}));
      script = L"-INTERFERE N\n100,5\nX\n115,5\n\n\n";
    }
  }
  // This has to wait until every branch has gathered its solids and must come before the run, so
  // that the copies take the locked layer from their sources.
  for (const OdDbObjectId& id : solids) putOnLayer(id, layer);
  makePrevious(picked);
  run((script + c.keep).c_str());
  EXPECT_TRUE(printed(L"干涉点对: 1\n")) << transcript();
  const std::vector<OdDbObjectId> after = live<OdDb3dSolid>();
  ASSERT_EQ(after.size(), c.solidsAfter) << transcript();
  if (c.keep[0] == L'Y') {
    // The interference solid is the last one added, so it stands at the end of the list, behind
    // the sources.
    EXPECT_NEAR(volumeOf(after.back()), 500, 1e-6);
  }
  // The layer may have to be unlocked while objects are added or erased, so it is checked to be
  // locked again at the end.
  EXPECT_TRUE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
}

// At the top level the two sources remain, plus one if kept. In a block no source counts, which
// leaves 0 or 1. In nested selection only the added box counts, which leaves 1 or 2. One more than
// that would be a temporary copy left behind.
INSTANTIATE_TEST_SUITE_P(Placements, InterfereOnALockedLayer,
                         ::testing::Values(LockedCase{"TopLevelNotKept", Placement::kTopLevel, L"N\n", 2},
                                           LockedCase{"TopLevelKept", Placement::kTopLevel, L"Y\n", 3},
                                           LockedCase{"InABlockNotKept", Placement::kInABlock, L"N\n", 0},
                                           LockedCase{"InABlockKept", Placement::kInABlock, L"Y\n", 1},
                                           LockedCase{"NestedNotKept", Placement::kNested, L"N\n", 1},
                                           LockedCase{"NestedKept", Placement::kNested, L"Y\n", 2}),
                         [](const ::testing::TestParamInfo<LockedCase>& info) { return info.param.name; });

}  // namespace
