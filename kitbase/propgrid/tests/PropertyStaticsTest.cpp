// The statics that show a combo box's current item: the text of the plain
// one, the combo box drawing its own item (centred for colours, over the
// whole static for the linetype and lineweight pickers), nothing without a
// combo box, and presses handed to the parent.
#include "PropGridTestSupport.h"

#include <win32/Gdi.h>

#include <functional>
#include <string>

namespace {

// A combo box that keeps the draw requests it was given.
class RecordingCombo : public CKvUiComboBox {
 public:
  // Copied by value, as the caller's structure need not outlive the call. The base class still
  // draws, so the pixel checks see the usual picture.
  std::vector<DRAWITEMSTRUCT> requests;
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    requests.push_back(*item);
    CKvUiComboBox::DrawItem(item);
  }
};

class ComboStaticTest : public PropGridTest {
 protected:
  // Adds the names in order, then gives the data values to the items by index, so the first value
  // belongs to the first name. CBS_DROPDOWNLIST does not sort, which keeps index and insertion
  // order equal. Fewer data values than names are fine.
  template <class Combo>
  void makeCombo(Combo& combo, std::initializer_list<const wchar_t*> names, std::initializer_list<DWORD_PTR> data = {}) {
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 100, 100, 300),
                             &parent, 5100));
    for (const wchar_t* name : names) combo.AddString(name);
    int index = 0;
    for (DWORD_PTR d : data) combo.SetItemData(index++, d);
  }
  // The 100 by 20 size is what rasterOf and the pixel coordinates in the tests rely on.
  void makeStatic(CStatic& shown, UINT id) {
    ASSERT_TRUE(shown.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(0, 0, 100, 20), &parent, id));
  }
  static COLORREF shownAt(const CWnd& shown, int x, int y) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The raster is selected into a temporary DC and swapped out again before that DC is deleted,
    // since a bitmap can be selected into just one DC at a time.
    HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(shown.m_hWnd));
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
  }
  // The static's raster as one string, pixel by pixel.
  static std::wstring rasterOf(const CWnd& shown) {
    // Each pixel becomes one character holding the low 16 bits of its COLORREF, red and green:
    // RGB(0, 200, 0) gives 0xC800. Two rasters can then be compared with a single EXPECT_EQ.
    std::wstring all;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x) all += static_cast<wchar_t>(shownAt(shown, x, y) & 0xFFFF);
    return all;
  }
  static void repaint(CWnd& shown) {
    shown.RedrawWindow();
    zarnPumpMessages();
  }
};

// The expected picture comes from a plain string static with the same size and background, so the
// test needs no knowledge of fonts or text position.
TEST_F(ComboStaticTest, GenStaticShowsTheCurrentItemsText) {
  RecordingCombo combo;
  makeCombo(combo, {L"First", L"Second"});
  CKvGenStatic shown;
  makeStatic(shown, 5101);
  shown.setDrawControl(&combo);
  shown.setBackColor(RGB(0, 200, 0));
  shown.setValue(L"kept");
  CKvCStringStatic expected;
  makeStatic(expected, 5102);
  expected.setBackColor(RGB(0, 200, 0));
  struct Case {
    // With no selection (-1) the first item's text is expected. Index 0 comes last, so the static
    // must also change back from "Second" to "First".
    int selection;
    const wchar_t* text;
  } cases[] = {{-1, L"First"}, {1, L"Second"}, {0, L"First"}};
  for (const Case& c : cases) {
    combo.SetCurSel(c.selection);
    expected.setValue(c.text);
    repaint(shown);
    repaint(expected);
    EXPECT_EQ(rasterOf(shown), rasterOf(expected)) << "selection " << c.selection;
  }
  EXPECT_EQ(shown.getValue(), CString(L"kept")) << "stored, not drawn";
  EXPECT_TRUE(combo.requests.empty()) << "the text is drawn by the static";
}

