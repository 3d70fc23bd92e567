#pragma once
// Plot reactors: other modules learn about plots by registering a reactor
// with the process-wide manager (kvplPlotReactorMgrPtr). The engines tell
// the manager when a plot, a document or a page begins and ends and when
// a plot or page is cancelled; it passes each event to every registered
// reactor, first registered first, and the beginning and end of a document
// also to the host's application object (gJwApp, operations 10 and 11).
// Reactors are not owned: their owner removes them before deleting them;
// those still registered when the process ends are deleted with the
// manager.
#include <printcore/PrintcoreApi.h>

#include <drawing/RxObject.h>

class KvPlPlotInfo;
class KvPlPlotPageInfo;
class KvPlPlotProgress;

class PRINTCORE_API KvPlPlotReactor : public OdRxObject {
 public:
  enum PlotType { kPlot = 0, kPreview = 1, kBackgroundPackaging = 2, kBackgroundPlot = 3 };
  enum PlotCancelStatus { kPlotNotCancelled = 0, kPlotCancelledByCaller = 1, kPlotCancelledByCancelAllButton = 2 };
  enum SheetCancelStatus {
    kSheetNotCancelled = 0, kSheetCancelledByCancelButton = 1, kSheetCancelledByCaller = 2
  };

  ~KvPlPlotReactor() override = default;
  void addRef() override {}
  void release() override {}

  // Each default does nothing.
  virtual void beginPlot(KvPlPlotProgress* progress, PlotType type);
  virtual void beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, long copies, bool plotToFile,
                             const wchar_t* fileName);
  virtual void beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage);
  virtual void endPage(SheetCancelStatus status);
  virtual void endDocument(PlotCancelStatus status);
  virtual void endPlot(PlotCancelStatus status);
  virtual void plotCancelled();
  virtual void pageCancelled();

 protected:
  KvPlPlotReactor() = default;
};

class PRINTCORE_API KvPlPlotReactorMgr {
 public:
  virtual ~KvPlPlotReactorMgr() = default;

  // The base's bodies do nothing; the manager's call every reactor.
  virtual void fireBeginPlot(KvPlPlotProgress* progress, KvPlPlotReactor::PlotType type);
  virtual void fireBeginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, long copies, bool plotToFile,
                                 const wchar_t* fileName);
  virtual void fireBeginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage);
  virtual void fireEndPage(KvPlPlotReactor::SheetCancelStatus status);
  virtual void fireEndDocument(KvPlPlotReactor::PlotCancelStatus status);
  virtual void fireEndPlot(KvPlPlotReactor::PlotCancelStatus status);
  virtual void firePlotCancelled();
  virtual void firePageCancelled();

  // Appends the reactor unless it is there already; a null one is ignored.
  void addReactor(KvPlPlotReactor* reactor);
  // Takes it out, keeping the others' order; one not there changes nothing.
  void removeReactor(KvPlPlotReactor* reactor);

 protected:
  KvPlPlotReactorMgr() = default;
  KvPlPlotReactorMgr* m_pImpl = nullptr;
};

// The manager, made on the first call.
PRINTCORE_API KvPlPlotReactorMgr* kvplPlotReactorMgrPtr();
