#pragma once
// Tree items that show a text value and edit it in place: the edit item
// (text, integer or real, optionally masked), the static item (read-only,
// but it takes part in keyboard navigation), and two small containers that
// hold an in-place edit with a button or with a spin control. Each kind is
// its own window, a child of the tree's list window, and the tree item.
#include <kitbase/proptree/PropTreeItem.h>
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Controls.h>

// Sent by the in-place edit to its container on Enter (lParam 0) and Tab (1).
constexpr UINT kPropTreeInPlaceEditReturn = WM_USER + 300;

class KITBASE_API CPropTreeItemEdit : public CEdit, public CPropTreeItem {
 public:
  enum ValueFormat { kInteger = 0, kText = 1, kReal = 2 };

  CPropTreeItemEdit();
  ~CPropTreeItemEdit() override;

  void SetValueFormat(ValueFormat format) { m_format = format; }
  void SetFloatValuePoint(int decimals) { m_decimals = decimals; }
  void SetAsPassword(BOOL password) { m_password = password; }
  virtual void SetEditReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
  const CString& GetText() const { return m_text; }
  double GetRealValue() const { return m_real; }

  BOOL IsReadOnly() override { return m_readOnly; }
  void ReadOnly(BOOL readOnly = TRUE) override { m_readOnly = readOnly; }
  void CommitChanges() override;
  void SetItemMul() override;
  void DrawAttribute(CDC* dc, const RECT& rc) override;
  // The address of the text's characters.
  LONG_PTR GetItemValue() override { return reinterpret_cast<LONG_PTR>(m_text.GetString()); }
  void SetItemValue(const char* text) override;
  // Appends the number in the drawing's units and precision.
  void SetItemValue(double value) override;
  // Integer format: the number; real format: the address of a double;
  // text format: the address of a wide string. A null address does nothing.
  void SetItemValue(LONG_PTR value) override;
  void OnMove() override;
  void OnRefresh() override;
  void OnCommit() override;
  void OnActivate() override;

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillfocus() { CommitChanges(); }
  DECLARE_MESSAGE_MAP()

 private:
  void place(UINT flags);

  CString m_text;
  double m_real = 0.0;
  int m_decimals = 4;
  ValueFormat m_format = kText;
  BOOL m_password = FALSE;
  BOOL m_readOnly = FALSE;
};

class KITBASE_API CPropTreeItemStatic : public CEdit, public CPropTreeItem {
 public:
  CPropTreeItemStatic();
  ~CPropTreeItemStatic() override;

  const CString& GetText() const { return m_text; }

  void CommitChanges() override;
  void SetItemMul() override;
  void DrawAttribute(CDC* dc, const RECT& rc) override;
  LONG_PTR GetItemValue() override { return reinterpret_cast<LONG_PTR>(m_text.GetString()); }
  void SetItemValue(const char* text) override;
  void SetItemValue(double value) override;
  // The address of a wide string; a null address does nothing.
  void SetItemValue(LONG_PTR value) override;
  void OnActivate() override;

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillfocus() { CommitChanges(); }
  DECLARE_MESSAGE_MAP()

 private:
  CString m_text;
};

// The edit inside the containers: reports Enter and Tab to its parent and
// filters typed characters by its mode.
class KITBASE_API CPropTreeInPlaceEdit : public CEdit {
 public:
  // 0 any text, 1 signed integer, 2 unsigned integer, 3 signed real, 4 unsigned real.
  enum Mode { kAnyText = 0, kSignedInteger = 1, kUnsignedInteger = 2, kSignedReal = 3, kUnsignedReal = 4 };

  void SetItemValue(const char* text) { m_value = text ? CString(text) : CString(); }
  void SetValue(const CString& text) { m_value = text; }
  virtual LONG_PTR GetItemValue() { return reinterpret_cast<LONG_PTR>(m_value.GetString()); }
  const CString& GetValue() const { return m_value; }
  virtual void SetEditReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
  virtual BOOL IsReadOnly() { return m_readOnly; }
  void SetMode(int mode) { m_mode = mode; }
  void SetPassword(BOOL password) { m_password = password; }

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  bool accepts(wchar_t ch);

