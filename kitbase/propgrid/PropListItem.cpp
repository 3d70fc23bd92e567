// The rows of the property list and the base of its cells.
#include <kitbase/propgrid/PropListItem.h>

#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/utils/ResourceHandle.h>

#include <host/NumberText.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiServices.h>

#include <mfc/ExtensionModule.h>
#include <mfc/GdiObjects.h>

#include <win32/Resources.h>

// Starting sizes in unscaled pixels, shared by the lists of the process; the worked numbers below
// use them.
int CPropListItem::m_nHeadHeight = 21;
int CPropListItem::m_nFirstColWidth = 80;
int CPropListItem::m_nLeftSpace = 20;
int CPropListItem::m_nLeftTitleSpace = 4;
int CPropListItem::m_nGapSpace = 3;
int CPropListItem::m_nArrowLength = 7;
int CPropListSubItem::m_nItemHeight = 21;
int CPropListSubItem::m_nItemLeftSpace = 4;
int CPropListSubItem::m_nValLeftSpace = 2;

// Each size is computed afresh from its literal, so a second call does not scale twice. It does
// discard a column width set since through setFirstColWidth.
void CPropListItem::scaleMetrics() {
  m_nHeadHeight = PxUiGetCtrlDPISize(21);
  m_nFirstColWidth = PxUiGetCtrlDPISize(80);
  m_nLeftSpace = PxUiGetCtrlDPISize(20);
  m_nLeftTitleSpace = PxUiGetCtrlDPISize(4);
  m_nGapSpace = PxUiGetCtrlDPISize(3);
  m_nArrowLength = PxUiGetCtrlDPISize(7);
  CPropListSubItem::m_nItemHeight = PxUiGetCtrlDPISize(21);
  CPropListSubItem::m_nItemLeftSpace = PxUiGetCtrlDPISize(4);
  CPropListSubItem::m_nValLeftSpace = PxUiGetCtrlDPISize(2);
}

// ---------------------------------------------------------------- rows

CPropListItem::CPropListItem(int isHead) : m_isHead(isHead ? 1 : 0) {}

// Only a head deletes cells. A row item merely points at its cell and leaves it alone.
CPropListItem::~CPropListItem() {
  if (m_isHead) releaseItems();
}

// HideSubControl is virtual and has to run while the derived cell is still whole, so it comes
// before the delete. Clearing the list lets the destructor run after an explicit call without
// deleting the cells again.
void CPropListItem::releaseItems() {
  for (CPropListSubItem* cell : m_cells) {
    if (!cell) continue;
    cell->HideSubControl();
    delete cell;
  }
  m_cells.clear();
}

// Replaces the title but appends the cells, so a second call adds to the first. The head takes
// ownership, so a cell may be listed only once. Null entries are kept and count towards the
// height. Returns 0 on a row item, with nothing taken over.
int CPropListItem::generateSubItem(const CString& title, const OdArray<CPropListSubItem*>& cells) {
  if (!m_isHead) return 0;
  m_title = title;
  for (CPropListSubItem* cell : cells) m_cells.push_back(cell);
  return 1;
}

// Only stores the pointer; a cell set earlier is dropped without being deleted. Returns 0 on a
// head item.
int CPropListItem::setSubItem(CPropListSubItem* cell) {
  if (m_isHead) return 0;
  m_cell = cell;
  return 1;
}

CPropListSubItem* CPropListItem::getSubItem() const { return m_isHead ? nullptr : m_cell; }

CPropListSubItem* CPropListItem::getSubItem(int i) const {
  if (!m_isHead || i < 0 || i >= static_cast<int>(m_cells.size())) return nullptr;
  return m_cells[i];
}

void CPropListItem::SetParentData(CPropListItem* parent) {
  m_parentItem = parent;
  m_layer = parent ? parent->GetItemLayer() + 1 : 0;
}

// Walks up the parent links at each call: a top item gives 0, its child 1, a grandchild 2. The
// links must not form a loop, or the recursion would not end.
int CPropListItem::GetItemLayer() const { return m_parentItem ? m_parentItem->GetItemLayer() + 1 : 0; }

// A row item answers 1 even when it has no cell yet; a head cannot take the focus and answers 0.
int CPropListItem::setFocused(int flag) {
  if (m_isHead) return 0;
  if (m_cell) m_cell->setFocused(flag);
  return 1;
}

CString CPropListItem::GetTipText() const {
  if (m_isHead) return m_title;
  return m_cell ? m_cell->getItemTipText() : CString();
}

// With three cells an open head is 21 + 3 * 21 + 3 = 87 pixels high, and a collapsed one 21 + 3 =
// 24.
int CPropListItem::getItemHeight() const {
  if (m_collapsed) return m_nHeadHeight + m_nGapSpace;
  return m_nHeadHeight + static_cast<int>(m_cells.size()) * CPropListSubItem::getItemHeight() + m_nGapSpace;
}

