#pragma once
// CKvListCtrlBase: the owner-drawn report list that every layer list of
// strata builds on (the manager's and palette's layer lists, the filter
// grid and its preview): rows of one DPI-scaled height, answered to the
// list's WM_MEASUREITEM, columns sized to their content, and the flags that
// tell where the list sits (the palette or the modal manager) and whether
// it may follow the host's theme.
#include "../layers/LayerRow.h"

#include <mfc/ListCtrl.h>

#pragma GCC visibility push(hidden)

// What MeasureColumnContent asks of the layer manager dialog that owns a
// list (four windows up: the list's view, the splitter and the pane frame
// lie between): its rows.
class LayerRowsOwner {
 public:
  virtual ~LayerRowsOwner() = default;
  // The sentinel of the dialog's row list; null when it has none.
  virtual LayerRow* layerRows() const = 0;
};

class CKvListCtrlBase : public CListCtrl {
  DECLARE_DYNAMIC(CKvListCtrlBase)

 public:
  CKvListCtrlBase();

  virtual void SetThemed(int themed) { m_themed = themed; }
  // One cell: its text through DrawSubItemText with format 0.
  virtual void DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int highlighted, int focused);
  // The text from 2 DPI-scaled pixels right of the rectangle's left edge.
  virtual void DrawSubItemText(const CString& text, RECT* rect, CDC* dc, UINT format);

  // The list measures its rows again (WM_WINDOWPOSCHANGED with its size).
  void SetRowHeight(int height);
  int RowHeight() const { return m_rowHeight; }
  void SetPaletteMode(int paletteMode) { m_paletteMode = paletteMode; }
  int IsPaletteMode() const { return m_paletteMode; }
  int IsThemed() const { return m_themed; }

  // One column, or every column for a negative index: the widest of its
  // content, its header and (in the modal manager) its layer texts, never
  // below the DPI-scaled 20 pixels, plus the rows' images.
  void AutoSizeColumns(int column);
  // The same with redrawing switched off only when asked, and a minimum of
  // 20 pixels without scaling.
  void AutoSizeColumnsEx(int lockRedraw, int column);
  // The widest layer text of the column over the rows of the manager that
  // owns the list; 0 in the palette or outside a manager.
  int MeasureColumnContent(int column, int columnCount);

  void MeasureItem(LPMEASUREITEMSTRUCT item);
  // One row: the highlight or window colours, every column's cell through
  // DrawSubItem, the focused row framed in orange.
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  afx_msg void OnDividerDoubleClick(NMHDR* header, LRESULT* result);

  int m_rowHeight;
  int m_paletteMode = 0;
  int m_themed = 0;

  DECLARE_MESSAGE_MAP()

 private:
  void autoSize(int column, bool lockRedraw, int minimum);
  LayerRowsOwner* owningManager() const;
};

#pragma GCC visibility pop
