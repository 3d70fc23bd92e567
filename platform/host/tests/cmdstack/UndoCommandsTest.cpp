#include "CommandStackTestSupport.h"

#include <drawing/DbRedo.h>
#include <drawing/DbUndoHistory.h>

namespace {

// Objects the commands below work on, made by the test.
OdDbObjectId g_moved;
OdDbObjectId g_erased;
OdDbObjectId g_made;

OdDbDatabase* drawing() { return kvDocManagerPtr()->curDocument()->database(); }

OdDbLinePtr openLine(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead)
{
    return OdDbLine::cast(id.openObject(mode, true).get());
}

void moveStartTo(double x)
{
    openLine(g_moved, OdDb::kForWrite)->setStartPoint(OdGePoint3d(x, 0, 0));
}

// Changes, erases and makes objects, and sets a header variable.
void editCommand()
{
    moveStartTo(10);
    moveStartTo(20);
    OdDbObjectPtr(g_erased.openObject(OdDb::kForWrite))->erase();
    OdDbBlockTableRecordPtr space = drawing()->getModelSpaceId().openObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(0, 9, 0));
    g_made = space->appendOdDbEntity(line);
    drawing()->setLTSCALE(4.0);
}

// What a command that takes its own steps back does: an undo block named
// for it, a mark before each step, one step taken back.
void stepsCommand()
{
    OdDbDatabase* db = drawing();
    if (db->isUndoBlockStarted())
        db->blockUndoRecording(false);
    db->blockUndoRecording(true);
    db->startUndoRecord(L"ROTATE3D");
    db->startUndoRecord();   // a mark
    moveStartTo(1);
    db->startUndoRecord();   // a mark
    moveStartTo(2);
    db->undo();              // the last step taken back
    if (db->isUndoBlockStarted())
        db->blockUndoRecording(false);
}

class UndoCommandsTest : public CommandStackTest {
protected:
    static double startX(const OdDbObjectId& id) { return openLine(id)->startPoint().x; }
    static int steps() { return database()->undoHistory().numRecords(); }
};

TEST_F(UndoCommandsTest, UndoOneRestoresTheDatabaseObjectByObject)
{
    g_moved = addLine(0, 0, 5, 0);
    g_erased = addLine(0, 1, 5, 1);
    addCommand(L"EDIT", L"EDIT", 0, editCommand);
    run(L"EDIT\n");
    ASSERT_TRUE(g_erased.isErased());
    ASSERT_EQ(database()->getLTSCALE(), 4.0);

    run(L"UNDO 1\n");
    EXPECT_EQ(startX(g_moved), 0.0) << "the moved line is back where it was";
    EXPECT_FALSE(g_erased.isErased()) << "the erased line is back";
    EXPECT_FALSE(g_made.isValid()) << "the new line is gone";
    EXPECT_EQ(database()->getLTSCALE(), 1.0);
    EXPECT_EQ(modelSpace(), (std::vector<OdDbObjectId>{g_moved, g_erased}));
    EXPECT_TRUE(printed(L"\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: 1\nEDIT"))
        << transcript();
}

TEST_F(UndoCommandsTest, StepsGoBackNewestFirstWithTheirNames)
{
    run(L"LINE 0,0 1,0\n\nCIRCLE 5,5 1\nLINE 0,3 1,3\n\n");
    ASSERT_EQ(modelSpace().size(), 3u);

    run(L"U\n");
    EXPECT_EQ(modelSpace().size(), 2u);
    EXPECT_TRUE(printed(L"Command: U\nLINE"));

    zarnCommandLine().clear();
    run(L"UNDO\n\n");   // Enter: one step
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_TRUE(printed(L"<1>: \nCIRCLE")) << transcript();

    zarnCommandLine().clear();
    run(L"UNDO 5\n");
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_EQ(transcript(), L"\nCommand: UNDO\nEnter the number of operations to undo or [BEgin/End/Mark/Back] <1>: 5"
                            L"\nLINE\nEverything has been undone\nCommand: ");
    EXPECT_EQ(steps(), 0);
}

TEST_F(UndoCommandsTest, UndoItselfIsNoStep)
{
    run(L"LINE 0,0 1,0\n\nUNDO M\nUNDO 0\n");
    EXPECT_EQ(steps(), 2) << "the line and the mark";
    EXPECT_TRUE(printed(L"\nRequires a nonzero value."));
}

TEST_F(UndoCommandsTest, MarkAndBack)
{
    run(L"LINE 0,0 1,0\n\nUNDO M\nCIRCLE 5,5 1\nCIRCLE 8,8 1\n");
    EXPECT_EQ(shortVar(L"UNDOMARKS"), 1);
    run(L"UNDO B\n");
    EXPECT_EQ(modelSpace().size(), 1u) << "back to the mark: the line stays";
    EXPECT_TRUE(printed(L"\nCIRCLE CIRCLE"));
    EXPECT_EQ(shortVar(L"UNDOMARKS"), 0);
    EXPECT_FALSE(printed(L"Everything has been undone"));
}

TEST_F(UndoCommandsTest, NumberedUndoStopsAtAMark)
{
    run(L"LINE 0,0 1,0\n\nUNDO M\nCIRCLE 5,5 1\nUNDO 3\n");
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_TRUE(printed(L"\nCIRCLE\nMark encountered"));
    run(L"U\n");
    EXPECT_TRUE(modelSpace().empty()) << "the next undo goes past the mark";
}

