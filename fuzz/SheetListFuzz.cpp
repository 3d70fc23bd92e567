// A sheet list (DSD) file from anywhere: loaded into a publish manager as
// PUBLISH and -PUBLISH load one (its sheets, their drawings and page setups,
// the job options), then saved again and that file loaded again.
#include <cstddef>
#include <cstdint>
#include <string>

#include <host/Host.h>
#include <printcore/engine/PlotModule.h>
#include <printcore/publish/PublishManager.h>
#include <win32/Module.h>

#include "FuzzSupport.h"

// One session for the run: starting one costs more than most inputs.
ZarnSession* g_session = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  zarnAttachLoadedModules();
  g_session = new ZarnSession;
  rxInitPlotClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzWriteFile("list.dsd", data, size);
  {
    PublishManager manager;
    int renamed = 0;
    if (manager.loadPublishList(OdString(path.c_str()), 0, renamed) == 5100) {
      const std::string saved = fuzzFolder() + "/saved.dsd";
      if (manager.savePublishList(OdString(saved.c_str())) == 5100) {
        PublishManager again;
        again.loadPublishList(OdString(saved.c_str()), 0, renamed);
      }
    }
  }
  return 0;
}
