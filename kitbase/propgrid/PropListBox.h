#pragma once
// The property list: an owner-drawn list box of collapsible head rows and
// cell rows whose in-place editors are its child controls. It tells its
// parent of a changed value by posting kPropListChangeMessage with the
// cell's record as wParam.
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiListBox.h>

#include <drawing/OdArray.h>

#include <mfc/GdiObjects.h>

class CKvPropertiesScrollBar;

// Posted to the parent: wParam = the changed cell's _CKvDisplayProperty*.
constexpr UINT kPropListChangeMessage = 0x7301;
// Sent to the parent for head rows while the list paints.
constexpr UINT kPropListHeadPaintMessage = WM_USER + 100;
// The scroll bar's control id in the list's parent.
constexpr UINT kPropListScrollBarId = 1003;

class KITBASE_API CPropListBox : public CPxUiListBox {
  DECLARE_DYNAMIC(CPropListBox)

 public:
  CPropListBox();
  ~CPropListBox() override;

  void addItem(CPropListItem* head);
  void deleteAllItems();
  void deleteItem(int index);
  void RefurbishItem();
  void GetAllItemDatas(OdArray<CPropListItem*>& items) const { items = m_items; }
  int getItemCountEx() const { return static_cast<int>(m_items.size()); }
  CPropListItem* getItem(int row) const;
  int getItemByPoint(const CPoint& point) const;
  CPropListSubItem* getSubItem(const CPoint& point) const;
  CPropListItem* getFocusedItem() const;
  CPropListSubItem* getFocusedSubItem() const;
  int getFocusednIndex() const { return m_focusedRow; }
  int GetAllItemIndex() const { return m_allItemIndex; }
  void setAllItemIndex(int index) { m_allItemIndex = index; }
  void setFocused(int row, int flag);
  void setFocusednIndex();
  void SetTabFocused(int row);
  void collapseItem(int row, int collapse);
  UINT GenerateSubControlID() { return m_nextControlId++; }
  void processSubControl(UINT id);
  void setFirstColWidth(int x);
  void adjustFirstColWidth(int& x);
  void SetWindowPosEx(CRect rect, bool flag = false);
  void ReDrawScroll(bool dirty) { m_layoutDirty = dirty; }
  bool isShowScroll() const;
  CKvPropertiesScrollBar* getScrollBar() const { return m_scrollBar; }
  int GetScrollBarWidth() const;
  CString getItemTipText(int row) const;
  void stopTextTip() {
    if (m_tip) m_tip->HideTip();
  }
  int isObjInLockLayer();
  void setBackGrdColor(COLORREF colour) { m_backColor = colour; }
  COLORREF getBackGrdColor() const { return m_backColor; }
  int AddString(const wchar_t* text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }

  static CFont* GetFont() { return m_s_pNormalFont; }
  static CFont* GetNormalFont() { return m_s_pNormalFont; }
  static CFont* GetBoldFont() { return m_s_pBoldFont; }
  static CFont* GetThinFont() { return m_s_pThinFont; }
  static int GetInstanceCount() { return m_s_nInstanceCount; }

  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override {}
  LRESULT DoPxUiMessage(WPARAM code, LPARAM data) override;
  virtual LRESULT OnNotifyUpdateTip(CWnd* control);
  CPxUiTextTip* getTextTip() const { return m_tip; }
  virtual bool ShowVertScroll();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

 private:
  static void InitGlobalResources();
  static void FreeGlobalResources();
  int rowHeightOfCell(bool last) const;
  void redrawNow();
  void dropItem(CPropListItem* item);

  CPxUiTextTip* m_tip = nullptr;
  int m_dragging = 0;
  int m_dragStart = 0;
  COLORREF m_backColor = 0xFFFFFF;
  OdArray<CPropListItem*> m_items;
  UINT m_nextControlId = 1024;
  int m_focusedRow = -1;
  int m_changedControl = -1;
  CKvPropertiesScrollBar* m_scrollBar = nullptr;
  bool m_layoutDirty = false;
  int m_allItemIndex = -1;
  // Set while items die: a dying edit box's focus loss must not reach cells
  // that are gone already.
  bool m_releasing = false;

  static int m_s_nInstanceCount;
  static CFont* m_s_pNormalFont;
  static CFont* m_s_pBoldFont;
  static CFont* m_s_pThinFont;
};
