// The property rows' pickers: the by-layer item and the row's own texts
// drawn as text only, the recent colours of the true colour picker, and the
// linetype picker's kept item images. Items are painted into a raster.
#include "PropGridTestSupport.h"

#include <win32/Gdi.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// A 100 x 20 raster filled grey, and the draw request of an item into it.
class PickerRaster {
 public:
  // The bitmap is made to match the screen, not dc_: a new memory context holds a monochrome
  // bitmap, and one matched to it would lose the colours the tests compare.
  PickerRaster() {
    dc_ = ::CreateCompatibleDC(nullptr);
    HDC screen = ::GetDC(nullptr);
    bitmap_ = ::CreateCompatibleBitmap(screen, 100, 20);
    ::ReleaseDC(nullptr, screen);
    // The bitmap that came with the context is kept, as it has to be put back before ours can be
    // deleted.
    old_ = ::SelectObject(dc_, bitmap_);
    fill(RGB(128, 128, 128));
  }
  // The order matters: a bitmap cannot be deleted while it is selected into a context, so the old
  // one goes back first.
  ~PickerRaster() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  // The brush is deleted at once; a brush left behind would upset the count of GDI objects taken
  // in the linetype test.
  void fill(COLORREF colour) {
    RECT all{0, 0, 100, 20};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc_, &all, brush);
    ::DeleteObject(brush);
  }
  // Builds by hand what Windows sends to an owner-drawn combo box, so a test can choose the action
  // and state freely and draw without showing the box.
  DRAWITEMSTRUCT request(CComboBox& box, int index, UINT state = 0, UINT action = ODA_DRAWENTIRE) const {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    // An index of -1 becomes the largest UINT, which Windows uses for a box without an item. The
    // item data is then left at 0, since there is no item to ask.
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = box.m_hWnd;
    item.hDC = dc_;
    item.rcItem = {0, 0, 100, 20};
    item.itemData = index >= 0 ? box.GetItemData(index) : 0;
    return item;
  }
  // Calls DrawItem() itself with the action ODA_DRAWENTIRE, the default of request().
  void draw(CComboBox& box, int index, UINT state = 0) {
    DRAWITEMSTRUCT item = request(box, index, state);
    box.DrawItem(&item);
  }
  COLORREF at(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // Whether every pixel of [left, right) x [top, bottom) has the colour.
  bool all(int left, int top, int right, int bottom, COLORREF colour) const {
    // Right and bottom are not part of the area, and an empty area counts as filled.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (at(x, y) != colour) return false;
    return true;
  }
  bool any(int left, int top, int right, int bottom, COLORREF colour) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (at(x, y) == colour) return true;
    return false;
  }
  // Gives the leftmost column from the given one on that holds the colour in some row, or -1 if
  // none does. The match is exact, so blended edge pixels of a text do not count.
  int firstColumnWith(int from, COLORREF colour) const {
    for (int x = from; x < 100; ++x)
      if (any(x, 0, x + 1, 20, colour)) return x;
    return -1;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Sets ZARN_LANGUAGE for the life of the object.
class LanguageScope {
 public:
  explicit LanguageScope(const char* language) {
    const char* saved = std::getenv("ZARN_LANGUAGE");
    had_ = saved != nullptr;
    // Copied into a string, because the pointer from getenv() need not stay good once setenv() has
    // run.
    if (had_) previous_ = saved;
    setenv("ZARN_LANGUAGE", language, 1);
  }
  // A variable that was unset before is removed again, not left behind as an empty one.
  ~LanguageScope() {
    if (had_)
      setenv("ZARN_LANGUAGE", previous_.c_str(), 1);
    else
      unsetenv("ZARN_LANGUAGE");
  }

 private:
  bool had_ = false;
  std::string previous_;
};

const COLORREF kRed = RGB(255, 0, 0);

// Creates the pickers as real child windows of the parent without a property row around them, so
// their lists and drawing can be tested alone.
class PropertyPickerTest : public PropGridTest {
 protected:
  // A failed assertion here leaves just this function, not the test that called it.
  void make(CComboBox& box, UINT id = 5200) {
    ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(0, 100, 100, 300),
                           &parent, id));
  }
  // Item 0 of each picker is named text; drawn by its picker it shows a
  // solid image: a red swatch (layer colour or index 1), or a sample bar.
  struct Pickers {
    CKvPropertyIndexColorCombobox index;
    CKvPropertyTrueColorCombobox trueColor;
    CKvUiPropertyLineTypeCombobox lineType;
    CKvUiPropertyLineWeightCombobox lineWeight;
  };
  // Needs the windows from makeAll(). Beside the text, each item gets something to draw, so a
  // missing image later means that the text was recognised and not that there was nothing to show.
  void name(Pickers& p, const wchar_t* text) {
    p.index.InsertString(0, text);
    p.index.SetItemData(0, 1);
    // The standard entries come first, then the text goes in at 0 and moves the by-layer entry to
    // 1.
    p.trueColor.OnAddItems();
    p.trueColor.InsertString(0, text);  // stands on the by-layer entry, the layer's red
    p.lineType.InsertString(0, text);
    p.lineWeight.InsertString(0, text);
    p.lineWeight.SetItemData(0, 211);  // an eight-pixel bar
  }
  // The IDs differ so that a failure message, which prints the ID, tells which picker is meant.
  void makeAll(Pickers& p) {
    make(p.index, 5201);
    make(p.trueColor, 5202);
    make(p.lineType, 5203);
    make(p.lineWeight, 5204);
    // A red layer makes a by-layer item draw the same red swatch as index 1, so imageShown() can
    // look for one colour.
    p.index.setLayerColor(OdCmColor::fromIndex(1));
    p.trueColor.setLayerColor(OdCmColor::fromIndex(1), false);
  }
  // Whether the picker's image is there: the swatch's inside or the bar.
  static bool imageShown(const PickerRaster& r, CComboBox* box, Pickers& p) {
    // The areas must be filled without a gap: one row of 36 pixels for the linetype, rows 6 to 13
    // for the eight-pixel bar, the inside of the swatch for the colours. Letters drawn there would
    // leave gaps.
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    if (box == &p.lineType) return r.all(2, 9, 38, 10, ink);
    if (box == &p.lineWeight) return r.all(2, 6, 38, 14, ink);
    return r.all(5, 5, 35, 15, kRed);
  }
};

