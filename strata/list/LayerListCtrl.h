#pragma once
// CKvLayerListCtrl: the layer grid of the modal manager and the palette.
// Each row draws the LayerRow attached to it; a click on a cell of a row
// that was selected edits its name or description in place (the editor
// CKvLayerListEdit, control 1224) or tells the host through NM_CLICK; the
// keys select, find, copy, delete and add; the header sorts.
#include "LayerListBase.h"
#include "LayerListHost.h"
#include "LayerListHeader.h"

#include <vector>

class CPxUiDialog;

#pragma GCC visibility push(hidden)

class CKvLayerListCtrl;

class CKvLayerListEdit : public CEdit {
  DECLARE_DYNAMIC(CKvLayerListEdit)

 public:
  explicit CKvLayerListEdit(CKvLayerListCtrl* list) : m_list(list) {}
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnKillFocus(CWnd* newWindow);
  void PostNcDestroy() override { delete this; }

  DECLARE_MESSAGE_MAP()

 private:
  CKvLayerListCtrl* m_list;
};

class CKvLayerListCtrl : public CKvLayerListBase {
  DECLARE_DYNAMIC(CKvLayerListCtrl)

 public:
  // Columns of both layouts.
  enum Column {
    kStatus = 0,
    kName = 1,
    kOn = 2,
    kFreeze = 3,
    kLock = 4,
    kColor = 5,
    kLinetype = 6,
    kLineweight = 7,
    kTransparency = 8,
    kPlotStyle = 9,
    kPlot = 10,
    kNewVpFreeze = 11,
    kVpFreeze = 12,
    kVpColor = 13,
    kVpLinetype = 14,
    kVpLineweight = 15,
    kVpTransparency = 16,
    kVpPlotStyle = 17,
    kDescription = 18,
  };

  CKvLayerListCtrl();
  ~CKvLayerListCtrl() override;

  void SetHost(LayerListHost* host, CWnd* hostWindow);
  LayerListHost* Host() const { return m_host; }
  void SetPaperSpace(int paperSpace) { m_bPaperSpace = paperSpace; }
  int IsPaperSpace() const { return m_bPaperSpace; }
  void enableInteraction(int enabled) { m_bInteractive = enabled; }
  int CurrentColumn() const { return m_nCurrentColumn; }
  // The band a drag from a property cell draws; empty when none.
  CRect RubberBand() const { return m_rcRubberBand; }
  HCURSOR DropCursor() const { return m_hDropCursor; }
  HCURSOR NoDropCursor() const { return m_hNoDropCursor; }
  // The layout column of a shown column: in model space column 12 is the description.
  int LayoutColumn(int column) const;

  // The cell's text as copied.
  CString CellText(const LayerRow* row, int column) const;
  // The stratares bitmap of the status cell, and of an icon cell (0 for a
  // column without an icon); the layout column for the latter.
  static int StatusBitmapId(const LayerRow& row, bool showsUsage);
  static int IconBitmapId(const LayerRow& row, int layoutColumn);
  // The tooltip of the cell under the point: FALSE off the rows; the
  // override summary on the status cell, a text cut by its column,
  // otherwise nothing.
  BOOL GetCellToolTip(CPoint point, CString& text);
  CString OverrideSummary(const LayerRow& row) const;

  void BeginEdit(int row, int column);
  int CancelEdit();
  int GetEditItem() const;
  int GetEditColumn() const;
  CString GetEditText() const;
  CKvLayerListEdit* Editor() const { return m_pEdit; }
  BOOL ValidateEdit();
  void SelectOnly(int row);

  // Sorts by the column; the state is kept for the next sort and for the host.
  void Sort(int column, bool ascending);
  void Resort() { Sort(m_sortColumn, m_sortAscending); }
  int SortColumn() const { return m_sortColumn; }
  bool SortAscending() const { return m_sortAscending; }

  // The selected rows (all with `all`) as lines of tab-separated cells
  // under a title line, lines apart by CR LF; on the clipboard.
  CString SelectionText(bool all) const;
  void CopySelectionToClipboard();

  // Called by the editor as it loses the focus; the edit ends here.
  void EditorLostFocus(CWnd* newWindow);

  // Column layout: any column but the name can be hidden (width 0) and
  // shown again from the header's menu; visibility and widths are kept in
  // the registry below the settings dialog's key, "\\ListView-<control id>".
  static constexpr int kColumnMenuFirst = 2024;
  static constexpr int kColumnMenuLast = 2042;
  void SetSettingsDialog(CPxUiDialog* dialog) { m_pSettingsDialog = dialog; }
  CPxUiDialog* SettingsDialog() const { return m_pSettingsDialog; }
  BOOL IsColumnVisible(int column) const;
  void LoadColumnVisibility(CPxUiDialog* dialog);
  void SaveColumnWidths(CPxUiDialog* dialog);
  void ShowColumnMenu(CWnd* header, int item);
  void ShowHideColumn(UINT command);
  // The registry key of the list's values; empty without a dialog or a header.
  CString ColumnsKey(CPxUiDialog* dialog) const;

  // The header, attached to the list view's own when the list is subclassed.
  CKvLayerListHeader& Header() { return m_header; }
  // The column's header tooltip (stratares), shown at the next hover.
  void UpdateHeaderToolTip(int column);

  BOOL PreTranslateMessage(MSG* msg) override;
  void PreSubclassWindow() override;
  void DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int highlighted, int focused) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderBeginTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderEndTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderEndDrag(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  void ClickCell(CPoint point);
  void notifyClick(int row, int column);
  void finishEdit(bool commit);
  int focusedSelectedRow() const;
  void findByLetter(UINT key);
  void drawBitmap(CDC* dc, int id, const RECT& cell, bool centred);
  void trackRubberBand(CPoint point);
  void paintRubberBand(CDC& dc);

  CKvLayerListHeader m_header;
  LayerListHost* m_host = nullptr;
  CWnd* m_hostWindow = nullptr;
  int m_bInteractive = 1;
  int m_bMouseDown = 0;
  int m_bPressedWasSelected = 0;
  CPoint m_ptPress;
  int m_bDraggingToTree = 0;
  CRect m_rcRubberBand;
  HCURSOR m_hNoDropCursor = nullptr;
  HCURSOR m_hDropCursor = nullptr;  // the list's own, from stratares
  CKvLayerListEdit* m_pEdit = nullptr;
  int m_editRow = -1;
  int m_editColumn = -1;
  CString m_strOriginal;
  DWORD m_dwEditExStyle = 0;
  int m_nCurrentColumn = -1;
  int m_bPaperSpace = 0;
  int m_sortColumn = 1;
  bool m_sortAscending = true;
  bool m_endingEdit = false;
  std::vector<int> m_columnVisible = std::vector<int>(19, 1);
  CPxUiDialog* m_pSettingsDialog = nullptr;
};

#pragma GCC visibility pop
