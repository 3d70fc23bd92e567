// The mesh question: what it shows, each choice and cancelling, meshes
// that cannot be converted or replaced, and the command it names.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/MeshConversion.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>

#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <drawing/DbLayerTable.h>

#include <functional>

using namespace booleantest;

namespace {

// What the dialog showed, copied out while it was open, since its window is gone once the tested
// call returns. A width still 0 means nothing was recorded.
struct ShownQuestion {
  std::wstring title, instruction, description;
  std::vector<std::wstring> items;
  int width = 0;
};

// Answers the question by picking `item` (-1 cancels) and records what it showed.
void answer(int item, ShownQuestion* shown = nullptr) {
  // Queued before the call under test, and run when the dialog opens. The handler keeps the
  // pointer `shown`, so the caller's record must outlive that call.
  zarnQueueModalHandler([item, shown](CDialog& live) {
    auto* box = dynamic_cast<CKvSelectMessageboxDlg*>(&live);
    ASSERT_NE(box, nullptr);
    if (shown) {
      shown->title = box->GetTitleText().GetString();
      shown->instruction = box->GetWarnningText().GetString();
      shown->description = box->GetWarnningDescription().GetString();
      for (int i = 0; i < box->GetItemCount(); ++i)
        shown->items.push_back(box->GetItemTitle(i).GetString());
      CRect window;
      live.GetWindowRect(&window);
      shown->width = window.Width();
    }
    if (item < 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    // Moves down from the first choice once per step, then picks with the space bar: item 0 needs
    // no Down, item 2 needs two.
    for (int i = 0; i < item; ++i)
      zarnPressKey(VK_DOWN, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
}

// The three lists handed to confirmMeshConversion. Googletest makes a new fixture for each test,
// so they start empty.
class MeshQuestion : public BooleanCommand {
 protected:
  OdArray<OdDbObjectId> meshes, solids, surfaces;
};

TEST_F(MeshQuestion, NoMeshesAskNothing) {
  // Cleared first, so that the empty list checked below speaks for this call and not for dialogs
  // of earlier tests.
  zarnClearModalRecords();
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_TRUE(zarnModalRecords().empty());
}

TEST_F(MeshQuestion, ShowsTheQuestionWithThreeChoices) {
  meshes.append(addMeshBox({0, 0, 0}, 10));
  ShownQuestion shown;
  answer(0, &shown);
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_EQ(shown.title, L"网格 - 转换为三维实体或曲面？");
  // The two spaces in the middle are where the command's name would stand: the function is called
  // directly here, so the name is empty.
  EXPECT_EQ(shown.instruction, L"选择集中的对象不支持  命令。希望执行什么操作？") << "no command runs";
  // A search from the end limited to position 0 finds the text only at the very start, so this is
  // a "begins with" check.
  EXPECT_EQ(shown.description.rfind(L"Tessarix可以尝试", 0), 0u) << "the product's title first";
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_EQ(shown.items[0], L"从选择集中过滤网格对象");
  EXPECT_EQ(shown.items[2], L"将选定的对象转换为镶嵌面的三维实体或曲面。");
  EXPECT_EQ(shown.width, 500);
}

TEST_F(MeshQuestion, FilteringLeavesEverythingAsItWas) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 0}, 10);
  meshes.append(mesh);
  answer(0);
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_FALSE(isErased(mesh));
  EXPECT_TRUE(solids.isEmpty());
  EXPECT_TRUE(surfaces.isEmpty());
  EXPECT_EQ(meshes.length(), 1u);
}

// Cancelling leaves the same state as filtering; the result false is what tells the two apart.
TEST_F(MeshQuestion, CancellingChangesNothing) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 0}, 10);
  meshes.append(mesh);
  answer(-1);
  EXPECT_FALSE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_FALSE(isErased(mesh));
  EXPECT_TRUE(solids.isEmpty());
}