TEST_F(ComboStaticTest, ColorStaticHasTheComboDrawItsItemCentred) {
  RecordingCombo combo;
  makeCombo(combo, {L"Red", L"Blue"}, {11, 22});
  combo.SetItemHeight(0, 12);
  combo.SetCurSel(1);
  CKvColorStatic shown;
  makeStatic(shown, 5103);
  shown.setBackColor(RGB(0, 200, 0));
  shown.setDrawControl(&combo);
  repaint(shown);
  // Fatal on purpose: back() on an empty vector is undefined.
  ASSERT_FALSE(combo.requests.empty());
  // Takes the latest request, as painting may have asked more than once. The reference holds only
  // until another request is pushed.
  const DRAWITEMSTRUCT& asked = combo.requests.back();
  EXPECT_EQ(asked.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(asked.itemID, 1u);
  EXPECT_EQ(asked.itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(asked.itemState, static_cast<UINT>(ODS_NOFOCUSRECT));
  // The selected index 1 carries the second data value.
  EXPECT_EQ(asked.itemData, 22u);
  EXPECT_EQ(asked.hwndItem, combo.m_hWnd);
  EXPECT_EQ(CRect(asked.rcItem), CRect(2, 4, 100, 16)) << "left + 2, (20 - 12) / 2 off top and bottom";
  // The first three points lie just outside the item rectangle (2, 4, 100, 16), to its left, above
  // and below, and keep the static's green. The last two lie inside, at column 99 and at the
  // corner (2, 15), since right and bottom are exclusive.
  struct Pixel {
    int x, y;
    COLORREF colour;
  } pixels[] = {{1, 10, RGB(0, 200, 0)}, {50, 2, RGB(0, 200, 0)}, {50, 18, RGB(0, 200, 0)},
                {99, 5, ::GetSysColor(COLOR_WINDOW)}, {2, 15, ::GetSysColor(COLOR_WINDOW)}};
  for (const Pixel& p : pixels) EXPECT_EQ(shownAt(shown, p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST_F(ComboStaticTest, PickerStaticsAreCoveredByThePickersOwnDrawing) {
  CKvUiLineTypeComboBox types;
  makeCombo(types, {L"Continuous"});
  types.SetCurSel(0);
  CKvUiLineWeightComboBox weights;
  makeCombo(weights, {L"0.25 mm", L"1.00 mm"}, {25, 100});
  weights.SetCurSel(1);
  CKvLineTypeStatic typeShown;
  makeStatic(typeShown, 5104);
  typeShown.setBackColor(RGB(0, 200, 0));
  typeShown.setDrawControl(&types);
  CKvLineWeightStatic weightShown;
  makeStatic(weightShown, 5105);
  weightShown.setBackColor(RGB(0, 200, 0));
  weightShown.setDrawControl(&weights);
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  // The lineweight picker has the item with data 100 selected and must show a bar four rows thick;
  // the linetype sample is a single row.
  struct Case {
    CWnd* shown;
    int barRows;  // the picker's sample at the static's vertical centre
  } cases[] = {{&typeShown, 1}, {&weightShown, 4}};
  for (const Case& c : cases) {
    repaint(*c.shown);
    // The static's own background is green, so the window colour in two opposite corners shows
    // that the picker painted over it.
    EXPECT_EQ(shownAt(*c.shown, 0, 0), ::GetSysColor(COLOR_WINDOW)) << "no inset: the whole static";
    EXPECT_EQ(shownAt(*c.shown, 99, 19), ::GetSysColor(COLOR_WINDOW));
    int rows = 0;
    // Counts the text-coloured pixels down column 20; each comparison adds 0 or 1.
    for (int y = 0; y < 20; ++y) rows += shownAt(*c.shown, 20, y) == ink;
    EXPECT_EQ(rows, c.barRows);
  }
}

// The statics get no window here: DrawItem is called directly on a memory DC in three states,
// namely without a combo box, with a live one, and after its window was destroyed.
TEST_F(ComboStaticTest, WithoutALiveComboNothingIsDrawn) {
  CKvGenStatic gen;
  CKvColorStatic colour;
  CKvLineTypeStatic type;
  CKvLineWeightStatic weight;
  CStatic* statics[] = {&gen, &colour, &type, &weight};
  // Draws into a grey memory raster and reports whether anything changed.
  auto drawsSomething = [](CStatic& shown) {
    // The bitmap is modelled on the screen DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with it would lose the colours.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 20);
    ::ReleaseDC(nullptr, screen);
    // Kept so the bitmap can be deselected before it is deleted.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 100, 20};
    HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
    ::FillRect(dc, &all, grey);
    ::DeleteObject(grey);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.hDC = dc;
    item.rcItem = all;
    shown.DrawItem(&item);
    bool changed = false;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 100; ++x) changed = changed || ::GetPixel(dc, x, y) != RGB(128, 128, 128);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return changed;
  };
  for (CStatic* s : statics) EXPECT_FALSE(drawsSomething(*s)) << "no combo box";
  CKvUiLineTypeComboBox types;
  CKvUiLineWeightComboBox weights;
  CKvUiComboBox plain;
  // The list type is spelled out because the three addresses have different pointer types.
  for (CKvUiComboBox* combo : std::initializer_list<CKvUiComboBox*>{&types, &weights, &plain}) {
    makeCombo(*combo, {L"Item"});
    combo->SetCurSel(0);
  }
  gen.setDrawControl(&plain);
  colour.setDrawControl(&plain);
  type.setDrawControl(&types);
  weight.setDrawControl(&weights);
  for (CStatic* s : statics) EXPECT_TRUE(drawsSomething(*s)) << "a live combo box draws";
  // Only the windows go; the combo objects stay alive, so a non-null pointer alone must not make a
  // static draw.
  for (CKvUiComboBox* combo : std::initializer_list<CKvUiComboBox*>{&types, &weights, &plain}) combo->DestroyWindow();
  for (CStatic* s : statics) EXPECT_FALSE(drawsSomething(*s)) << "its window gone";
}

TEST_F(ComboStaticTest, PressesReachTheParentNotTheStatic) {
  CKvGenStatic gen;
  CKvColorStatic colour;
  CKvLineTypeStatic type;
  CKvLineWeightStatic weight;
  CStatic* statics[] = {&gen, &colour, &type, &weight};
  UINT id = 5110;
  for (CStatic* s : statics) {
    ASSERT_TRUE(s->Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(30, 40, 130, 60), &parent, id++));
    // The parent is shared by all four rounds, so presses from the previous static are dropped
    // first.
    parent.presses.clear();
    zarnMouse(s->m_hWnd, WM_LBUTTONDOWN, POINT{5, 6}, MK_LBUTTON);
    zarnMouse(s->m_hWnd, WM_LBUTTONDBLCLK, POINT{5, 6}, MK_LBUTTON);
    // The press at (5, 6) in a static placed at (30, 40) arrives in parent coordinates as (35,
    // 46), once for the click and once for the double click.
    EXPECT_EQ(parent.presses, (std::vector<CPoint>{CPoint(35, 46), CPoint(35, 46)})) << id;
    s->DestroyWindow();
  }
}

}  // namespace
