// A command's road: typed at the host, made by its factory, recorded under
// the current document while it runs, then unrecorded and deleted, on every
// way out of its body.
#include "SpacekitTestSupport.h"

#include <host/EditorReactor.h>
#include <drawing/OdError.h>
#include <testing/TestLanguage.h>

#include <stdexcept>

namespace {

// Registers SCRIPTED afresh for each test; what the command does is whatever the test puts into
// ScriptedCmd::body. The check on alive in TearDown catches a command object left over on any
// path.
class CommandDispatchTest : public SpacekitTest {
 protected:
  void SetUp() override {
    SpacekitTest::SetUp();
    RxCmdManager::initInstance();
    ASSERT_EQ(RxCmdManager::instance().registerCmd2(ScriptedCmd::create, ScriptedCmd::entry, kGroup, L"SCRIPTED",
                                                    L"SCRIPTED", 0),
              eOk);
  }
  void TearDown() override {
    ScriptedCmd::body = nullptr;
    EXPECT_EQ(ScriptedCmd::alive, 0) << "every command object deleted";
    SpacekitTest::TearDown();
  }

  // Goes through instance(), so it is for use while a manager exists.
  static RxCommand* running() { return RxCmdManager::instance().curCmdInstance(); }
};

// Writes down the order in which the host sets system variables.
class SysVarOrder : public OdEditorReactor {
 public:
  // Listens from construction to destruction, so its scope decides which variable changes are
  // written down.
  SysVarOrder() { odedEditor()->addReactor(this); }
  ~SysVarOrder() override { odedEditor()->removeReactor(this); }
  // The object lives on the stack, so reference counting must not delete it.
  void addRef() override {}
  void release() override {}
  void sysVarChanged(const wchar_t* name, bool) override { names.push_back(name); }
  std::vector<std::wstring> names;
};

TEST_F(CommandDispatchTest, TypingTheCommandRunsItRecordedUnderTheDocument) {
  RxCommand* seen = nullptr;
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    // Kept to show that the body ran. After the run the command is deleted, and the pointer is
    // just compared with null.
    seen = running();
    EXPECT_EQ(seen, &command);
    EXPECT_EQ(ScriptedCmd::alive, 1);
    OdDbLine* newLine = new OdDbLine;
    newLine->setEndPoint(OdGePoint3d(3, 4, 0));
    // postToDb takes over the entity and sets the caller's pointer to null, so it needs an
    // OdDbEntity pointer of its own rather than the OdDbLine one.
    OdDbEntity* line = newLine;
    EXPECT_FALSE(command.postToDb(line).isNull());
    EXPECT_EQ(line, nullptr) << "closed and handed over";
    return RTNORM;
  };

  run(L"SCRIPTED\n");
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(running(), nullptr) << "the record went with the command";
  ASSERT_EQ(modelSpace().size(), 1u);
  EXPECT_EQ(OdDbLine::cast(modelSpace()[0].openObject().get())->endPoint(), OdGePoint3d(3, 4, 0));
}

// Runs the same body through five endings and expects the same clean-up after each: variables
// restored, record gone, object deleted.
TEST_F(CommandDispatchTest, SavedVariablesComeBackOnEveryWayOut) {
  const ScopedLanguage english("en");  // the host's error line is checked in English
  enum class End { kNormal, kCancel, kError, kOdError, kOtherException };
  struct Case {
    End end;
    const wchar_t* what;
  };
  const Case cases[] = {
      {End::kNormal, L"normal end"},  {End::kCancel, L"cancelled prompt"},
      {End::kError, L"error status"}, {End::kOdError, L"drawing library error"},
      {End::kOtherException, L"other exception"},
  };
  for (const Case& c : cases) {
    // The starting values differ from those the body sets (0 against 1, 4133 against 0), so a
    // missing restore would show.
    ASSERT_EQ(setShort(L"ORTHOMODE", 0), RTNORM);
    ASSERT_EQ(setShort(L"OSMODE", 4133), RTNORM);
    ScriptedCmd::body = [&](ScriptedCmd& command) {
      // Saved before the change below; pushing afterwards would save the changed values.
      command.pushSysVar(L"ORTHOMODE", RTSHORT);
      command.pushSysVar(L"OSMODE", RTSHORT);
      EXPECT_EQ(command.numSavedSysVars(), 2);
      setShort(L"ORTHOMODE", 1);
      setShort(L"OSMODE", 0);
      switch (c.end) {
        case End::kNormal:
          return RTNORM;
        case End::kCancel: {
          double point[3];
          // The prompt's own status is returned, as a real command does when its user cancels.
          return kvedGetPoint(nullptr, L"\nPoint: ", point);  // the input has run out
        }
        case End::kError:
          return RTERROR;
        case End::kOdError:
          // Both exceptions leave the body and reach the host, which prints them; the clean-up has
          // to happen on the way.
          throw OdError(eInvalidInput);
        case End::kOtherException:
          throw std::runtime_error("broken");
      }
      return RTNORM;
    };
    // Made after the starting values are set, so it records just the changes of this run.
    SysVarOrder order;
    run(L"SCRIPTED\n");
    EXPECT_EQ(readShort(L"ORTHOMODE"), 0) << c.what;
    EXPECT_EQ(readShort(L"OSMODE"), 4133) << c.what;
    // The first two entries are the body's own changes, the last two the restores. Taking the
    // newest first undoes ORTHOMODE last, as it was saved first.
    EXPECT_EQ(order.names, (std::vector<std::wstring>{L"ORTHOMODE", L"OSMODE", L"OSMODE", L"ORTHOMODE"}))
        << c.what << ": restored newest first";
    EXPECT_EQ(running(), nullptr) << c.what;
    EXPECT_EQ(ScriptedCmd::alive, 0) << c.what;
  }
  EXPECT_TRUE(printed(L"\nError: ")) << "the host reported the exceptions";
}