TEST_F(UndoCommandsTest, BackWithoutAMarkAsksFirst)
{
    run(L"LINE 0,0 1,0\n\nCIRCLE 5,5 1\nUNDO B N\n");
    EXPECT_EQ(modelSpace().size(), 2u) << "No keeps everything";
    EXPECT_TRUE(printed(L"\nThis will undo everything. OK? <Y>: N"));

    run(L"UNDO B\n\n");
    EXPECT_TRUE(modelSpace().empty());
    EXPECT_TRUE(printed(L"\nCIRCLE LINE\nEverything has been undone"));
}

// LIST and GETVAR change nothing, yet each is a step of its own, as scripts
// written for the CAD host expect: U right after LIST takes back LIST, not
// the command before it, and taking back such steps leaves a drawing
// unchanged that was.
TEST_F(UndoCommandsTest, CommandsThatChangeNothingAreStepsOfTheirOwn)
{
    run(L"GETVAR LTSCALE\nU\n");
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(shortVar(L"DBMOD"), 0) << transcript();
    EXPECT_TRUE(printed(L"Command: U\nGETVAR")) << transcript();

    run(L"LINE 0,0 1,0\n\nLIST L\n\nU\n");
    EXPECT_EQ(modelSpace().size(), 1u) << "U took back LIST, not the line";
    EXPECT_TRUE(printed(L"Command: U\nLIST")) << transcript();
    EXPECT_EQ(steps(), 1) << "the line's step is left";

    zarnCommandLine().clear();
    run(L"UNDO BE\nGETVAR LTSCALE\nUNDO E\nUNDO 1\n");
    EXPECT_EQ(modelSpace().size(), 1u) << "UNDO 1 took back the group, not the line";
    EXPECT_TRUE(printed(L"<1>: 1\nGROUP")) << transcript();
}

TEST_F(UndoCommandsTest, BeginAndEndMakeOneStep)
{
    run(L"LINE 9,9 9,8\n\nUNDO BE\nLINE 0,0 1,0\n\nCIRCLE 5,5 1\nUNDO E\n");
    ASSERT_EQ(modelSpace().size(), 3u);
    EXPECT_EQ(steps(), 2);
    run(L"U\n");
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_TRUE(printed(L"Command: U\nGROUP"));

    // A group left open ends when steps are taken back.
    run(L"UNDO BE\nCIRCLE 1,1 1\nU\n");
    EXPECT_EQ(modelSpace().size(), 1u);
    EXPECT_EQ(database()->undoHistory().groupDepth(), 0);
}

TEST_F(UndoCommandsTest, ACommandsOwnStepsEndAsOneStep)
{
    g_moved = addLine(0, 0, 5, 0);
    addCommand(L"ROTATE3D", L"ROTATE3D", 0, stepsCommand);
    run(L"ROTATE3D\n");
    EXPECT_EQ(startX(g_moved), 1.0) << "the command took its second step back";
    EXPECT_EQ(steps(), 1);
    run(L"U\n");
    EXPECT_EQ(startX(g_moved), 0.0);
    EXPECT_TRUE(printed(L"Command: U\nROTATE3D"));
}

TEST_F(UndoCommandsTest, EraseUndoneBringsTheObjectsBack)
{
    run(L"LINE 0,0 1,0\n\nCIRCLE 5,5 1\nERASE ALL\n\n");
    EXPECT_TRUE(modelSpace().empty());
    run(L"U\n");
    EXPECT_EQ(modelSpace().size(), 2u);
    EXPECT_TRUE(printed(L"Command: U\nERASE"));
}

}  // namespace

namespace {

// REDO puts back the steps U took back, newest first, until a command
// changes the drawing; U takes a redone step back again.
TEST_F(UndoCommandsTest, RedoPutsBackWhatUndoTookBack)
{
    run(L"LINE 0,0 1,0\n\nCIRCLE 5,5 1\nU\nU\n");
    ASSERT_TRUE(modelSpace().empty());
    run(L"REDO\n");
    EXPECT_EQ(modelSpace().size(), 1u);
    run(L"REDO\n");
    EXPECT_EQ(modelSpace().size(), 2u);
    run(L"U\n");
    EXPECT_EQ(modelSpace().size(), 1u) << "the redone step taken back again";
    run(L"LINE 0,3 1,3\n\n");
    EXPECT_FALSE(oddbHasRedo(database())) << "the line drawn forgets the circle taken back";
    zarnCommandLine().clear();
    run(L"REDO\n");
    EXPECT_EQ(modelSpace().size(), 2u);
    EXPECT_TRUE(printed(L"Nothing to redo")) << transcript();
}

// REDO right after UNDO n (or UNDO Back) puts back all that UNDO took back;
// after two U's it puts back the last one only.
TEST_F(UndoCommandsTest, RedoPutsBackAllTheLastUndoTookBack)
{
    run(L"LINE 0,0 1,0\n\nUNDO M\nCIRCLE 5,5 1\nLINE 0,3 1,3\n\nCIRCLE 9,9 1\n");
    ASSERT_EQ(modelSpace().size(), 4u);
    run(L"UNDO 3\n");
    ASSERT_EQ(modelSpace().size(), 1u);
    run(L"REDO\n");
    EXPECT_EQ(modelSpace().size(), 4u) << transcript();
    EXPECT_FALSE(oddbHasRedo(database()));

    run(L"UNDO B\n");
    ASSERT_EQ(modelSpace().size(), 1u);
    run(L"REDO\n");
    EXPECT_EQ(modelSpace().size(), 4u) << "back to the mark and forth again";

    run(L"U\nU\nREDO\n");
    EXPECT_EQ(modelSpace().size(), 3u) << "one U put back";
}

}  // namespace
