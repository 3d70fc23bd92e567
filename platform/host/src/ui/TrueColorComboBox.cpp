/*
 * Provides two colour combo boxes whose picker entry opens a colour dialog, and a recent colour
 * list shared across the program. The first box keeps m_colors parallel to its leading entries;
 * the second packs each colour into the entry's item data. In both, choosing the picker entry
 * first restores the previous selection, so a cancelled dialog leaves it in place. A colour that
 * is picked gets an entry just ahead of the picker's, unless it already has one.
 */
#include <host/ui/TrueColorComboBox.h>

#include <host/PickerDialogs.h>

#include <win32/Resources.h>
#include <mfc/Dc.h>

#include <algorithm>

namespace {

bool chineseUi() { return GetUserDefaultUILanguage() == ZARN_LANGUAGE_CHINESE; }

// The last entry of both colour lists: it opens the colour picker.
const wchar_t* selectColorText() { return chineseUi() ? L"选择颜色..." : L"Select Color..."; }

}  // namespace

void CKvUiTrueColorComboBox::fill() {
  // A filled m_colors marks the box as done, so repeated calls add nothing.
  if (!m_colors.empty())
    return;
  if (m_useByLayer) m_colors.push_back(OdCmColor(OdCmEntityColor::kByLayer));
  if (m_useByBlock) m_colors.push_back(OdCmColor(OdCmEntityColor::kByBlock));
  for (OdInt16 index = 1; index <= 7; ++index) m_colors.push_back(OdCmColor::fromIndex(index));
  for (const OdCmColor& color : m_colors) AddString(color.colorNameForDisplay().c_str());
  const int picker = AddString(selectColorText());
  // The picker is recognised by its item data, as its position moves with each colour inserted. It
  // has no element in m_colors.
  SetItemData(picker, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(kSelectColorCargo)));
}

int CKvUiTrueColorComboBox::pickerEntry() const {
  if (!GetSafeHwnd()) return -1;
  for (int i = GetCount() - 1; i >= 0; --i)
    if (static_cast<int>(GetItemData(i)) == kSelectColorCargo) return i;
  return -1;
}

int CKvUiTrueColorComboBox::GetCurrentItemCargo() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : CB_ERR;
  if (selected < 0) return CB_ERR;
  return static_cast<int>(GetItemData(selected));
}

LRESULT CKvUiTrueColorComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CKvUiMRUComboBox::WindowProc(message, wParam, lParam);
  // Remembers selections made by message, but not the picker's entry, so m_previous stays a place
  // to return to.
  if (message == CB_SETCURSEL && result != CB_ERR && static_cast<int>(result) != pickerEntry())
    m_previous = static_cast<int>(result);
  // CB_SETCURSEL returns CB_ERR when asked to clear the selection, so the test above misses that
  // case.
  if (message == CB_SETCURSEL && static_cast<int>(wParam) == -1) m_previous = -1;
  return result;
}

BEGIN_MESSAGE_MAP(CKvUiTrueColorComboBox, CKvUiMRUComboBox)
  ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CKvUiTrueColorComboBox::OnSelectionChange)
END_MESSAGE_MAP()

BOOL CKvUiTrueColorComboBox::OnSelectionChange() {
  const int selected = GetCurSel();
  // An ordinary choice is remembered and passed on to the parent by returning FALSE.
  if (selected < 0 || selected != pickerEntry()) {
    m_previous = selected;
    return FALSE;
  }
  // The picker starts from the colour selected before.
  SetCurSel(m_previous);
  // With no usable previous entry the dialog starts from colour index 7.
  OdCmColor color = m_previous >= 0 && m_previous < static_cast<int>(m_colors.size())
                        ? m_colors[static_cast<size_t>(m_previous)]
                        : OdCmColor::fromIndex(7);
  OdCmColor layerColor = OdCmColor::fromIndex(7);
  GetCurrentLayerColor(layerColor);
  // TRUE keeps the parent from hearing of a cancelled pick; the old selection is already back.
  if (kvedSetColorDialogTrueColor(color, m_useByLayer || m_useByBlock, layerColor, 3) != 1)
    return TRUE;  // nothing changed
  const int entry = AddColorToMRU(color);
  SetCurSel(entry);
  m_previous = entry;
  // The parent hears the colour now selected, as a person choosing it
  // would tell it, and not the picker's entry: a parent may have read the
  // selection before this handler ran.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
  return TRUE;
}

