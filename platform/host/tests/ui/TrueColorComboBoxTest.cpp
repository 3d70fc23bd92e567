// The host's colour list of dialogs: its standard entries, colours added
// as recently used, and the colour of the entry chosen.
#include <host/ui/MainFrame.h>
#include <host/ui/TrueColorComboBox.h>
#include <host/Zarn.h>

#include <mfc/WinStyles.h>

#include <gtest/gtest.h>

namespace {

// Takes one combo box from before its window exists, when adding a colour gives -1, through
// adding, listing and choosing. AddColorToMRU answers with the colour's row, and the same calls
// fill the recent list, which is compared afterwards in the order of adding.
TEST(TrueColorComboBox, ListsTheStandardColoursAndAddsOthersOnce) {
  ZarnSession session;
  CKvUiTrueColorComboBox box;
  EXPECT_EQ(box.AddColorToMRU(OdCmColor::fromIndex(1)), -1) << "no window yet";
  ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), kvedGetZarnFrame(), 10));
  struct Case {
    OdCmColor color;
    int entry;
  };
  // ByLayer, ByBlock and colours 1 and 7 have rows from the start, so adding them answers 0, 1, 2
  // and 8. Colour 30 gets a new row, 9, and adding it again finds that row.
  const Case cases[] = {
      {OdCmColor(OdCmEntityColor::kByLayer), 0},
      {OdCmColor(OdCmEntityColor::kByBlock), 1},
      {OdCmColor::fromIndex(1), 2},
      {OdCmColor::fromIndex(7), 8},
      {OdCmColor::fromIndex(30), 9},
      {OdCmColor::fromIndex(30), 9},
  };
  for (const Case& c : cases) EXPECT_EQ(box.AddColorToMRU(c.color), c.entry);
  EXPECT_EQ(box.GetCount(), 11) << "the picker's entry after them";
  const std::vector<OdCmColor> recent{OdCmColor(OdCmEntityColor::kByLayer), OdCmColor(OdCmEntityColor::kByBlock),
                                      OdCmColor::fromIndex(1), OdCmColor::fromIndex(7), OdCmColor::fromIndex(30)};
  EXPECT_EQ(box.GetMRUColors(), recent) << "each recent colour once, standard or not";
  EXPECT_TRUE(box.GetCurrentItemColor().isByLayer()) << "nothing chosen";
  box.SetCurSel(9);
  EXPECT_EQ(box.GetCurrentItemColor(), OdCmColor::fromIndex(30));
  CStringW text;
  box.GetLBText(9, text);
  EXPECT_EQ(std::wstring(text.GetString()), OdCmColor::fromIndex(30).colorNameForDisplay().c_str());
  box.DestroyWindow();
}

}  // namespace