// The closed box holds 10 * 10 * 10 = 1000. The open one has five faces of 100, hence the area of
// 500.
TEST_F(MeshQuestion, FacetedClosedMeshesBecomeSolidsAndOpenOnesSurfaces) {
  const OdDbObjectId closed = addMeshBox({0, 0, 0}, 10);
  const OdDbObjectId open = addMeshBox({30, 0, 0}, 10, true);
  {
    // Opened in a scope of its own, so that the write access ends before the conversion opens the
    // mesh. The colour is set to see it carried over to the solid.
    OdDbEntityPtr mesh = closed.safeOpenObject(OdDb::kForWrite);
    mesh->setColorIndex(3);
  }
  meshes.append(closed);
  meshes.append(open);
  answer(2);
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_TRUE(isErased(closed));
  EXPECT_TRUE(isErased(open));
  ASSERT_EQ(solids.length(), 1u);
  ASSERT_EQ(surfaces.length(), 1u);
  EXPECT_NEAR(volumeOf(solids[0]), 1000, 1e-9);
  EXPECT_NEAR(areaOf(surfaces[0]), 500, 1e-9);
  OdDbEntityPtr solid = solids[0].safeOpenObject();
  EXPECT_EQ(solid->colorIndex(), 3) << "the mesh's properties";
  OdDb3dSolidPtr body = OdDb3dSolid::cast(solid);
  EXPECT_EQ(body->numFaces(), 6) << "coplanar faces merged";
}

TEST_F(MeshQuestion, TheSmoothFormConvertsToASmoothedSolidInsideTheMesh) {
  const OdDbObjectId closed = addMeshBox({0, 0, 0}, 10);
  meshes.append(closed);
  answer(1);
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  EXPECT_TRUE(isErased(closed));
  ASSERT_EQ(solids.length(), 1u);
  const double volume = volumeOf(solids[0]);
  // Strictly less than the cube. 5/12 of 1000 is about 417, so the lower bound of 400 leaves a
  // little room.
  EXPECT_LT(volume, 1000);
  EXPECT_GT(volume, 400);  // a cube of one division smoothed once: 5/12 of it
}

TEST_F(MeshQuestion, AMeshOnALockedLayerIsSkipped) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 0}, 10);
  putOnLayer(mesh, addLockedLayer(L"Kept"));
  meshes.append(mesh);
  answer(2);
  EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  // Skipping is not a failure: the call returns true, while the mesh stays and no solid appears,
  // in the list or in the drawing.
  EXPECT_FALSE(isErased(mesh));
  EXPECT_TRUE(solids.isEmpty());
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

TEST_F(MeshQuestion, AConvertedMeshThatCannotBePostedStays) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 0}, 10);
  meshes.append(mesh);
  answer(2);
  {
    // The current space held open by another writer: nothing can be appended.
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(confirmMeshConversion(meshes, solids, surfaces));
  }
  EXPECT_FALSE(isErased(mesh)) << "the mesh is not lost";
  // The list must not name a solid that never reached the drawing, and the drawing must hold none
  // either.
  EXPECT_TRUE(solids.isEmpty());
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

// The running command is named in the question.
struct CommandCase {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores only.
  const char* name;
  const wchar_t* input;
  const wchar_t* shown;
};

// Lets googletest print a case by its name in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const CommandCase& test) { return out << test.name; }

// The fixture base already comes from googletest's Test class, so just the parameter interface is
// added to it.
class MeshQuestionNames : public BooleanCommand, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MeshQuestionNames, NameTheRunningCommand) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 0}, 10);
  // The P in each command's input picks the previous selection, which this makes the mesh.
  makePrevious({mesh});
  ShownQuestion shown;
  answer(-1, &shown);
  run(GetParam().input);
  EXPECT_EQ(shown.instruction, std::wstring(L"选择集中的对象不支持 ") + GetParam().shown + L" 命令。希望执行什么操作？");
  EXPECT_FALSE(isErased(mesh));
}

INSTANTIATE_TEST_SUITE_P(Commands, MeshQuestionNames,
                         ::testing::Values(CommandCase{"Union", L"UNION P\n\n", L"UNION"},
                                           CommandCase{"Subtract", L"SUBTRACT P\n\n", L"SUBTRACT"},
                                           CommandCase{"Intersect", L"INTERSECT P\n\n", L"INTERSECT"}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
