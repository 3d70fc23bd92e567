#pragma once
// CWinThread and CWinApp, as far as a headless host needs them: the one
// application object, its main window, and its share of message
// pre-translation and idle time; threads of the process (AfxBeginThread),
// workers running a function and user-interface threads running their
// own message loop.
#include <mfc/CString.h>
#include <mfc/CmdTarget.h>
#include <mfc/WinUser.h>

#include <string>

class CWnd;

typedef UINT (*AFX_THREADPROC)(LPVOID parameter);

// A thread: a worker runs its function; a user-interface thread runs
// InitInstance, then (when that answers TRUE) its message loop until
// WM_QUIT, then ExitInstance. With m_bAutoDelete (the default) the object
// deletes itself when the thread ends, closing m_hThread: whoever waits
// for the end waits on a duplicate of that handle.
class CWinThread : public CCmdTarget {
  DECLARE_DYNCREATE(CWinThread)

 public:
  CWinThread() = default;
  CWinThread(AFX_THREADPROC proc, LPVOID parameter) : m_pfnThreadProc(proc), m_pThreadParams(parameter) {}
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;

  // Starts the thread (CREATE_SUSPENDED holds it until ResumeThread).
  BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
  DWORD ResumeThread();
  operator HANDLE() const { return m_hThread; }

  virtual BOOL InitInstance() { return TRUE; }
  // The message loop: every message through PreTranslateMessage, then to
  // its window; answers ExitInstance's code after WM_QUIT.
  virtual int Run();
  virtual int ExitInstance() { return 0; }
  // Deletes the object when m_bAutoDelete is set.
  virtual void Delete();
  // Walks the target window and its parents up to the main window, as MFC does.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Idle time (zarnRunIdle); FALSE: nothing more to do.
  virtual BOOL OnIdle(LONG count) { return FALSE; }
  virtual CWnd* GetMainWnd();
};

// What a program's command line asks, as MFC's parsing finds it: the
// switches it knows and the first argument that is no switch as the file.
class CCommandLineInfo : public CObject {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
  CCommandLineInfo() = default;
  ~CCommandLineInfo() override = default;
  // One argument: a switch (without its '/' or '-') or a parameter.
  virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CStringW m_strFileName;
  CStringW m_strPrinterName;
  CStringW m_strDriverName;
  CStringW m_strPortName;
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
  virtual BOOL InitApplication() { return TRUE; }

  // Every argument of the program's command line (zarnSetProgramArguments)
  // through the information's ParseParam; "-x" and "/x" are switches, an
  // argument with a second '/' is a path.
  void ParseCommandLine(CCommandLineInfo& info);
  // The registry key under HKEY_CURRENT_USER\Software the application's
  // settings go to (m_pszRegistryKey).
  void SetRegistryKey(LPCWSTR key);
  // Documents opened from the shell: nothing to do without documents.
  void EnableShellOpen() {}

 private:
  std::wstring m_registryKey;
};

// The arguments of the program, as Windows hands them to MFC (without the
// program's name).
void zarnSetProgramArguments(int count, char** arguments);
// MFC's start of a program: the application's InitApplication and
// InitInstance, then its message loop when InitInstance answers TRUE, else
// ExitInstance; the program's exit code.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// OLE and control containment: nothing to start in a headless host.
inline BOOL AfxOleInit() { return TRUE; }
inline void AfxEnableControlContainer() {}

// The shell manager of MFC's feature pack: nothing to manage here.
class CShellManager : public CObject {};

CWinApp* AfxGetApp();
// The calling thread's CWinThread, else the application.
CWinThread* AfxGetThread();
// A worker running proc(parameter), or a user-interface thread of the run-time
// class (made by its dynamic creation). Null when it cannot be started.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int priority = 0, UINT stackSize = 0,
                           DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority = 0, UINT stackSize = 0, DWORD flags = 0,
                           LPSECURITY_ATTRIBUTES security = nullptr);
// The application's main window, or null.
CWnd* AfxGetMainWnd();
