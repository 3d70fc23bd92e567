/*
 * Paints combo boxes whose items show a small picture beside their text, and a list of plot styles
 * with colour swatches. CPsComboBox measures and draws an item as a whole and leaves the picture
 * to the derived class through pictureSize and drawPicture. Each combo's fill prepares what
 * drawPicture later needs, such as the bitmap strip, the pixel widths or the item data. Item 0 is
 * the "use object" entry in these combos and is drawn without a picture.
 */
#include "PsControls.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinMessages.h>
#include <win32/Resources.h>

#include <algorithm>
#include <cmath>

using pagesetup::loadText;

namespace {

// RGB of colour indices 1 to 255, as 0xRRGGBB.
const unsigned kIndexColors[255] = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000, 0x808080,
    0xC0C0C0, 0xFF0101, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000,
    0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00,
    0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200,
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00,
    0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00,
    0x262113, 0xFFFF01, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F, 0x4C4C00,
    0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00,
    0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500,
    0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613, 0x3FFF00,
    0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600,
    0x172613, 0x01FF01, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00,
    0x264C26, 0x002600, 0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F,
    0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617, 0x00FF7F, 0x7FFFBF, 0x00A552,
    0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C, 0x00FFBF,
    0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C,
    0x132621, 0x01FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C,
    0x264C4C, 0x002626, 0x132626, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F,
    0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126, 0x007FFF, 0x7FBFFF, 0x0052A5,
    0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C, 0x001326, 0x131C26, 0x003FFF,
    0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F4C, 0x000926,
    0x131726, 0x0101FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C,
    0x26264C, 0x000026, 0x131326, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F,
    0x4F3F7F, 0x13004C, 0x2F264C, 0x090026, 0x171326, 0x7F00FF, 0xBF7FFF, 0x5200A5,
    0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C, 0x130026, 0x1C1326, 0xBF00FF,
    0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026,
    0x211326, 0xFF01FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C,
    0x4C264C, 0x260026, 0x261326, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F,
    0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x261321, 0xFF007F, 0xFF7FBF, 0xA50052,
    0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x26131C, 0xFF003F,
    0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009,
    0x261317, 0x545454, 0x767676, 0x989898, 0xBABABA, 0xDCDCDC, 0xFCFCFC,
};

// The id and name go to loadText together; the pattern is plain text that is drawn as the picture
// of the line.
struct LinetypeRow {
  unsigned id;
  const wchar_t* name;
  const wchar_t* pattern;
};

// A row's position here becomes its item data in CPsLineTypeComboBox::fill, so moving a row
// changes the value the combo reports for it. Row 0 has an empty pattern because the solid line is
// drawn as a bar instead.
const LinetypeRow kLinetypes[31] = {
    {21050, L"实心", L""},
    {21051, L"划", L"__ __ __ __ __ __ __ __ __ __ "},
    {21052, L"点", L". . . . . . . . . . . . . . . "},
    {21053, L"划点", L"__ . __ . __ . __ . __ . __ . "},
    {21054, L"短划", L"_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ "},
    {21055, L"中划", L"__ __ __ __ __ __ __ __ __ __ "},
    {21056, L"长划", L"____  ____  ____  ____  ____  "},
    {21057, L"短划 X2", L"__ __ __ __ __ __ __ __ __ __ "},
    {21058, L"中划 X2", L"____  ____  ____  ____  ____  "},
    {21059, L"长划 X2", L"____  ____  ____  ____  ____  "},
    {21060, L"中划 长划", L"__  ____  __  ____  __  ___  _"},
    {21061, L"中划 短划 短划", L"____ __ __ ____"},
    {21062, L"长划 短划", L"____ __ ____ __ ____ _"},
    {21063, L"长划 点 点", L"____ .. ____ .. ____ ."},
    {21064, L"长划 点", L"____ . ____ . ____ ."},
    {21065, L"中划 点 短划 点", L"____ . __ . ____ . __ ."},
    {21066, L"疏点ISO 划", L".  .  .  .  .  .  .  .  .  .  "},
    {21067, L"ISO 划", L"__ __ __ __ __ __ __ __ __ __ "},
    {21068, L"ISO 划 间距", L"__    __    __    __    __    "},
    {21069, L"ISO 长划 点", L"____ . ____ . ____ . ____ . _"},
    {21070, L"ISO 长划 双点", L"____ .. ____ .. ____ ."},
    {21071, L"ISO 长划 三点", L"____ ... ____ ... ____"},
    {21072, L"ISO 点", L". . . . . . . . . . . . . . . "},
    {21073, L"ISO 长划 短划", L"____ __ ____ __ ____ _"},
    {21074, L"ISO 长划 双短划", L"____ __ __ ____"},
    {21075, L"ISO 划 点", L"__ . __ . __ . __ . __ . __ . "},
    {21076, L"ISO 双划 点", L"__ __ . __ __ . __ __ . __ _"},
    {21077, L"ISO 划 双点", L"__ . . __ . . __ . . __ . ."},
    {21078, L"ISO 双划 双点", L"__ __ . . __ __ . . _"},
    {21079, L"ISO 划 三点", L"__ . . . __ . . . __ . . . _"},
    {21080, L"ISO 双划 三点", L"__ __ . . . __ __ . ."},
};

