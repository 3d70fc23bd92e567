// CDialog: dialogs from templates, modal and modeless.
#include "ControlStates.h"
#include "ModalHandlers.h"
#include "WindowInternals.h"

#include <mfc/Dialog.h>
#include <mfc/ExtensionModule.h>
#include <mfc/ScriptLines.h>
#include <mfc/Headless.h>
#include <mfc/WinApp.h>
#include <win32/Module.h>
#include <win32/Resources.h>

// Builds dialogs from templates and runs them modally or modelessly. Create and DoModal both go
// from a template to zarnCreateDialogWindow, which makes the window and its controls and sends
// WM_INITDIALOG, leading to OnInitDialog. DoModal then hands the dialog to a scripted handler,
// closes it if it is still open and records the result. EndDialog links the two sides through
// m_bModal, m_bContinueModal and m_nModalResult, so these have to be set before the window exists.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
// height: with a base of 8 by 16 pixels, 50 units across make 100 pixels and 14 down make 28.
int toPixelsX(int dlu) { return ::MulDiv(dlu, LOWORD(::GetDialogBaseUnits()), 4); }
int toPixelsY(int dlu) { return ::MulDiv(dlu, HIWORD(::GetDialogBaseUnits()), 8); }

const ZarnDialogTemplate* findIn(HMODULE module, UINT id) {
  // The module is asked for its table through an export; one without that export passes a null
  // table to the search.
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(::GetProcAddress(module, "zarnResourceTable"));
  return zarnFindDialog(tableOf ? tableOf() : nullptr, id, ::GetUserDefaultUILanguage());
}

// Only names made with MAKEINTRESOURCE carry an id. A real string, or null, gives 0.
UINT idOfName(LPCWSTR name) {
  return name && IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}

