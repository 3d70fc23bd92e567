// What the layer manager reads of the host: the variables of new layers to
// reconcile and the flag that lets commands run by programs show dialogs.
#include "../HostTestSupport.h"

#include <drawing/DbDatabase.h>

namespace {

class LayerVariablesTest : public HostTest {};

TEST_F(LayerVariablesTest, ReconcileVariablesHaveTheirDefaultsAndRanges) {
  EXPECT_EQ(shortVar(L"LAYEREVALCTL"), 1);
  EXPECT_EQ(shortVar(L"LAYEREVAL"), 0);
  EXPECT_EQ(shortVar(L"LAYERNOTIFY"), 0);
  EXPECT_EQ(setShortVar(L"LAYEREVAL", 2), RTNORM);
  EXPECT_NE(setShortVar(L"LAYEREVAL", 3), RTNORM);
  EXPECT_EQ(setShortVar(L"LAYERNOTIFY", 63), RTNORM);
  EXPECT_NE(setShortVar(L"LAYERNOTIFY", 64), RTNORM);
  EXPECT_NE(setShortVar(L"LAYEREVALCTL", 2), RTNORM);
  EXPECT_EQ(shortVar(L"LAYEREVAL"), 2);
}

TEST_F(LayerVariablesTest, PlotStyleModeComesFromTheDrawing) {
  EXPECT_EQ(shortVar(L"PSTYLEMODE"), 1);
  kvDocManagerPtr()->curDocument()->database()->setPSTYLEMODE(false);
  EXPECT_EQ(shortVar(L"PSTYLEMODE"), 0);
  EXPECT_NE(setShortVar(L"PSTYLEMODE", 1), RTNORM) << "read only";
}

TEST_F(LayerVariablesTest, TheDialogFlagAnswersItsPreviousValueAndStartsAtZero) {
  EXPECT_EQ(kvedInitDialog(1), 0);
  EXPECT_EQ(kvedInitDialog(0), 1);
  kvedInitDialog(1);
  restartSession();
  EXPECT_EQ(kvedInitDialog(0), 0) << "a new session starts with the flag clear";
}

}  // namespace