struct ComboRow {
  unsigned id;
  const wchar_t* text;
  DWORD_PTR data;
};

// The data is set on the index AddString returns, so it stays with its text wherever the combo
// puts the entry. The order of the rows still matters: item 0 gets no picture, and the image
// combos pick their strip cell by item position.
template <size_t N>
void fillRows(CComboBox& combo, const ComboRow (&rows)[N]) {
  combo.ResetContent();
  for (const ComboRow& row : rows) combo.SetItemData(combo.AddString(loadText(row.id, row.text)), row.data);
}

// A black horizontal line through the middle of the picture area.
void drawMiddleLine(CDC* dc, int left, int top, int right, int bottom, int inset, int thickness) {
  // The bar is centred on the middle: between top 0 and bottom 20, a thickness of 5 starts at 10 -
  // 2 = 8 and covers 8 to 12. A negative width becomes 0 and a thickness below 1 becomes 1.
  const int middle = (top + bottom) / 2;
  const int half = thickness / 2;
  dc->FillSolidRect(left + inset, middle - half, std::max(right - left - 2 * inset, 0), std::max(thickness, 1),
                    RGB(0, 0, 0));
}

}  // namespace

// Indices count from 1 while the table counts from 0, and an index outside 1 to 255 gives black.
// The bytes are taken apart because COLORREF keeps red in the lowest byte: index 1 reads 0xFF0000
// and yields RGB(255, 0, 0), which is 0x0000FF as a number.
COLORREF plotStyleIndexColor(int index) {
  if (index < 1 || index > 255) return RGB(0, 0, 0);
  const unsigned rgb = kIndexColors[index - 1];
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The width of one blank in the font selected in the DC, used as the spacing unit around the
// picture; 4 without a DC.
int CPsComboBox::gap(CDC* dc) { return dc ? dc->GetTextExtent(L" ", 1).cx : 4; }

void CPsComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  // Windows passes -1 as the item for the selection field of a combo box, and the proposed size is
  // then left alone.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CClientDC dc(this);
  CString text;
  if (static_cast<int>(item->itemID) < GetCount()) GetLBText(static_cast<int>(item->itemID), text);
  const CSize textSize = dc.GetTextExtent(text);
  const int blank = gap(&dc);
  // The row is twice the text height, so 16 pixel text asks for 32, and a taller picture raises it
  // further. The width can only grow beyond what the structure already holds.
  int height = 2 * textSize.cy;
  const CSize picture = pictureSize(height);
  height = std::max(height, static_cast<int>(picture.cy));
  item->itemHeight = static_cast<UINT>(height);
  item->itemWidth = std::max<UINT>(item->itemWidth, static_cast<UINT>(blank + textSize.cx + picture.cx));
}

void CPsComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An item of -1 stands for an empty combo box, where there is no entry to draw.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const int index = static_cast<int>(item->itemID);
  const CRect rect(item->rcItem);
  const bool enabled = IsWindowEnabled() != FALSE;
  const COLORREF background = ::GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const int blank = gap(dc);
  const CSize picture = pictureSize(rect.Height());
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int saved = dc->SaveDC();
  // With the row at 0, a blank of 4 and a picture 26 wide, the text starts at 2 + 26 + 2 = 30.
  // Item 0 has no picture, so its text starts at the row's left edge.
  int textLeft = index == 0 ? rect.left : rect.left + blank / 2 + picture.cx + blank / 2;
  if (selected) {
    CRgn clip;
    clip.CreateRectRgnIndirect(&rect);
    dc->SelectClipRgn(&clip);
    // The picture's area keeps the normal background, so the highlight covers the text only and
    // the picture stays readable on a selected item.
    dc->FillSolidRect(rect.left, rect.top, picture.cx, rect.Height(), background);
    const CRect textArea(index == 0 ? rect.left : textLeft, rect.top, rect.right, rect.bottom);
    dc->FillSolidRect(&textArea, ::GetSysColor(COLOR_HIGHLIGHT));
    dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    if ((item->itemState & ODS_FOCUS) && ::GetFocus() == m_hWnd) dc->DrawFocusRect(&textArea);
  } else {
    dc->FillSolidRect(&rect, background);
    dc->SetTextColor(::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    dc->SetBkColor(background);
  }
  // Comes after both branches because a selected item of a disabled combo would otherwise keep the
  // highlight's text colour.
  if (!enabled) dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
  if (index != 0) drawPicture(index, dc, rect.left + blank / 2, rect.top, rect.left + blank / 2 + picture.cx, rect.bottom);
  if (index < GetCount()) {
    CString text;
    GetLBText(index, text);
    CRect textRect(textLeft, rect.top, rect.right, rect.bottom);
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->RestoreDC(saved);
}

// The control owns its strip, whether it came from loadStrip or was handed to setStrip.
CPsImageCombox::~CPsImageCombox() {
  if (m_strip) ::DeleteObject(m_strip);
}

// Takes over the bitmap and deletes the one held before. Handing in the same handle again only
// changes the cell size, since deleting it would leave the control with a dead handle.
void CPsImageCombox::setStrip(HBITMAP strip, int cellWidth, int cellHeight) {
  if (m_strip && m_strip != strip) ::DeleteObject(m_strip);
  m_strip = strip;
  m_cellWidth = cellWidth;
  m_cellHeight = cellHeight;
}

void CPsImageCombox::loadStrip(UINT bitmapId, int cellWidth, int cellHeight) {
  // Filling the combo again keeps the strip already loaded. After a failed load the handle is
  // null, so the next call tries again, and until then drawPicture draws nothing.
  if (m_strip) return;
  setStrip(::LoadBitmapW(printdesk::getPrintdeskresHandle(), MAKEINTRESOURCEW(bitmapId)), cellWidth, cellHeight);
}

void CPsImageCombox::drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) {
  if (!m_strip || m_cellWidth <= 0 || m_cellHeight <= 0) return;
  BITMAP info{};
  if (!::GetObjectW(m_strip, sizeof info, &info)) return;
  // Cells are numbered row by row from the top left. In a strip 130 wide and 13 high with cells of
  // 26 by 13 there are 5 columns, and item 3 is taken from x = 78, y = 0. Cell 0 belongs to item 0
  // and has to be there even though DrawItem skips it; an item beyond the last cell stays without
  // a picture.
  const int columns = std::max(static_cast<int>(info.bmWidth) / m_cellWidth, 1);
  const int cells = columns * std::max(static_cast<int>(info.bmHeight) / m_cellHeight, 1);
  if (item >= cells) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  HGDIOBJ old = memory.SelectObject(m_strip);
  // Centres the cell in the row: 20 high with a cell of 13 starts 3 below the top. A cell taller
  // than the row starts at the top instead. White pixels of the strip are left out, so the row's
  // background shows through.
  const int y = std::max(top, top + ((bottom - top) - m_cellHeight) / 2);
  ::TransparentBlt(dc->m_hDC, left, y, m_cellWidth, m_cellHeight, memory.m_hDC, (item % columns) * m_cellWidth,
                   (item / columns) * m_cellHeight, m_cellWidth, m_cellHeight, RGB(255, 255, 255));
  // The strip must leave the memory DC before that goes away, because GDI does not delete a bitmap
  // that is still selected into a DC.
  memory.SelectObject(old);
}

