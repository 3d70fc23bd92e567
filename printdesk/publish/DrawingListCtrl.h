#pragma once
// The sheet list of the publish dialog: one row per sheet (item data: its
// PublishLayoutRecord), four columns painted from the record with a status
// icon each, sortable by column, a 3D DWF check box over the second column
// of model sheets, and a consecutive selection moved by command or drag.
// What it changes in the rows it reports to its parent as LVN_ITEMCHANGED.
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/ListCtrl.h>
#include <mfc/MessageMap.h>

#include <map>

class PublishLayoutRecord;

#pragma GCC visibility push(hidden)

// The 3D DWF check box of a model sheet; a click tells the list.
class MyButton : public CButton {
  DECLARE_DYNAMIC(MyButton)

 public:
  static constexpr UINT kClickedMessage = WM_USER + 1001;

 protected:
  afx_msg void OnClicked();
  DECLARE_MESSAGE_MAP()
};

class CKvUiDrawingListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CKvUiDrawingListCtrl)

 public:
  // A column of this kind is not sortable.
  static constexpr int kNotSortable = 2;
  static constexpr UINT kSortMenuId = 815;
  static constexpr UINT kSortAscendingId = 813;
  static constexpr UINT kSortDescendingId = 814;

  CKvUiDrawingListCtrl();
  ~CKvUiDrawingListCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item);

  // False when the row or column is out of range. Column 0 ends where the
  // first following column of non-zero width begins.
  BOOL getCellRect(int row, int column, CRect& rect) const;
  void sortByColumn(int column);
  // Moves a consecutive selection one place and tells the parent; nothing
  // otherwise.
  void moveSelection(bool up);

  PublishLayoutRecord* recordAt(int row) const;

  // Filled by the owner: kind and next direction (0 ascending, 1 descending).
  std::map<int, int> sortKinds;
  std::map<int, int> sortDirections;
  int sortColumn() const { return m_sortColumn; }
  int contextColumn() const { return m_contextColumn; }
  // While set, cells are painted without their text (a name is edited).
  int editingMark = 0;
  // Grows whenever a move or a sort changes the rows' order, so that the
  // owner can tell a new order from a mere selection change.
  int reorders = 0;

 protected:
  void PreSubclassWindow() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnSortAscending();
  afx_msg void OnSortDescending();
  afx_msg LRESULT OnCheckBoxClicked(WPARAM, LPARAM);
  afx_msg BOOL OnHeaderItemClick(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  static int CALLBACK compareSheets(LPARAM first, LPARAM second, LPARAM list);
  void notifyParent(int code);
  void paintCell(HDC dc, int row, int column, UINT itemState);
  void loadResources();
  void freeResources();

  int m_sortColumn = 0;
  HBITMAP m_bitmaps[2] = {};
  HICON m_icons[8] = {};  // 409 to 416
  CImageList m_stateImages;
  int m_contextColumn = 0;
};

#pragma GCC visibility pop
