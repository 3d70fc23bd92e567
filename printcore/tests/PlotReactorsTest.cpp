// The plot reactor manager: order, duplicates, removal, null reactors, the
// host application object, and the reactors it deletes at the end.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotReactors.h>

#include <host/Application.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& heard() {
  static std::vector<std::string> events;
  return events;
}

class RecordingReactor : public KvPlPlotReactor {
 public:
  explicit RecordingReactor(std::string name) : m_name(std::move(name)) {}
  ~RecordingReactor() override { heard().push_back(m_name + " deleted"); }

  void beginPlot(KvPlPlotProgress*, PlotType) override { heard().push_back(m_name + " beginPlot"); }
  void beginDocument(KvPlPlotInfo&, const wchar_t*, long copies, bool, const wchar_t*) override {
    heard().push_back(m_name + " beginDocument " + std::to_string(copies));
  }
  void beginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool last) override {
    heard().push_back(m_name + " beginPage " + (last ? "last" : "more"));
  }
  void endPage(SheetCancelStatus) override { heard().push_back(m_name + " endPage"); }
  void endDocument(PlotCancelStatus) override { heard().push_back(m_name + " endDocument"); }
  void endPlot(PlotCancelStatus) override { heard().push_back(m_name + " endPlot"); }
  void plotCancelled() override { heard().push_back(m_name + " plotCancelled"); }
  void pageCancelled() override { heard().push_back(m_name + " pageCancelled"); }

 private:
  std::string m_name;
};

// Overrides one operation only; the others are the defaults.
class EndPlotOnly : public KvPlPlotReactor {
 public:
  void endPlot(PlotCancelStatus) override { heard().push_back("endPlot only"); }
};

class PlotReactors : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    heard().clear();
    zarnClearApplicationCalls();
    manager = kvplPlotReactorMgrPtr();
  }
  void TearDown() override {
    for (KvPlPlotReactor* reactor : {static_cast<KvPlPlotReactor*>(&a), static_cast<KvPlPlotReactor*>(&b),
                                     static_cast<KvPlPlotReactor*>(&c), static_cast<KvPlPlotReactor*>(&only)})
      manager->removeReactor(reactor);
    PrintcoreTest::TearDown();
  }

  KvPlPlotReactorMgr* manager = nullptr;
  RecordingReactor a{"A"}, b{"B"}, c{"C"};
  EndPlotOnly only;
};

TEST_F(PlotReactors, AreToldInTheOrderTheyWereAddedOnceEach) {
  manager->addReactor(&a);
  manager->addReactor(&b);
  manager->addReactor(&c);
  manager->addReactor(&a);
  manager->fireBeginPlot(nullptr, KvPlPlotReactor::kPlot);
  EXPECT_EQ(heard(), (std::vector<std::string>{"A beginPlot", "B beginPlot", "C beginPlot"}));

  heard().clear();
  manager->removeReactor(&b);
  RecordingReactor stranger("S");
  manager->removeReactor(&stranger);
  manager->firePlotCancelled();
  EXPECT_EQ(heard(), (std::vector<std::string>{"A plotCancelled", "C plotCancelled"}));
  heard().clear();
}

TEST_F(PlotReactors, ANullReactorIsIgnored) {
  manager->addReactor(nullptr);
  manager->addReactor(&a);
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  EXPECT_EQ(heard(), (std::vector<std::string>{"A endPlot"}));
}

TEST_F(PlotReactors, EveryEventReachesItsOperation) {
  manager->addReactor(&a);
  KvPlPlotInfo info;
  KvPlPlotPageInfo page;
  manager->fireBeginPlot(nullptr, KvPlPlotReactor::kPreview);
  manager->fireBeginDocument(info, L"Drawing1.dwg", 2, false, L"");
  manager->fireBeginPage(page, info, true);
  manager->fireEndPage(KvPlPlotReactor::kSheetNotCancelled);
  manager->firePageCancelled();
  manager->fireEndDocument(KvPlPlotReactor::kPlotNotCancelled);
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  EXPECT_EQ(heard(), (std::vector<std::string>{"A beginPlot", "A beginDocument 2", "A beginPage last", "A endPage",
                                                "A pageCancelled", "A endDocument", "A endPlot"}));
  EXPECT_EQ(zarnApplicationCalls(), (std::vector<std::wstring>{L"10 Drawing1.dwg", L"11"}));
}

TEST_F(PlotReactors, TheApplicationHearsDocumentsWithoutReactors) {
  KvPlPlotInfo info;
  manager->fireBeginDocument(info, L"Sheet.dwg", 1, true, L"out.plt");
  manager->fireEndDocument(KvPlPlotReactor::kPlotCancelledByCaller);
  EXPECT_EQ(zarnApplicationCalls(), (std::vector<std::wstring>{L"10 Sheet.dwg", L"11"}));
}

TEST_F(PlotReactors, DefaultsDoNothing) {
  manager->addReactor(&only);
  KvPlPlotInfo info;
  KvPlPlotPageInfo page;
  manager->fireBeginPlot(nullptr, KvPlPlotReactor::kPlot);
  manager->fireBeginPage(page, info, false);
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  EXPECT_EQ(heard(), (std::vector<std::string>{"endPlot only"}));
}

// Says it was deleted by ending the process with a code of its own.
class ExitOnDelete : public KvPlPlotReactor {
 public:
  ~ExitOnDelete() override { std::_Exit(7); }
};

TEST(PlotReactorsAtExit, ReactorsStillRegisteredAreDeletedWithTheManager) {
  // The manager goes when printcore unloads: in a process of its own.
  EXPECT_EXIT(
      {
        kvplPlotReactorMgrPtr()->addReactor(new ExitOnDelete);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