  CString m_value;
  int m_mode = kAnyText;
  BOOL m_password = FALSE;
  BOOL m_readOnly = FALSE;
};

// Shared by the two containers: their text, commit and Enter/Tab handling.
class KITBASE_API CPropTreeItemEditContainer : public CWnd, public CPropTreeItem {
 public:
  ~CPropTreeItemEditContainer() override;

  CPropTreeInPlaceEdit& GetEdit() { return m_edit; }
  const CString& GetText() const { return m_text; }

  // Commits when the typed text differs from the stored one, as the edit item does.
  void CommitChanges() override;
  void DrawAttribute(CDC* dc, const RECT& rc) override;
  void SetItemValue(const char* text) override;
  using CPropTreeItem::SetItemValue;
  BOOL DestroyWindow() override;

 protected:
  afx_msg LRESULT OnPropTreeInPlaceEditReturn(WPARAM wParam, LPARAM lParam);
  BOOL createContainer();
  // The second control: the button or the spin.
  virtual CWnd& sideControl() = 0;
  // The text as the row shows it.
  virtual CString shownText() const { return m_text; }
  int barHeight();
  DECLARE_MESSAGE_MAP()

  CPropTreeInPlaceEdit m_edit;
  CRect m_rcEdit{0, 0, 0, 0};
  CString m_text;
};

class KITBASE_API CPropTreeItemEditButtonWnd : public CPropTreeItemEditContainer {
 public:
  using ButtonCallback = void (*)(CPropTreeItemEditButtonWnd* item, LONG_PTR extendData);

  CPropTreeItemEditButtonWnd();
  ~CPropTreeItemEditButtonWnd() override;

  void SetButtonBmp(UINT bitmapId) { m_bitmapId = bitmapId; }
  void SetEditReadOnly(BOOL readOnly) { m_edit.SetEditReadOnly(readOnly); }
  void SetMasked(BOOL masked) { m_masked = masked; }
  void SetButtonCallback(ButtonCallback callback) { m_callback = callback; }
  CButton& GetButton() { return m_button; }

  void SetItemMul() override {}
  LONG_PTR GetItemValue() override { return m_edit.GetItemValue(); }
  void OnMove() override;
  void OnCommit() override;
  void OnActivate() override;

 protected:
  afx_msg void OnKillfocusEdit();
  afx_msg void OnKillfocusButton();
  afx_msg void OnClickedButton();
  CWnd& sideControl() override { return m_button; }
  CString shownText() const override;
  DECLARE_MESSAGE_MAP()

 private:
  void place(UINT flags);

  CButton m_button;
  CRect m_rcButton{0, 0, 0, 0};
  UINT m_bitmapId = 0;
  BOOL m_masked = FALSE;
  ButtonCallback m_callback = nullptr;
};

class KITBASE_API CPropTreeItemEditSpinWnd : public CPropTreeItemEditContainer {
 public:
  CPropTreeItemEditSpinWnd();
  ~CPropTreeItemEditSpinWnd() override;

  void SetSpinRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
  }
  CSpinButtonCtrl& GetSpin() { return m_spin; }

  void SetItemMul() override;
  LONG_PTR GetItemValue() override { return 0; }
  using CPropTreeItemEditContainer::SetItemValue;
  void SetItemValue(int) {}
  void OnMove() override;
  void OnCommit() override;
  void OnActivate() override;

 protected:
  afx_msg void OnKillfocusEdit();
  CWnd& sideControl() override { return m_spin; }
  DECLARE_MESSAGE_MAP()

 private:
  void place(UINT flags);

  CSpinButtonCtrl m_spin;
  CRect m_rcSpin{0, 0, 0, 0};
  int m_lower = 0;
  int m_upper = 0;
};
