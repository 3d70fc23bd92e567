#pragma once
// CPxUiSearchBox: the host UI library's search box, bound to an edit
// control of a template. It shows a cue text while it is empty and does
// not have the focus, keeps a default text that stands for "everything",
// and calls EditChanged on every change of its text (a person's typing,
// the scripted `type` and SetWindowText alike).
#include <mfc/Controls.h>

class CPxUiSearchBox : public CEdit {
    DECLARE_DYNAMIC(CPxUiSearchBox)

public:
    CPxUiSearchBox() = default;

    void SetCueText(LPCWSTR text) { m_cueText = text ? text : L""; }
    const CString& GetCueText() const { return m_cueText; }
    void SetDefaultText(LPCWSTR text) { m_defaultText = text ? text : L""; }
    const CString& GetDefaultText() const { return m_defaultText; }
    void SetThemed(bool themed) { m_themed = themed; }
    bool IsThemed() const { return m_themed; }

    CString GetSearchText() const;
    // Empties the text and takes the focus away from the edit part.
    void Clear();

    // Every change of the text; the base does nothing.
    virtual void EditChanged() {}

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CString m_cueText;
    CString m_defaultText;
    bool m_themed = false;
    bool m_notifying = false;
};
