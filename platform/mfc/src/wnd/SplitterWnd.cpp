/*
 * Arranges one row of panes side by side, separated by bars the user can drag. Each column holds a
 * wanted width (ideal), a minimum, and the width it was last given (current). RecalcLayout works
 * out the third from the first two; painting, hit testing and dragging then read it. A drag
 * rewrites one column's ideal and runs the layout again, so limits are applied in one place.
 * CreateStatic has to succeed before CreateView, because the panes are children of the splitter's
 * window.
 */
#include <mfc/Dc.h>
#include <mfc/Splitter.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
  if (!parent || !parent->m_hWnd || rows != 1 || columns < 1) return FALSE;
  // The columns are set up before CreateEx because a WM_SIZE during creation can already run
  // RecalcLayout, which returns early on an empty list.
  m_rows = rows;
  m_columns.assign(static_cast<size_t>(columns), Column{});
  CRect client;
  parent->GetClientRect(&client);
  return CreateEx(0, AfxRegisterWndClass(0), L"", style | WS_CHILD, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, CRuntimeClass* viewClass, SIZE initialSize, CCreateContext*) {
  if (row != 0 || column < 0 || column >= GetColumnCount() || !viewClass || !m_hWnd) return FALSE;
  CObject* made = viewClass->CreateObject();
  auto* view = dynamic_cast<CWnd*>(made);
  if (!view) {
    delete made;
    return FALSE;
  }
  // Only the wish is recorded. The pane keeps its initial rectangle until the next RecalcLayout
  // moves it into place.
  m_columns[static_cast<size_t>(column)].ideal = initialSize.cx;
  const CRect rect(0, 0, initialSize.cx, initialSize.cy);
  // The child id made from row and column is the only link to the pane: GetPane finds it again by
  // that id.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, column)),
                    nullptr)) {
    // A view deletes itself only once it had a window.
    if (!view->m_hWnd) delete view;
    return FALSE;
  }
  return TRUE;
}

// Negative values count as 0. The new widths show only after the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
  if (column < 0 || column >= GetColumnCount()) return;
  m_columns[static_cast<size_t>(column)].ideal = std::max(ideal, 0);
  m_columns[static_cast<size_t>(column)].minimum = std::max(minimum, 0);
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
  current = minimum = 0;
  if (column < 0 || column >= GetColumnCount()) return;
  current = m_columns[static_cast<size_t>(column)].current;
  minimum = m_columns[static_cast<size_t>(column)].minimum;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
  if (!m_hWnd) return nullptr;
  return GetDlgItem(IdFromRowCol(row, column));
}

// Gives out the width from left to right; the last column takes what is left. With a client 300
// wide, bars of 6, a first ideal of 250 and a second minimum of 100, needed is 106, so the first
// column gets min(250, 194) = 194 and the last 300 - 194 - 6 = 100.
void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd || m_columns.empty()) return;
  CRect client;
  GetClientRect(&client);
  const int count = GetColumnCount();
  int x = 0;
  for (int column = 0; column < count; ++column) {
    Column& info = m_columns[static_cast<size_t>(column)];
    int width = 0;
    if (column + 1 < count) {
      width = std::max(info.ideal, info.minimum);
      // What the columns to the right need stays theirs while there is room.
      int needed = 0;
      for (int right = column + 1; right < count; ++right)
        needed += m_columns[static_cast<size_t>(right)].minimum + m_cxSplitter;
      // The column's own minimum is applied last and so wins: in a window that is too narrow,
      // columns run past the right edge and the last one can shrink to 0.
      width = std::max(info.minimum, std::min(width, client.Width() - x - needed));
    } else {
      width = std::max(client.Width() - x, 0);
    }
    info.current = width;
    if (CWnd* pane = GetPane(0, column))
      pane->MoveWindow(x + m_cxBorder, m_cxBorder, std::max(width - 2 * m_cxBorder, 0),
                       std::max(static_cast<int>(client.Height()) - 2 * m_cxBorder, 0));
    x += width + m_cxSplitter;
  }
  Invalidate();
}

// Left edge of the bar to the right of the column, or -1 for the last column, which has none. With
// widths 100 and 80 and bars of 6, BarLeft(1) is 100 + 6 + 80 = 186.
int CSplitterWnd::BarLeft(int column) const {
  if (column < 0 || column + 1 >= GetColumnCount()) return -1;
  int x = 0;
  for (int c = 0; c <= column; ++c) x += m_columns[static_cast<size_t>(c)].current + (c < column ? m_cxSplitter : 0);
  return x;
}

int CSplitterWnd::barHit(CPoint point) const {
  for (int column = 0; column + 1 < GetColumnCount(); ++column) {
    const int left = BarLeft(column);
    if (point.x >= left && point.x < left + m_cxSplitter) return column;
  }
  return -1;
}

void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType, const CRect& rect) {
  if (dc) dc->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  for (int column = 0; column + 1 < GetColumnCount(); ++column) {
    const int left = BarLeft(column);
    OnDrawSplitter(&dc, splitBar, CRect(left, 0, left + m_cxSplitter, client.bottom));
  }
  int x = 0;
  for (const Column& info : m_columns) {
    OnDrawSplitter(&dc, splitBorder, CRect(x, 0, x + info.current, client.bottom));
    x += info.current + m_cxSplitter;
  }
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
  m_trackingBar = barHit(point);
  if (m_trackingBar < 0) return;
  // Remembers where inside the bar the press landed, so the bar doesn't jump to the pointer: a bar
  // at 100 pressed at 103 gives 3, and a move to 150 puts it at 147.
  m_trackOffset = point.x - BarLeft(m_trackingBar);
  // With the capture held, moves and the release still arrive when the pointer leaves the window
  // or crosses a pane.
  SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
  if (m_trackingBar < 0) {
    const int bar = barHit(point);
    SetSplitCursor(bar < 0 ? 0 : hSplitterBar1 + bar);
    return;
  }
  TrackColumnSize(point.x - m_trackOffset, m_trackingBar);
}

int CSplitterWnd::PaneLeft(int column) const {
  int left = 0;
  for (int c = 0; c < column && c < GetColumnCount(); ++c) left += m_columns[static_cast<size_t>(c)].current + m_cxSplitter;
  return left;
}

// The column left of the bar takes its new width; RecalcLayout keeps both
// sides at their minimums.
void CSplitterWnd::TrackColumnSize(int x, int column) {
  if (column < 0 || column >= GetColumnCount()) return;
  m_columns[static_cast<size_t>(column)].ideal = std::max(x - PaneLeft(column), 0);
  RecalcLayout();
}

void CSplitterWnd::SetSplitCursor(int hitCode) {
  ::SetCursor(::LoadCursorW(nullptr, hitCode >= hSplitterBar1 && hitCode <= hSplitterBar15 ? IDC_SIZEWE : IDC_ARROW));
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
  if (m_trackingBar < 0) return;
  // A value of -1 means no drag is going on; OnMouseMove then only picks the cursor.
  m_trackingBar = -1;
  ReleaseCapture();
}
