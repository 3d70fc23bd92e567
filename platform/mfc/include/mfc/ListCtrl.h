/*
 * Turns method calls into HDM_ and LVM_ messages to the control's window, packing arguments into
 * WPARAM and LPARAM and casting the result back. Items, columns and selection live in the control,
 * not in these objects, so the window must exist before the methods are of use. The only data
 * members declared here are two wrappers that stand for the list's header and its label editor.
 * Drawing runs the other way: DrawItem is an empty hook that a derived class overrides for
 * owner-drawn rows.
 */
#pragma once
// CListCtrl (a list view, used here in report view) and CHeaderCtrl (its
// header), thin CWnds that send their controls' messages.
#include <mfc/CollectionHelpers.h>
#include <mfc/CommCtrl.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/Wnd.h>

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  // The caller sets item->mask first to say which members it wants; for the text it also supplies
  // a buffer and its size.
  BOOL GetItem(int index, HDITEMW* item) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(int index, HDITEMW* item) {
    return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  // Returns the index of the new item, or -1 on failure.
  int InsertItem(int index, HDITEMW* item) {
    return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  // count -1: every item.
  BOOL GetOrderArray(LPINT order, int count = -1) const;
  // Entry i holds the index of the item shown at place i: with {2, 0, 1} item 2 is leftmost, and
  // OrderToIndex(0) then gives 2.
  BOOL SetOrderArray(int count, LPINT order) {
    return static_cast<BOOL>(SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
  int OrderToIndex(int order) const { return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(order))); }
  // The caller fills in the point; the control writes the flags and the item index back into the
  // same structure.
  int HitTest(LPHDHITTESTINFO info) {
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  BOOL Layout(HDLAYOUT* layout) { return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout))); }
  // The images of items with HDF_IMAGE; returns the previous list.
  CImageList* SetImageList(CImageList* images) {
    // Only the handle is sent, so the control does not keep the CImageList object alive. A null
    // images sends a null handle, which leaves the header without a list.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr))));
  }
  CImageList* GetImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST)));
  }
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // ---- columns
  int InsertColumn(int column, const LVCOLUMNW* info) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
  }
  // width -1 leaves the column 0 wide; subItem -1 shows the column's own.
  int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column))); }
  BOOL GetColumn(int column, LVCOLUMNW* info) const {
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
  }
  BOOL SetColumn(int column, const LVCOLUMNW* info) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(info)));
  }
  int GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
  }
  // LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER size it to its content.
  BOOL SetColumnWidth(int column, int width) {
    // MAKELPARAM keeps only the low 16 bits of the width. LVSCW_AUTOSIZE, which is -1, travels as
    // 0xFFFF, so the receiver has to read the low word as signed to see -1 again.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)));
  }
  // count -1: every column.
  BOOL GetColumnOrderArray(LPINT order, int count = -1) const;
  BOOL SetColumnOrderArray(int count, LPINT order) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
  // When the answer is the wrapper member, the pointer is good only as long as this object lives.
  CHeaderCtrl* GetHeaderCtrl() const;

  // ---- items
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  // The place asked for is item->iItem; the return value is the index the item really got, or -1.
  // Use the returned index for later calls, as a sorting list may put the item elsewhere.
  int InsertItem(const LVITEMW* item) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  int InsertItem(int index, LPCWSTR text);
  int InsertItem(int index, LPCWSTR text, int image);
  // Later items move down by one, so a loop that deletes several should run from the highest index
  // to the lowest.
  BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  // WPARAM is 0 because the structure itself names its target through iItem and iSubItem; its mask
  // selects the members to fill.
  BOOL GetItem(LVITEMW* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item))); }
  BOOL SetItem(const LVITEMW* item) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
  }
  CStringW GetItemText(int item, int subItem) const;
  int GetItemText(int item, int subItem, LPWSTR text, int size) const;
  BOOL SetItemText(int item, int subItem, LPCWSTR text);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  // Only the state bits named in mask come back.
  UINT GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
  }
  // item -1: every item.
  BOOL SetItemState(int item, UINT state, UINT mask);
  // The entry's check box (LVS_EX_CHECKBOXES): ticked or not.
  BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
  // The state image number sits in bits 12 to 15: 2 is ticked, 1 is not. Ticking stores 0x2000,
  // which GetCheck shifts to 2 and reduces to 1, so it answers true. An item without a state image
  // gives 0 - 1, which wraps round in the unsigned type and so counts as not ticked.
  BOOL SetCheck(int item, BOOL check = TRUE) {
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
  }
  // The search starts after item and leaves it out, so -1 begins at the first one; the result is
  // -1 when nothing matches.
  int GetNextItem(int item, int flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), MAKELPARAM(flags, 0)));
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // The selected items in order: the position is the item's index plus 1.
  POSITION GetFirstSelectedItemPosition() const;
  // The added 1 keeps item 0 apart from the null position that ends the walk: item 0 travels as 1,
  // item 4 as 5.
  int GetNextSelectedItem(POSITION& position) const;
  // The callback receives the item data of two rows, not their indexes, so SetItemData must have
  // given each row something to compare by. The message takes data in WPARAM and the callback in
  // LPARAM, the reverse of the parameter order here.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
  }

  // ---- geometry
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  // The point goes in as client coordinates; the item and the flags come back in the structure,
  // and the result is -1 when no item is there.
  int HitTest(LVHITTESTINFO* info) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  // Also fills in iSubItem, which tells which column was hit.
  int SubItemHitTest(LPLVHITTESTINFO info) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  // Counts rows that fit completely: with a top index of 10 and a count of 5, rows 10 to 14 are in
  // full view.
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  // With partialOk TRUE an item that already shows in part is not scrolled.
  BOOL EnsureVisible(int item, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk));
  }
  // Both distances may be negative; the cast to WPARAM extends the sign of cx, so casting back to
  // int restores it.
  BOOL Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }

  // ---- looks
  CImageList* SetImageList(CImageList* images, int kind);
  CImageList* GetImageList(int kind) const;
  COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
  BOOL SetBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, colour)); }
  COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
  BOOL SetTextColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, colour)); }
  COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
  BOOL SetTextBkColor(COLORREF colour) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, colour)); }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // The zero WPARAM is an empty mask, which makes the control replace all its extended styles. To
  // add one, combine it with GetExtendedStyle first. The previous styles are returned.
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  CEdit* GetEditControl() const;
  // Starts editing the item's label (LVS_EDITLABELS); the editor, or null
  // when the list or its parent refuses.
  CEdit* EditLabel(int item);

  // An owner-drawn list (LVS_OWNERDRAWFIXED) draws each row here.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}

 protected:
  // MFC parents offer a control its own notifications here before handling them; TRUE means the
  // control has dealt with the message and result holds the answer.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // Stands for the header when no CHeaderCtrl of its own holds it.
  mutable CHeaderCtrl m_headerWrapper;
  // Stands for the label editor, which no CEdit of its own holds.
  mutable CEdit m_editWrapper;
};