// A modal dialog made of nothing but buttons and static texts is a message
// of its module's own: it is shown where the user reads, as a message box
// is (its painted text, then its static texts, a line each, and the button
// that closed it), since nobody sees it on a screen.
void tellMessageDialog(HWND dialog, const std::wstring& caption, INT_PTR result) {
  const std::optional<std::wstring> text = zmfc::messageDialogText(dialog);
  const zmfc::WindowRecord* record = zmfc::recordOf(dialog);
  if (!text || !record) return;
  std::wstring answer;
  for (HWND child : record->children) {
    const zmfc::WindowRecord* control = zmfc::recordOf(child);
    if (control && (control->style & WS_VISIBLE) && zmfc::sameClass(*control, L"Button") &&
        static_cast<INT_PTR>(control->id) == result) {
      answer = zmfc::labelRead(control->text);
      break;
    }
  }
  // The result may belong to no visible button, as when the close box yields IDCANCEL in a dialog
  // that has just OK; the standard name is used then.
  if (answer.empty()) answer = zmfc::messageBoxButtonName(static_cast<int>(result));
  zarnShowAnsweredBox(ZarnShownBox{caption, *text, answer});
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

const ZarnDialogTemplate* zarnFindDialogTemplate(HINSTANCE module, UINT id) {
  // A given module is the only one searched. Without one, the resource chain is walked and its
  // first match wins.
  if (module) return findIn(module, id);
  for (HMODULE candidate : zarnMfcResourceChain())
    if (const ZarnDialogTemplate* found = findIn(candidate, id)) return found;
  return nullptr;
}

// Makes the window hidden, then sets its font, adds the controls, sends WM_INITDIALOG, sets the
// focus and shows it last. Null also means that the window was destroyed along the way, for
// instance by its own initialisation.
HWND zarnCreateDialogWindow(const ZarnDialogTemplate& dialogTemplate, HWND parent, CWnd* attach, HINSTANCE instance) {
  DWORD style = dialogTemplate.style;
  DWORD exStyle = dialogTemplate.exStyle;
  if (style & DS_CONTROL) {
    // A dialog inside another dialog: no caption, and its controls join the parent's tab order.
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  // The template gives the size of the client area, so the frame is added around it: 100 pixels
  // with insets of 3 on each side make a window 106 wide.
  const RECT insets = zmfc::nonClientInsets(style, exStyle, true);
  const int width = toPixelsX(dialogTemplate.cx) + insets.left + insets.right;
  const int height = toPixelsY(dialogTemplate.cy) + insets.top + insets.bottom;
  POINT at{toPixelsX(dialogTemplate.x), toPixelsY(dialogTemplate.y)};
  // A child's position is relative to its parent already; a top-level dialog needs screen
  // coordinates.
  if (!(style & WS_CHILD)) {
    RECT area{};
    if (style & DS_CENTER) {
      ::GetWindowRect(parent && ::IsWindowVisible(parent) ? parent : ::GetDesktopWindow(), &area);
      // With an area from 100 to 500 and a width of 200, left is (600 - 200) / 2 = 200, leaving
      // 100 on either side.
      at = POINT{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    } else if (parent && !(style & DS_ABSALIGN)) {
      ::ClientToScreen(parent, &at);
    }
  }
  // The structure lists height before width and y before x. WS_VISIBLE is held back so that the
  // dialog does not appear before its controls are filled in.
  CREATESTRUCTW cs{nullptr, instance, nullptr, parent, height, width, at.y, at.x,
                   static_cast<LONG>(style & ~WS_VISIBLE), dialogTemplate.caption, L"#32770", exStyle};
  const HWND dialog = zmfc::createWindow(cs, attach);
  if (!dialog) return nullptr;

  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if ((style & DS_SETFONT) && dialogTemplate.fontName) {
    // A negative height asks for the character height without internal leading: 9 points at 96
    // dots per inch give -12.
    font = ::CreateFontW(-::MulDiv(dialogTemplate.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                         0, 0, dialogTemplate.fontName);
    // The created font is noted as owned by the dialog's state; the stock font above needs no
    // deleting and is not noted.
    if (auto* state = zmfc::stateOf<zmfc::DialogState>(dialog)) state->ownedFont = font;
  }
  ::SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (size_t i = 0; i < dialogTemplate.itemCount; ++i) {
    const ZarnDialogItem& item = dialogTemplate.items[i];
    // Controls are made in template order, which sets their tab order. For a child window the menu
    // argument carries the control id.
    const HWND control = ::CreateWindowExW(item.exStyle, item.className, item.text, item.style | WS_CHILD,
                                           toPixelsX(item.x), toPixelsY(item.y), toPixelsX(item.cx),
                                           toPixelsY(item.cy), dialog,
                                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
    if (!control) {
      // With DS_NOFAILCREATE a control that can't be made is skipped; otherwise one failure takes
      // the whole dialog down.
      if (style & DS_NOFAILCREATE) continue;
      ::DestroyWindow(dialog);
      return nullptr;
    }
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  const HWND first = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT focusFirst = ::SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  if (!::IsWindow(dialog)) return nullptr;
  // TRUE from WM_INITDIALOG asks for the default focus, FALSE says the handler has placed it. The
  // handler may also have destroyed this control, hence the second check.
  if (focusFirst && first && ::IsWindow(first)) ::SetFocus(first);
  if (dialogTemplate.style & WS_VISIBLE) ::ShowWindow(dialog, SW_SHOWNORMAL);
  return ::IsWindow(dialog) ? dialog : nullptr;
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(LPCWSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_nIDHelp(idOfName(templateName)), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

UINT CDialog::GetTemplateId() const {
  return m_lpDialogTemplate ? m_lpDialogTemplate->id : idOfName(m_lpszTemplateName);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCEW(templateId), parent); }

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  if (!m_nIDHelp) m_nIDHelp = idOfName(templateName);
  const ZarnDialogTemplate* found = zarnFindDialogTemplate(m_hResourceModule, idOfName(templateName));
  return found ? CreateIndirect(found, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const ZarnDialogTemplate* dialogTemplate, CWnd* parent) {
  if (!dialogTemplate) return FALSE;
  m_lpDialogTemplate = dialogTemplate;
  if (parent) m_pParentWnd = parent;
  // EndDialog goes by this flag: a modeless dialog is hidden and has no loop to end.
  m_bModal = FALSE;
  return createFrom(*dialogTemplate, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

// Only stores the template and parent; a later DoModal prefers this template to the named one.
BOOL CDialog::InitModalIndirect(const ZarnDialogTemplate* dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  if (parent) m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

BOOL CDialog::createFrom(const ZarnDialogTemplate& dialogTemplate, HWND parent) {
  return zarnCreateDialogWindow(dialogTemplate, parent, this, m_hResourceModule) != nullptr;
}

HWND CDialog::PreModal() {
  // The owner is the top-level window of the parent, or of the main window.
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!owner) {
    if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
  }
  while (owner && (static_cast<DWORD>(::GetWindowLongW(owner, GWL_STYLE)) & WS_CHILD)) owner = ::GetParent(owner);
  return owner;
}

// Returns -1 if the template isn't found or the window can't be made; otherwise the value given to
// EndDialog, or IDCANCEL if the dialog had to be closed here.
INT_PTR CDialog::DoModal() {
  const ZarnDialogTemplate* found =
      m_lpDialogTemplate ? m_lpDialogTemplate : zarnFindDialogTemplate(m_hResourceModule, idOfName(m_lpszTemplateName));
  if (!found) return -1;
  const HWND owner = PreModal();
  // Remembered so that an owner which was disabled beforehand, say by an outer modal dialog, is
  // not enabled at the end.
  const bool enableOwner = owner && ::IsWindowEnabled(owner);
  if (enableOwner) ::EnableWindow(owner, FALSE);

  // Set before the window is made, since OnInitDialog may already call EndDialog. In that case the
  // ContinueModal checks below skip showing the dialog and taking a handler.
  m_nModalResult = -1;
  m_bContinueModal = TRUE;
  m_bModal = TRUE;
  bool answered = false;
  std::wstring caption;
  const bool made = createFrom(*found, owner);
  if (made) {
    if (ContinueModal()) {
      ShowWindow(SW_SHOWNORMAL);
      zarnPumpMessages();
    }
    CString text;
    GetWindowText(text);
    // Kept from before the handler runs, because the text may change or the window be gone by the
    // time it is recorded.
    caption = text.GetString();
    if (ContinueModal()) {
      ZarnModalHandler handler = zmfc::takeModalHandler(m_hWnd, found->id);
      if (handler) {
        answered = true;
        handler(*this);
      } else {
        // No line was left for it: it closes unanswered.
        zarnScriptLinesRanOutInDialog(0);
      }
    }
    runModalLoop();
    if (m_hWnd) tellMessageDialog(m_hWnd, caption, m_nModalResult);
    if (m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  // The owner is enabled before the dialog is destroyed; a disabled owner could not take the
  // activation, and it would pass to some other window.
  if (enableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  if (m_hWnd) DestroyWindow();
  m_bModal = FALSE;
  PostModal();
  if (!made) return -1;  // never shown: nothing to record
  zmfc::recordModal(ZarnModalRecord{found->id, caption, m_nModalResult, answered});
  return m_nModalResult;
}

// What is left when the handler is done: posted messages, then the close box.
void CDialog::runModalLoop() {
  // The state is tested again before each step, as any pumped message may end the dialog.
  if (ContinueModal()) zarnPumpMessages();
  if (ContinueModal() && m_hWnd) {
    // Takes the same path as the close box: DefDlgProcW turns it into IDCANCEL, which calls
    // OnCancel.
    SendMessage(WM_CLOSE);
    zarnPumpMessages();
  }
  // A dialog that refuses to close, through a disabled Cancel or an OnCancel that does nothing, is
  // ended all the same, so DoModal returns.
  if (ContinueModal()) EndModalLoop(IDCANCEL);
}

void CDialog::EndDialog(int result) {
  if (m_bModal && m_bContinueModal) {
    EndModalLoop(result);
    return;
  }
  m_nModalResult = result;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);  // a modeless dialog is only hidden, as ::EndDialog does
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  PreInitDialog();
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  // Copies the members into the controls; if that fails the dialog ends with -1.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // Input that fails validation keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  // The 1 in lParam marks wParam as a window handle; NextDlgCtrl and PrevDlgCtrl send 0 there and
  // a direction in wParam.
  if (control) ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (CWnd::PreTranslateMessage(msg)) return TRUE;
  // A dialog inside another dialog leaves the keyboard to the outer one.
  if ((GetStyle() & WS_CHILD) && (GetExStyle() & WS_EX_CONTROLPARENT)) return FALSE;
  return PreTranslateInput(msg);
}