// The meaning of an entry is in its item data, not its position: the first row carries 4 and the
// second 0.
void CPsEndStyleComboBox::fill() {
  static const ComboRow kRows[] = {{20553, L"使用对象端点样式", 4}, {20554, L"柄形", 0}, {20555, L"方形", 1},
                                   {20556, L"圆形", 2},             {20547, L"菱形", 3}};
  loadStrip(2067, 26, 13);
  fillRows(*this, kRows);
}

// As with the end styles, but the first row carries 5; no row here carries 4.
void CPsJoinStyleComboBox::fill() {
  static const ComboRow kRows[] = {{20557, L"使用对象连接样式", 5}, {20558, L"斜接", 0}, {20559, L"斜角", 1},
                                   {20556, L"圆形", 2},             {20547, L"菱形", 3}};
  loadStrip(2068, 23, 13);
  fillRows(*this, kRows);
}

// The first row carries 73, and each later row carries 63 plus its position, from 64 to 72.
void CPsFillStyleComboBox::fill() {
  static const ComboRow kRows[] = {{20543, L"使用对象填充样式", 73}, {20544, L"实心", 64},  {20545, L"棋盘形", 65},
                                   {20546, L"交叉线", 66},           {20547, L"菱形", 67},  {20548, L"水平线", 68},
                                   {20549, L"左斜线", 69},           {20550, L"右斜线", 70}, {20551, L"方形点", 71},
                                   {20552, L"垂直线", 72}};
  loadStrip(2069, 23, 13);
  fillRows(*this, kRows);
}

// The widths are in millimetres in either case; `inches` changes only the text, so 0.25 is listed
// as 0.0098 with the inch unit. A null array or a count of 0 leaves the combo empty, without even
// the "use object" entry.
void CPsLineWeightComboBox::fill(const double* millimetres, int count, bool inches) {
  ResetContent();
  m_pixels.clear();
  if (!millimetres || count <= 0) return;
  SetItemData(AddString(loadText(20593, L"使用对象线宽")), 0);
  const CString unit = inches ? loadText(20636, L" 英寸") : loadText(20637, L" 毫米");
  CClientDC dc(this);
  const double pixelsPerInch = dc.GetDeviceCaps(LOGPIXELSX);
  for (int i = 0; i < count; ++i) {
    CString text;
    text.Format(L"%.4f  %s", inches ? millimetres[i] / 25.4 : millimetres[i], unit.GetString());
    // Item data 0 is kept for the object's own line weight, so width i carries i + 1 and its
    // pixels are found at m_pixels[data - 1].
    SetItemData(AddString(text), static_cast<DWORD_PTR>(i + 1));
    // Kept unrounded at the screen's resolution: 0.25 mm at 96 pixels per inch is about 0.94,
    // which drawPicture rounds to 1.
    m_pixels.push_back(millimetres[i] * pixelsPerInch / 25.4);
  }
}

void CPsLineWeightComboBox::drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) {
  const size_t entry = static_cast<size_t>(GetItemData(item));
  // Entry 0 has no width to show, and the upper bound also catches the error value of GetItemData,
  // which is huge as an unsigned number.
  if (entry == 0 || entry > m_pixels.size()) return;
  // The bar leaves 3 pixels of the row free: 2 mm at 96 pixels per inch rounds to 8, but a row 10
  // high limits it to 7. Thin widths still get one pixel.
  const int thickness = std::min(static_cast<int>(std::lround(m_pixels[entry - 1])), (bottom - top) - 3);
  drawMiddleLine(dc, left, top, right, bottom, gap(dc) / 2, std::max(thickness, 1));
}

