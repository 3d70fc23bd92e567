#pragma once
// CWinThread and CWinApp, as far as a headless host needs them: the one
// application object, its main window, and its share of message
// pre-translation and idle time.
#include <mfc/CmdTarget.h>
#include <mfc/WinUser.h>

class CWnd;

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Walks the target window and its parents up to the main window, as MFC does.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Idle time (zarnRunIdle); FALSE: nothing more to do.
  virtual BOOL OnIdle(LONG count) { return FALSE; }
  virtual CWnd* GetMainWnd();
};

// The application object: the first one made is the process's.
class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  LPCWSTR m_pszAppName = nullptr;
  LPCWSTR m_pszExeName = nullptr;
  LPCWSTR m_pszRegistryKey = nullptr;
  LPCWSTR m_pszProfileName = nullptr;
  HINSTANCE m_hInstance = nullptr;

  HICON LoadStandardIcon(LPCWSTR name) const { return ::LoadIconW(nullptr, name); }
  HCURSOR LoadStandardCursor(LPCWSTR name) const { return ::LoadCursorW(nullptr, name); }
  virtual int DoMessageBox(LPCWSTR prompt, UINT type, UINT helpId);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
