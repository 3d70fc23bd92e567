// The plot reactor manager: order, duplicates, removal, null reactors, the
// host application object, and the reactors it deletes at the end.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotReactors.h>

#include <host/Application.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the plot reactor manager by registering reactors that write what they hear into one
// shared list, firing events and comparing the list. The same list takes the deletions, so it
// shows the order of calls and of destruction together. Calls to the host application are recorded
// separately and are compared in the tests on documents. The manager outlives the tests, so
// reactors that are not its to delete must be removed before they go. What the manager deletes
// when the program ends is seen from outside, through the exit code of a child process.
std::vector<std::string>& heard() {
  static std::vector<std::string> events;
  return events;
}

class RecordingReactor : public KvPlPlotReactor {
 public:
  explicit RecordingReactor(std::string name) : m_name(std::move(name)) {}
  // The fixture's own reactors write here too when they are destroyed after a test, which leaves
  // lines in the list for the next one to clear.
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
    // The list and the application's calls outlast a test, so both start empty here.
    heard().clear();
    zarnClearApplicationCalls();
    manager = kvplPlotReactorMgrPtr();
  }
  // The reactors are members of the fixture. Left registered, they would be dangling pointers in
  // the manager, which also deletes what it still holds at the end. Removing one that was never
  // added does no harm, so all four are tried whatever the test did.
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
  // Adding A again neither moves it behind C nor makes it hear the event twice.
  manager->addReactor(&a);
  manager->fireBeginPlot(nullptr, KvPlPlotReactor::kPlot);
  EXPECT_EQ(heard(), (std::vector<std::string>{"A beginPlot", "B beginPlot", "C beginPlot"}));

  heard().clear();
  manager->removeReactor(&b);
  RecordingReactor stranger("S");
  // A reactor the manager does not know is ignored, and the ones registered stay.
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
  // Of the seven events only the document's begin and end reach the application: 10 with the
  // document's name, then 11.
  EXPECT_EQ(zarnApplicationCalls(), (std::vector<std::wstring>{L"10 Drawing1.dwg", L"11"}));
}

TEST_F(PlotReactors, TheApplicationHearsDocumentsWithoutReactors) {
  KvPlPlotInfo info;
  // No reactor is registered, so the application must be told independently of the reactor list.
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
  // The events that EndPlotOnly does not override pass through the base class without a trace or
  // an error.
  EXPECT_EQ(heard(), (std::vector<std::string>{"endPlot only"}));
}

// Leaves the manager when told of the end of a plot, as a managed handler
// that unsubscribes ends its reactor: it removes the reactors it was given,
// adds others, removes itself and is deleted.
class LeavingReactor : public RecordingReactor {
 public:
  LeavingReactor(std::vector<KvPlPlotReactor*> removes, std::vector<KvPlPlotReactor*> adds)
      : RecordingReactor("L"), m_removes(std::move(removes)), m_adds(std::move(adds)) {}
  // The order matters: the lists are members and are walked while the object still exists, and the
  // removal comes before the deletion so that the manager keeps no pointer to a dead reactor.
  void endPlot(PlotCancelStatus status) override {
    RecordingReactor::endPlot(status);
    KvPlPlotReactorMgr* manager = kvplPlotReactorMgrPtr();
    for (KvPlPlotReactor* reactor : m_removes) manager->removeReactor(reactor);
    for (KvPlPlotReactor* reactor : m_adds) manager->addReactor(reactor);
    manager->removeReactor(this);
    // Nothing may touch a member after this. The object must have been created with new, as the
    // tests do.
    delete this;
  }

 private:
  std::vector<KvPlPlotReactor*> m_removes, m_adds;
};

TEST_F(PlotReactors, AReactorLeavingWhileToldSkipsNoOtherAndRemovedOnesAreNotTold) {
  manager->addReactor(new LeavingReactor({&b}, {}));
  manager->addReactor(&a);
  manager->addReactor(&b);
  manager->addReactor(&c);
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  // L leaves from the first place and takes B along. If the manager simply stepped to the next
  // index, A would have moved into L's old place and been skipped. A and C are both told, and B,
  // removed before its turn, is not.
  EXPECT_EQ(heard(), (std::vector<std::string>{"L endPlot", "L deleted", "A endPlot", "C endPlot"}));
  heard().clear();
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  EXPECT_EQ(heard(), (std::vector<std::string>{"A endPlot", "C endPlot"}));
}

TEST_F(PlotReactors, ReactorsAddedWhileAnotherIsToldHearFromTheNextEvent) {
  // Enough of them that the list must grow elsewhere while it is walked.
  std::vector<std::unique_ptr<RecordingReactor>> added;
  std::vector<KvPlPlotReactor*> adds;
  for (int i = 0; i < 40; ++i) {
    added.push_back(std::make_unique<RecordingReactor>("N" + std::to_string(i)));
    adds.push_back(added.back().get());
  }
  manager->addReactor(&a);
  manager->addReactor(new LeavingReactor({}, adds));
  manager->addReactor(&c);
  manager->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  // None of the forty new reactors hears the event during which it was added, though they joined
  // before C was told.
  EXPECT_EQ(heard(), (std::vector<std::string>{"A endPlot", "L endPlot", "L deleted", "C endPlot"}));
  heard().clear();
  manager->firePlotCancelled();
  // 42 is A and C plus the forty new ones. L has gone, so N0 stands third, at index 2.
  ASSERT_EQ(heard().size(), 42u);
  EXPECT_EQ(heard()[2], "N0 plotCancelled");
  // The vector that owns these reactors is destroyed at the end of the test, before TearDown,
  // which does not know them.
  for (KvPlPlotReactor* reactor : adds) manager->removeReactor(reactor);
  heard().clear();
}

// Says it was deleted by ending the process with a code of its own.
class ExitOnDelete : public KvPlPlotReactor {
 public:
  // _Exit ends the process on the spot, without running further exit handlers, so the code 7
  // cannot be replaced by the 0 given to std::exit.
  ~ExitOnDelete() override { std::_Exit(7); }
};

// The child leaves through std::exit(0), so it would report 0 if the reactor were not deleted.
// Code 7 can come only from the destructor.
TEST(PlotReactorsAtExit, ReactorsStillRegisteredAreDeletedWithTheManager) {
  // The manager goes when printcore unloads: in a process of its own.
  EXPECT_EXIT(
      {
        kvplPlotReactorMgrPtr()->addReactor(new ExitOnDelete);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
}

// Removes itself from the manager as it goes; the last of three to go ends
// the process with a code of its own.
class RemovedOnDelete : public KvPlPlotReactor {
 public:
  // Calls back into the manager while the manager is deleting its reactors, so the list changes
  // under the loop that walks it.
  ~RemovedOnDelete() override {
    kvplPlotReactorMgrPtr()->removeReactor(this);
    // Only the third deletion gives code 7. If a removal made the loop skip a reactor, the count
    // would stop short of 3 and the child would end with 0.
    if (++deleted() == 3) std::_Exit(7);
  }
  static int& deleted() {
    static int count = 0;
    return count;
  }
};

TEST(PlotReactorsAtExit, ReactorsThatRemoveThemselvesAsTheyGoAreAllDeleted) {
  EXPECT_EXIT(
      {
        for (int i = 0; i < 3; ++i) kvplPlotReactorMgrPtr()->addReactor(new RemovedOnDelete);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
