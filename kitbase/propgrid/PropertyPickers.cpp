/*
 * Draws certain entries of the host's pickers as plain text and leaves the others to the host
 * classes. The colour, linetype and lineweight pickers ask drawnAsText first and call the host's
 * DrawItem only when it returns false; the plot style picker just marks the by-layer item before
 * the host draws it. The true colour picker also reads the host's recent colours when its entries
 * are added and passes a chosen colour back when its list closes. The linetype picker copies a
 * kept image when one matches the item and its state, and drops its images when its size changes.
 */
#include <kitbase/propgrid/PropertyPickers.h>

#include <host/ReservedStrings.h>

#include <moduleframe/ResText.h>

#include <mfc/Dc.h>

#include <initializer_list>

namespace {

struct SpecialText {
  unsigned id;
  const wchar_t* builtIn;
};

const SpecialText kVarious{20078, L"*多种*"};
const SpecialText kNoColor{20079, L"无"};
// The built-in text equals the true colour picker's, but the id is separate, so the two resource
// texts can differ.
const SpecialText kIndexBackground{20080, L"背景"};
const SpecialText kTrueBackground{20081, L"背景"};

// The item's name on the window colours: after an empty image column for
// the by-layer item, with a focus frame for the row's own texts.
void drawTextOnly(CKvUiMRUComboBox& box, const DRAWITEMSTRUCT& item, const CString& text, bool byLayer) {
  COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = ::GetSysColor(COLOR_WINDOW);
  COLORREF highlight = back;
  CRect rect;
  box.SetupForImageDraw(item, rect, ink, back);
  const bool ownColors = box.GetItemColors(item, ink, back, highlight) != FALSE;
  CDC* dc = CDC::FromHandle(item.hDC);
  dc->FillSolidRect(&rect, back);
  // The whole rectangle already has the back colour, so moving the left edge now keeps the
  // highlight out of the image column. With an image width of 20, a left edge of 2 becomes 22 for
  // both highlight and text.
  if (byLayer) rect.left += box.ImageWidth();
  if (item.itemState & ODS_SELECTED) dc->FillSolidRect(&rect, ownColors ? highlight : ::GetSysColor(COLOR_HIGHLIGHT));
  // Transparent, so that the text does not paint its own background over the highlight.
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  if (!byLayer && (item.itemState & ODS_FOCUS)) dc->DrawFocusRect(&rect);
  const COLORREF oldInk = dc->SetTextColor(ink);
  // DT_NOPREFIX draws an ampersand in the text as it is instead of underlining the next letter.
  dc->DrawText(text, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The device context belongs to the control, so its text colour and background mode are put
  // back.
  dc->SetTextColor(oldInk);
  dc->SetBkMode(oldMode);
}

// Draws the item as text only when it is the by-layer item shown as text
// or one of the picker's own texts; false when the picker draws it itself.
bool drawnAsText(CKvUiMRUComboBox& box, LPDRAWITEMSTRUCT item, bool byLayerTextOnly,
                 std::initializer_list<SpecialText> specials) {
  // Without a request or a device context the host class gets the call.
  if (!item || !item->hDC) return false;
  CString text;
  box.GetLBString(static_cast<int>(item->itemID), text);
  // The by-layer item is matched against this fixed word, while the special texts below are
  // compared as loaded from the resources; both comparisons ignore case.
  if (byLayerTextOnly && text.CompareNoCase(L"ByLayer") == 0) {
    drawTextOnly(box, *item, text, true);
    return true;
  }
  for (const SpecialText& special : specials) {
    if (text.CompareNoCase(ResText(special.id, special.builtIn).load()) == 0) {
      drawTextOnly(box, *item, text, false);
      return true;
    }
  }
  return false;
}

}  // namespace

void CKvPropertyIndexColorCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!drawnAsText(*this, item, m_miut, {kVarious, kNoColor, kIndexBackground})) CKvUiColorComboBox::DrawItem(item);
}

BEGIN_MESSAGE_MAP(CKvPropertyTrueColorCombobox, CKvUiTrueColorComboBox)
  ON_CONTROL_REFLECT(CBN_CLOSEUP, &CKvPropertyTrueColorCombobox::OnCloseUp)
END_MESSAGE_MAP()

void CKvPropertyTrueColorCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!drawnAsText(*this, item, m_miut, {kVarious, kNoColor, kTrueBackground})) CKvUiTrueColorComboBox::DrawItem(item);
}

void CKvPropertyTrueColorCombobox::OnAddItems() {
  CKvUiTrueColorComboBox::OnAddItems();
  OdArray<OdCmColor> recent;
  kvuiGetColors(recent);
  for (const OdCmColor& color : recent) {
    const OdInt16 index = color.colorIndex();
    if (m_hatchBackground && (index == OdCmEntityColor::kACIbyBlock || index == OdCmEntityColor::kACIbyLayer)) continue;
    AddColorToMRU(color);
  }
}

void CKvPropertyTrueColorCombobox::OnCloseUp() {
  CKvUiTrueColorComboBox::OnCloseUp();
  // The picker's entry shows no colour: nothing to remember yet.
  if (GetCurrentItemCargo() == kSelectColorCargo) return;
  kvuiAddColor(GetCurrentItemColor());
}

