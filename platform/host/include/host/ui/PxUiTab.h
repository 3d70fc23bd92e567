#pragma once
// Tabbed dialogs of the host UI library: a main dialog with a tab control
// (CPxUiTab) whose tabs each show a page, a child dialog made from its own
// template. Pages are children of the main dialog, placed over the tab
// control's display area; only the active tab's page shows.
#include <host/ui/PxUiDialog.h>

#include <mfc/Controls.h>

#include <vector>

class CPxUiTabChildDialog;
class CPxUiTabMainDialog;

class CPxUiTab : public CTabCtrl {
    DECLARE_DYNAMIC(CPxUiTab)

public:
    // Adds a tab at `index` whose page is made from template `templateId`
    // (of the page's resource module) as a child of the tab's dialog.
    // False when the tab has no window yet or the page cannot be made.
    BOOL AddTab(int index, LPCWSTR label, UINT templateId, CPxUiTabChildDialog* page);
    CPxUiTabChildDialog* GetDialogPointer(int index) const;
    // Makes the tab current and shows its page (without asking the pages).
    void SetActiveTab(int index);
    int GetActiveTab() const { return GetCurSel(); }
    // Places every page over the display area.
    void PlacePages();

protected:
    afx_msg BOOL OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnSelChange(NMHDR* header, LRESULT* result);
    void showPage(int index);

private:
    std::vector<CPxUiTabChildDialog*> m_pages;  // by tab index; not owned

    DECLARE_MESSAGE_MAP()
};

class CPxUiTabMainDialog : public CPxUiDialog {
    DECLARE_DYNAMIC(CPxUiTabMainDialog)

public:
    explicit CPxUiTabMainDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The tab control the derived dialog binds (DDX_Control) in its initialisation.
    void SetTabControl(CPxUiTab* tab) { m_pTab = tab; }
    CPxUiTab* GetTabControl() const { return m_pTab; }
    BOOL AddTab(int index, LPCWSTR label, UINT templateId, CPxUiTabChildDialog* page);
    void SetActiveTab(int index);
    int GetActiveTab() const { return m_pTab && m_pTab->m_hWnd ? m_pTab->GetActiveTab() : -1; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // The pages hear of OK and Cancel before the dialog ends.
    void OnOK() override;
    void OnCancel() override;

private:
    CPxUiTab* m_pTab = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CPxUiTabChildDialog : public CPxUiDialog {
    DECLARE_DYNAMIC(CPxUiTabChildDialog)

public:
    explicit CPxUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Its tab became current (TRUE) or another did (FALSE).
    virtual void OnTabActivation(BOOL activated) {}
    // The user picks another tab; FALSE keeps this one.
    virtual BOOL OnTabChanging() { return TRUE; }
    virtual void OnMainDialogOK() {}
    virtual void OnMainDialogCancel() {}

    CPxUiTabMainDialog* GetMainDialog() const { return m_pMainDialog; }
    CPxUiTab* GetTab() const { return m_pTab; }
    int GetTabIndex() const { return m_nTabIndex; }

private:
    friend class CPxUiTab;
    CPxUiTabMainDialog* m_pMainDialog = nullptr;
    CPxUiTab* m_pTab = nullptr;
    int m_nTabIndex = -1;

    DECLARE_MESSAGE_MAP()
};

class CKvUiTabMainDialog : public CPxUiTabMainDialog {
    DECLARE_DYNAMIC(CKvUiTabMainDialog)

public:
    explicit CKvUiTabMainDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    DECLARE_MESSAGE_MAP()
};

class CKvUiTabChildDialog : public CPxUiTabChildDialog {
    DECLARE_DYNAMIC(CKvUiTabChildDialog)

public:
    explicit CKvUiTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    DECLARE_MESSAGE_MAP()
};
