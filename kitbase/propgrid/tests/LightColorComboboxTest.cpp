// The light colour and dimension style lists: colours kept beside their
// items, selection by colour and by name, items painted into a raster, and
// the light colour cell in a property list.
#include "PropGridTestSupport.h"

#include <host/Documents.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDimStyleTable.h>

#include <testing/TestLanguage.h>

#include <win32/Gdi.h>

#include <vector>

namespace {

// Starting colour of the raster. A pixel that still has it was not painted, which is how the tests
// find areas an item must leave alone.
const COLORREF kSwatchGrey = RGB(128, 128, 128);

// A 120 x 20 raster filled grey with a white background colour on its DC,
// and the draw request of an item into it.
class SwatchRaster {
 public:
  SwatchRaster() {
    dc_ = ::CreateCompatibleDC(nullptr);
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would have no colours.
    bitmap_ = ::CreateCompatibleBitmap(screen, 120, 20);
    ::ReleaseDC(nullptr, screen);
    // The former bitmap is kept so that the destructor can put it back.
    old_ = ::SelectObject(dc_, bitmap_);
    RECT all{0, 0, 120, 20};
    HBRUSH brush = ::CreateSolidBrush(kSwatchGrey);
    ::FillRect(dc_, &all, brush);
    ::DeleteObject(brush);
    ::SetBkColor(dc_, RGB(255, 255, 255));
    ::SetTextColor(dc_, RGB(0, 0, 0));
  }
  // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the old one
  // goes back first and the DC goes last.
  ~SwatchRaster() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  // Calls DrawItem directly, without a window message, so a test can ask for any index or state.
  // An index of -1 becomes the largest UINT, as Windows passes it for an item that does not exist.
  void draw(CComboBox& box, int index, UINT state = 0) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = box.m_hWnd;
    item.hDC = dc_;
    item.rcItem = {0, 0, 120, 20};
    box.DrawItem(&item);
  }
  COLORREF at(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // Right and bottom are excluded, so 3 to 17 checks pixels 3 through 16.
  bool all(int left, int top, int right, int bottom, COLORREF colour) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (at(x, y) != colour) return false;
    return true;
  }
  // Used for text, where the exact pixels depend on the font and only the presence of ink can be
  // checked.
  bool any(int left, int top, int right, int bottom, COLORREF colour) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (at(x, y) == colour) return true;
    return false;
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The name is set along with the value because the lists tell colours apart by both.
OdCmColor namedColor(const wchar_t* name, OdUInt8 r, OdUInt8 g, OdUInt8 b) {
  OdCmColor color;
  color.setRGB(r, g, b);
  color.setNames(name);
  return color;
}

CString lightItemText(const CComboBox& combo, int index) {
  CString text;
  combo.GetLBText(index, text);
  return text;
}

class LightColorComboTest : public PropGridTest {
 protected:
  // CBS_HASSTRINGS makes the owner-drawn list keep its item texts, which lightItemText and the
  // searches by name read back.
  void make(CComboBox& box, DWORD extra = 0) {
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | extra,
                           CRect(0, 230, 140, 400), &parent, 5300));
  }
  // The light cell bound to a name, in a group of its own.
  CKvPropertyComboboxButton* lightCell(const wchar_t* value, bool readOnly = false) {
    auto* made = cell<CKvPropertyComboboxButton>(1, L"Lamp", OdGiVariant(value), readOnly);
    group(L"Light", {made});
    // Painting once lays the cell out, so tests can check positions and visibility straight away.
    paint();
    return made;
  }
  // Expects the pick to be accepted, then pumps messages so that its effects have arrived before
  // the caller checks. A test that expects a refusal calls zarnPick itself.
  void pick(CComboBox& combo, int index) {
    ASSERT_TRUE(zarnPick(combo.m_hWnd, index));
    zarnPumpMessages();
  }
};

