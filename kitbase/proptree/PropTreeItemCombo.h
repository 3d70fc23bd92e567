#pragma once
// Tree items that choose their value from a drop-down list opened over the
// row's value area: the combo item, whose value is the chosen entry's item
// data (with ready-made yes/no, on/off and visible/hidden lists), and the
// multi-column combo item, whose value is the chosen entry's text. Each is
// at once the combo box, a hidden child of the tree's list window, and the
// tree item that paints the row.
#include <kitbase/proptree/PropTreeItem.h>
#include <kitbase/ui/MultiColumnComboBox.h>
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Controls.h>

// Sent to the multi-column combo item's notify window when it commits.
constexpr UINT kPropTreeMulComboCommitMessage = WM_USER + 200;

class KITBASE_API CPropTreeItemCombo : public CComboBox, public CPropTreeItem {
 public:
  // The two-entry lists of CreateComboBoxBool.
  enum TextType { kYesNo = 1, kOnOff = 2, kVisibleHidden = 3, kYesNoInverted = 4, kOffOn = 5 };

  CPropTreeItemCombo();
  ~CPropTreeItemCombo() override;

  // The item must be in a tree: the tree's list window is the parent.
  BOOL CreateComboBox(DWORD style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST);
  BOOL CreateComboBoxBool(int type);
  int FindCBData(LONG_PTR data);
  LONG GetDropDownHeight() const { return m_dropDownHeight; }
  void SetDropDownHeight(LONG height) { m_dropDownHeight = height; }

  TreeItemClass GetTreeItemClass() const override { return static_cast<TreeItemClass>(m_itemClass); }
  void CommitChanges() override;
  void SetItemMul() override;
  void DrawAttribute(CDC* dc, const RECT& rc) override;
  LONG_PTR GetItemValue() override { return m_value; }
  using CPropTreeItem::SetItemValue;
  void SetItemValue(LONG_PTR value) override;
  void OnMove() override;
  void OnRefresh() override;
  void OnCommit() override;
  void OnActivate() override;

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}
  int CompareItem(LPCOMPAREITEMSTRUCT) override { return -1; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSelchange() {}
  afx_msg void OnKillfocus() { CommitChanges(); }
  DECLARE_MESSAGE_MAP()

 private:
  BOOL createWindow(DWORD style);

  LONG_PTR m_value = 0;
  LONG m_dropDownHeight = 100;
};

class KITBASE_API CPropTreeItemMulCombo : public CMultiColumnComboBox, public CPropTreeItem {
 public:
  CPropTreeItemMulCombo();
  explicit CPropTreeItemMulCombo(CWnd* notify);
  ~CPropTreeItemMulCombo() override;

  BOOL CreateComboBox(DWORD style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  int FindCBData(LONG_PTR data, int start = 0);
  // The entry whose text begins with the chosen text; -1 when none.
  int GetItemSelect();
  LONG GetDropDownHeight() const { return m_dropDownHeight; }
  void SetDropDownHeight(LONG height) { m_dropDownHeight = height; }
  const CString& GetChosenText() const { return m_text; }

  // Commits when the shown text differs from the chosen one, as the edit
  // items do, so that a pick reaches the item and its notify window.
  void CommitChanges() override;
  void SetItemMul() override;
  void DrawAttribute(CDC* dc, const RECT& rc) override;
  // The address of the chosen text's characters.
  LONG_PTR GetItemValue() override;
  using CPropTreeItem::SetItemValue;
  void SetItemValue(LONG_PTR value) override;
  void OnMove() override;
  void OnRefresh() override;
  void OnCommit() override;
  void OnActivate() override;
  virtual void SetWindowTextW(const wchar_t* text);

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSelchange() { CommitChanges(); }
  afx_msg void OnKillfocus() { CommitChanges(); }
  DECLARE_MESSAGE_MAP()

 private:
  // The selected entry's text, else the window's.
  CString shownText();

  LONG_PTR m_value = 0;
  CString m_text;
  LONG m_dropDownHeight = 200;
  CWnd* m_notify = nullptr;
};