TEST_F(PropertyPickerTest, ByLayerItemShowsItsNameAfterAnEmptyImageColumnWhenTextOnly) {
  Pickers p;
  makeAll(p);
  name(p, L"ByLayer");
  // Replaces the 1 from name(), so the red can now come just from the layer colour set in
  // makeAll().
  p.index.SetItemData(0, 256);  // the layer's colour
  const COLORREF window = ::GetSysColor(COLOR_WINDOW), ink = ::GetSysColor(COLOR_WINDOWTEXT);
  // setMiut() is not part of CComboBox, so each picker's own call is wrapped in a function beside
  // its base pointer.
  struct Case {
    CComboBox* box;
    std::function<void(bool)> setMiut;
  } cases[] = {{&p.index, [&](bool on) { p.index.setMiut(on); }},
               {&p.trueColor, [&](bool on) { p.trueColor.setMiut(on); }},
               {&p.lineType, [&](bool on) { p.lineType.setMiut(on); }},
               {&p.lineWeight, [&](bool on) { p.lineWeight.setMiut(on); }}};
  for (const Case& c : cases) {
    const int id = c.box->GetDlgCtrlID();
    c.setMiut(false);
    PickerRaster plain;
    plain.draw(*c.box, 0);
    EXPECT_TRUE(imageShown(plain, c.box, p)) << id;
    c.setMiut(true);
    PickerRaster textOnly;
    // Drawn with focus on purpose: a frame would touch row 0, which must stay in the window
    // colour.
    textOnly.draw(*c.box, 0, ODS_FOCUS);
    EXPECT_TRUE(textOnly.all(0, 0, 40, 20, window)) << "an empty image column, " << id;
    // The search starts at 40, so it gives 40 or more, or -1 when no text was drawn; this check
    // catches the missing text.
    EXPECT_GE(textOnly.firstColumnWith(40, ink), 40) << id;
    EXPECT_TRUE(textOnly.all(40, 0, 100, 1, window)) << "no focus frame, " << id;
    PickerRaster chosen;
    chosen.draw(*c.box, 0, ODS_SELECTED);
    EXPECT_EQ(chosen.at(0, 0), window) << "the image column stays unselected, " << id;
    // The highlight starts to the right of the image column: column 0 keeps the window colour
    // while column 99 is highlighted.
    EXPECT_EQ(chosen.at(99, 0), ::GetSysColor(COLOR_HIGHLIGHT)) << id;
  }
}