TEST_F(LightColorComboTest, ColoursStayBesideTheirItemsThroughAddsDeletesAndSelections) {
  CKvLightColorCombobox combo;
  make(combo);
  const OdCmColor red = namedColor(L"Warm", 255, 200, 150);
  const OdCmColor green = namedColor(L"Leaf", 20, 200, 20);
  const OdCmColor blue = namedColor(L"Sky", 150, 200, 255);
  for (const OdCmColor& c : {red, green, blue}) combo.AddColor(c);
  // Removing the middle entry moves Sky from 1 to 0 + 1 places after Warm, so a colour left behind
  // would show up as a mismatch between text and colour.
  combo.DeleteColor(1);
  // With two entries left, 2 is the first index past the end; these calls must change nothing.
  for (int outside : {-1, 2, 9}) combo.DeleteColor(outside);
  ASSERT_EQ(combo.GetCount(), 2);
  ASSERT_EQ(combo.GetColorCount(), 2);
  EXPECT_EQ(lightItemText(combo, 0), CString(L"Warm"));
  EXPECT_EQ(lightItemText(combo, 1), CString(L"Sky"));
  // Without a selection the result is a default colour, not the first entry.
  EXPECT_EQ(combo.GetCurColor(), OdCmColor()) << "no selection";
  combo.SetCurSel(1);
  EXPECT_EQ(combo.GetCurColor(), blue);

  // By name without regard to case; an unknown name keeps the selection.
  EXPECT_EQ(combo.SetCurSelByName(L"wARM"), 0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  // Leaf was deleted above, so its name must no longer be found.
  EXPECT_EQ(combo.SetCurSelByName(L"Leaf"), -1);
  EXPECT_EQ(combo.GetCurSel(), 0);

  // By colour: the first of two equal colours; a colour equal in value but
  // not in name is another colour.
  combo.AddColor(blue);
  // Sky now stands at 1 and 2, and the lower index is expected.
  EXPECT_EQ(combo.SetCurSelByColor(blue), 1);
  EXPECT_EQ(combo.SetCurSelByColor(OdCmColor::fromRGB(150, 200, 255)), -1);
  EXPECT_EQ(combo.GetCurSel(), 1);

  // Without a window nothing joins, so colours and items never part.
  CKvLightColorCombobox unmade;
  unmade.AddColor(red);
  EXPECT_EQ(unmade.GetColorCount(), 0);
}

TEST_F(LightColorComboTest, ItemShowsItsOwnColourAndOnlyTheTextAreaHighlights) {
  CKvLightColorCombobox combo;
  make(combo);
  combo.AddColor(namedColor(L"Warm", 255, 200, 150));
  struct Case {
    UINT state;
    COLORREF textArea;
  } const cases[] = {{0, RGB(255, 255, 255)}, {ODS_SELECTED, ::GetSysColor(COLOR_HIGHLIGHT)}};
  for (const Case& c : cases) {
    // A fresh raster for each state, so pixels from the previous pass cannot satisfy a check.
    SwatchRaster raster;
    raster.draw(combo, 0, c.state);
    // Swatch from 2 to 18, framed black, filled with the colour as it is
    // (not its packed value read as a GDI colour, which swaps red and blue).
    EXPECT_EQ(raster.at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(raster.at(17, 17), RGB(0, 0, 0));
    EXPECT_TRUE(raster.all(3, 3, 17, 17, RGB(255, 200, 150))) << c.state;
    EXPECT_TRUE(raster.all(0, 0, 2, 20, kSwatchGrey)) << "left of the swatch stays as it was";
    EXPECT_TRUE(raster.all(18, 0, 21, 20, kSwatchGrey)) << "between swatch and text";
    // Close to the right edge, well past the short name, so this reads the background and not a
    // letter.
    EXPECT_EQ(raster.at(118, 1), c.textArea);
    EXPECT_EQ(::GetBkColor(raster.dc()), RGB(255, 255, 255)) << "colours restored";
    EXPECT_EQ(::GetTextColor(raster.dc()), RGB(0, 0, 0));
  }
  // The selection field of an empty list, and an item past the colours, draw nothing.
  CKvLightColorCombobox empty;
  make(empty);
  SwatchRaster raster;
  // A list without entries has no item to show, so the request carries index -1.
  raster.draw(empty, -1, ODS_COMBOBOXEDIT);
  // This list holds one colour, so index 3 lies past its end.
  raster.draw(combo, 3);
  EXPECT_TRUE(raster.all(0, 0, 120, 20, kSwatchGrey));
  // Sends the empty list through its real paint path as well; the test only needs it to finish.
  empty.RedrawWindow();
  zarnPumpMessages();
}

TEST_F(LightColorComboTest, DimStyleListOfTheDrawingPaintsNamesAfterABlankSquare) {
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
  {
    // The inner block releases the table before it is opened again for reading below.
    OdDbDimStyleTablePtr table = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    auto* style = new OdDbDimStyleTableRecord;
    style->setName(L"ISO-25");
    table->add(style);
    // The record is held by a plain pointer, so nothing closes it unless this call does; the open
    // object count is checked further down.
    style->close();
  }
  CKvDimStyleCombobox combo;
  make(combo);
  {
    OdDbDimStyleTablePtr table = db->getDimStyleTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      combo.AddString(it->getRecord()->getName().c_str());
  }
  EXPECT_EQ(db->numOpenObjects(), 0);
  // Standard is already in the drawing's table, and the test added one more.
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(lightItemText(combo, 0), CString(L"Standard"));
  EXPECT_EQ(lightItemText(combo, 1), CString(L"ISO-25"));
  // 0 means equal, so the comparison gives no order to sort by.
  EXPECT_EQ(combo.CompareItem(nullptr), 0);
  MEASUREITEMSTRUCT measure{};
  measure.itemHeight = 17;
  combo.MeasureItem(&measure);
  // The height passed in must come back unchanged.
  EXPECT_EQ(measure.itemHeight, 17u);

  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
    SwatchRaster raster;
    raster.draw(combo, 1, state);
    // The square is as wide as the 20 pixel item is high; background and text begin at 20.
    EXPECT_TRUE(raster.all(0, 0, 20, 20, kSwatchGrey)) << "the square stays blank";
    const COLORREF back = state ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
    const COLORREF ink = state ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);
    EXPECT_EQ(raster.at(118, 19), back);
    EXPECT_TRUE(raster.any(20, 0, 120, 20, ink)) << "the name is written";
    EXPECT_EQ(::GetBkColor(raster.dc()), RGB(255, 255, 255));
  }
}

