#pragma once
// CSplitterWnd: a static splitter of one row and several columns. Each
// column holds one view made from its run-time class; a bar between two
// columns moves with a drag of the left button and keeps every column at
// least at its minimum width. Panes carry the ids AFX_IDW_PANE_FIRST +
// row * 16 + column.
#include <mfc/FrameWnd.h>

#include <vector>

class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)

 public:
  enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };
  // Hit codes of the bars between columns.
  enum { hSplitterBar1 = 201, hSplitterBar15 = 215 };

  CSplitterWnd() = default;

  // FALSE when the parent has no window or the shape is not one row.
  BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                    UINT id = AFX_IDW_PANE_FIRST);
  // The view is made from its class, named after the pane and created as
  // a child of the splitter; FALSE when the class cannot make a window.
  virtual BOOL CreateView(int row, int column, CRuntimeClass* viewClass, SIZE initialSize, CCreateContext* context);
  void SetColumnInfo(int column, int ideal, int minimum);
  void GetColumnInfo(int column, int& current, int& minimum) const;
  int GetRowCount() const { return m_rows; }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  CWnd* GetPane(int row, int column) const;
  int IdFromRowCol(int row, int column) const { return AFX_IDW_PANE_FIRST + row * 16 + column; }
  // Places the panes: every column but the last at its ideal width (never
  // below its minimum), the last takes the rest.
  virtual void RecalcLayout();

  // The bar's width and the border drawn around each pane.
  int BarWidth() const { return m_cxSplitter; }
  // The bar's left edge after the column; -1 for the last column.
  int BarLeft(int column) const;
  // The pane's left edge in the splitter's client coordinates.
  int PaneLeft(int column) const;

  // The bar after the column is dragged to x (client coordinates of the
  // splitter): the column's ideal width follows.
  virtual void TrackColumnSize(int x, int column);
  // The cursor over the splitter for a hit code (a bar: 201 and on; 0 for
  // none) while the mouse moves without a drag.
  virtual void SetSplitCursor(int hitCode);

 protected:
  // Paints the bars and borders in the window colour; derived splitters
  // paint their own.
  virtual void OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect);

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);

  int m_cxSplitter = 7;
  int m_cxBorder = 2;

  DECLARE_MESSAGE_MAP()

 private:
  struct Column {
    int ideal = 0;
    int minimum = 0;
    int current = 0;
  };
  int barHit(CPoint point) const;

  int m_rows = 0;
  std::vector<Column> m_columns;
  int m_trackingBar = -1;
  int m_trackOffset = 0;
};
