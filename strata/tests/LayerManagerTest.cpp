// The layer manager as a person uses it: layers made, named in place,
// deleted and made current, written on Apply and OK, dropped on Cancel.
#include "LayerManagerSupport.h"

namespace {

using LayerManagerLifeTest = LayerManagerTest;

TEST_F(LayerManagerLifeTest, NewLayersNamedInPlaceReachTheDrawingOnOk) {
  addLayer(L"Old");
  drawOn(addLayer(L"Used"));
  const long long result = run([&](CLayerManage& manager) {
    acts(manager, {L"type 1018 Old", L"click 1006"});
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"Old"});
    acts(manager, {L"type 1018 *", L"click 1004", L"label Walls", L"click 1007", L"click 1004", L"label Glass"});
    acts(manager, {L"ok"});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(hasLayer(L"Old"));
  EXPECT_TRUE(hasLayer(L"Used"));
  EXPECT_TRUE(hasLayer(L"Walls"));
  EXPECT_TRUE(hasLayer(L"Glass"));
  EXPECT_EQ(currentLayer(), L"Walls");
}

}  // namespace