CLineTypeBitMap::~CLineTypeBitMap() {
  // Image does not free its handle itself, so kept bitmaps are released here, with the set that
  // holds them.
  for (auto& kept : images)
    if (kept.second.bitmap) ::DeleteObject(kept.second.bitmap);
}

BEGIN_MESSAGE_MAP(CKvUiPropertyLineTypeCombobox, CKvUiLineTypeComboBox)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKvUiPropertyLineTypeCombobox::~CKvUiPropertyLineTypeCombobox() { ClearItemBitMapData(); }

void CKvUiPropertyLineTypeCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An itemID of -1 means that there is no item to draw, as in an empty list.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  if (IsItemDrawed(item)) {
    QuickDrawItem(item);
    return;
  }
  if (!drawnAsText(*this, item, m_miut, {kVarious})) CKvUiLineTypeComboBox::DrawItem(item);
}

int CKvUiPropertyLineTypeCombobox::GetItemState(const DRAWITEMSTRUCT* item) {
  if (!item) return -1;
  // The ODS flags fit in the low 16 bits, so action and state do not overlap: ODA_SELECT (2) with
  // ODS_SELECTED (1) gives 131073.
  return static_cast<int>((item->itemAction << 16) | item->itemState);
}

bool CKvUiPropertyLineTypeCombobox::IsItemDrawed(const DRAWITEMSTRUCT* item) const {
  if (!item) return false;
  // The focus pass of the chosen item without accelerators is always drawn afresh.
  if (static_cast<int>(item->itemID) == getLastSelection() && item->itemAction == ODA_FOCUS &&
      (item->itemState & ODS_NOACCEL))
    return false;
  auto set = m_images.find(static_cast<int>(item->itemID));
  return set != m_images.end() && set->second->images.count(GetItemState(item)) > 0;
}

void CKvUiPropertyLineTypeCombobox::QuickDrawItem(const DRAWITEMSTRUCT* item) const {
  if (!item || !item->hDC) return;
  auto set = m_images.find(static_cast<int>(item->itemID));
  if (set == m_images.end()) return;
  auto kept = set->second->images.find(GetItemState(item));
  if (kept == set->second->images.end()) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const int saved = dc->SaveDC();
  // An image kept from an empty rectangle has no bitmap, and nothing is copied for it.
  if (kept->second.bitmap) {
    HDC source = ::CreateCompatibleDC(item->hDC);
    HGDIOBJ old = ::SelectObject(source, kept->second.bitmap);
    // The size comes from the request, not from the kept rectangle, and BitBlt does not scale, so
    // an image fits only while the item keeps its size.
    const RECT& r = item->rcItem;
    ::BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
  }
  dc->RestoreDC(saved);
}

void CKvUiPropertyLineTypeCombobox::SaveItemBitMapData(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  CLineTypeBitMap::Image image;
  image.rect = item->rcItem;
  if (item->hDC && !image.rect.IsRectEmpty()) {
    HDC copy = ::CreateCompatibleDC(item->hDC);
    // Made compatible with the item's device context, because a new memory context holds a
    // monochrome bitmap and would give a copy without colours.
    image.bitmap = ::CreateCompatibleBitmap(item->hDC, image.rect.Width(), image.rect.Height());
    HGDIOBJ old = ::SelectObject(copy, image.bitmap);
    ::BitBlt(copy, 0, 0, image.rect.Width(), image.rect.Height(), item->hDC, image.rect.left, image.rect.top, SRCCOPY);
    ::SelectObject(copy, old);
    ::DeleteDC(copy);
  }
  // A reference to the map's slot: an item seen for the first time gets a null pointer there,
  // which the next line replaces with a new set.
  CLineTypeBitMap*& set = m_images[static_cast<int>(item->itemID)];
  if (!set) set = new CLineTypeBitMap;
  // emplace leaves an existing image in place; the new bitmap then has no owner and is deleted
  // here.
  if (!set->images.emplace(GetItemState(item), image).second && image.bitmap) ::DeleteObject(image.bitmap);
}

void CKvUiPropertyLineTypeCombobox::ClearItemBitMapData() {
  // The map holds plain pointers, so the sets must be deleted before clear drops the entries.
  for (auto& set : m_images) delete set.second;
  m_images.clear();
}

void CKvUiPropertyLineTypeCombobox::OnSize(UINT, int, int) {
  ClearItemBitMapData();
  // Hands the same WM_SIZE message on to the control's own window procedure.
  Default();
}

void CKvUiPropertyLineWeightCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!drawnAsText(*this, item, m_miut, {kVarious})) CKvUiLineWeightComboBox::DrawItem(item);
}

void CKvUiPropertyPlotStyleNamesCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  if (m_vpOverride && item->itemID != static_cast<UINT>(-1)) {
    CString text;
    GetLBString(static_cast<int>(item->itemID), text);
    // The mark is set in the request itself, so the host's DrawItem receives it with the state;
    // its bit lies above the standard ODS flags.
    if (kvdbIsReservedString(text, kvdbByLayer)) item->itemState |= kByLayerOverrideState;
  }
  CKvUiMRUComboBox::DrawItem(item);
}