// Which texts lose their image depends on the picker and the language. The text for varying values
// does so in four pickers, those for none and background just in the two colour pickers, and a
// text of the other language is drawn like an ordinary name.
TEST_F(PropertyPickerTest, RowTextsAreDrawnWithoutImageInEachPickerButThePlotStyles) {
  struct Case {
    const char* language;
    const wchar_t* text;
    bool index, trueColor, lineType, lineWeight;  // drawn as text only
  } cases[] = {
      {"zh-CN", L"*多种*", true, true, true, true},
      {"zh-CN", L"无", true, true, false, false},
      {"zh-CN", L"背景", true, true, false, false},
      {"zh-CN", L"Continuous", false, false, false, false},
      {"en", L"*VARIES*", true, true, true, true},
      {"en", L"none", true, true, false, false},
      {"en", L"Background", true, true, false, false},
      {"en", L"*多种*", false, false, false, false},
  };
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  for (const Case& c : cases) {
    // Declared before the pickers, so the language is in force when they are made and is restored
    // after they are gone.
    LanguageScope language(c.language);
    Pickers p;
    makeAll(p);
    name(p, c.text);
    const std::pair<CComboBox*, bool> expected[] = {
        {&p.index, c.index}, {&p.trueColor, c.trueColor}, {&p.lineType, c.lineType}, {&p.lineWeight, c.lineWeight}};
    for (const auto& [box, textOnly] : expected) {
      PickerRaster drawn;
      drawn.draw(*box, 0, ODS_FOCUS);
      // Image and text-only must be opposites, hence the check for unequal: a shown image fails a
      // text-only case, a missing one fails the others.
      EXPECT_NE(imageShown(drawn, box, p), textOnly) << c.language << " " << box->GetDlgCtrlID();
      // Unlike an item made text-only by setMiut(), one recognised by its text does get a focus
      // frame, seen as other pixels in row 0.
      if (textOnly) { EXPECT_FALSE(drawn.all(40, 0, 100, 1, window)) << "a focus frame, " << box->GetDlgCtrlID(); }
    }
    // The plot style picker always draws its items in full, the name after its image column.
    CKvUiPropertyPlotStyleNamesCombobox styles;
    make(styles, 5205);
    styles.InsertString(0, c.text);
    // Switched on to show that it does not change how this picker draws.
    styles.setMiut(true);
    PickerRaster drawn;
    drawn.draw(styles, 0, ODS_FOCUS);
    EXPECT_TRUE(drawn.all(0, 0, 100, 1, window)) << "no focus frame";
    // -1 for a missing text fails this check as well.
    EXPECT_GE(drawn.firstColumnWith(0, ::GetSysColor(COLOR_WINDOWTEXT)), 2) << "the name where the host puts it";
  }
}

TEST_F(PropertyPickerTest, HatchBackgroundLeavesByLayerAndByBlockOutOfTheRecentColours) {
  kvuiClearColors();
  for (const OdCmColor& c : {OdCmColor::fromIndex(30), OdCmColor(OdCmEntityColor::kByLayer),
                             OdCmColor::fromRGB(1, 2, 3), OdCmColor(OdCmEntityColor::kByBlock)})
    kvuiAddColor(c);  // newest first: by block, rgb, by layer, 30
  const OdCmColor byBlock(OdCmEntityColor::kByBlock), byLayer(OdCmEntityColor::kByLayer);
  struct Case {
    bool hatch;
    std::vector<OdCmColor> recent;
  } cases[] = {
      {false, {byBlock, OdCmColor::fromRGB(1, 2, 3), byLayer, OdCmColor::fromIndex(30)}},
      {true, {OdCmColor::fromRGB(1, 2, 3), OdCmColor::fromIndex(30)}},
  };
  for (const Case& c : cases) {
    CKvPropertyTrueColorCombobox picker;
    make(picker);
    // Set before OnAddItems(), which builds the list and the recent colours that the setting
    // filters.
    picker.setHatchBkgColor(c.hatch);
    picker.OnAddItems();
    EXPECT_EQ(picker.GetMRUColors(), c.recent) << c.hatch;
    // Ten fixed entries, and two for the RGB colour and index 30. By layer and by block are among
    // the standard entries already, so keeping them as recent colours does not lengthen the list,
    // and both cases give 12.
    EXPECT_EQ(picker.GetCount(), 12) << "the nine standard entries and the picker's stay, " << c.hatch;
    CString first;
    picker.GetLBString(0, first);
    EXPECT_EQ(first.CompareNoCase(L"ByLayer"), 0);
  }
  kvuiClearColors();
}

