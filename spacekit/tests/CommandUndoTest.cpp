// Undo inside a command: a block for the command and one step per mark,
// taken back one by one with undoBack; the command stays one step for U.
#include "SpacekitTestSupport.h"

namespace {

// Bodies scripted by the tests open an undo block, set marks, draw lines and take marks back, and
// the number of entities in model space shows what each step undid. The fixture registers one
// command with the manager, and typing SCRIPTED runs whatever body is set at that moment. The last
// case skips the manager and drives a command object directly with no working database.
class CommandUndoTest : public SpacekitTest {
 protected:
  void SetUp() override {
    SpacekitTest::SetUp();
    // The manager instance is made before instance() is used, and after the base class has started
    // the session.
    RxCmdManager::initInstance();
    ASSERT_EQ(RxCmdManager::instance().registerCmd2(ScriptedCmd::create, ScriptedCmd::entry, kGroup, L"SCRIPTED",
                                                    L"SCRIPTED", 0),
              eOk);
  }
  void TearDown() override {
    // The body is static and its lambda refers to locals of the finished test, so it must not
    // outlive that test. With no body, execute() returns RTNORM.
    ScriptedCmd::body = nullptr;
    SpacekitTest::TearDown();
  }

  static OdDbObjectId drawLine(ScriptedCmd& command, double length) {
    OdDbLine* line = new OdDbLine;
    line->setEndPoint(OdGePoint3d(length, 0, 0));
    OdDbEntity* entity = line;
    return command.postToDb(entity);
  }
  // Counts every entity in model space that is not erased, so a line taken back drops out of the
  // count.
  static std::size_t linesDrawn() { return modelSpace().size(); }
};

TEST_F(CommandUndoTest, EachMarkIsAStepThatUndoBackTakesBack) {
  std::vector<std::size_t> counts;
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    command.setUndoBegin(nullptr);
    command.setUndoMark();
    drawLine(command, 1);
    command.setUndoMark();
    drawLine(command, 2);
    EXPECT_EQ(command.numCommandUndoMarks(), 2);
    counts.push_back(linesDrawn());
    command.undoBack();
    counts.push_back(linesDrawn());
    command.undoBack();
    counts.push_back(linesDrawn());
    // Empties the transcript so that the exact comparison below sees only what the third undoBack
    // prints.
    zarnCommandLine().clear();
    command.undoBack();  // nothing left to take back
    EXPECT_EQ(transcript(), L"\n命令已全部放弃。");
    counts.push_back(linesDrawn());
    command.setUndoEnd();
    EXPECT_FALSE(db()->isUndoBlockStarted());
    return RTNORM;
  };
  run(L"SCRIPTED\n");
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 1, 0, 0}));
}

TEST_F(CommandUndoTest, UndoBackRightAfterTheBeginOnlyTellsTheUser) {
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    // Drawn before the block begins, so undoBack has no mark that covers it.
    drawLine(command, 1);
    command.setUndoBegin(L"SCRIPTED");
    command.undoBack();
    command.setUndoEnd();
    return RTNORM;
  };
  run(L"SCRIPTED\n");
  EXPECT_TRUE(printed(L"\n命令已全部放弃。"));
  EXPECT_EQ(linesDrawn(), 1u) << "what came before stays";
}

TEST_F(CommandUndoTest, TheStepsKeptEndAsOneStepOfTheCommand) {
  ScriptedCmd::body = [&](ScriptedCmd& command) {
    command.setUndoBegin(nullptr);
    command.setUndoMark();
    drawLine(command, 1);
    command.setUndoMark();
    drawLine(command, 2);
    command.setUndoMark();
    drawLine(command, 3);
    // Takes back the third line only, so two of the three remain when the block ends.
    command.undoBack();
    command.setUndoEnd();
    return RTNORM;
  };
  run(L"SCRIPTED\n");
  ASSERT_EQ(linesDrawn(), 2u);
  run(L"U\n");
  EXPECT_EQ(linesDrawn(), 0u) << "one U takes the whole command back";
}

TEST_F(CommandUndoTest, WithoutADatabaseTheCountStillGuardsTheMessage) {
  // No working database: the marks are only counted.
  OdDbDatabase* working = oddbHostApplicationServices()->workingDatabase();
  // The working database is shared by the whole host, so the old one is put back before the test
  // ends.
  oddbHostApplicationServices()->setWorkingDatabase(nullptr);
  {
    ScriptedCmd command;
    command.setUndoBegin(nullptr);
    command.setUndoMark();
    command.undoBack();
    command.setUndoEnd();
    // One mark and one undoBack bring the count from 1 back to 0. The undoBack had a mark to use,
    // so no message is due.
    EXPECT_EQ(command.numCommandUndoMarks(), 0);
  }
  oddbHostApplicationServices()->setWorkingDatabase(working);
  EXPECT_FALSE(printed(L"命令已全部放弃"));
}

}  // namespace