TEST_F(LightColorComboTest, LightCellListsTheStandardColoursOnceAndShowsTheValuesColour) {
  CKvPropertyComboboxButton* made = lightCell(L"白炽光");
  CKvLightColorCombobox& combo = made->getComboBox();
  // Fourteen standard colours at indexes 0 to 13. The later checks for an extra entry count from
  // here.
  ASSERT_EQ(combo.GetColorCount(), 14);
  EXPECT_EQ(combo.GetColorAt(0).colorName(), OdString(L"D65White"));
  EXPECT_EQ(combo.GetColorAt(13), namedColor(L"低压钠灯", 255, 230, 204));
  EXPECT_EQ(combo.GetCurSel(), 5);
  // -1 means the value was found among the standard colours and no entry was added for it.
  EXPECT_EQ(made->getExtraEntry(), -1);
  CKvCStringStatic& shown = made->getValueStatic();
  EXPECT_TRUE(shown.IsWindowVisible());
  EXPECT_FALSE(combo.IsWindowVisible());
  EXPECT_EQ(shown.GetStaticExType(), CKvCStringStatic::kSwatchText);
  EXPECT_EQ(shown.getValue(), CString(L"白炽光"));
  EXPECT_EQ(shown.getColor(), RGB(255, 244, 214));

  // Shown, refurbished and shown again: still the fourteen colours.
  list->setFocused(1, 1);
  paint();
  list->RefurbishItem();
  paint();
  list->setFocused(1, 0);
  paint();
  EXPECT_EQ(combo.GetCount(), 14);
  EXPECT_EQ(combo.GetColorCount(), 14);

  // English names come from the English table.
  ScopedLanguage english("en");
  // A new cell is needed because the first one was filled before the language changed. Index 5 is
  // the same colour as the value selected above. The cell joins no group, so the test deletes it.
  auto* other = new CKvPropertyComboboxButton(list.get());
  other->InitMultiComboBox();
  EXPECT_EQ(other->getComboBox().GetColorAt(5).colorName(), OdString(L"Incandescent"));
  delete other;
}

