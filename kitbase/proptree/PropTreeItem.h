#pragma once
// One node of the property tree: a category row when its parent is the
// tree's root item, a property row below that. It paints its own row and
// its expanded children, and defines how the item kinds open, commit and
// report their editing controls. On its own it is a read-only text row.
//
// Values that the kinds pass as addresses (a double, a string) travel in
// LONG_PTR, the width of an address here.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>
#include <mfc/Dc.h>
#include <mfc/Rect.h>

class CPropTree;
class CWnd;
// Colours a host may offer the tree; kept, not read.
class IColorProvider;

// Kind numbers of GetItemClass.
enum TreeItemClass : DWORD {
  kTreeItemPlain = 1,
  kTreeItemEdit = 2,
  kTreeItemStatic = 3,
  kTreeItemCombo = 4,
  kTreeItemMulCombo = 5,
  kTreeItemEditButton = 11,
  kTreeItemEditSpin = 12,
  kTreeItemComboBool = 17,
};

class KITBASE_API CPropTreeItem {
 public:
  // State bits.
  static constexpr DWORD kSelected = 0x01;
  static constexpr DWORD kExpanded = 0x02;
  static constexpr DWORD kCheckBox = 0x04;
  static constexpr DWORD kChecked = 0x08;
  static constexpr DWORD kReadOnly = 0x20;
  static constexpr LONG kRowHeight = 20;

  CPropTreeItem();
  CPropTreeItem(const CPropTreeItem& other) = default;
  CPropTreeItem& operator=(const CPropTreeItem& other) = default;
  virtual ~CPropTreeItem();

  virtual TreeItemClass GetTreeItemClass() const { return kTreeItemPlain; }
  virtual BOOL IsReadOnly() { return (m_state & kReadOnly) != 0; }
  virtual void ReadOnly(BOOL readOnly = TRUE);
  // Ends the activation: OnCommit once, then -1105 unless read-only.
  virtual void CommitChanges();
  virtual void SetItemMul();
  virtual BOOL DestroyWindow() { return TRUE; }
  virtual void DrawAttribute(CDC* dc, const RECT& rc);
  virtual LONG GetHeight() { return kRowHeight; }
  virtual LONG_PTR GetItemValue() { return m_itemValue; }
  virtual void SetItemValue(const char*) {}
  virtual void SetItemValue(double) {}
  virtual void SetItemValue(LONG_PTR value) { m_itemValue = value; }
  virtual LONG_PTR GetItemExtendData() { return m_extendData; }
  virtual void SetItemExtendData(LONG_PTR data) { m_extendData = data; }
  virtual void OnMove() {}
  virtual void OnRefresh() {}
  virtual void OnCommit() {}
  virtual void OnActivate() {}
  virtual BOOL IsNeedTip() { return m_needTip; }

  // ---------------------------------------------------------------- flags
  void Select(BOOL select = TRUE) { setState(kSelected, select); }
  BOOL IsSelected() const { return (m_state & kSelected) != 0; }
  void Expand(BOOL expand = TRUE) { setState(kExpanded, expand); }
  BOOL IsExpanded() const { return (m_state & kExpanded) != 0; }
  void HasCheckBox(BOOL has = TRUE) { setState(kCheckBox, has); }
  BOOL IsCheckBox() const { return (m_state & kCheckBox) != 0; }
  void Check(BOOL check = TRUE) { setState(kChecked, check); }
  BOOL IsChecked() const { return (m_state & kChecked) != 0; }
  BOOL IsActivated() const { return m_activated; }
  BOOL IsRootLevel() const;

