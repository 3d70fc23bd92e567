// The host's owner-drawn combo boxes: item strings, and how the plain box
// and the linetype and lineweight pickers draw an item into a raster.
#include <host/ReservedStrings.h>
#include <host/ui/KvUiComboBox.h>
#include <host/ui/TrueColorComboBox.h>
#include <host/ui/MainFrame.h>
#include <host/Zarn.h>

#include <mfc/WinStyles.h>
#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An item drawn into a 100 x 20 raster of its own.
class DrawnItem {
 public:
  explicit DrawnItem(CKvUiComboBox& box, int index, UINT state = 0) {
    dc_ = ::CreateCompatibleDC(nullptr);
    HDC screen = ::GetDC(nullptr);
    // The bitmap is made to match the screen: a new memory context holds a monochrome bitmap, and
    // one compatible with it would have no colours to check.
    bitmap_ = ::CreateCompatibleBitmap(screen, 100, 20);
    ::ReleaseDC(nullptr, screen);
    old_ = ::SelectObject(dc_, bitmap_);
    RECT all{0, 0, 100, 20};
    // Grey is none of the colours the tests look for, so a pixel the box leaves unpainted does not
    // pass for one it drew.
    HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(dc_, &all, grey);
    ::DeleteObject(grey);
    // Fills in by hand what Windows sends with WM_DRAWITEM, so DrawItem can be called directly and
    // draw into this raster instead of a window.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = box.m_hWnd;
    item.hDC = dc_;
    item.rcItem = all;
    // The item's data travels with the request, as in a real message; the tests store lineweights
    // and colour indexes there.
    item.itemData = box.GetItemData(index);
    box.DrawItem(&item);
  }
  // A bitmap cannot be deleted while it is selected in a context, so the old object is put back
  // first.
  ~DrawnItem() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  COLORREF at(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // Rows of column x in the given colour.
  int rowsIn(int x, COLORREF colour) const {
    int rows = 0;
    // The comparison counts as 0 or 1, so the sum is the number of matching rows.
    for (int y = 0; y < 20; ++y) rows += at(x, y) == colour;
    return rows;
  }
  // The first column from x on with a pixel of the colour; -1 for none.
  int firstColumnWith(int from, COLORREF colour) const {
    for (int x = from; x < 100; ++x)
      if (rowsIn(x, colour) > 0) return x;
    return -1;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class KvUiComboBoxTest : public ::testing::Test {
 protected:
  // Makes a box with the given items and attaches data to them by position. The style has no
  // CBS_SORT, so items stay in the order given and data[i] belongs to names[i]. Fewer data than
  // names leaves the remaining items without any.
  template <class Box>
  std::unique_ptr<Box> make(std::initializer_list<const wchar_t*> names, std::initializer_list<DWORD_PTR> data = {}) {
    auto box = std::make_unique<Box>();
    EXPECT_TRUE(box->Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 0, 100, 200),
                            kvedGetZarnFrame(), 10));
    for (const wchar_t* name : names) box->AddString(name);
    int index = 0;
    for (DWORD_PTR d : data) box->SetItemData(index++, d);
    return box;
  }
  // As a member of the fixture the session outlives the boxes, which are locals of the test
  // bodies.
  ZarnSession session;
};

TEST_F(KvUiComboBoxTest, ItemsKeepTheirStrings) {
  CKvUiComboBox unmade;
  // The string starts out filled, so an empty result proves that a failed lookup clears it rather
  // than leaving the old text.
  CString text = L"stale";
  EXPECT_FALSE(unmade.GetLBString(0, text)) << "no window";
  EXPECT_TRUE(text.IsEmpty());
  auto box = make<CKvUiComboBox>({L"Standard", L"ISO-25"});
  // Index 2 is one past the end and -1 is below the start; both must fail and give an empty
  // string.
  struct Case {
    int index;
    BOOL found;
    const wchar_t* text;
  } cases[] = {{0, TRUE, L"Standard"}, {1, TRUE, L"ISO-25"}, {2, FALSE, L""}, {-1, FALSE, L""}};
  for (const Case& c : cases) {
    text = L"stale";
    EXPECT_EQ(box->GetLBString(c.index, text), c.found) << c.index;
    EXPECT_EQ(text, CString(c.text)) << c.index;
  }
}

TEST_F(KvUiComboBoxTest, PlainItemIsItsTextOnTheWindowColour) {
  auto box = make<CKvUiComboBox>({L"W"});
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  DrawnItem plain(*box, 0);
  // The far top corner is well away from the one-letter text, so it shows the background alone.
  EXPECT_EQ(plain.at(99, 0), ::GetSysColor(COLOR_WINDOW)) << "the whole rectangle filled";
  const int text = plain.firstColumnWith(0, ink);
  // The text starts at least 2 columns in. The upper limit shows that no room is left for a
  // sample, unlike in the pickers, whose names begin at 42 or later.
  EXPECT_GE(text, 2);
  EXPECT_LT(text, 12);
  // Selection has to change both colours; highlighted text on the ordinary background would fail
  // the first check.
  DrawnItem chosen(*box, 0, ODS_SELECTED);
  EXPECT_EQ(chosen.at(99, 0), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_GE(chosen.firstColumnWith(0, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 2);
}

TEST_F(KvUiComboBoxTest, PickersDrawASampleLineBeforeTheName) {
  auto types = make<CKvUiLineTypeComboBox>({L"Continuous"});
  // 0.25 mm is one pixel, 1.00 mm four, 2.11 mm eight.
  auto weights = make<CKvUiLineWeightComboBox>({L"0.25 mm", L"1.00 mm", L"2.11 mm"}, {25, 100, 211});
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  // The expected number of inked rows in column 20, which lies inside the sample. A linetype
  // always gives one row here, while a lineweight's bar follows its item data.
  struct Case {
    CKvUiComboBox* box;
    int index;
    int barRows;
  } cases[] = {{types.get(), 0, 1}, {weights.get(), 0, 1}, {weights.get(), 1, 4}, {weights.get(), 2, 8}};
  for (const Case& c : cases) {
    DrawnItem drawn(*c.box, c.index);
    EXPECT_EQ(drawn.rowsIn(20, ink), c.barRows) << c.index;
    // The bar's first row when centred in 20: a bar of 4 starts at (20 - 4) / 2 = 8, one of 8 at
    // 6, and one of 1 at 9 by integer division.
    EXPECT_EQ(drawn.at(20, (20 - c.barRows) / 2), ink) << "centred, item " << c.index;
    EXPECT_EQ(drawn.rowsIn(0, ink), 0) << "the sample starts 2 in";
    EXPECT_EQ(drawn.rowsIn(39, ink), 0) << "and ends 2 before the name";
    EXPECT_GE(drawn.firstColumnWith(40, ink), 42) << "the name after the sample";
  }
}

// A true colour picker whose layer is red.
class RedLayerTrueColors : public CKvUiTrueColorComboBox {
 public:
  bool GetCurrentLayerColor(OdCmColor& color) override {
    // Returning true says the layer's colour is known, so the ByLayer item gets a red swatch; the
    // plain picker in the next test shows none.
    color = OdCmColor::fromIndex(1);
    return true;
  }
};

TEST_F(KvUiComboBoxTest, ColourPickersShowASwatchBeforeTheName) {
  auto plain = make<CKvUiTrueColorComboBox>({});
  // Called directly to put in the standard entries, as make was given no names.
  plain->OnAddItems();
  auto layered = make<RedLayerTrueColors>({});
  layered->OnAddItems();
  // This picker takes its colour from the item data: 256 stands for ByLayer and 3 for green.
  auto indexed = make<CKvUiColorComboBox>({L"ByLayer", L"Green"}, {256, 3});
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
  struct Case {
    CKvUiComboBox* box;
    int index;
    COLORREF swatch;  // at the swatch's middle; the window colour for none
  } cases[] = {
      {plain.get(), 0, ::GetSysColor(COLOR_WINDOW)},  // by layer, no layer colour known
      {layered.get(), 0, red},                        // by layer shows the layer's colour
      {layered.get(), 4, RGB(0, 255, 0)},             // index 3 after ByLayer, ByBlock, red, yellow
      {indexed.get(), 0, RGB(255, 255, 255)},         // by layer: white unless told otherwise
      {indexed.get(), 1, green},
  };
  for (const Case& c : cases) {
    DrawnItem drawn(*c.box, c.index);
    // Column 20, row 10 is inside the swatch, clear of its edges and of the name, which begins at
    // 42 or later.
    EXPECT_EQ(drawn.at(20, 10), c.swatch) << c.index;
    EXPECT_GE(drawn.firstColumnWith(40, ::GetSysColor(COLOR_WINDOWTEXT)), 42) << "the name after the swatch";
  }
}

TEST_F(KvUiComboBoxTest, ImageDrawSetupFollowsTheItemState) {
  // The box never gets a window: the setup works from the item structure alone.
  CKvUiMRUComboBox box;
  // Only the text colour follows the state, and disabled wins over selected when both are set. The
  // background stays as passed in, even for a selected item.
  struct Case {
    UINT state;
    COLORREF text, back;
  } cases[] = {{0, RGB(1, 2, 3), RGB(4, 5, 6)},
               {ODS_SELECTED, ::GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(4, 5, 6)},
               {ODS_DISABLED | ODS_SELECTED, ::GetSysColor(COLOR_GRAYTEXT), RGB(4, 5, 6)}};
  for (const Case& c : cases) {
    DRAWITEMSTRUCT item{};
    item.itemState = c.state;
    item.rcItem = {3, 4, 50, 24};
    CRect rect;
    // Text and background go in and come out through the same variables, so these odd starting
    // values show which of them the call replaced.
    COLORREF text = RGB(1, 2, 3), back = RGB(4, 5, 6), highlight = 0;
    box.SetupForImageDraw(item, rect, text, back);
    EXPECT_EQ(rect, CRect(3, 4, 50, 24));
    EXPECT_EQ(text, c.text) << c.state;
    EXPECT_EQ(back, c.back) << c.state;
    // False means that the box has no colours of its own for the item.
    EXPECT_FALSE(box.GetItemColors(item, text, back, highlight));
  }
  EXPECT_EQ(box.GetCurrentLayerVpOverride(), 0);
  EXPECT_FALSE(box.OnSelectOther(0));
}

TEST(KvUiRecentColorsTest, NewestFirstEachOnce) {
  // The list sits behind free functions and is shared by whatever runs in this process, so the
  // test empties it before and after.
  kvuiClearColors();
  OdArray<OdCmColor> colors;
  colors.push_back(OdCmColor::fromIndex(9));
  kvuiGetColors(colors);
  EXPECT_EQ(colors.size(), 0u) << "the array is replaced";
  // After two additions the list is RGB, 1. Adding 1 again moves it to the front instead of
  // storing it twice, which leaves 1, RGB.
  kvuiAddColor(OdCmColor::fromIndex(1));
  kvuiAddColor(OdCmColor::fromRGB(10, 20, 30));
  kvuiAddColor(OdCmColor::fromIndex(1));
  kvuiGetColors(colors);
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[0], OdCmColor::fromIndex(1));
  EXPECT_EQ(colors[1], OdCmColor::fromRGB(10, 20, 30));
  kvuiClearColors();
  kvuiGetColors(colors);
  EXPECT_EQ(colors.size(), 0u);
}

TEST(KvDbReservedStringTest, WordsOfEachKindInAnyCase) {
  // The whole word must match, ignoring case, and only the word of the requested kind counts:
  // "bylayer" is not reserved as kvdbByBlock, and neither a shorter nor a longer word passes. Null
  // text and an unknown kind give false.
  struct Case {
    const wchar_t* text;
    int kind;
    bool reserved;
  } cases[] = {{L"ByLayer", kvdbByLayer, true},   {L"BYLAYER", kvdbByLayer, true},
               {L"bylayer", kvdbByBlock, false},  {L"ByBlock", kvdbByBlock, true},
               {L"ByLayer2", kvdbByLayer, false}, {L"ByLaye", kvdbByLayer, false},
               {L"normal", kvdbNormal, true},     {L"Continuous", kvdbContinuous, true},
               {nullptr, kvdbByLayer, false},     {L"ByLayer", 99, false}};
  for (const Case& c : cases)
    EXPECT_EQ(kvdbIsReservedString(c.text, c.kind), c.reserved) << (c.text ? c.text : L"null") << " " << c.kind;
}

TEST_F(KvUiComboBoxTest, PickersFillTheirStandardEntriesOnce) {
  auto weights = make<CKvUiLineWeightComboBox>({});
  // Has to be set before filling, as it decides whether the Default entry is added.
  weights->SetUseDefault(TRUE);
  weights->FillWeights();
  // The second call must add nothing, or the count below would be doubled.
  weights->FillWeights();
  ASSERT_EQ(weights->GetCount(), 27);  // ByLayer, ByBlock, Default and 24 weights
  // ByLayer also answers -1, so the value alone does not tell it from an empty selection.
  EXPECT_EQ(weights->GetCurrentItemLineWeight(), -1) << "nothing selected";
  // Three named entries come first, so the weights occupy 3 to 26. The value is in hundredths of a
  // millimetre: 0.25 mm is 25. The named entries use negative values.
  struct Case {
    int index;
    const wchar_t* text;
    int weight;
  } cases[] = {{0, L"ByLayer", -1}, {1, L"ByBlock", -2}, {2, L"Default", -3}, {3, L"0.00 mm", 0},
               {10, L"0.25 mm", 25}, {26, L"2.11 mm", 211}};
  for (const Case& c : cases) {
    weights->SetCurSel(c.index);
    CString text;
    weights->GetLBText(c.index, text);
    EXPECT_EQ(text, CString(c.text));
    EXPECT_EQ(weights->GetCurrentItemLineWeight(), c.weight) << c.index;
  }
  auto plain = make<CKvUiLineWeightComboBox>({});
  plain->FillWeights();
  EXPECT_EQ(plain->GetCount(), 26) << "no default entry unless asked";
  {
    // The language object lives in this block only, so the checks after it are not made under it.
    // The box is filled while it is in force, because that is when the entry's text is chosen.
    ScopedLanguage chinese("zh-CN");
    auto shown = make<CKvUiLineWeightComboBox>({});
    shown->SetUseDefault(TRUE);
    shown->FillWeights();
    CString text;
    shown->GetLBText(2, text);
    EXPECT_EQ(text, CString(L"默认")) << "the default entry in the user's language";
  }

  auto types = make<CKvUiLineTypeComboBox>({});
  types->FillLineTypes();
  types->FillLineTypes();
  EXPECT_EQ(types->FindStringExact(-1, L"ByLayer"), 0);
  EXPECT_EQ(types->FindStringExact(-1, L"ByBlock"), 1);
  EXPECT_EQ(types->FindStringExact(-1, L"Continuous"), 2) << "the drawing's linetypes follow, each once";
  // Two calls still give three entries, so a Continuous from the drawing does not appear a second
  // time.
  EXPECT_EQ(types->GetCount(), 3);

  auto colours = make<CKvUiTrueColorComboBox>({});
  colours->OnAddItems();
  // Index 2 is yellow, which follows ByLayer, ByBlock and red and so sits at 3.
  EXPECT_EQ(colours->FindItemByColor(OdCmColor::fromIndex(2)), 3);
  // A colour without an entry gives 0xFFFF, not -1, so callers must compare with that value.
  EXPECT_EQ(colours->FindItemByColor(OdCmColor::fromRGB(1, 2, 3)), 0xFFFF);
  // The new entry's position is returned, and looking the colour up must then find the same one.
  const int added = colours->AddColorToMRU(OdCmColor::fromRGB(1, 2, 3));
  EXPECT_EQ(colours->FindItemByColor(OdCmColor::fromRGB(1, 2, 3)), added);
}

}  // namespace
