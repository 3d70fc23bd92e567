/*
 * Checks that the database changes made between the start and the end of a modeless operation form
 * one undo step that bears the operation's name. Small helpers add a line to the current drawing
 * and write or read its colour, so that an undo shows in a single number. The counts of starts and
 * ends are kept outside the fixture, so the tests that read them clear them first. The last test
 * only checks that a failure text reaches the transcript.
 */
#include <host/CommandLine.h>
#include <host/ModelessOperations.h>

#include <drawing/Db.h>
#include <drawing/DbUndoHistory.h>

#include "HostTestSupport.h"

namespace {

using ModelessOperations = HostTest;

OdDbDatabase* drawing() { return kvDocManagerPtr()->curDocument()->database(); }

// Returns the id and not the pointer: both smart pointers close their objects on return, so the
// line can be opened for writing again by the next helper.
OdDbObjectId addLineOnLayer0() {
    OdDbBlockTableRecordPtr space = drawing()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    return space->appendOdDbEntity(line);
}

void setColorIndex(const OdDbObjectId& id, OdInt16 index) {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    entity->setColorIndex(index);
}

OdInt16 colorIndexOf(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->colorIndex();
}

TEST_F(ModelessOperations, TheChangesOfOneOperationAreOneUndoStepNamedAfterIt) {
    zarnClearModelessOperations();
    const OdDbObjectId line = addLineOnLayer0();
    OdDbDatabase* db = drawing();
    // Opens a step of its own for colour 1, so that undoing the operation has an earlier state to
    // stop at.
    db->startUndoRecord(L"BEFORE");
    setColorIndex(line, 1);
    EXPECT_EQ(kvedSendModelessOperationStart(L"MATERIALOPERATION"), RTNORM);
    setColorIndex(line, 2);
    setColorIndex(line, 3);
    EXPECT_EQ(kvedSendModelessOperationEnded(L"MATERIALOPERATION"), RTNORM);
    OdDbUndoHistory& history = db->undoHistory();
    ASSERT_GE(history.numRecords(), 1);
    EXPECT_EQ(history.recordName(history.numRecords() - 1), OdString(L"MATERIALOPERATION"));
    // Takes back colours 3 and 2 together and lands on 1. Had each change been its own step, the
    // line would now show 2.
    db->undo();
    EXPECT_EQ(colorIndexOf(line), 1) << "the operation alone is taken back";
    EXPECT_EQ(zarnModelessOperationStarts(L"MATERIALOPERATION"), 1);
    EXPECT_EQ(zarnModelessOperationEnds(L"MATERIALOPERATION"), 1);
    // The group opened by the start was closed by the end; one left open would swallow later
    // changes.
    EXPECT_EQ(history.groupDepth(), 0);
}

TEST_F(ModelessOperations, AnEndWithoutAStartOnlyCounts) {
    zarnClearModelessOperations();

    // The depth is compared with its value before the call, so an end without a start must not
    // close a group that it did not open.
    const int depth = drawing()->undoHistory().groupDepth();
    EXPECT_EQ(kvedSendModelessOperationEnded(L"OTHER"), RTNORM);
    EXPECT_EQ(drawing()->undoHistory().groupDepth(), depth);
    EXPECT_EQ(zarnModelessOperationStarts(L"OTHER"), 0);
    EXPECT_EQ(zarnModelessOperationEnds(L"OTHER"), 1);
    // An operation without a name is refused.
    EXPECT_EQ(kvedSendModelessOperationStart(nullptr), RTERROR);
}

TEST_F(ModelessOperations, FailPrintsItsText) {
    EXPECT_EQ(kvdbFail(L"Something failed."), RTNORM);
    EXPECT_TRUE(printed(L"Something failed."));
}

}  // namespace
