/*
 * Runs a tab control whose pages are dialogs, created as children of the surrounding dialog and
 * laid over the tab's display area. m_pages runs parallel to the tab items, so an index means the
 * same in both. A user's click arrives as a changing and then a changed notification, while
 * SetActiveTab makes the matching page calls itself. The main dialog forwards tab calls to the
 * control and passes OK and Cancel on to the pages.
 */
#include <host/ui/PxUiTab.h>

IMPLEMENT_DYNAMIC(CPxUiTab, CTabCtrl)
IMPLEMENT_DYNAMIC(CPxUiTabMainDialog, CPxUiDialog)
IMPLEMENT_DYNAMIC(CPxUiTabChildDialog, CPxUiDialog)
IMPLEMENT_DYNAMIC(CKvUiTabMainDialog, CPxUiTabMainDialog)
IMPLEMENT_DYNAMIC(CKvUiTabChildDialog, CPxUiTabChildDialog)

// The tab control handles its own selection changes and lets its parent
// hear them too.
BEGIN_MESSAGE_MAP(CPxUiTab, CTabCtrl)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGING, &CPxUiTab::OnSelChanging)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, &CPxUiTab::OnSelChange)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPxUiTabMainDialog, CPxUiDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPxUiTabChildDialog, CPxUiDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvUiTabMainDialog, CPxUiTabMainDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvUiTabChildDialog, CPxUiTabChildDialog)
END_MESSAGE_MAP()

BOOL CPxUiTab::AddTab(int index, LPCWSTR label, UINT templateId, CPxUiTabChildDialog* page)
{
    if (!m_hWnd || !page || index < 0)
        return FALSE;
    CWnd* dialog = GetParent();
    // The position InsertItem reports is used from here on, since it can be lower than the index
    // asked for.
    const int at = static_cast<int>(InsertItem(index, label));
    if (at < 0)
        return FALSE;
    page->m_pTab = this;
    page->m_pMainDialog = dynamic_cast<CPxUiTabMainDialog*>(dialog);
    // A page that already has a window is reused. If creation fails, the new tab item is taken out
    // again so that items and pages stay in step.
    if (!page->m_hWnd && !page->Create(templateId, dialog)) {
        DeleteItem(at);
        return FALSE;
    }
    page->ShowWindow(SW_HIDE);
    m_pages.insert(m_pages.begin() + at, page);
    // The insertion shifts later pages, so the indexes are renumbered: a page put at 0 before two
    // others moves those to 1 and 2.
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->m_nTabIndex = static_cast<int>(i);
    PlacePages();
    showPage(GetCurSel());
    return TRUE;
}

CPxUiTabChildDialog* CPxUiTab::GetDialogPointer(int index) const
{
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CPxUiTab::SetActiveTab(int index)
{
    const int old = GetCurSel();
    // Selecting the current tab again, or an index without a page, makes no activation calls.
    if (index == old || !GetDialogPointer(index))
        return;
    if (CPxUiTabChildDialog* page = GetDialogPointer(old))
        page->OnTabActivation(FALSE);
    // SetCurSel sends no selection notifications, so the page is shown and told here.
    // OnTabChanging is not asked on this path, so the old page cannot refuse.
    SetCurSel(index);
    showPage(index);
    GetDialogPointer(index)->OnTabActivation(TRUE);
}

void CPxUiTab::PlacePages()
{
    CWnd* dialog = GetParent();
    if (!dialog)
        return;
    CRect area;
    GetWindowRect(&area);
    dialog->ScreenToClient(&area);
    CRect client;
    GetClientRect(&client);
    // Shrinks the control's client area to the part inside the tabs. It then goes through screen
    // coordinates into the dialog's, because MoveWindow places a child relative to its parent.
    AdjustRect(FALSE, &client);
    ClientToScreen(&client);
    dialog->ScreenToClient(&client);
    for (CPxUiTabChildDialog* page : m_pages)
        if (page->m_hWnd)
            page->MoveWindow(&client);
}

void CPxUiTab::showPage(int index)
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPxUiTabChildDialog* page = m_pages[i];
        if (page->m_hWnd)
            page->ShowWindow(static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    }
}

BOOL CPxUiTab::OnSelChanging(NMHDR*, LRESULT* result)
{
    // During this notification the selection is still the old tab, so this is the page being left.
    CPxUiTabChildDialog* page = GetDialogPointer(GetCurSel());
    if (page && !page->OnTabChanging()) {
        *result = TRUE;  // the tab stays
        return TRUE;
    }
    if (page)
        page->OnTabActivation(FALSE);
    // FALSE lets the parent receive the notification as well; the TRUE above stops it there.
    return FALSE;
}

BOOL CPxUiTab::OnSelChange(NMHDR*, LRESULT*)
{
    // By now the selection is the new tab.
    const int index = GetCurSel();
    showPage(index);
    if (CPxUiTabChildDialog* page = GetDialogPointer(index))
        page->OnTabActivation(TRUE);
    return FALSE;
}

CPxUiTabMainDialog::CPxUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiDialog(templateId, parent, resources)
{
}

BOOL CPxUiTabMainDialog::AddTab(int index, LPCWSTR label, UINT templateId, CPxUiTabChildDialog* page)
{
    return m_pTab ? m_pTab->AddTab(index, label, templateId, page) : FALSE;
}

void CPxUiTabMainDialog::SetActiveTab(int index)
{
    if (m_pTab && m_pTab->m_hWnd)
        m_pTab->SetActiveTab(index);
}

BOOL CPxUiTabMainDialog::PreTranslateMessage(MSG* msg)
{
    return CPxUiDialog::PreTranslateMessage(msg);
}

void CPxUiTabMainDialog::OnOK()
{
    // Pages hear of OK before the base class handles it.
    if (m_pTab)
        for (int i = 0; i < m_pTab->GetItemCount(); ++i)
            if (CPxUiTabChildDialog* page = m_pTab->GetDialogPointer(i))
                page->OnMainDialogOK();
    CPxUiDialog::OnOK();
}

void CPxUiTabMainDialog::OnCancel()
{
    if (m_pTab)
        for (int i = 0; i < m_pTab->GetItemCount(); ++i)
            if (CPxUiTabChildDialog* page = m_pTab->GetDialogPointer(i))
                page->OnMainDialogCancel();
    CPxUiDialog::OnCancel();
}

// The template id is 0 because AddTab hands the real one to Create.
CPxUiTabChildDialog::CPxUiTabChildDialog(CWnd* parent, HINSTANCE resources)
    : CPxUiDialog(0, parent, resources)
{
}

CKvUiTabMainDialog::CKvUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiTabMainDialog(templateId, parent, resources)
{
}

CKvUiTabChildDialog::CKvUiTabChildDialog(CWnd* parent, HINSTANCE resources)
    : CPxUiTabChildDialog(parent, resources)
{
}
