/*
 * Keeps the cells of each row in m_rows beside the combo box's own list, which gets just the first
 * cell, and paints rows from m_rows. The two lists are matched by index, so a change to one has to
 * be made to the other at the same position. Adding, inserting or deleting a row also updates the
 * column widths, which set the drop-down width and the place of the vertical lines. ResetContent
 * alone gives up the column count, so it has to run before rows of another length are accepted.
 */
#include <kitbase/ui/MultiColumnComboBox.h>

#include <win32/GdiFonts.h>

#include <cstdlib>

BEGIN_MESSAGE_MAP(CMultiColumnComboBox, CComboBox)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// Where the last column's text may run to, past its start.
constexpr int kLastColumnReach = 300;
}  // namespace

CMultiColumnComboBox::CMultiColumnComboBox() = default;

CMultiColumnComboBox::~CMultiColumnComboBox() = default;

int CMultiColumnComboBox::OnCreate(LPCREATESTRUCT cs) {
  if (CComboBox::OnCreate(cs) == -1) return -1;
  LOGFONTW font{};
  if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0)) {
    // lfHeight is negative when it gives the character height, so the sign is dropped; -12 gives a
    // height of 14 pixels.
    const int height = std::abs(static_cast<int>(font.lfHeight)) + 2;
    // -1 stands for the selection field and 0 for the list; where all rows share one height,
    // setting row 0 sets them all.
    SetItemHeight(-1, static_cast<UINT>(height));
    SetItemHeight(0, static_cast<UINT>(height));
  }
  return 0;
}

void CMultiColumnComboBox::OnCloseup() {}

void CMultiColumnComboBox::PreSubclassWindow() {
  ModifyStyleEx(WS_EX_TOPMOST, 0);
  CComboBox::PreSubclassWindow();
}

int CMultiColumnComboBox::GetStringSize(CString text) {
  CClientDC dc(this);
  // A new client context starts with the system font, so the control's own font must be selected
  // or the width would not fit the drawn text. A null answer means that the control uses the
  // system font already.
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
  HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
  text += L"  ";
  const int width = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  return width;
}

int CMultiColumnComboBox::GetStringHigh(CString text) {
  CClientDC dc(this);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
  HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
  const int height = dc.GetTextExtent(text).cy;
  if (old) dc.SelectObject(old);
  return height;
}

void CMultiColumnComboBox::setDroppedWidthFromColumns() {
  int total = 0;
  for (INT_PTR i = 0; i < m_columnWidths.GetSize(); ++i) total += m_columnWidths[i];
  // Widths of 80 and 120 with a 17-pixel scroll bar give 217, so the bar does not cover the last
  // column.
  SetDroppedWidth(static_cast<UINT>(total + ::GetSystemMetrics(SM_CXVSCROLL)));
}

void CMultiColumnComboBox::widenColumnsFor(const CStringArray& row) {
  for (int i = 0; i < m_columnCount; ++i) {
    const int width = GetStringSize(row[i]);
    if (width > m_columnWidths[i]) m_columnWidths[i] = width;
  }
  setDroppedWidthFromColumns();
}

int CMultiColumnComboBox::AddString(CStringArray& row) {
  if (m_columnCount == -1) {
    m_columnCount = static_cast<int>(row.GetSize());
    // An empty first row sets the count to 0, and every later row is then refused until
    // ResetContent puts back -1.
    m_columnWidths.SetSize(m_columnCount > 0 ? m_columnCount : 0);
    for (INT_PTR i = 0; i < m_columnWidths.GetSize(); ++i) m_columnWidths[i] = 0;
  }
  if (m_columnCount <= 0 || row.GetSize() != m_columnCount) return CB_ERR;
  m_scratchRow.Copy(row);
  Strtruct added;
  added.cells.Copy(m_scratchRow);
  m_rows.Add(added);
  widenColumnsFor(m_scratchRow);
  return CComboBox::AddString(m_scratchRow[0]);
}