TEST_F(LightColorComboTest, FocusedLightCellSitsBesideItsButtonAndCommitsTheChosenName) {
  CKvPropertyComboboxButton* made = lightCell(L"白炽光");
  CKvLightColorCombobox& combo = made->getComboBox();
  list->setFocused(1, 1);
  paint();
  const CRect r = made->getValueRect();
  // Guards the geometry below, which would mean little for a collapsed row.
  ASSERT_GT(r.Height(), 4);
  EXPECT_FALSE(made->getValueStatic().IsWindowVisible());
  EXPECT_TRUE(combo.IsWindowVisible());
  EXPECT_TRUE(made->getButton().IsWindowVisible());
  CRect at;
  combo.GetWindowRect(&at);
  list->ScreenToClient(&at);
  EXPECT_EQ(at.left, r.left);
  EXPECT_EQ(at.top, r.top);
  // For a value area 100 wide and 20 high the combo box is 79 wide, and the button is an 18 pixel
  // square from 81 to 99.
  EXPECT_EQ(at.Width(), r.Width() - r.Height() - 1);
  made->getButton().GetWindowRect(&at);
  list->ScreenToClient(&at);
  EXPECT_EQ(at, CRect(r.right - r.Height() + 1, r.top + 1, r.right - 1, r.bottom - 1));
  // Index -1 asks for the height of the selection field, not of a list item.
  EXPECT_EQ(combo.GetItemHeight(-1), r.Height() - 6);

  pick(combo, 7);
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_EQ(parent.changes[0], records[0]);
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"卤素灯"));
  // The choice goes to newValues while values keeps what was loaded.
  EXPECT_EQ(records[0]->values[0]->asString(), OdString(L"白炽光"));
  EXPECT_EQ(made->getValueStatic().getValue(), CString(L"卤素灯"));
  EXPECT_EQ(made->getValueStatic().getColor(), RGB(255, 247, 219));
  // The list's selection field draws the chosen colour's swatch itself.
  combo.RedrawWindow();
  zarnPumpMessages();
  HDC readDc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = ::SelectObject(readDc, zarnWindowRaster(combo.m_hWnd));
  // Pixel 9 at half height lies inside the swatch, away from its frame.
  EXPECT_EQ(::GetPixel(readDc, 9, r.Height() / 2), RGB(255, 247, 219));
  ::SelectObject(readDc, oldBitmap);
  ::DeleteDC(readDc);

  // Back to the first value: the row must hold it again.
  pick(combo, 5);
  // Returning to the loaded value still counts as a change, since the row held another choice just
  // before.
  ASSERT_EQ(parent.changes.size(), 2u);
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"白炽光"));

  // The button does nothing; the same choice again is no change.
  ASSERT_TRUE(zarnClick(made->getButton().m_hWnd));
  zarnPumpMessages();
  pick(combo, 5);
  EXPECT_EQ(parent.changes.size(), 2u);
}

TEST_F(LightColorComboTest, LightValueMissingFromTheListIsShownAsTextAndNeverAChange) {
  CKvPropertyComboboxButton* made = lightCell(L"Sodium vapour");
  CKvLightColorCombobox& combo = made->getComboBox();
  ASSERT_EQ(combo.GetCount(), 15);
  // The unknown name is appended after the fourteen colours, so it gets index 14 and the count
  // becomes 15.
  EXPECT_EQ(made->getExtraEntry(), 14);
  EXPECT_EQ(combo.GetCurSel(), 14);
  EXPECT_EQ(made->getValueStatic().getValue(), CString(L"Sodium vapour"));
  // No colour is known for this name, so the cell shows no swatch.
  EXPECT_EQ(made->getValueStatic().GetStaticExType(), CKvCStringStatic::kText);

  list->setFocused(1, 1);
  paint();
  // The extra entry is the value the row already has, so picking it must report nothing.
  pick(combo, 14);
  EXPECT_TRUE(parent.changes.empty());
  pick(combo, 2);
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"冷白光"));
  EXPECT_EQ(made->getValueStatic().GetStaticExType(), CKvCStringStatic::kSwatchText);

  // Reloaded with a known name: the extra entry goes, the colours stay.
  records[0]->values[0]->set(L"d65white");
  list->RefurbishItem();
  paint();
  EXPECT_EQ(made->getExtraEntry(), -1);
  EXPECT_EQ(combo.GetCount(), 14);
  // The name was reloaded in lower case and still matches the first colour.
  EXPECT_EQ(combo.GetCurSel(), 0);
}

TEST_F(LightColorComboTest, ReadOnlyLightCellShowsItsListButTakesNoChoice) {
  CKvPropertyComboboxButton* made = lightCell(L"氙灯", true);
  list->setFocused(1, 1);
  paint();
  CKvLightColorCombobox& combo = made->getComboBox();
  EXPECT_TRUE(combo.IsWindowVisible());
  EXPECT_FALSE(made->getValueStatic().IsWindowVisible());
  // The pick itself must be refused on a read-only cell.
  EXPECT_FALSE(zarnPick(combo.m_hWnd, 1));
  // Selecting from code sends no notification, so the handler is called by hand below. It must
  // return 0 and leave the record alone even though the list now shows another entry.
  combo.SetCurSel(1);
  EXPECT_EQ(made->processSubControl(combo.GetDlgCtrlID()), 0);
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"氙灯"));
  EXPECT_TRUE(parent.changes.empty());
}

}  // namespace
