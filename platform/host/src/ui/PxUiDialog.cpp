/*
 * Gives dialogs a late initialisation step, a way to step aside for work in the main frame,
 * controls that follow the dialog's size, and integers stored per profile. Size rules record a
 * control's place when they are added, and OnSize works out each new place from that record.
 * Stored values go to the registry under the current profile and the dialog's name; without
 * either, reading and writing simply return false.
 */
#include <host/ui/PxUiDialog.h>

#include <host/ui/MainFrame.h>

#include <host/Profiles.h>
#include <drawing/ResBuf.h>

#include <mfc/ExtensionModule.h>
#include <mfc/ListCtrl.h>
#include <win32/Registry.h>

namespace {
// Posted at the end of OnInitDialog; its handler runs OnInitDialogFinish.
const UINT kFinishInit = WM_USER + 0x7E1;
}  // namespace

IMPLEMENT_DYNAMIC(CPxUiBaseDialog, CDialog)
IMPLEMENT_DYNAMIC(CPxUiDialog, CPxUiBaseDialog)
IMPLEMENT_DYNAMIC(CKvUiDialog, CPxUiDialog)

BEGIN_MESSAGE_MAP(CPxUiBaseDialog, CDialog)
    ON_MESSAGE(kFinishInit, &CPxUiBaseDialog::OnFinishInit)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPxUiDialog, CPxUiBaseDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvUiDialog, CPxUiDialog)
END_MESSAGE_MAP()

CPxUiBaseDialog::CPxUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent)
{
    m_hResourceModule = resources;
}

INT_PTR CPxUiBaseDialog::DoModal()
{
    // Reset on each run, so a dialog object shown a second time does not start out as finished.
    m_initFinished = false;
    return CDialog::DoModal();
}

BOOL CPxUiBaseDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // Posted, not called, so OnInitDialogFinish runs from the message loop, after OnInitDialog of
    // this class and of derived classes has returned.
    PostMessage(kFinishInit);
    return result;
}

LRESULT CPxUiBaseDialog::OnFinishInit(WPARAM, LPARAM)
{
    OnInitDialogFinish();
    return 0;
}

void CPxUiBaseDialog::OnInitDialogFinish()
{
    m_initFinished = true;
}

BOOL CPxUiBaseDialog::PreTranslateMessage(MSG* msg)
{
    return CDialog::PreTranslateMessage(msg);
}

// Hides the dialog and hands the main frame to the user. Pair it with CompleteEditorCommand or
// CancelEditorCommand, which bring the dialog back.
void CPxUiBaseDialog::BeginEditorCommand()
{
    m_inEditorCommand = true;
    CWnd* main = kvedGetZarnFrame();
    ShowWindow(SW_HIDE);
    if (main && main->m_hWnd) {
        // Enabled before it gets the focus, because a disabled window cannot take keyboard input.
        main->EnableWindow(TRUE);
        main->SetFocus();
    }
}

void CPxUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs)
{
    m_inEditorCommand = false;
    // Without restoring, the command counts as ended, but the dialog stays hidden and the main
    // frame enabled.
    if (!restoreDialogs)
        return;
    CWnd* main = kvedGetZarnFrame();
    // Undoes the enabling from BeginEditorCommand; a modeless dialog leaves the frame usable.
    if (IsModal() && main && main->m_hWnd)
        main->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    SetFocus();
}

void CPxUiBaseDialog::CancelEditorCommand()
{
    CompleteEditorCommand(TRUE);
}

CPxUiDialog::CPxUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiBaseDialog(templateId, parent, resources)
{
}

void CPxUiDialog::addRule(UINT id, int stretch, int move) { addRule(nullptr, id, stretch, move, 0, 0); }

