// devconfig: the plotter configuration editor on one PC3 file, outside the
// host's main window.
//   devconfig FILE
// Exits with 1 when the editor refused the file (after its message), or
// after saying how it is used when no file was named (--help too), so that
// a shell or script sees the failure; 0 otherwise.
#include "../common/LauncherStartup.h"

#include <host/CommandLine.h>
#include <host/ModuleLoader.h>
#include <host/System.h>

#include <mfc/CommCtrl.h>
#include <mfc/ExtensionModule.h>
#include <mfc/Wnd.h>

#include <win32/Module.h>

#include <string>

namespace {

using PlotterEditEntry = int (*)(CWnd**, CString);
using RefusalEntry = int (*)();

CString devconfigModulePath(HMODULE module) {
  std::wstring buffer(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(module, buffer.data(), MAX_PATH);
  return CString(buffer.substr(0, length).c_str());
}

class CdevconfigApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    INITCOMMONCONTROLSEX controls{8, 0xFF};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    auto* shellManager = new CShellManager;
    SetRegistryKey(L"zarn pc3");
    EnableShellOpen();
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    CJwSystem* system = CJwSystem::instance();
    system->initialize();
    system->productInfo().setStandAloneMode(1);
    system->startSession(false);
    {
      ZarnModuleLoader hostModules;
      for (const wchar_t* name : {L"kvap.dll", L"kved.dll"})
        if (HMODULE module = GetModuleHandleW(name)) hostModules.load(devconfigModulePath(module));
      HMODULE printdesk = LoadLibraryW(L"printdesk.nrx");
      auto editor =
          printdesk ? reinterpret_cast<PlotterEditEntry>(GetProcAddress(printdesk, "CallPlotterEdit")) : nullptr;
      auto refusal =
          printdesk ? reinterpret_cast<RefusalEntry>(GetProcAddress(printdesk, "PlotterEditRefusedFile")) : nullptr;
      if (editor) {
        editor(&m_pMainWnd, commandLine.m_strFileName);
        if (refusal && refusal()) m_exitCode = 1;
        if (commandLine.m_strFileName.IsEmpty()) {
          printLauncherText(49950, L"Usage: devconfig FILE.pc3\nOpens the plotter configuration editor on the file.");
          m_exitCode = 1;
        }
      } else {
        tellPrintdeskNotLoaded();
        m_exitCode = 1;
      }
      m_pMainWnd = nullptr;
      hostModules.unloadAll();
    }
    system->endSession();
    system->uninitialize();
    delete shellManager;
    return FALSE;
  }

  int ExitInstance() override { return m_exitCode; }

 private:
  int m_exitCode = 0;
};

CdevconfigApp theApp;

}  // namespace

int main(int argc, char** argv) { return launcherMain(argc, argv); }