void CPsLineTypeComboBox::fill() {
  ResetContent();
  // 31 is the first value past the table's rows 0 to 30 and stands for the object's own linetype.
  SetItemData(AddString(loadText(21081, L"使用对象线型")), 31);
  for (int i = 0; i < 31; ++i) SetItemData(AddString(loadText(kLinetypes[i].id, kLinetypes[i].name)), i);
}

void CPsLineTypeComboBox::drawPicture(int item, CDC* dc, int left, int top, int right, int bottom) {
  const DWORD_PTR data = GetItemData(item);
  if (data == 0) {
    drawMiddleLine(dc, left, top, right, bottom, gap(dc) / 2, 1);
    return;
  }
  // Covers the "use object" value 31 and keeps the table from being read past its last row.
  if (data > 30) return;
  // The pattern is drawn black on the window colour even in a selected item. The previous colours
  // are put back afterwards because DrawItem still has the item's text to draw.
  const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
  const COLORREF oldBack = dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
  CRect area(left, top, right, bottom);
  dc->DrawText(kLinetypes[data].pattern, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

void CPsStyleList::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const int row = static_cast<int>(item->itemID);
  // A quarter of a blank, at least one pixel, is the unit of all spacing in the row.
  const int g = std::max(dc->GetTextExtent(L" ", 1).cx / 4, 1);
  const bool focusList = ::GetFocus() == m_hWnd || (GetStyle() & LVS_SHOWSELALWAYS);
  // A drop target is highlighted whether or not the list has the focus; a selected row only when
  // it has, or when the list's style asks to show the selection always.
  const bool highlighted = (GetItemState(row, LVIS_DROPHILITED) & LVIS_DROPHILITED) ||
                           ((GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) && focusList);
  CRect rowRect;
  GetItemRect(row, &rowRect, LVIR_BOUNDS);
  const int columnWidth = GetColumnWidth(0);
  // The row is widened to the column so that clearing and clipping reach its full width.
  if (rowRect.Width() < columnWidth) rowRect.right = rowRect.left + columnWidth;
  CRect icon;
  GetItemRect(row, &icon, LVIR_ICON);
  CRect label;
  GetItemRect(row, &label, LVIR_LABEL);
  CRect swatch(icon.left, icon.top + g, icon.right, icon.bottom - g);
  // A narrow icon area is widened to the right until the swatch is at least square; the highlight
  // and the text are placed from its right edge and move along.
  if (swatch.Width() < swatch.Height()) swatch.right = swatch.left + swatch.Height();
  const int saved = dc->SaveDC();
  CRgn clip;
  clip.CreateRectRgnIndirect(&rowRect);
  dc->SelectClipRgn(&clip);
  const CString text = GetItemText(row, 0);
  const int textWidth = dc->GetTextExtent(text).cx;
  CRect highlight(swatch.right + g, label.top, swatch.right + textWidth + 3 * g, label.bottom);
  const COLORREF fill = ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // The whole row is cleared first, since the highlight covers just the text and would leave
  // remains of an earlier drawing beside it.
  dc->FillSolidRect(rowRect.left, rowRect.top, rowRect.Width(), rowRect.Height(), ::GetSysColor(COLOR_WINDOW));
  dc->FillSolidRect(&highlight, fill);
  // Row 0 shows colour index 1 and row 254 index 255, so the rows must stay in index order; later
  // rows have no swatch.
  if (row >= 0 && row <= 254) {
    dc->FillSolidRect(&swatch, plotStyleIndexColor(row + 1));
    CBrush frame;
    frame.CreateSolidBrush(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &frame);
  }
  // After the swatch, whose fill leaves its colour as the background's.
  dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(fill);
  CRect textRect(swatch.right + 4 * g, label.top, rowRect.right, label.bottom);
  dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if ((item->itemState & ODS_FOCUS) && ::GetFocus() == m_hWnd) dc->DrawFocusRect(&highlight);
  dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
  dc->RestoreDC(saved);
}
