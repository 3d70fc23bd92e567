// Edits chained on one solid as a user makes them, each SOLIDEDIT on
// what the edits before it left (a body that came out of the modeler's
// booleans), with the host's UNDO and REDO between them, each step checked
// against its closed form.
#include "SolidEditTestSupport.h"

#include <sculptor/frame/tests/BoxTestSupport.h>
#include "InterfereTestSupport.h"

#include <functional>
#include <string>

using namespace soliedittest;

namespace {

struct ChainStep {
  const char* name;
  const wchar_t* typed;
  double volume;
  double top;  // the highest z
};

// The box 0..10, its top picked at 5,5 in the plan view and the box itself at 0,2.
const ChainStep kChain[] = {
    {"extrude the top up by 5", L"SOLIDEDIT\nFace\nExtrude\n5,5\n\n5\n0\neXit\neXit\n", 1500, 15},
    {"offset the new top by 2", L"SOLIDEDIT\nFace\nOffset\n5,5\n\n2\neXit\neXit\n", 1700, 17},
    {"move it down by 4", L"SOLIDEDIT\nFace\nMove\n5,5\n\n0,0,0\n0,0,-4\neXit\neXit\n", 1300, 13},
    {"undo the move", L"UNDO\n1\n", 1700, 17},
    {"redo it", L"REDO\n", 1300, 13},
    {"offset and undo it at the Face prompt", L"SOLIDEDIT\nFace\nOffset\n5,5\n\n3\nUndo\neXit\neXit\n", 1300, 13},
    {"shell it open at the top", L"SOLIDEDIT\nBody\nShell\n0,2\n5,5\n\n1\neXit\neXit\n", 1300 - 8 * 8 * 12, 13},
    {"undo the shell", L"UNDO\n1\n", 1300, 13},
    {"extrude the top again by 2", L"SOLIDEDIT\nFace\nExtrude\n5,5\n\n2\n0\neXit\neXit\n", 1500, 15},
    // The REDO counts as a step of its own.
    {"undo back to the box", L"UNDO\n6\n", 1000, 10},
};

TEST_F(SolidEdit, EditsChainedOnOneSolidGiveTheClosedForms) {
  setShort(L"SOLIDCHECK", 0);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  for (const ChainStep& step : kChain) {
    SCOPED_TRACE(step.name);
    zarnCommandLine().clear();
    run(step.typed);
    EXPECT_NEAR(volumeOf(box), step.volume, 1e-6 * step.volume) << transcript();
    EXPECT_NEAR(extentsOf(box).maxPoint().z, step.top, 1e-9);
    EXPECT_FALSE(isHighlighted(box));
  }
}

// Two boxes apart united into one solid of two lumps, shelled open at the
// first one's top (the second is hollowed closed), then separated.
TEST_F(SolidEdit, TwoUnitedBoxesShelledThenSeparated) {
  setShort(L"SOLIDCHECK", 0);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  addBox({20, 0, 0}, {30, 10, 5});
  run(L"UNION\nALL\n\n");
  ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  const double first = 1000 - 8 * 8 * 9, second = 500 - 8 * 8 * 3;
  run(L"SOLIDEDIT\nBody\nShell\n0,2\n5,5\n\n1\nseParate\n0,2\neXit\neXit\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 2u) << transcript();
  EXPECT_EQ(solids[0], box);
  EXPECT_NEAR(volumeOf(solids[0]), first, 1e-6) << transcript();
  EXPECT_NEAR(volumeOf(solids[1]), second, 1e-6) << transcript();
  EXPECT_NEAR(extentsOf(solids[1]).minPoint().x, 20, 1e-9);
  run(L"UNDO\n1\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  EXPECT_NEAR(volumeOf(box), 1500, 1e-6) << transcript();
}

// Objects that are no solid of the drawing's own, picked by mistake at
// each level: each is refused (at the Edge and Body levels with their
// message) and stays as it was; a solid in a block is not edited through
// its reference.
struct MistakenPick {
  const char* name;
  std::function<OdDbObjectId()> make;  // an edge of it at 25,0
};

std::ostream& operator<<(std::ostream& out, const MistakenPick& c) { return out << c.name; }

class PickedByMistake : public SolidEdit, public ::testing::WithParamInterface<MistakenPick> {};

TEST_P(PickedByMistake, IsRefusedAndLeftAsItWas) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId picked = GetParam().make();
  const wchar_t* const answers[] = {
      L"Edge\nCopy\n25,0\n\neXit\neXit\n",
      L"Edge\ncoLor\n25,0\n\neXit\neXit\n",
      L"Body\nCheck\n25,0\n",
      L"Body\nShell\n25,0\n",
      L"Face\nDelete\n25,0\n\n25,5\n\neXit\neXit\n",
  };
  const size_t before = entitiesOf<OdDbEntity>().size();
  for (const wchar_t* text : answers) {
    SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
    zarnCommandLine().clear();
    solidedit(text);
    EXPECT_EQ(entitiesOf<OdDbEntity>().size(), before) << transcript();
    EXPECT_FALSE(isErased(picked));
    EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
    if (text[0] != L'F') {
      EXPECT_EQ(timesPrinted(L"\n必须选择三维实体。"), 1u) << transcript();
    }
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickedByMistake,
    ::testing::Values(MistakenPick{"Region", [] { return addRectangle(20, 0, 30, 10); }},
                      MistakenPick{"Surface", [] { return addPlaneSurface(20, 0, 30, 10); }},
                      // Inserted where the block's own box stands.
                      MistakenPick{"BlockOfABox",
                                   [] {
                                     using namespace interferetest;
                                     return addInsert(addBlock(L"B", {{{20, 0, 0}, {30, 10, 10}}}), {0, 0, 0});
                                   }}),
    [](const ::testing::TestParamInfo<MistakenPick>& info) { return info.param.name; });

}  // namespace
