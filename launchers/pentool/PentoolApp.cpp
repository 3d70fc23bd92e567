// pentool: the plot style table editor on one table file (".ctb", ".stb"),
// outside the host's main window.
//   pentool FILE
#include "../common/LauncherStartup.h"

#include <mfc/ExtensionModule.h>

#include <win32/Module.h>

namespace {

// The host's resource library, loaded before the application object and
// kept for the life of the process.
[[maybe_unused]] const bool hostResourcesLoaded = (LoadLibraryW(L"zarnres"), true);

AFX_EXTENSION_MODULE pentoolModule = {};

// Makes the host's resource library MFC's current resource handle and
// chains it, so that MFC's searches reach the host's resources. Without
// the library the current handle stays as it is.
void chainHostResources() {
  HINSTANCE resources = LoadLibraryW(L"zarnres.dll");
  if (!resources) return;
  AfxSetResourceHandle(resources);
  // Owned by MFC's chain for the life of the process.
  if (!pentoolModule.bInitialized && AfxInitExtensionModule(pentoolModule, resources))
    new CDynLinkLibrary(pentoolModule);
}

class CpentoolApp : public CWinApp {
 public:
  CpentoolApp() { chainHostResources(); }

  BOOL InitInstance() override {
    CWinApp::InitInstance();
    static const LauncherSetup kSetup{L"Zarn PlotStyle",
                                    L"ZARNColorDependentPlotStyleTableFile%d",
                                    L"Plot style table file",
                                    {L"ctb", L"stb"},
                                    "CallPlotstyleEdit",
                                    "PlotstyleEditSaveFailed"};
    return runLauncher(*this, kSetup, &m_exitCode);
  }
  // 1 when the table could not be read or saved, so that a shell sees it.
  int ExitInstance() override { return m_exitCode; }

 private:
  int m_exitCode = 0;
};

CpentoolApp theApp;

}  // namespace

int main(int argc, char** argv) { return launcherMain(argc, argv); }
