/*
 * Registers the process's application object and takes it from start to exit code. The first
 * CWinApp built becomes the one that AfxGetApp returns, and AfxWinMain sets it up and hands over
 * to its message loop. The program arguments have to be stored by zarnSetProgramArguments before
 * ParseCommandLine runs, since that call replays the stored list into a CCommandLineInfo one
 * argument at a time.
 */
#include <mfc/WinApp.h>
#include <mfc/Wnd.h>

#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
// The pointer lives inside a function so that a CWinApp built as a global in another source file
// finds it initialised.
CWinApp*& theApp() {
  static CWinApp* app = nullptr;
  return app;
}
}  // namespace

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  CWnd* main = GetMainWnd();
  // TRUE tells CWinThread::Run that the message is used up, so it is neither translated nor
  // dispatched.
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
  // The first object stays registered; a later one changes nothing here, and its destructor leaves
  // the pointer alone too.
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

namespace {

std::vector<std::wstring>& programArguments() {
  static std::vector<std::wstring> arguments;
  return arguments;
}

}  // namespace

void zarnSetProgramArguments(int count, char** arguments) {
  // A second call replaces the list rather than adding to it. A null argument is kept as an empty
  // string.
  programArguments().clear();
  for (int i = 0; i < count; ++i) programArguments().push_back(zarnFromUtf8(arguments[i] ? arguments[i] : ""));
}

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL) {
  if (flag) {
    if (_wcsicmp(param, L"pt") == 0)
      m_nShellCommand = FilePrintTo;
    else if (_wcsicmp(param, L"p") == 0)
      m_nShellCommand = FilePrint;
    else if (_wcsicmp(param, L"dde") == 0)
      m_nShellCommand = FileDDE;
    else if (_wcsicmp(param, L"embedding") == 0) {
      m_bRunEmbedded = TRUE;
      m_bShowSplash = FALSE;
    } else if (_wcsicmp(param, L"automation") == 0) {
      m_bRunAutomated = TRUE;
      m_bShowSplash = FALSE;
    } else if (_wcsicmp(param, L"register") == 0 || _wcsicmp(param, L"regserver") == 0)
      m_nShellCommand = AppRegister;
    else if (_wcsicmp(param, L"unregister") == 0 || _wcsicmp(param, L"unregserver") == 0)
      m_nShellCommand = AppUnregister;
    return;
  }
  if (m_strFileName.IsEmpty()) {
    m_strFileName = param;
    // Only the default command turns into FileOpen, so "/p a.txt" still prints. After "/pt", the
    // plain arguments a.txt, Laser, drv and out fill file, printer, driver and port in that order.
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  } else if (m_nShellCommand == FilePrintTo) {
    if (m_strPrinterName.IsEmpty())
      m_strPrinterName = param;
    else if (m_strDriverName.IsEmpty())
      m_strDriverName = param;
    else if (m_strPortName.IsEmpty())
      m_strPortName = param;
  }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  const std::vector<std::wstring>& arguments = programArguments();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    // A path of this system starts with '/' too: a switch has no other '/'.
    const bool flag = !argument.empty() && (argument[0] == L'-' ||
                                            (argument[0] == L'/' && argument.find(L'/', 1) == std::wstring::npos));
    // The switch character is cut off: "/p" arrives as "p" with the flag set, while "/home/a.txt"
    // has a second slash and arrives whole as a plain argument.
    info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag, i + 1 == arguments.size());
  }
}

void CWinApp::SetRegistryKey(LPCWSTR key) {
  m_registryKey = key ? key : L"";
  // The pointer refers to the member's own buffer, so it has to be set again whenever
  // m_registryKey changes.
  m_pszRegistryKey = m_registryKey.c_str();
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = instance;
  // When either step fails the loop is not entered and ExitInstance supplies the exit code;
  // otherwise Run calls ExitInstance itself.
  if (!app->InitApplication() || !app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
