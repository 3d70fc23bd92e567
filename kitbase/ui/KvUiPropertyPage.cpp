/*
 * Hides the page and the windows above it for an editor command and brings them back afterwards.
 * The three command methods go through MakeDialogsVisible, which climbs from this page and stops
 * below the window that AppMainWindow returns.
 */
#include <kitbase/ui/KvUiPropertyPage.h>

#include <host/ui/MainFrame.h>
#include <mfc/Array.h>

namespace {
// The size of the page structure's third version.
constexpr DWORD kPageStructureV3Size = 52;
}  // namespace

IMPLEMENT_DYNAMIC(CKvUiPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKvUiPropertyPage, CPropertyPage)
END_MESSAGE_MAP()

CKvUiPropertyPage::CKvUiPropertyPage(UINT templateId, UINT, DWORD)
    : CPropertyPage(templateId, 0, kPageStructureV3Size) {}

CKvUiPropertyPage::~CKvUiPropertyPage() = default;

CWnd* CKvUiPropertyPage::AppMainWindow() {
  CWinApp* app = kvedGetZarnWinApp();
  return app ? app->m_pMainWnd : nullptr;
}

void CKvUiPropertyPage::BeginEditorCommand() { MakeDialogsVisible(FALSE); }

void CKvUiPropertyPage::CompleteEditorCommand(int restoreDialogs) { MakeDialogsVisible(restoreDialogs); }

void CKvUiPropertyPage::CancelEditorCommand() {
  MakeDialogsVisible(TRUE);
  CPropertyPage::OnCancel();
}

void CKvUiPropertyPage::DoDataExchange(CDataExchange*) {}

void CKvUiPropertyPage::MakeDialogsVisible(int show) {
  CWnd* main = AppMainWindow();
  const HWND mainWindow = main ? main->GetSafeHwnd() : nullptr;
  if (!show) {
    if (main) {
      // The main window is enabled and activated while the dialogs still show, so that hiding them
      // does not leave the activation to some other window.
      main->EnableWindow(TRUE);
      main->SetActiveWindow();
    }
    for (CWnd* window = this; window;) {
      window->ShowWindow(SW_HIDE);
      // For a top-level popup GetParent gives the owner, so the climb goes on past the sheet to
      // whatever owns it.
      CWnd* parent = window->GetParent();
      if (!parent || parent->GetSafeHwnd() == mainWindow) break;
      window = parent;
    }
    return;
  }
  CArray<_WndParam, const _WndParam&> chain;
  for (CWnd* window = this; window && window->GetSafeHwnd() != mainWindow; window = window->GetParent()) {
    _WndParam entry;
    entry.window = window;
    entry.wasEnabled = window->IsWindowEnabled();
    chain.Add(entry);
  }
  // Runs from the outermost window down to the page, so each parent is shown before its child. The
  // enabled states were read before this loop changes anything.
  for (INT_PTR i = chain.GetSize() - 1; i >= 0; --i) {
    chain[i].window->ShowWindow(SW_RESTORE);
    chain[i].window->EnableWindow(chain[i].wasEnabled);
  }
}
