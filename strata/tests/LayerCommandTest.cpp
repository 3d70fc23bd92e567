// LAYER's road, and the invert value that each document keeps.
#include "StrataTestSupport.h"

#include <strata/frame/LayerCommand.h>
#include <strata/frame/ModuleValues.h>

namespace {

struct Road {
  const char* name;
  bool byProgram;
  int dialogFlag;
  bool toolhub;
  int layerDialogMode;
  bool palette;
  LayerRoad road;
};
void PrintTo(const Road& c, std::ostream* os) { *os << c.name; }

class LayerRoads : public ::testing::TestWithParam<Road> {};

TEST_P(LayerRoads, FollowWhoRunsTheCommandAndLayerDialogMode) {
  const Road& c = GetParam();
  EXPECT_EQ(chooseLayerRoad(c.byProgram, c.dialogFlag, c.toolhub, c.layerDialogMode, c.palette), c.road);
}

const Road kRoads[] = {
    {"ScriptWithDialogsOffAndToolhub", true, 0, true, 1, true, LayerRoad::kCommandLine},
    {"ScriptWithoutToolhubAndModeOne", true, 0, false, 1, true, LayerRoad::kPalette},
    {"ScriptWithoutToolhubAndModeZero", true, 0, false, 0, true, LayerRoad::kDialog},
    {"ScriptWithDialogsAllowedAndModeOne", true, 1, true, 1, true, LayerRoad::kPalette},
    {"ScriptWithDialogsAllowedAndModeZero", true, 1, true, 0, true, LayerRoad::kDialog},
    {"TypedModeOne", false, 0, true, 1, true, LayerRoad::kPalette},
    {"TypedModeZero", false, 0, true, 0, true, LayerRoad::kDialog},
    {"TypedUnreadableModeCountsAsZero", false, 0, true, 0, true, LayerRoad::kDialog},
    {"TypedOtherModeIsTheDialog", false, 0, true, 2, true, LayerRoad::kDialog},
    {"ModeOneWithoutAPaletteIsTheDialog", false, 0, true, 1, false, LayerRoad::kDialog},
};

INSTANTIATE_TEST_SUITE_P(Table, LayerRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

class InvertValueTest : public StrataSessionTest {};

TEST_F(InvertValueTest, EachDocumentKeepsItsOwnAndANewOneStartsAtZero) {
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  EXPECT_EQ(docData().docData(), 0);
  docData().docData() = 1;
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
  EXPECT_EQ(docData().docData(), 0) << "the new document";
  kvDocManagerPtr()->activateDocument(first);
  EXPECT_EQ(docData().docData(), 1);
  EXPECT_EQ(docData().docData(second), 0);
}

}  // namespace