TEST_F(PropertyPickerTest, ClosingTheListAddsTheShownColourToTheRecentOnes) {
  kvuiClearColors();
  CKvPropertyTrueColorCombobox picker;
  make(picker, 5210);
  picker.OnAddItems();
  picker.SetCurSel(2);  // red
  OdArray<OdCmColor> recent;
  // Red is put in front, index 5 goes ahead of it, the next close brings red back to the front,
  // and index 6 follows.
  for (const OdCmColor& between : {OdCmColor::fromIndex(5), OdCmColor::fromIndex(6)}) {
    // The message goes to the parent with the control's ID and window, the way Windows reports a
    // closed list.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5210, CBN_CLOSEUP), reinterpret_cast<LPARAM>(picker.m_hWnd));
    kvuiGetColors(recent);
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent[0], OdCmColor::fromIndex(1)) << "also when the choice is unchanged";
    kvuiAddColor(between);
  }
  kvuiGetColors(recent);
  // Red was added twice but counts once: the three are 6, red and 5, newest first.
  EXPECT_EQ(recent.size(), 3u);
  // Closed on the picker's entry (before the picker answered): no colour to remember.
  picker.SetCurSel(picker.GetCount() - 1);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(5210, CBN_CLOSEUP), reinterpret_cast<LPARAM>(picker.m_hWnd));
  kvuiGetColors(recent);
  EXPECT_EQ(recent.size(), 3u);
  // Index 6 is still the newest, so closing on the picker's entry neither added a colour nor moved
  // one.
  EXPECT_EQ(recent[0], OdCmColor::fromIndex(6));
  kvuiClearColors();
}

TEST_F(PropertyPickerTest, LineTypeItemsPaintFromKeptImagesUntilResized) {
  // Taken before the picker exists. The inner block destroys the picker and the rasters before the
  // second count, so a difference there is a bitmap not released.
  const int gdiBefore = zarnGdiObjectCount();
  {
    CKvUiPropertyLineTypeCombobox picker;
    make(picker);
    picker.AddString(L"Continuous");
    picker.AddString(L"Dashed");
    const COLORREF magenta = RGB(255, 0, 255), green = RGB(0, 255, 0);
    // Null requests are answered, with false here and -1 for the state, and not read.
    EXPECT_FALSE(picker.IsItemDrawed(nullptr));
    EXPECT_EQ(CKvUiPropertyLineTypeCombobox::GetItemState(nullptr), -1);

    PickerRaster source;
    DRAWITEMSTRUCT plain = source.request(picker, 1, ODS_SELECTED, ODA_SELECT);
    // The action fills the upper 16 bits and the state the lower: ODA_SELECT (2) and ODS_SELECTED
    // (1) give 0x20001. Images are told apart by this value, so the same item can have several.
    EXPECT_EQ(CKvUiPropertyLineTypeCombobox::GetItemState(&plain), (ODA_SELECT << 16) | ODS_SELECTED);
    EXPECT_FALSE(picker.IsItemDrawed(&plain));
    // Magenta is not a colour the picker draws, so seeing it later proves that the pixels came
    // from a kept image.
    source.fill(magenta);
    picker.SaveItemBitMapData(&plain);
    source.fill(green);
    picker.SaveItemBitMapData(&plain);  // the key is taken: the first image stays
    EXPECT_TRUE(picker.IsItemDrawed(&plain));

    PickerRaster target;
    // ODA_DRAWENTIRE (1) gives 0x10001, for which no image has been kept, so the highlight appears
    // and not magenta.
    target.draw(picker, 1, ODS_SELECTED);  // another action: a fresh drawing
    EXPECT_EQ(target.at(99, 0), ::GetSysColor(COLOR_HIGHLIGHT));
    DRAWITEMSTRUCT again = target.request(picker, 1, ODS_SELECTED, ODA_SELECT);
    picker.DrawItem(&again);
    EXPECT_TRUE(target.all(0, 0, 100, 20, magenta)) << "painted from the kept image";

    // The chosen item's focus pass without accelerators is always drawn afresh.
    picker.SetCurSel(1);
    DRAWITEMSTRUCT focus = source.request(picker, 1, ODS_NOACCEL, ODA_FOCUS);
    source.fill(magenta);
    picker.SaveItemBitMapData(&focus);
    // The image has just been saved, yet it is reported as missing while item 1 is chosen.
    // Choosing item 0 makes the same request find it, so it was kept all the while.
    EXPECT_FALSE(picker.IsItemDrawed(&focus));
    picker.SetCurSel(0);
    EXPECT_TRUE(picker.IsItemDrawed(&focus));

    PickerRaster none;
    // Without an item the raster must keep the grey it was made with.
    none.draw(picker, -1);
    EXPECT_TRUE(none.all(0, 0, 100, 20, RGB(128, 128, 128))) << "no item, nothing drawn";

    // The width goes from 100 to 120, so images of the old size would no longer fit the items.
    picker.MoveWindow(CRect(0, 100, 120, 300));
    EXPECT_FALSE(picker.IsItemDrawed(&plain)) << "a resize forgets the images";
    PickerRaster fresh;
    DRAWITEMSTRUCT afterResize = fresh.request(picker, 1, ODS_SELECTED, ODA_SELECT);
    picker.DrawItem(&afterResize);
    EXPECT_FALSE(fresh.any(0, 0, 100, 20, magenta));
    // The item is selected, so its sample line is in the highlight's text colour, not the
    // window's.
    EXPECT_TRUE(fresh.all(2, 9, 38, 10, ::GetSysColor(COLOR_HIGHLIGHTTEXT))) << "the sample line drawn";
    // Leaves a kept image in place when the window goes, so the final count covers its release as
    // well.
    picker.SaveItemBitMapData(&afterResize);
    picker.DestroyWindow();
  }
  EXPECT_EQ(zarnGdiObjectCount(), gdiBefore) << "every kept bitmap released";
}