int CKvUiTrueColorComboBox::FindItemByColor(const OdCmColor& color) const {
  for (size_t i = 0; i < m_colors.size(); ++i)
    if (m_colors[i] == color) return static_cast<int>(i);
  // Not found is 0xFFFF here, not -1, so a test for a negative index would miss it.
  return 0xFFFF;
}

int CKvUiTrueColorComboBox::AddColorToMRU(const OdCmColor& color) {
  if (!GetSafeHwnd())
    return -1;
  fill();
  if (std::find(m_recent.begin(), m_recent.end(), color) == m_recent.end()) m_recent.push_back(color);
  for (size_t i = 0; i < m_colors.size(); ++i)
    if (m_colors[i] == color) return static_cast<int>(i);
  // The new colour takes the slot right after the known ones, where the picker stood. With
  // ByLayer, ByBlock and seven colours that is entry 9, and the picker moves to 10. Taken before
  // push_back changes the size; -1 appends when there is no picker.
  const int entry = pickerEntry() >= 0 ? static_cast<int>(m_colors.size()) : -1;
  m_colors.push_back(color);
  // An entry of the owner's after the picker's moves on by one.
  if (entry >= 0 && m_previous >= entry) ++m_previous;
  return InsertString(entry, color.colorNameForDisplay().c_str());
}

void CKvUiTrueColorComboBox::DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) {
  const size_t index = item.itemID;
  // Leaves the picker's entry without a swatch, as well as an itemID of -1, which becomes a very
  // large index.
  if (index >= m_colors.size()) return;
  OdCmColor shown = m_colors[index];
  // ByLayer is drawn in the layer's actual colour if that is available. ByBlock has no colour of
  // its own and drops out at the next test.
  if (shown.colorMethod() == OdCmEntityColor::kByLayer && !GetCurrentLayerColor(shown)) return;
  if (shown.colorMethod() != OdCmEntityColor::kByColor && shown.colorMethod() != OdCmEntityColor::kByACI) return;
  CDC* dc = CDC::FromHandle(item.hDC);
  CRect swatch(area.left + 3, area.top + 3, area.right - 3, area.bottom - 3);
  if (swatch.IsRectEmpty()) return;
  // The ink fills the whole swatch first, and the colour then covers all but a one-pixel border.
  dc->FillSolidRect(&swatch, ink);
  swatch.DeflateRect(1, 1);
  dc->FillSolidRect(&swatch, kvuiColorOf(shown));
}

namespace {

std::vector<OdCmColor>& recentColors() {
  static std::vector<OdCmColor> colors;
  return colors;
}

}  // namespace

void kvuiGetColors(OdArray<OdCmColor>& colors) {
  colors.clear();
  for (const OdCmColor& color : recentColors()) colors.push_back(color);
}

void kvuiAddColor(const OdCmColor& color) {
  auto& colors = recentColors();
  for (auto it = colors.begin(); it != colors.end(); ++it)
    if (*it == color) {
      // Taken out here and put back in front below, so a colour appears once and the newest comes
      // first. The loop must stop because the erase invalidates the iterator.
      colors.erase(it);
      break;
    }
  colors.insert(colors.begin(), color);
}

void kvuiClearColors() { recentColors().clear(); }

OdCmColor CKvUiTrueColorComboBox::GetCurrentItemColor() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  // No selection and the picker's entry both read as ByLayer.
  if (selected < 0 || selected >= static_cast<int>(m_colors.size()))
    return OdCmColor(OdCmEntityColor::kByLayer);
  return m_colors[static_cast<size_t>(selected)];
}