  // ---------------------------------------------------------------- links
  CPropTreeItem* GetParent() const { return m_parent; }
  void SetParent(CPropTreeItem* parent) { m_parent = parent; }
  CPropTreeItem* GetChild() const { return m_child; }
  void SetChild(CPropTreeItem* child) { m_child = child; }
  CPropTreeItem* GetSibling() const { return m_sibling; }
  void SetSibling(CPropTreeItem* sibling) { m_sibling = sibling; }
  CPropTreeItem* GetNextVisible() const { return m_nextVisible; }
  // Also makes this item the next one's previous.
  void SetNextVisible(CPropTreeItem* next);
  CPropTreeItem* GetPreVisible() const { return m_preVisible; }
  void SetPreVisible(CPropTreeItem* previous) { m_preVisible = previous; }
  CPropTree* GetPropOwner() const { return m_owner; }
  void SetPropOwner(CPropTree* owner) { m_owner = owner; }

  // ---------------------------------------------------------------- texts and values
  const wchar_t* GetLabelText() const { return m_label; }
  void SetLabelText(const wchar_t* text) { m_label = text ? text : L""; }
  const wchar_t* GetInfoText() const { return m_info; }
  void SetInfoText(const wchar_t* text) { m_info = text ? text : L""; }
  CString GetAttribText() const { return m_attribText; }
  const wchar_t* GetMulChar() const { return m_mulText; }
  UINT GetCtrlID() const { return m_ctrlId; }
  void SetCtrlID(UINT id) { m_ctrlId = id; }
  DWORD GetItemClass() const { return m_itemClass; }
  BOOL IsItemMul() const { return m_mul; }
  void SetColorProvider(IColorProvider* provider) { m_colorProvider = provider; }

  // ---------------------------------------------------------------- geometry
  const POINT& GetLocation() const { return m_location; }
  const CRect& GetRect() const { return m_rcAttribute; }
  CRect GetAttribTextShowRect() const { return m_rcAttribute; }
  // The point in document coordinates.
  BOOL HitExpand(const POINT& point) const { return m_rcExpand.PtInRect(point); }
  BOOL HitCheckBox(const POINT& point) const { return m_rcCheckBox.PtInRect(point); }
  const CRect& GetExpandRect() const { return m_rcExpand; }
  const CRect& GetCheckBoxRect() const { return m_rcCheckBox; }
  LONG GetTotalHeight();

  void Activate();
  // Paints the row and its expanded children at indentation x and document
  // y; rc is the list's client rectangle less 2 on each side. The height used.
  LONG DrawItem(CDC* dc, const RECT& rc, LONG x, LONG y);

  // The step the editing controls take on Tab and Enter: commit this item
  // and move to the next (or previous) row, activating a property row; the
  // control keeps the keyboard focus until that row's editor takes it.
  void AdvanceFocus(CWnd* control, bool backwards = false);

 protected:
  void setState(DWORD bit, BOOL on) { m_state = on ? (m_state | bit) : (m_state & ~bit); }
  // The text drawn in the value area in this font and colour; it sets the
  // need-tip flag and, for a text that does not fit, the attribute text.
  void drawValueText(CDC* dc, const RECT& rc, const CString& text, CFont* font, COLORREF colour);

  CPropTree* m_owner = nullptr;
  CString m_label;
  CString m_info;
  CPoint m_location{0, 0};
  CRect m_rcAttribute{0, 0, 0, 0};
  CString m_attribText;
  BOOL m_needTip = FALSE;
  LONG_PTR m_itemValue = 0;
  UINT m_ctrlId = 0;
  DWORD m_itemClass = kTreeItemPlain;
  LONG_PTR m_extendData = 0;
  CString m_mulText;
  BOOL m_mul = FALSE;
  IColorProvider* m_colorProvider = nullptr;
  DWORD m_state = 0;
  BOOL m_activated = FALSE;
  BOOL m_committed = FALSE;
  CRect m_rcExpand{0, 0, 0, 0};
  CRect m_rcCheckBox{0, 0, 0, 0};
  CPropTreeItem* m_parent = nullptr;
  CPropTreeItem* m_sibling = nullptr;
  CPropTreeItem* m_child = nullptr;
  CPropTreeItem* m_nextVisible = nullptr;
  CPropTreeItem* m_preVisible = nullptr;
};
