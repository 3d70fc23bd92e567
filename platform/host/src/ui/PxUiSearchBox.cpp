#include <host/ui/PxUiSearchBox.h>

IMPLEMENT_DYNAMIC(CPxUiSearchBox, CEdit)

CString CPxUiSearchBox::GetSearchText() const
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    return text;
}

void CPxUiSearchBox::Clear()
{
    if (!m_hWnd)
        return;
    SetWindowText(L"");
    if (::GetFocus() == m_hWnd) {
        // To the next control of the dialog, else to nobody.
        CWnd* parent = GetParent();
        CWnd* next = parent ? parent->GetNextDlgTabItem(this) : nullptr;
        ::SetFocus(next && next != this ? next->m_hWnd : nullptr);
    }
}

BOOL CPxUiSearchBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // EditChanged may tell the parent itself: that notification passes.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !m_notifying) {
        m_notifying = true;
        EditChanged();
        m_notifying = false;
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}
