#include <printcore/engine/PlotReactors.h>

#include <host/Application.h>

#include <algorithm>
#include <vector>

void KvPlPlotReactor::beginPlot(KvPlPlotProgress*, PlotType) {}
void KvPlPlotReactor::beginDocument(KvPlPlotInfo&, const wchar_t*, long, bool, const wchar_t*) {}
void KvPlPlotReactor::beginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool) {}
void KvPlPlotReactor::endPage(SheetCancelStatus) {}
void KvPlPlotReactor::endDocument(PlotCancelStatus) {}
void KvPlPlotReactor::endPlot(PlotCancelStatus) {}
void KvPlPlotReactor::plotCancelled() {}
void KvPlPlotReactor::pageCancelled() {}

void KvPlPlotReactorMgr::fireBeginPlot(KvPlPlotProgress*, KvPlPlotReactor::PlotType) {}
void KvPlPlotReactorMgr::fireBeginDocument(KvPlPlotInfo&, const wchar_t*, long, bool, const wchar_t*) {}
void KvPlPlotReactorMgr::fireBeginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool) {}
void KvPlPlotReactorMgr::fireEndPage(KvPlPlotReactor::SheetCancelStatus) {}
void KvPlPlotReactorMgr::fireEndDocument(KvPlPlotReactor::PlotCancelStatus) {}
void KvPlPlotReactorMgr::fireEndPlot(KvPlPlotReactor::PlotCancelStatus) {}
void KvPlPlotReactorMgr::firePlotCancelled() {}
void KvPlPlotReactorMgr::firePageCancelled() {}

namespace {

// The one manager: its list, and the calls to every reactor on it.
class KvPlPlotReactorMgrImp : public KvPlPlotReactorMgr {
 public:
  KvPlPlotReactorMgrImp() { m_pImpl = this; }
  // The reactors still registered go with it. The list is taken first: a
  // reactor's destructor may remove itself.
  ~KvPlPlotReactorMgrImp() override {
    std::vector<KvPlPlotReactor*> remaining;
    remaining.swap(m_reactors);
    for (KvPlPlotReactor* reactor : remaining) delete reactor;
  }

  void fireBeginPlot(KvPlPlotProgress* progress, KvPlPlotReactor::PlotType type) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->beginPlot(progress, type); });
  }
  void fireBeginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, long copies, bool plotToFile,
                         const wchar_t* fileName) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->beginDocument(plotInfo, documentName, copies, plotToFile, fileName); });
    if (gJwApp) gJwApp->beginPlotDocument(documentName);
  }
  void fireBeginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->beginPage(pageInfo, plotInfo, lastPage); });
  }
  void fireEndPage(KvPlPlotReactor::SheetCancelStatus status) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->endPage(status); });
  }
  void fireEndDocument(KvPlPlotReactor::PlotCancelStatus status) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->endDocument(status); });
    if (gJwApp) gJwApp->endPlotDocument();
  }
  void fireEndPlot(KvPlPlotReactor::PlotCancelStatus status) override {
    tell([&](KvPlPlotReactor* reactor) { reactor->endPlot(status); });
  }
  void firePlotCancelled() override {
    tell([&](KvPlPlotReactor* reactor) { reactor->plotCancelled(); });
  }
  void firePageCancelled() override {
    tell([&](KvPlPlotReactor* reactor) { reactor->pageCancelled(); });
  }

  std::vector<KvPlPlotReactor*> m_reactors;

 private:
  // Each reactor registered when the event began, first registered first.
  // A reactor may add or remove reactors while it is told (a managed
  // handler that unsubscribes ends its reactor): the list is walked as it
  // was, and one removed meanwhile, perhaps deleted, is not told.
  template <class Call>
  void tell(Call call) {
    const std::vector<KvPlPlotReactor*> registered = m_reactors;
    for (KvPlPlotReactor* reactor : registered)
      if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) call(reactor);
  }
};

}  // namespace

void KvPlPlotReactorMgr::addReactor(KvPlPlotReactor* reactor) {
  // A null reactor would be called through at every later event.
  if (!m_pImpl || !reactor) return;
  auto& list = static_cast<KvPlPlotReactorMgrImp*>(m_pImpl)->m_reactors;
  if (std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

void KvPlPlotReactorMgr::removeReactor(KvPlPlotReactor* reactor) {
  if (!m_pImpl) return;
  auto& list = static_cast<KvPlPlotReactorMgrImp*>(m_pImpl)->m_reactors;
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

KvPlPlotReactorMgr* kvplPlotReactorMgrPtr() {
  static KvPlPlotReactorMgrImp manager;
  return &manager;
}