// The stored rectangle covers just the head band from the last paint, so the bottom is worked out
// again to take in the open cells and the gap.
CRect CPropListItem::getItemRect() const {
  CRect rect = m_itemRect;
  rect.bottom = rect.top + getItemHeight();
  return rect;
}

// The divider can be caught one pixel to either side: with the column edge at 80 + 20 = 100, x
// from 99 to 101 hits.
int CPropListItem::hitColumn(const CPoint& point) const {
  if (m_isHead) return 0;
  const int d = getFirstColX() - point.x;
  return (d < 2 && d > -2) ? 1 : 0;
}

// Tests against the button's place at the last paint, so the head must have been drawn first.
int CPropListItem::isClickedCollapseBtn(const CPoint& point) const {
  return m_isHead && m_buttonRect.PtInRect(point) ? 1 : 0;
}

void CPropListItem::drawItem(CDC* dc, CRect row) {
  if (!dc) return;
  if (!m_isHead) {
    if (m_cell) m_cell->drawItem(dc, row, m_nFirstColWidth);
    return;
  }
  // Kept for getItemRect and, through the button square below, for the collapse click test.
  m_itemRect = row;
  m_itemRect.bottom = m_itemRect.top + m_nHeadHeight;
  dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
  COLORREF title = ::GetSysColor(COLOR_BTNTEXT);
  if (GetItemLayer() > 0) {
    dc->FillSolidRect(&m_itemRect, ::GetSysColor(COLOR_BTNFACE));
  } else {
    // The theme provider paints the band of a top-level head and returns the colour its title is
    // drawn in; nested heads get a plain face colour.
    title = CJwSystem::instance()->uiServices()->themeProvider()->paintHeadBand(dc, m_itemRect);
  }
  CFont* bold = CPropListBox::GetBoldFont();
  CFont* oldFont = bold ? dc->SelectObject(bold) : nullptr;
  const COLORREF oldText = dc->SetTextColor(title);
  CRect text = m_itemRect;
  text.left += m_nLeftTitleSpace;
  dc->DrawText(m_title, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (oldFont) dc->SelectObject(oldFont);
  dc->SetTextColor(oldText);

  // The collapse button is a square at the right end of the band: for a right edge of 300 and a
  // height of 21 it spans 279 to 300.
  m_buttonRect = m_itemRect;
  m_buttonRect.left = m_buttonRect.right - m_nHeadHeight;
  HINSTANCE kitbaseres = getResourceHandle();
  // The resource handle is switched just for the load and put back at once, so later lookups
  // elsewhere keep their module.
  HINSTANCE previous = AfxGetResourceHandle();
  if (kitbaseres) AfxSetResourceHandle(kitbaseres);
  CBitmap bitmap;
  const BOOL loaded = bitmap.Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_collapsed ? 5214 : 764)));
  AfxSetResourceHandle(previous);
  if (loaded && bitmap.m_hObject) {
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    // The source is read as 21 by 21 pixels whatever the screen scale and stretched to the button;
    // white pixels stay transparent.
    dc->TransparentBlt(m_buttonRect.left, m_buttonRect.top, m_buttonRect.Width(), m_buttonRect.Height(), &memory, 0,
                       0, 21, 21, 0xFFFFFF);
    memory.SelectObject(old);
  }
}

// ---------------------------------------------------------------- cells

CPropListSubItem::CPropListSubItem() = default;

CPropListSubItem::CPropListSubItem(CWnd* list) : m_parentWnd(list) {}

CPropListSubItem::CPropListSubItem(PropListItemType type, const CString& name, const CString& description,
                                   const CString& valueText)
    : m_name(name), m_description(description), m_valueText(valueText), m_itemType(type) {}

CPropListSubItem::~CPropListSubItem() = default;

// The result still belongs to the record, so callers must not delete it.
OdGiVariant* CPropListSubItem::boundValue() const { return hasBoundEntry() ? m_record->values[m_valueIndex] : nullptr; }

OdGiVariant* CPropListSubItem::boundNewValue() const {
  return hasBoundEntry() ? m_record->newValues[m_valueIndex] : nullptr;
}

// The value index picks the entry, so it has to be set before this call. Without a matching entry
// the record is still stored, but name and text stay as they were.
void CPropListSubItem::setPropertyValue(_CKvDisplayProperty* record) {
  m_record = record;
  if (!hasBoundEntry()) return;  // nothing to show for an entry the record lacks
  m_name = m_record->names[m_valueIndex].c_str();
  const OdGiVariant* value = m_record->values[m_valueIndex];
  switch (value->type()) {
    case OdGiVariant::kString:
      m_valueText = value->asString().c_str();
      break;
    case OdGiVariant::kDouble: {
      wchar_t buffer[120] = {};
      // A failed conversion leaves the text empty rather than showing a half-filled buffer.
      m_valueText = kvdbRToS(value->asDouble(), -1, -1, buffer) == RTNORM ? CString(buffer) : CString();
      break;
    }
    case OdGiVariant::kInt:
      m_valueText.Format(L"%d", value->asInt());
      break;
    // Other value types get the name only and keep the earlier value text.
    default:
      break;
  }
}

