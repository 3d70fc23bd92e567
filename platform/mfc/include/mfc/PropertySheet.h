#pragma once
// CPropertySheet and CPropertyPage in wizard mode: one page shown at a
// time above a row of Back, Next, Finish and Cancel buttons (and Help when
// the sheet asks for it). The sheet is a modal dialog like any other, so a
// handler or script lines answer it (mfc/DialogScript.h): `click` on its
// buttons, `type`, `pick` and `check` on the shown page's controls.
// Only wizard mode is built; DoModal of a sheet not in wizard mode answers -1.
#include <mfc/Dialog.h>

#include <memory>
#include <vector>

// The wizard's buttons, as the sheet's controls and its commands.
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// SetWizardButtons: Finish replaces Next while it is offered (enabled or not).
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSH_HASHELP 0x00000200
#define PSH_WIZARD 0x00000020
#define PSP_HASHELP 0x00000020

struct PROPSHEETHEADERW {
  DWORD dwFlags = 0;
};
struct PROPSHEETPAGEW {
  DWORD dwSize = sizeof(PROPSHEETPAGEW);  // as the page was built with; kept, not read
  DWORD dwFlags = 0;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  // `size` is the page structure's size a caller built for (an older version's).
  explicit CPropertyPage(UINT templateId, UINT captionId = 0, DWORD size = sizeof(PROPSHEETPAGEW));
  ~CPropertyPage() override;

  // The page becomes the shown one; its data goes to its controls, except
  // the first time (OnInitDialog did that).
  virtual BOOL OnSetActive();
  // Back, Next or Finish was pressed, or another page is to be shown: the
  // controls' data is read; FALSE keeps this page.
  virtual BOOL OnKillActive();
  // -1 keeps this page, 0 moves to the neighbour, another value is the
  // template id of the page to move to.
  virtual LRESULT OnWizardBack() { return 0; }
  virtual LRESULT OnWizardNext() { return 0; }
  // FALSE keeps the wizard up.
  virtual BOOL OnWizardFinish() { return TRUE; }
  // FALSE keeps the wizard up when Cancel is pressed.
  virtual BOOL OnQueryCancel() { return TRUE; }
  // Told that the sheet was cancelled (made pages only).
  virtual void OnReset() {}

  CPropertySheet* GetSheet() const { return m_sheet; }

  PROPSHEETPAGEW m_psp;

 protected:
  // Enter and Escape inside a page belong to the sheet.
  void OnOK() override;
  void OnCancel() override;

 private:
  friend class CPropertySheet;
  // Makes the page's window inside the sheet; false when its template is missing.
  bool make(CPropertySheet& sheet);

  CPropertySheet* m_sheet = nullptr;
  ZarnDialogTemplate m_childTemplate{};
  bool m_firstSetActive = true;
  UINT m_captionId = 0;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet();
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  // The sheet does not own its pages; they must outlive its window.
  void AddPage(CPropertyPage* page);
  // Takes the page out of the sheet; its window goes, so that a page added
  // again is made afresh. The shown page cannot be removed.
  void RemovePage(int index);
  void RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  // Shows another page, as Back and Next do without asking the pages' wizard handlers.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void SetWizardButtons(DWORD flags);
  void SetTitle(LPCWSTR title);

  // ID_WIZFINISH when finished, IDCANCEL when cancelled, -1 when it could not be made.
  INT_PTR DoModal() override;

  PROPSHEETHEADERW m_psh;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnWizardBack();
  afx_msg void OnWizardNext();
  afx_msg void OnWizardFinish();

 private:
  // Moves from the shown page by a wizard handler's answer.
  void moveBy(LRESULT answer, int step);
  // Shows the page; `askShown`: the shown page's OnKillActive may keep it.
  bool show(int index, bool askShown);
  bool buttonUsable(int id) const;
  void buildTemplate();

  std::vector<CPropertyPage*> m_pages;
  int m_active = -1;
  int m_startPage = 0;
  CString m_caption;
  std::vector<ZarnDialogItem> m_items;
  ZarnDialogTemplate m_sheetTemplate{};

  DECLARE_MESSAGE_MAP()
};