void CPxUiDialog::addRule(CWnd* given, UINT id, int stretch, int move, int stretchY, int moveY)
{
    CWnd* control = given ? given : GetDlgItem(id);
    // A control that does not exist yet gets no rule and no error, so rules must be added once the
    // controls are created, for instance in OnInitDialog.
    if (!control || !control->GetSafeHwnd())
        return;
    SizeRule rule{id, stretch, move, {}, {}};
    rule.stretchY = stretchY;
    rule.moveY = moveY;
    // A control passed as a window has id 0 here, so OnSize has to find it by its handle.
    if (given)
        rule.window = given->m_hWnd;
    // Turned into client coordinates, which MoveWindow expects for a child window.
    control->GetWindowRect(&rule.original);
    ScreenToClient(&rule.original);
    RECT client{};
    GetClientRect(&client);
    // The client size the original place belongs to. Growth is measured from here and not from the
    // last size, so rounding does not add up over many resizes.
    rule.base = SIZE{client.right - client.left, client.bottom - client.top};
    m_sizeRules.push_back(rule);
}

void CPxUiDialog::StretchWithDialogX(UINT id, int percent) { addRule(id, percent, 0); }

void CPxUiDialog::MoveWithDialogX(UINT id, int percent) { addRule(id, 0, percent); }

void CPxUiDialog::StretchControlXY(UINT id, int x, int y) { addRule(nullptr, id, x, 0, y, 0); }

void CPxUiDialog::StretchControlXY(CWnd* control, int x, int y)
{
    if (control)
        addRule(control, 0, x, 0, y, 0);
}

void CPxUiDialog::MoveControlX(UINT id, int x) { addRule(nullptr, id, 0, x, 0, 0); }

void CPxUiDialog::MoveControlY(UINT id, int y) { addRule(nullptr, id, 0, 0, 0, y); }

void CPxUiDialog::MoveControlY(CWnd* control, int y)
{
    if (control)
        addRule(control, 0, 0, 0, 0, y);
}

void CPxUiDialog::MoveControlXY(UINT id, int x, int y) { addRule(nullptr, id, 0, x, 0, y); }

void CPxUiDialog::LockDialogHeight(bool lock)
{
    m_heightLocked = lock;
    RECT window{};
    GetWindowRect(&window);
    // The outer height with frame and caption, matching what SetWindowPos takes in OnSize.
    m_lockedHeight = window.bottom - window.top;
}

