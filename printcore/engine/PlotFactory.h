#pragma once
// The engine factory and the engines it makes. At most one engine made by
// the factory exists at a time: while one exists, a create answers 518 and
// leaves its argument alone. An engine goes only through its destroy
// operation, which also frees the factory for the next one.
#include <printcore/PrintcoreApi.h>
#include <printcore/engine/PlotEngine.h>

#include <drawing/OdResult.h>

// Another engine made by the factory still exists.
constexpr OdResult kvplEngineExists = static_cast<OdResult>(518);

class PRINTCORE_API KvPlPlotFactory {
 public:
  // Forgets the current engine without touching it.
  KvPlPlotFactory();
  ~KvPlPlotFactory() = default;

  static OdResult createPlotEngine(KvPlPlotEngine*& engine);
  // Bit 0 of the mode becomes the preview engine's flag.
  static OdResult createPreviewEngine(KvPlPlotEngine*& engine, long previewMode);
  // Multi-page count 1, XOR off, every layer included.
  static OdResult createPublishEngine(KvPlPlotEngine*& engine);
};

enum ProcessPlotState { kNotPlotting = 0, kForegroundPlotting = 1, kBackgroundPlotting = 2 };

// Whether an engine made by the factory exists, and how it plots.
PRINTCORE_API ProcessPlotState kvplProcessPlotState();

// Host services the model declares but does not carry out: each throws
// OdError(eNotImplementedYet), but KvPlSetHostAppServices, which keeps
// nothing and answers 1.
class KvPlHostAppServices;
class KvPublishReactor;
class KvPublishUIReactor;
PRINTCORE_API KvPlHostAppServices* KvPlGetHostAppServices();
PRINTCORE_API int KvPlSetHostAppServices(KvPlHostAppServices* services);
PRINTCORE_API void KvGlobAddPublishReactor(KvPublishReactor* reactor);
PRINTCORE_API void KvGlobRemovePublishReactor(KvPublishReactor* reactor);
PRINTCORE_API void KvGlobAddPublishUIReactor(KvPublishUIReactor* reactor);
PRINTCORE_API void KvGlobRemovePublishUIReactor(KvPublishUIReactor* reactor);