// Gaining the focus reports one number to the list, with the value index above bit 16 and the
// record id below: index 2 and id 5 give 2 * 131072 + 5 = 262149. The two parts stay apart only
// for ids from 0 to 131071. Losing the focus leaves the list's number unchanged.
void CPropListSubItem::setFocused(int flag) {
  m_focused = flag;
  if (!flag || !hasBoundEntry()) return;  // an unbound cell reports no index
  if (CPropListBox* list = dynamic_cast<CPropListBox*>(m_parentWnd))
    list->setAllItemIndex((m_valueIndex << 17) + m_record->id);
}

CString CPropListSubItem::getItemTipText() const {
  if (m_description.IsEmpty()) return m_name;
  return m_name + L"\n" + m_description;
}

// Draws the frame and the name, and stores the rectangles drawItemValue and the getters use. A row
// at left 0, top 100, right 300 gives a cell from 20 to 300 across and 99 to 120 down, split at x
// = 100.
void CPropListSubItem::drawItem(CDC* dc, CRect row, int firstColWidth) {
  if (!dc) return;
  m_rowRect = row;
  m_rowRect.left += CPropListItem::getLeftSpace();
  // Moving up one pixel lets a row placed one item height below share its top edge with the bottom
  // line of the row above.
  m_rowRect.top -= 1;
  m_rowRect.bottom = m_rowRect.top + m_nItemHeight;
  m_nameRect = m_rowRect;
  m_nameRect.right = m_nameRect.left + firstColWidth;
  m_valueRect = m_rowRect;
  m_valueRect.left += firstColWidth;
  if (m_focused) {
    dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&m_nameRect, ::GetSysColor(COLOR_HIGHLIGHT));
    CBrush frame;
    frame.CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FrameRect(&m_rowRect, &frame);
  } else {
    dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
    drawRect(dc, m_gridColor, m_rowRect, 0);
  }
  dc->MoveTo(m_rowRect.left + firstColWidth, m_rowRect.top);
  dc->LineTo(m_rowRect.left + firstColWidth, m_rowRect.bottom);
  CFont* normal = CPropListBox::GetNormalFont();
  CFont* oldFont = normal ? dc->SelectObject(normal) : nullptr;
  CRect name = m_nameRect;
  name.left += m_nItemLeftSpace;
  // The margin is taken off on both sides, so a column of 80 leaves 72 pixels for the name.
  const CString shown = cutTextIfNeed(dc, m_name, m_nameRect.Width() - 2 * m_nItemLeftSpace);
  dc->DrawText(shown, &name, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (oldFont) dc->SelectObject(oldFont);
}

// Without withTop the upper edge is left out, as rows that share an edge need only one line there.
void CPropListSubItem::drawRect(CDC* dc, COLORREF colour, const CRect& rect, int withTop) {
  if (!dc) return;
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(rect.left, rect.top);
  dc->LineTo(rect.left, rect.bottom);
  dc->LineTo(rect.right, rect.bottom);
  dc->LineTo(rect.right, rect.top);
  if (withTop) dc->LineTo(rect.left, rect.top);
  // The line at rect.right lies just outside the rectangle, so a second one puts the right edge
  // inside it too.
  dc->MoveTo(rect.right - 1, rect.bottom);
  dc->LineTo(rect.right - 1, rect.top);
  // The pen must be out of the device context before its destructor deletes it.
  dc->SelectObject(old);
}

// Relies on the value rectangle from the last drawItem, and on the font and text colour the caller
// has selected.
void CPropListSubItem::drawItemValue(CDC* dc) {
  if (!dc) return;
  CRect value = m_valueRect;
  value.left += m_nValLeftSpace;
  const CString shown = cutTextIfNeed(dc, m_valueText, m_valueRect.Width() - m_nValLeftSpace);
  dc->DrawText(shown, &value, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Measures with the font now selected in dc, so select it first. Text that fits comes back whole.
// Otherwise the longest prefix that fits along with the dots is kept: for a width of 50 and dots 9
// wide, up to 41 pixels of text. If not even one character fits, the result is just the dots.
CString CPropListSubItem::cutTextIfNeed(CDC* dc, const CString& text, int width) {
  if (!dc || text.IsEmpty() || dc->GetTextExtent(text).cx <= width) return text;
  const int dots = dc->GetTextExtent(CString(L"...")).cx;
  int keep = 0;
  while (keep < text.GetLength() && dc->GetTextExtent(text.Left(keep + 1)).cx + dots <= width) ++keep;
  return text.Left(keep) + L"...";
}