void CPxUiDialog::OnSize(UINT type, int cx, int cy)
{
    CPxUiBaseDialog::OnSize(type, cx, cy);
    // The SetWindowPos below can trigger another WM_SIZE; the flag makes that nested call return
    // before it places controls.
    if (m_inSize || !GetSafeHwnd())
        return;
    m_inSize = true;
    if (m_heightLocked) {
        RECT window{};
        GetWindowRect(&window);
        if (window.bottom - window.top != m_lockedHeight)
            SetWindowPos(nullptr, 0, 0, window.right - window.left, m_lockedHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const SizeRule& rule : m_sizeRules) {
        // A stored handle may belong to a window destroyed since then, in which case the rule is
        // skipped.
        CWnd* control = rule.window ? (::IsWindow(rule.window) ? CWnd::FromHandle(rule.window) : nullptr)
                                    : GetDlgItem(rule.id);
        if (!control)
            continue;
        const int grown = cx - rule.base.cx;
        const int grownY = cy - rule.base.cy;
        RECT placed = rule.original;
        placed.left += grown * rule.move / 100;
        // Percentages of the growth: 50 pixels wider with move 50 and stretch 50 shifts the left
        // edge by 25 and the right edge by 50, so the control gains 25.
        placed.right += grown * rule.move / 100 + grown * rule.stretch / 100;
        // When the dialog shrinks far below its base size, the width stops at zero and does not
        // turn negative.
        if (placed.right < placed.left)
            placed.right = placed.left;
        placed.top += grownY * rule.moveY / 100;
        placed.bottom += grownY * rule.moveY / 100 + grownY * rule.stretchY / 100;
        if (placed.bottom < placed.top)
            placed.bottom = placed.top;
        // Moved without repainting; the single Invalidate at the end redraws everything together.
        control->MoveWindow(&placed, FALSE);
    }
    m_inSize = false;
    if (!m_sizeRules.empty())
        Invalidate();
}

CKvUiDialog::CKvUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiDialog(templateId, parent, resources)
{
}

namespace {

// The registry path below HKEY_CURRENT_USER of the current profile's key.
CString currentProfilePath()
{
    KvApProfileManager* profiles = kvProfileManagerPtr();
    // An empty path means no storage; GetDialogKey passes it on, and readInt and writeInt refuse
    // it.
    if (!profiles)
        return CString();
    wchar_t* key = nullptr;
    profiles->ProfileRegistryKey(key, profiles->currentProfileName().c_str());
    // Copied before odutDelBuffer releases the key's buffer.
    CString path = key ? key : L"";
    odutDelBuffer(key);
    const CString prefix = L"HKEY_CURRENT_USER\\";
    // The registry calls name the root separately, so "HKEY_CURRENT_USER\Software\X" is cut to
    // "Software\X". The comparison ignores case.
    if (path.Left(prefix.GetLength()).CompareNoCase(prefix) == 0)
        path = path.Mid(prefix.GetLength());
    return path;
}

bool readInt(const CString& keyPath, LPCWSTR name, int& value)
{
    HKEY key = nullptr;
    // The empty path is ruled out first, because an empty subkey would open HKEY_CURRENT_USER
    // itself.
    if (keyPath.IsEmpty() || RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    // A value of another type or too large for a DWORD counts as missing, and `value` keeps what
    // the caller put there.
    if (result != ERROR_SUCCESS || type != REG_DWORD)
        return false;
    value = static_cast<int>(data);
    return true;
}

bool writeInt(const CString& keyPath, LPCWSTR name, int value)
{
    HKEY key = nullptr;
    // Creates the key when it is missing, so the first value saved for a dialog needs no
    // preparation.
    if (keyPath.IsEmpty() ||
        RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // Negative numbers survive the trip: -1 is stored as 0xFFFFFFFF, and readInt casts it back to
    // -1.
    const DWORD data = static_cast<DWORD>(value);
    const LONG result = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}  // namespace

CString CPxUiDialog::GetDialogKey() const
{
    const CString profile = currentProfilePath();
    // A dialog without a name has no key, which turns its storage off.
    if (profile.IsEmpty() || m_dialogName.empty())
        return CString();
    return profile + L"\\Dialogs\\" + m_dialogName.c_str();
}

bool CPxUiDialog::GetDialogData(LPCWSTR name, int& value) const
{
    return name && readInt(GetDialogKey(), name, value);
}

bool CPxUiDialog::SetDialogData(LPCWSTR name, int value)
{
    return name && writeInt(GetDialogKey(), name, value);
}

void CPxUiDialog::GetColumnSizes(CListCtrl* list) const
{
    if (!list || !list->m_hWnd)
        return;
    CHeaderCtrl* header = list->GetHeaderCtrl();
    const int count = header ? header->GetItemCount() : 0;
    for (int column = 0; column < count; ++column) {
        CString name;
        name.Format(L"ColumnWidth%d", column);
        int width = 0;
        // Columns without a stored width, or with a stored zero, keep their present one. Names go
        // by position, so the first column reads "ColumnWidth0".
        if (GetDialogData(name, width) && width > 0)
            list->SetColumnWidth(column, width);
    }
}

void CPxUiDialog::SaveColumnSizes(CListCtrl* list)
{
    if (!list || !list->m_hWnd)
        return;
    CHeaderCtrl* header = list->GetHeaderCtrl();
    const int count = header ? header->GetItemCount() : 0;
    for (int column = 0; column < count; ++column) {
        CString name;
        name.Format(L"ColumnWidth%d", column);
        SetDialogData(name, list->GetColumnWidth(column));
    }
}

bool CPxUiDialog::HasStoredPlacement() const
{
    int width = 0;
    // The width alone serves as the sign that OnDestroy has saved a placement before.
    return GetDialogData(L"PlacementWidth", width) && width > 0;
}

void CPxUiDialog::OnDestroy()
{
    if (!m_dialogName.empty()) {
        CRect rect;
        // Measured and saved before the base class handles the message, while the window still
        // exists.
        GetWindowRect(&rect);
        SetDialogData(L"PlacementWidth", rect.Width());
        SetDialogData(L"PlacementHeight", rect.Height());
    }
    CPxUiBaseDialog::OnDestroy();
}