TEST_F(CommandDispatchTest, ACommandRunInsideAnotherIsTheCurrentOneUntilItReturns) {
  RxCommand* inner = nullptr;
  RxCommand* afterInner = nullptr;
  int depth = 0;
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    // The same body serves both commands: depth is 1 in the outer one and 2 in the one it starts,
    // which takes the else branch and so does not nest further.
    if (++depth == 1) {
      RxCmdManager::cmdEntryPoint(ScriptedCmd::create);  // as the host runs a transparent command
      // The inner command has been unrecorded and deleted by now, and the outer one must be
      // current again.
      afterInner = running();
      EXPECT_EQ(afterInner, &command);
    } else {
      inner = running();
      EXPECT_EQ(inner, &command);
      // Outer and inner command exist at the same time.
      EXPECT_EQ(ScriptedCmd::alive, 2);
    }
    return RTNORM;
  };
  run(L"SCRIPTED\n");
  EXPECT_NE(inner, nullptr);
  EXPECT_NE(afterInner, nullptr);
  EXPECT_NE(inner, afterInner);
  EXPECT_EQ(running(), nullptr);
}

// Each document has its own records: curCmdInstance looks in the current document, while
// removeCmdInst finds a command wherever it was recorded.
TEST_F(CommandDispatchTest, RecordsBelongToTheirDocument) {
  // Recorded by hand and living on the stack, it must be removed again before the test ends, or
  // the manager would keep a pointer to a dead object.
  ScriptedCmd command;
  RxCmdManager& manager = RxCmdManager::instance();
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  manager.addCmdInst(&command);
  manager.addCmdInst(nullptr);  // ignored

  // The new document becomes the current one at once, which is why the next line finds no command.
  KvApDocument* second = documents->newDocument(L"Drawing2.dwg");
  EXPECT_EQ(manager.curCmdInstance(), nullptr) << "nothing runs in the second drawing";
  documents->activateDocument(first);
  EXPECT_EQ(manager.curCmdInstance(), &command);

  ScriptedCmd stranger;
  manager.removeCmdInst(&stranger);  // not recorded: nothing changes
  EXPECT_EQ(manager.curCmdInstance(), &command);
  // Makes the second drawing current first, so that the removal has to reach into another
  // document's records.
  documents->activateDocument(second);
  manager.removeCmdInst(&command);  // found in the first drawing's records
  documents->activateDocument(first);
  EXPECT_EQ(manager.curCmdInstance(), nullptr);
  documents->closeDocument(second);
}

// A factory is a plain function without captures, so the count has to live outside the test.
int factoryCalls = 0;
RxCommand* countingFactory() {
  ++factoryCalls;
  return new ScriptedCmd;
}
// Counts its call but makes no object; the entry point must then stop without running anything.
RxCommand* failingFactory() {
  ++factoryCalls;
  return nullptr;
}

TEST_F(CommandDispatchTest, NothingRunsWithoutAManagerAFactoryOrAnObject) {
  factoryCalls = 0;
  RxCmdManager::cmdEntryPoint(nullptr);
  RxCmdManager::cmdEntryPoint(failingFactory);
  // The null factory could not be called, and the failing one was called once.
  EXPECT_EQ(factoryCalls, 1);

  RxCmdManager::releaseInstance();
  // A factory that does work is used here, so an unwanted call would show in the count.
  RxCmdManager::cmdEntryPoint(countingFactory);
  EXPECT_EQ(factoryCalls, 1) << "no manager: the factory is not called";
  EXPECT_EQ(ScriptedCmd::alive, 0);
}

// Keeps the number of the last message it got; 0 means that none arrived.
class MessageCmd : public ScriptedCmd {
 public:
  void OnMessage(const MSG* message) override { received = message->message; }
  UINT received = 0;
};

TEST_F(CommandDispatchTest, MessagesReachTheRunningCommand) {
  MSG message{};
  message.message = 0x0100;
  // Must return quietly, as no command is recorded yet.
  RxCmdManager::msgEntryPoint(&message);  // nothing runs: no one to tell

  MessageCmd command;
  RxCmdManager::instance().addCmdInst(&command);
  RxCmdManager::msgEntryPoint(&message);
  // Removed before the command goes out of scope, since the manager does not own it.
  RxCmdManager::instance().removeCmdInst(&command);
  EXPECT_EQ(command.received, 0x0100u);
}

}  // namespace