namespace {

// Marks item data as a true colour, which keeps it apart from plain indexes 1 to 255: (255, 128,
// 0) becomes 0x01FF8000, and black 0x01000000 instead of 0.
constexpr DWORD_PTR kTrueColorBit = 0x01000000;
constexpr DWORD_PTR kPickerData = 0x7FFFFFFF;

const wchar_t* standardColorName(int index, bool chinese) {
  static const wchar_t* const kChinese[] = {L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白"};
  static const wchar_t* const kEnglish[] = {L"Red", L"Yellow", L"Green", L"Cyan", L"Blue", L"Magenta", L"White"};
  // The index must be 1 to 7; 1 picks the first name.
  return (chinese ? kChinese : kEnglish)[index - 1];
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvUiTrueColorComboBoxForPagesetup, CComboBox)
  ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CKvUiTrueColorComboBoxForPagesetup::OnSelectionChange)
END_MESSAGE_MAP()

DWORD_PTR CKvUiTrueColorComboBoxForPagesetup::dataOf(const OdCmColor& color) {
  if (color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() >= 1 && color.colorIndex() <= 255)
    return static_cast<DWORD_PTR>(color.colorIndex());
  if (color.colorMethod() == OdCmEntityColor::kByColor)
    return kTrueColorBit | static_cast<DWORD_PTR>(color.red()) << 16 | static_cast<DWORD_PTR>(color.green()) << 8 |
           color.blue();
  // Zero stands for a colour this box cannot hold, such as ByLayer; callers treat it as a failure.
  return 0;
}

void CKvUiTrueColorComboBoxForPagesetup::fillColors() {
  // A box that already has entries is left alone, so colours added later survive.
  if (!GetSafeHwnd() || GetCount() > 0) return;
  const bool chinese = chineseUi();
  for (int index = 1; index <= 7; ++index)
    SetItemData(AddString(standardColorName(index, chinese)), static_cast<DWORD_PTR>(index));
  SetItemData(AddString(selectColorText()), kPickerData);
}

int CKvUiTrueColorComboBoxForPagesetup::pickerEntry() const {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItemData(i) == kPickerData) return i;
  return -1;
}

int CKvUiTrueColorComboBoxForPagesetup::FindColor(const OdCmColor& color) const {
  const DWORD_PTR data = dataOf(color);
  if (!GetSafeHwnd() || data == 0) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemData(i) == data) return i;
  return -1;
}

int CKvUiTrueColorComboBoxForPagesetup::AddColorToMRU(const OdCmColor& color) {
  if (!GetSafeHwnd()) return -1;
  fillColors();
  const DWORD_PTR data = dataOf(color);
  if (data == 0) return -1;
  const int found = FindColor(color);
  if (found >= 0) return found;
  const OdString name = (data & kTrueColorBit) ? OdString().format(L"%d,%d,%d", color.red(), color.green(), color.blue())
                                               : OdString().format(chineseUi() ? L"颜色 %d" : L"Color %d",
                                                                   static_cast<int>(color.colorIndex()));
  // Inserting at the picker's position pushes the picker down by one; without a picker, -1
  // appends.
  const int entry = InsertString(pickerEntry(), name.c_str());
  SetItemData(entry, data);
  return entry;
}

bool CKvUiTrueColorComboBoxForPagesetup::GetCurrentItemColor(OdCmColor& color) const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  if (selected < 0) return false;
  const DWORD_PTR data = GetItemData(selected);
  // The picker's value also has the true colour bit set, so it must be ruled out before the test
  // below.
  if (data == 0 || data == kPickerData) return false;
  // The byte casts drop the marker: 0x01FF8000 shifted by 16 is 0x01FF, which leaves red 255.
  if (data & kTrueColorBit)
    color = OdCmColor::fromRGB(static_cast<OdUInt8>(data >> 16), static_cast<OdUInt8>(data >> 8),
                               static_cast<OdUInt8>(data));
  else
    color = OdCmColor::fromIndex(static_cast<OdInt16>(data));
  return true;
}

// The picker's entry opens the colour picker; the colour chosen replaces
// it as the selection, a cancelled picker brings the previous one back.
BOOL CKvUiTrueColorComboBoxForPagesetup::OnSelectionChange() {
  const int selected = GetCurSel();
  if (selected < 0 || GetItemData(selected) != kPickerData) {
    m_previous = selected;
    return FALSE;
  }
  // The picker starts from the colour selected before.
  OdCmColor color = OdCmColor::fromIndex(7);
  // Selecting the old entry first lets GetCurrentItemColor read it; if there is none, color keeps
  // index 7.
  SetCurSel(m_previous);
  GetCurrentItemColor(color);
  if (kvedSetColorDialogTrueColor(color, false, OdCmColor::fromIndex(7), 3) == 1) {
    const int entry = AddColorToMRU(color);
    SetCurSel(entry);
    m_previous = entry;
  } else {
    SetCurSel(m_previous);
  }
  // FALSE passes the notification on to the parent after a pick and after a cancel alike, once the
  // selection has been settled.
  return FALSE;
}