int CMultiColumnComboBox::InsertString(int index, CStringArray& row) {
  if (m_columnCount == -1 || row.GetSize() == 0) return CB_ERR;
  m_scratchRow.RemoveAll();
  // Cells past the column count are dropped here, where AddString refuses the row.
  for (int i = 0; i < m_columnCount; ++i) m_scratchRow.Add(row[i]);  // too short a row throws
  if (index >= m_rows.GetSize()) return CB_ERR;
  Strtruct inserted;
  inserted.cells.Copy(m_scratchRow);
  m_rows.InsertAt(index, inserted);  // a negative index throws
  widenColumnsFor(m_scratchRow);
  return CComboBox::InsertString(index, m_scratchRow[0]);
}

int CMultiColumnComboBox::DeleteString(UINT index) {
  if (m_columnCount == -1 || index >= static_cast<UINT>(m_rows.GetSize())) return CB_ERR;
  m_rows.RemoveAt(static_cast<INT_PTR>(index));
  // The removed row may have been the widest, so the widths are measured again from the rows left.
  // With none left they are 0, but the column count stays.
  for (int column = 0; column < m_columnCount; ++column) {
    m_columnWidths[column] = 0;
    for (INT_PTR r = 0; r < m_rows.GetSize(); ++r) {
      const int width = GetStringSize(m_rows[r].cells[column]);
      if (width > m_columnWidths[column]) m_columnWidths[column] = width;
    }
  }
  setDroppedWidthFromColumns();
  return CComboBox::DeleteString(index);
}

void CMultiColumnComboBox::ResetContent() {
  m_rows.RemoveAll();
  m_columnWidths.RemoveAll();
  m_columnCount = -1;
  CComboBox::ResetContent();
}

CString CMultiColumnComboBox::GetItemText(int index) {
  if (index < 0 || index >= m_rows.GetSize() || m_rows[index].cells.IsEmpty()) return CString();
  return m_rows[index].cells[0];
}

CString CMultiColumnComboBox::GetCurText() {
  const int current = GetCurSel();
  return current == CB_ERR ? CString() : GetItemText(current);
}

void CMultiColumnComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CMultiColumnComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return -1; }

void CMultiColumnComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Only rows this control holds are drawn (not the empty field, -1; nor a
  // list item added behind the control's back).
  if (!item || item->itemID >= static_cast<UINT>(GetCount()) || item->itemID >= static_cast<UINT>(m_rows.GetSize()))
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  COLORREF oldText;
  COLORREF oldBack;
  if (item->itemState & ODS_SELECTED) {
    oldText = dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(CRect(rect.left + 1, rect.top, rect.right - 2, rect.bottom), ::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    oldText = dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    oldBack = dc->SetBkColor(::GetSysColor(COLOR_WINDOW));
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_WINDOW));
  }
  OnDrawThisText(dc, rect, static_cast<int>(item->itemID));
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

// Each column starts where the line before it ended. With item.left 0, non-empty cells and widths
// 80 and 50 before a last column, the first text starts at 3 with its line at 81, the second at 83
// with its line at 131, and the last at 135.
CRect CMultiColumnComboBox::OnDrawThisText(CDC* dc, CRect item, int row) {
  CRect line(item.left, item.top, item.left + 1, item.bottom);
  CRect cell(item.left, item.top, item.left + 3, item.bottom);
  int width = 0;
  for (int column = 1; column <= m_columnCount; ++column) {
    if (column < m_columnCount) {
      cell = CRect(line.right + 2, cell.top, cell.right + width, cell.bottom);
      width = DrawThisText(dc, cell, column - 1, row);
      line = CRect(line.right, line.top, line.right + width, line.bottom);
      dc->MoveTo(line.right, line.top);
      dc->LineTo(line.right, line.bottom);
    } else {
      cell = CRect(line.right + 4, cell.top, line.right + kLastColumnReach, cell.bottom);
      width = DrawThisText(dc, cell, column - 1, row);
      line = CRect(line.right, line.top, item.right - 1, line.bottom);
    }
  }
  return line;
}

int CMultiColumnComboBox::DrawThisText(CDC* dc, CRect cell, int column, int row) {
  CString text;
  if (row >= 0 && column >= 0) text = m_rows[row].cells[column];
  cell.top += 1;
  if (text.IsEmpty()) return 0;
  // Inner cells come in with equal left and right edges, so their text shows only because
  // DT_NOCLIP lets it run on. DT_NOPREFIX keeps an ampersand as it is.
  dc->DrawText(text, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  // The shared column width, not this text's own, so that a short text and a long one put the line
  // at the same place.
  return m_columnWidths[column];
}
