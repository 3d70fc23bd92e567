#pragma once
// The panel that fills the materials palette: it owns the palette's notion
// of the current material and follows the drawing at every refresh. Built
// from template 109 of materialres.
#include <mfc/Dialog.h>

#include <map>

#pragma GCC visibility push(hidden)

class CKvMaterialDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 109;
  explicit CKvMaterialDialog(CWnd* parent = nullptr);
  ~CKvMaterialDialog() override;

  BOOL OnInitDialog() override;
  // Follows the working drawing: fixed materials and positions, the
  // current material kept while it exists.
  void RefreshPanel();
  // Makes the listed material at the index current.
  void SelectMaterialAt(int index);
  // Disabling twice and enabling once restores the panel; a window that was
  // disabled before stays disabled.
  void EnablePanel(bool enable);

  int currentSwatchShape = 3;
  int viewMode = 1;

 protected:
  afx_msg LRESULT OnRefreshMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void rememberEnabledStates();
  std::map<HWND, BOOL> m_enabledStates;
};

// The panel, once initialised; null before.
extern CKvMaterialDialog* materialPanel;
// -1 at load, 0 enabled, 1 disabled.
extern int panelEnableState;

#pragma GCC visibility pop
