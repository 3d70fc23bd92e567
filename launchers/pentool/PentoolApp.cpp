// pentool: the plot style table editor on one table file (".ctb", ".stb"),
// outside the host's main window.
//   pentool FILE
#include "../common/LauncherStartup.h"

namespace {

class CpentoolApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    CWinApp::InitInstance();
    static const LauncherSetup kSetup{L"Zarn PlotStyle",
                                    L"ZARNColorDependentPlotStyleTableFile%d",
                                    L"Plot style table file",
                                    {L"ctb", L"stb"},
                                    "CallPlotstyleEdit"};
    return runLauncher(*this, kSetup);
  }
};

CpentoolApp theApp;

}  // namespace

int main(int argc, char** argv) { return launcherMain(argc, argv); }
