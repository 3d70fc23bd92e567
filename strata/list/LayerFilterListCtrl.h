#pragma once
// CKvLayerFilterListCtrl: the definition grid of the layer filter dialog.
// Its rows are the alternatives of a property filter, its columns layer
// properties; a click opens the cell's editor by the column's kind (a text
// editor, an image drop-down of the property's values, a "..." button that
// the dialog answers), a blank row at the end takes a new alternative, and
// rows are duplicated, deleted and copied to the clipboard.
#include "LayerListBase.h"
#include "LayerListHeader.h"

#include <mfc/Controls.h>
#include <mfc/ImageList.h>

#pragma GCC visibility push(hidden)

class CKvLayerFilterListCtrl;

// What the grid asks of the dialog that holds it.
class FilterGridOwner {
 public:
  virtual ~FilterGridOwner() = default;
  // The layers the rows match, and the preview list of them.
  virtual void refreshMatches() {}
  virtual void fillPreview() {}
  // Whether named plot styles are in use (the plot style buttons need them).
  virtual bool namedPlotStyles() const { return true; }
  // The preview list of the matching layers, kept in step with the grid's
  // columns and scrolling; null when there is none.
  virtual CListCtrl* previewList() const { return nullptr; }
};

// The text editor of a cell (control 1032); it writes every change into the cell.
class CKvFilterListCellEd : public CEdit {
 public:
  CKvFilterListCellEd(int row, int column, const CString& text) : row(row), column(column), initialText(text) {}
  BOOL PreTranslateMessage(MSG* msg) override;

  int row;
  int column;
  CString initialText;
  int cancelled = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnChar(UINT character, UINT repeats, UINT flags);
  afx_msg void OnKillFocus(CWnd* newWindow);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

// The "..." button of a cell (control 1031); a click asks the dialog
// (WM_USER + 10, wParam the row, lParam the column).
class CKvFilterListCellBT : public CButton {
 public:
  CKvFilterListCellBT(int row, int column) : row(row), column(column) {}

  int row;
  int column;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnClicked();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

constexpr UINT kFilterCellButtonMessage = WM_USER + 10;

class CKvLayerFilterListCtrl : public CKvLayerListBase {
  DECLARE_DYNAMIC(CKvLayerFilterListCtrl)

 public:
  enum : int { kButtonId = 1031, kEditId = 1032, kDropDownId = 1030, kDuplicateRow = 32850, kDeleteRow = 32851 };
  // Column kinds.
  enum : int { kNoEditor = 0, kTextEditor = 1, kDropDown = 2, kButton = 4 };

  CKvLayerFilterListCtrl();
  ~CKvLayerFilterListCtrl() override;

  void setOwner(FilterGridOwner* owner) { m_owner = owner; }
  void setPaperSpace(BYTE paperSpace) { paperSpace = paperSpace != 0; }

  void insertBlankRow(int index);
  bool isRowEmpty(int row);
  void removeEmptyRows();
  void endEdit();
  void beginEdit(int row, int column);
  void copySelectionToClipboard();
  // The clipboard text of the selected rows (see copySelectionToClipboard).
  CString selectionText();
  // The drop-down's bitmaps of a column, item 0 (the empty cell) first; none for other columns.
  static std::vector<UINT> dropDownBitmaps(int column);
  // The header tooltip's stratares string of a column; 0 for none.
  static UINT headerTipId(int column);

  CKvFilterListCellEd* editCtrl = nullptr;
  CKvFilterListCellBT* buttonCtrl = nullptr;
  CComboBoxEx* comboCtrl = nullptr;
  CImageList* comboImages = nullptr;
  CKvLayerListHeader header;
  CString localColourNames[7];
  CString englishColourNames[7];
  int editRow = -1;
  int editColumn = 0;
  BYTE paperSpace = 0;

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // One cell as the property's picture: the value's bitmap, the colour's
  // swatch, the lineweight's sample, or the text.
  void DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int highlighted, int focused) override;
  // The text of the cell under the point when its column cuts it (at most
  // 255 characters); false off the rows.
  bool cellTipText(CPoint point, CString& text);
  // The colour a colour cell's text names; false when it names none.
  bool cellColour(const CString& text, OdCmColor& colour) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnDuplicateRow();
  afx_msg void OnDeleteRow();
  afx_msg void OnDropDownClosed();
  afx_msg void OnEditChanged();
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnColumnSized(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void refreshOwner();
  void placeEditors();
  int rowAt(CPoint point, int* column);
  int selectedFocusedRow() const;
  CString copyText(int column, const CString& text) const;

  FilterGridOwner* m_owner = nullptr;
};

#pragma GCC visibility pop
