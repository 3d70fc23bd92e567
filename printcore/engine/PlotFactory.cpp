/*
 * Makes the plot, preview and publish engines and keeps one file-wide pointer to the current one.
 * Each create hands a small maker function to a shared template, which runs it only while that
 * pointer is null. KvPlPlotEngine::destroy clears the pointer again, and kvplProcessPlotState
 * reads it to tell whether an engine exists.
 */
#include <printcore/engine/PlotFactory.h>

#include <drawing/OdError.h>

namespace {

KvPlPlotEngine* currentEngine = nullptr;

// The common steps of the three creates.
template <class Make>
OdResult create(KvPlPlotEngine*& engine, Make make) {
  if (currentEngine) {
    currentEngine->isBackgroundPackaging();
    return kvplEngineExists;
  }
  // The pointer is set only once make has returned, so an exception from make leaves it null and
  // the next create can proceed.
  currentEngine = make();
  engine = currentEngine;
  return eOk;
}

}  // namespace

// An engine forgotten by a KvPlPlotFactory constructor can outlive its turn, so only the current
// one clears the pointer.
void KvPlPlotEngine::destroy() {
  if (currentEngine == this) currentEngine = nullptr;
  delete this;
}

bool KvPlPlotEngine::isBackgroundPackaging() const { return false; }

KvPlPlotFactory::KvPlPlotFactory() { currentEngine = nullptr; }

OdResult KvPlPlotFactory::createPlotEngine(KvPlPlotEngine*& engine) {
  return create(engine, [] { return new KvPlPlotEngineImp; });
}

OdResult KvPlPlotFactory::createPreviewEngine(KvPlPlotEngine*& engine, long previewMode) {
  // Mode 3 gives true, mode 2 gives false.
  return create(engine, [previewMode] { return new KvPlPreviewPlotEngine((previewMode & 1) != 0); });
}

OdResult KvPlPlotFactory::createPublishEngine(KvPlPlotEngine*& engine) {
  return create(engine, [] {
    auto* publish = new KvPlPlotPublishEngine;
    publish->setMultiPageCount(1);
    publish->setXorOption(false);
    publish->setIncludeLayer(-1);
    return publish;
  });
}

ProcessPlotState kvplProcessPlotState() {
  if (!currentEngine) return kNotPlotting;
  return currentEngine->isBackgroundPackaging() ? kBackgroundPlotting : kForegroundPlotting;
}

KvPlHostAppServices* KvPlGetHostAppServices() { throw OdError(eNotImplementedYet); }
int KvPlSetHostAppServices(KvPlHostAppServices*) { return 1; }
void KvGlobAddPublishReactor(KvPublishReactor*) { throw OdError(eNotImplementedYet); }
void KvGlobRemovePublishReactor(KvPublishReactor*) { throw OdError(eNotImplementedYet); }
void KvGlobAddPublishUIReactor(KvPublishUIReactor*) { throw OdError(eNotImplementedYet); }
void KvGlobRemovePublishUIReactor(KvPublishUIReactor*) { throw OdError(eNotImplementedYet); }
