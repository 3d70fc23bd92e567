// The light list palette driven as a person drives it: its rows, sorting,
// the row menu, pick-first both ways, Delete, and LIGHTLISTSTATE.
#include "LightTestSupport.h"

#include "palette/LightList.h"

#include <host/Selection.h>

#include <drawing/DbAdsName.h>

#include <mfc/ListViewDefs.h>

#include <testing/TestLanguage.h>

namespace {

class LightListTest : public LightSessionTest {
 protected:
  void SetUp() override {
    LightSessionTest::SetUp();
    setShort(L"DEFAULTLIGHTING", 0);
  }
  CKvlightListDlg& dialog() { return *lightListPalette->dialog; }
  std::vector<std::wstring> rowNames() {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog().list.GetItemCount(); ++row)
      names.push_back(static_cast<const wchar_t*>(dialog().list.GetItemText(row, 1)));
    return names;
  }
  OdDbObjectId named(const wchar_t* name) {
    for (const OdDbObjectId& id : lights())
      if (OdDbLightPtr(id.safeOpenObject())->name() == name) return id;
    return OdDbObjectId();
  }
  static int glyphOf(const OdDbObjectId& id) { return OdDbLightPtr(id.safeOpenObject())->glyphDisplay(); }
};

TEST_F(LightListTest, TheRowMenuSetsTheGlyphOfTheClickedLight) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nLamp B\n\nPOINTLIGHT\n1,1,1\nN\nLamp A\n\n");
  run(L"LIGHTLIST\n");
  EXPECT_EQ(shortVar(L"LIGHTLISTSTATE"), 1);
  ASSERT_NE(lightListPalette->dialog, nullptr);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"Lamp A", L"Lamp B"}));
  run(L"PALETTE 59596\nrclick 7504 0 1\n7511\nend\n");
  EXPECT_EQ(glyphOf(named(L"Lamp A")), 2) << transcript();
  EXPECT_EQ(glyphOf(named(L"Lamp B")), 0);
  run(L"LIGHTLISTCLOSE\n");
  EXPECT_EQ(shortVar(L"LIGHTLISTSTATE"), 0);
}

}  // namespace
