#pragma once
// The property tree: category rows with their property rows below, names
// left and values right of a movable column divider. The tree owns the
// items, the focus, the scroll offset and the column; its child list window
// paints and takes the mouse and keys. With style bit kPropTreeNotify it
// tells its parent what happens through WM_NOTIFY (PropTreeNotifyInfo).
#include <kitbase/proptree/PropTreeItem.h>
#include <kitbase/proptree/PropTreeList.h>
#include <kitbase/proptree/PropTreeTips.h>
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Wnd.h>

// The tree's own style bit that switches notifications on.
constexpr DWORD kPropTreeNotify = 0x0001;

// Notification codes (NMHDR code of WM_NOTIFY).
constexpr UINT PTN_INSERTITEM = static_cast<UINT>(-1101);
constexpr UINT PTN_DELETEITEM = static_cast<UINT>(-1102);
constexpr UINT PTN_ITEMCHANGED = static_cast<UINT>(-1105);
constexpr UINT PTN_ITEMBUTTONCLICK = static_cast<UINT>(-1106);
constexpr UINT PTN_SELCHANGE = static_cast<UINT>(-1107);
constexpr UINT PTN_ITEMEXPANDING = static_cast<UINT>(-1108);
constexpr UINT PTN_COLUMNCLICK = static_cast<UINT>(-1109);
constexpr UINT PTN_PROPCLICK = static_cast<UINT>(-1110);
constexpr UINT PTN_CHECKCLICK = static_cast<UINT>(-1112);
constexpr UINT PTN_COMBOCOMMIT = static_cast<UINT>(-1113);
constexpr UINT PTN_SPINACTIVATED = static_cast<UINT>(-1115);
constexpr UINT PTN_EDITFOCUSLOST = static_cast<UINT>(-1116);

// Hit-test results.
constexpr LONG HTPROPTREE_NOWHERE = 1;
constexpr LONG HTPROPTREE_LABEL = 50;
constexpr LONG HTPROPTREE_COLUMN = 51;
constexpr LONG HTPROPTREE_EXPAND = 52;
constexpr LONG HTPROPTREE_ATTRIBUTE = 53;
constexpr LONG HTPROPTREE_CHECKBOX = 54;

struct PropTreeNotifyInfo {
  NMHDR hdr;
  CPropTreeItem* item;
};

class KITBASE_API CPropTree : public CWnd {
 public:
  using EnumProc = BOOL (*)(CPropTree*, CPropTreeItem*, LPARAM);
  static constexpr UINT kFirstControlId = 300;
  static constexpr UINT kListId = 100;

  CPropTree();
  ~CPropTree() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void ResizeChildWindows(int cx, int cy);
  void ShowInfoText(BOOL show);
  CWnd* GetCtrlParent() { return &m_list; }
  CPropTreeList& GetList() { return m_list; }
  CPropTreeInfo& GetInfo() { return m_info; }
  CPropTreeTitleTip* GetTitleTip() { return &m_titleTip; }
  void SetColorProvider(IColorProvider* provider);
  void DisableInput(BOOL disable = TRUE);
  BOOL IsDisableInput() const { return m_disableInput; }
  BOOL IsSingleSelection() const { return TRUE; }
  void SaveCurItem() { m_list.SaveCurItem(); }

  // ---------------------------------------------------------------- items
  CPropTreeItem* GetRootItem() { return &m_root; }
  // Takes the item over; a null parent means the root.
  CPropTreeItem* InsertItem(CPropTreeItem* item, CPropTreeItem* parent = nullptr);
  void DeleteItem(CPropTreeItem* item);
  void DeleteAllItems();
  BOOL EnumItems(CPropTreeItem* item, EnumProc proc, LPARAM data = 0);
  CPropTreeItem* FindItem(const POINT& point);
  CPropTreeItem* FindItem(UINT id);
  void SelectItems(CPropTreeItem* item, BOOL select = TRUE);
  void RefreshItems(CPropTreeItem* item = nullptr);
  void UpdateMoveAllItems();
  void UpdatedItems();
  BOOL IsItemVisible(CPropTreeItem* item);
  CPropTreeItem* GetVisibleList() const { return m_visibleList; }
  void ClearVisibleList() { m_visibleList = nullptr; }
  void AddToVisibleList(CPropTreeItem* item);
  void RemoveFromVisibleList(CPropTreeItem* item);
  UINT GetNextControlId() const { return m_nextControlId; }

  // ---------------------------------------------------------------- focus and geometry
  CPropTreeItem* GetFocusedItem() const { return m_focused; }
  void SetFocusedItem(CPropTreeItem* item);
  CPropTreeItem* FocusFirst();
  CPropTreeItem* FocusLast();
  CPropTreeItem* FocusNext();
  CPropTreeItem* FocusPrev();
  void EnsureVisible(CPropTreeItem* item);
  const POINT& GetOrigin() const { return m_origin; }
  void SetOriginOffset(LONG y) { m_origin.y = y; }
  LONG GetColumn() const { return m_origin.x; }
  void SetColumn(LONG x);
  // The point in list client coordinates.
  LONG HitTest(const POINT& point);
  LRESULT SendNotify(UINT code, CPropTreeItem* item = nullptr);

  static CFont* GetFont() { return s_pNormalFont; }
  static CFont* GetNormalFont() { return s_pNormalFont; }
  static CFont* GetBoldFont() { return s_pBoldFont; }
  static CFont* GetThinFont() { return s_pThinFont; }
  static int GetInstanceCount() { return s_nInstanceCount; }

 protected:
  void Delete(CPropTreeItem* item);
  static void InitGlobalResources();
  static void FreeGlobalResources();
  static BOOL CALLBACK EnumFindItem(CPropTree* tree, CPropTreeItem* item, LPARAM data);
  static BOOL CALLBACK EnumSelectAll(CPropTree* tree, CPropTreeItem* item, LPARAM data);
  static BOOL CALLBACK EnumMoveAll(CPropTree* tree, CPropTreeItem* item, LPARAM data);
  static BOOL CALLBACK EnumRefreshAll(CPropTree* tree, CPropTreeItem* item, LPARAM data);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnSysColorChange();
  afx_msg void OnSetFocus(CWnd* oldWindow);
  DECLARE_MESSAGE_MAP()

 private:
  bool notifies() const;
  bool windowsExist() const { return m_hWnd && m_list.m_hWnd; }
  // Every item below the root deselected, the focused one selected, -1107
  // when the focus changed.
  void afterFocusMove(CPropTreeItem* before);

  CPropTreeList m_list;
  CPropTreeInfo m_info;
  CPropTreeTitleTip m_titleTip;
  BOOL m_showInfo = FALSE;
  [[maybe_unused]] int m_infoHeight = 50;  // kept for a description pane below the list
  CPropTreeItem m_root;
  CPropTreeItem* m_visibleList = nullptr;
  CPropTreeItem* m_focused = nullptr;
  POINT m_origin{160, 0};
  UINT m_nextControlId = kFirstControlId;
  BOOL m_disableInput = FALSE;

  static int s_nInstanceCount;
  static CFont* s_pNormalFont;
  static CFont* s_pBoldFont;
  static CFont* s_pThinFont;
  static CPropTreeItem* s_pFound;
};
