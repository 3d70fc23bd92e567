#pragma once
// CDialog: a dialog made from a template of a resource library
// (res/ResourceTable.h). Modal dialogs are answered by the test or script
// that drives them (mfc/DialogScript.h): nothing waits for a person.
#include <mfc/DataExchange.h>
#include <mfc/Wnd.h>
#include <res/ResourceTable.h>

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // Modeless: the window stays until DestroyWindow.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL Create(LPCWSTR templateName, CWnd* parent = nullptr);
  virtual BOOL CreateIndirect(const ZarnDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  BOOL InitModalIndirect(const ZarnDialogTemplate* dialogTemplate, CWnd* parent = nullptr);

  // Creates the dialog, shows it, lets the modal handler act, and returns the
  // result that EndDialog was given; -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* font) {}

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT rect) const;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The template this dialog is made from, and the module searched for it
  // (null: MFC's resource chain).
  UINT GetTemplateId() const;
  BOOL IsModal() const { return m_bModal; }

  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Called before the window is made, and after the modal loop ended.
  virtual HWND PreModal();
  virtual void PostModal() {}
  virtual void PreInitDialog() {}
  // WM_INITDIALOG: PreInitDialog, then OnInitDialog.
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  HINSTANCE m_hResourceModule = nullptr;
  const ZarnDialogTemplate* m_lpDialogTemplate = nullptr;
  BOOL m_bModal = FALSE;

 private:
  BOOL createFrom(const ZarnDialogTemplate& dialogTemplate, HWND parent);
  void runModalLoop();

  DECLARE_MESSAGE_MAP()
};

// The template `id` of a module; a null module searches MFC's resource
// chain (the current resource handle, then the extension libraries).
const ZarnDialogTemplate* zarnFindDialogTemplate(HINSTANCE module, UINT id);

// Makes the dialog window and its controls from a template, then sends
// WM_INITDIALOG; `attach` (when not null) is its permanent CWnd. Null on failure.
HWND zarnCreateDialogWindow(const ZarnDialogTemplate& dialogTemplate, HWND parent, CWnd* attach,
                            HINSTANCE instance = nullptr);