TEST_F(PropertyPickerTest, PickersAnswerTheLayerValuesTheRowGave) {
  // No window is made in this test: the pickers answer from the values they were given.
  CKvPropertyIndexColorCombobox index;
  index.setLayerColor(OdCmColor::fromRGB(10, 20, 30));
  // Given an RGB colour, the answer is the raw colour value and not a number from 0 to 257. It
  // comes back signed, hence the cast before comparing.
  EXPECT_EQ(static_cast<OdUInt32>(index.GetCurrentLayerColorIndex()), OdCmColor::fromRGB(10, 20, 30).color());

  CKvPropertyTrueColorCombobox trueColor;
  OdCmColor layer;
  EXPECT_EQ(trueColor.GetCurrentLayerVpOverride(), 0);
  trueColor.setLayerColor(OdCmColor::fromIndex(3), true);
  EXPECT_TRUE(trueColor.GetCurrentLayerColor(layer));
  EXPECT_EQ(layer, OdCmColor::fromIndex(3));
  // The second argument of setLayerColor() is what comes back here as 1; before the call it was 0.
  EXPECT_EQ(trueColor.GetCurrentLayerVpOverride(), 1);

  CKvUiPropertyLineWeightCombobox weights;
  EXPECT_EQ(weights.GetCurrentLayerVpOverride(), 0);
  weights.setCurLineWeight(OdDb::kLnWt050, true);
  EXPECT_EQ(weights.GetCurrentLayerLineWeight(), 50);
  EXPECT_EQ(weights.GetCurrentLayerVpOverride(), 1);

  CKvUiPropertyLineTypeCombobox types;
  CKvUiPropertyPlotStyleNamesCombobox styles;
  // Asked through the common base class, so the answers come by the way a caller that knows just
  // that class would use.
  for (CKvUiMRUComboBox* box : {static_cast<CKvUiMRUComboBox*>(&types), static_cast<CKvUiMRUComboBox*>(&styles)}) {
    EXPECT_EQ(box->GetCurrentLayerVpOverride(), 0);
  }
  // Drawing as text only must not affect the answer about the layer, so it is asked again
  // afterwards.
  types.setMiut(true);
  styles.setMiut(true);
  EXPECT_EQ(types.GetCurrentLayerVpOverride(), 0);
  EXPECT_EQ(styles.GetCurrentLayerVpOverride(), 0);
  EXPECT_FALSE(styles.OnSelectOther(0)) << "the host's handling";
}

}  // namespace
