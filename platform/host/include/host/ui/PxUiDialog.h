#pragma once
// The host UI library's dialog bases: CPxUiBaseDialog (modal loop, editor
// hand-over, the step after initialisation), CPxUiDialog (the dialog's name
// and its own size handling) and CKvUiDialog, the base of the system's
// command dialogs. A dialog's template comes from the resource module given
// to its constructor, or from MFC's resource chain when none is given.
#include <mfc/Dialog.h>

class CListCtrl;

#include <string>
#include <vector>

class CPxUiBaseDialog : public CDialog {
    DECLARE_DYNAMIC(CPxUiBaseDialog)

public:
    explicit CPxUiBaseDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The step after initialisation, run once the dialog's posted messages
    // are delivered (the base only records that it ran).
    virtual void OnInitDialogFinish();
    bool initDialogFinished() const { return m_initFinished; }

    // The user works in the drawing for a while: the dialog hides and the
    // main window takes over; CompleteEditorCommand(TRUE) brings it back.
    void BeginEditorCommand();
    void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    void CancelEditorCommand();
    bool inEditorCommand() const { return m_inEditorCommand; }

    HINSTANCE resourceModule() const { return m_hResourceModule; }

protected:
    afx_msg LRESULT OnFinishInit(WPARAM, LPARAM);

private:
    bool m_initFinished = false;
    bool m_inEditorCommand = false;

    DECLARE_MESSAGE_MAP()
};

class CPxUiDialog : public CPxUiBaseDialog {
    DECLARE_DYNAMIC(CPxUiDialog)

public:
    explicit CPxUiDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The name the host keeps the dialog's settings under.
    void SetDialogName(LPCWSTR name) { m_dialogName = name ? name : L""; }
    LPCWSTR GetDialogName() const { return m_dialogName.c_str(); }

    // Rules for a dialog the user resizes, taken against the dialog's size
    // when the rule is given: a control's width grows by `percent` of the
    // dialog's growth in width, or its position moves by it; with the
    // height locked the dialog keeps its height.
    void StretchWithDialogX(UINT id, int percent);
    void MoveWithDialogX(UINT id, int percent);
    void LockDialogHeight(bool lock = true);
    // The same both ways: a control stretches by x percent of the growth in
    // width and y percent of the growth in height, or moves by them. A
    // control without an id (a window the dialog made) is given as itself.
    void StretchControlXY(UINT id, int x, int y);
    void StretchControlXY(CWnd* control, int x, int y);
    void MoveControlX(UINT id, int x);
    void MoveControlY(UINT id, int y);
    void MoveControlY(CWnd* control, int y);
    void MoveControlXY(UINT id, int x, int y);

    // Dialog data: ints kept in the registry under the dialog's name below
    // the current profile's "Dialogs" key (GetDialogKey), from one opening
    // to the next. Get answers false, leaving the value, when it is missing.
    CString GetDialogKey() const;
    bool GetDialogData(LPCWSTR name, int& value) const;
    bool SetDialogData(LPCWSTR name, int value);
    // The widths of a list's columns under "ColumnWidth%d"; Get restores
    // only the columns that have a stored width.
    void GetColumnSizes(CListCtrl* list) const;
    void SaveColumnSizes(CListCtrl* list);
    // Whether a placement was stored at an earlier closing (stored when the
    // window goes, read by the derived dialogs at initialisation).
    bool HasStoredPlacement() const;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();

private:
    struct SizeRule {
        UINT id;
        int stretch;
        int move;
        RECT original;   // in the dialog's client coordinates
        SIZE base;       // the client size it was given at
        int stretchY = 0;
        int moveY = 0;
        HWND window = nullptr;  // when given as a window, not by id
    };
    void addRule(UINT id, int stretch, int move);
    void addRule(CWnd* control, UINT id, int stretch, int move, int stretchY, int moveY);

    std::wstring m_dialogName;
    std::vector<SizeRule> m_sizeRules;
    bool m_heightLocked = false;
    int m_lockedHeight = 0;
    bool m_inSize = false;

    DECLARE_MESSAGE_MAP()
};

class CKvUiDialog : public CPxUiDialog {
    DECLARE_DYNAMIC(CKvUiDialog)

public:
    explicit CKvUiDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    DECLARE_MESSAGE_MAP()
};
