#include <mfc/WinApp.h>
#include <mfc/Wnd.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp*& theApp() {
  static CWinApp* app = nullptr;
  return app;
}
}  // namespace

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  CWnd* main = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(main ? main->m_hWnd : nullptr, msg)) return TRUE;
  // A modeless window outside the main window still gives the main window its say.
  if (main && main->m_hWnd && msg->hwnd) {
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (target && target->GetTopLevelParent() != main) return main->PreTranslateMessage(msg);
  }
  return FALSE;
}

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) {
  if (!theApp()) theApp() = this;
}

CWinApp::~CWinApp() {
  if (theApp() == this) theApp() = nullptr;
}

int CWinApp::DoMessageBox(LPCWSTR prompt, UINT type, UINT) {
  CWnd* main = AfxGetMainWnd();
  return ::MessageBoxW(main ? main->m_hWnd : nullptr, prompt, m_pszAppName ? m_pszAppName : L"", type);
}

CWinApp* AfxGetApp() { return theApp(); }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->GetMainWnd() : nullptr;
}
