// What the command base gives every command besides its run: names,
// defaults, saved system variables, short variables, texts with DIMZIN 1,
// the input-point monitor, single selection and posting.
#include "SpacekitTestSupport.h"

#include <spacekit/ResourceHandle.h>

#include <host/ui/MainFrame.h>
#include <drawing/DbLayerTable.h>

#include <cmath>

namespace {

// The smallest command that can be created, with names chosen by the test. It stores the pointers
// and not copies, so the texts must outlive it; the literals used here do.
class NamedCmd : public RxCommand {
 public:
  NamedCmd(const wchar_t* className, const wchar_t* localName = nullptr)
      : m_className(className), m_localName(localName) {}
  const wchar_t* className() const override { return m_className; }
  // Without a local name it falls back on the base class, which answers with the class name.
  const wchar_t* localName() const override { return m_localName ? m_localName : RxCommand::localName(); }
  int execute() override { return RTNORM; }

 private:
  const wchar_t* m_className;
  const wchar_t* m_localName;
};

using CommandServicesTest = SpacekitTest;

// The names are trimmed of spaces and lose a final "cmd" in any case: "BOXCMD " gives "BOX". A
// name that is nothing but "cmd" is kept whole, so "  cmd" gives "cmd" and not an empty name.
TEST_F(CommandServicesTest, RegistrationNamesDropATrailingCmd) {
  struct Case {
    const wchar_t* className;
    const wchar_t* globalName;
  };
  const Case cases[] = {
      {L"BOXCMD", L"BOX"},          {L"ConeCmd", L"Cone"},     {L"CHAMFEREDGE", L"CHAMFEREDGE"},
      {L"-INTERFERECMD", L"-INTERFERE"}, {L"BOXCMD ", L"BOX"}, {L"CMD", L"CMD"},
      {L"  cmd", L"cmd"},           {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(NamedCmd(c.className).regGlobalName(), c.globalName) << c.className;

  EXPECT_EQ(NamedCmd(L"BOXCMD").regLocalName(), L"BOX") << "the local name is the class name by default";
  EXPECT_EQ(NamedCmd(L"BOXCMD", L"长方体CMD").regLocalName(), L"长方体");
}

TEST_F(CommandServicesTest, WhatACommandSaysOfItselfByDefault) {
  NamedCmd command(L"BOXCMD");
  EXPECT_STREQ(command.groupName(), L"ZARN_COMMAND_GROUP");
  EXPECT_STREQ(command.localName(), L"BOXCMD");
  EXPECT_EQ(command.commandFlags(), 0);
  EXPECT_EQ(command.UIContext(), nullptr);
  EXPECT_EQ(command.functionCode(), -1);
  EXPECT_EQ(command.resourceHandle(), g_ResourceHandle());
  EXPECT_EQ(RxCommand::meHandle(), g_ResourceHandle());
  command.setRetCode(RTCAN);
  EXPECT_EQ(command.lastRetCode(), 5000);
  EXPECT_EQ(command.numUndoMarks(), 0);
  OdGePoint3d point(1, 2, 3);
  EXPECT_FALSE(command.lastPoint(point));
  EXPECT_EQ(point, OdGePoint3d(1, 2, 3)) << "untouched without a point";
}

// A variable that cannot be read leaves no entry, so a later popSysVar does not meet a gap. Of the
// four pushes here one counts.
TEST_F(CommandServicesTest, OnlyVariablesThatCanBeReadAreSaved) {
  ASSERT_EQ(setShort(L"ORTHOMODE", 1), RTNORM);
  {
    NamedCmd command(L"SAVECMD");
    command.pushSysVar(L"ORTHOMODE", RTSHORT);
    command.pushSysVar(nullptr, RTSHORT);
    command.pushSysVar(L"", RTSHORT);
    command.pushSysVar(L"NOSUCHVARIABLE", RTSHORT);
    EXPECT_EQ(command.numSavedSysVars(), 1);

    setShort(L"ORTHOMODE", 0);
    command.popSysVar();
    EXPECT_EQ(readShort(L"ORTHOMODE"), 1) << "the entry pushed before the refused ones";
    EXPECT_EQ(command.numSavedSysVars(), 0);
    // Popping with nothing saved is allowed and does nothing.
    command.popSysVar();  // nothing left
  }
}

// The command's destructor would normally write the saved 0 back. With the main window gone it
// drops the value, so ORTHOMODE keeps the 1 set in between.
TEST_F(CommandServicesTest, AtShutDownSavedValuesAreDroppedUnwritten) {
  ASSERT_EQ(setShort(L"ORTHOMODE", 0), RTNORM);
  {
    NamedCmd command(L"SAVECMD");
    command.pushSysVar(L"ORTHOMODE", RTSHORT);
    setShort(L"ORTHOMODE", 1);
    // Has to come before the closing brace, where the destructor runs.
    zarnAllowUiSession(false);  // the main window is gone
  }
  zarnAllowUiSession(true);
  EXPECT_EQ(readShort(L"ORTHOMODE"), 1);
}

TEST_F(CommandServicesTest, ShortVariables) {
  NamedCmd command(L"VARCMD");
  // A value no variable here supplies, so any write by a failing call would be noticed.
  short value = 42;
  EXPECT_EQ(command.getVar(nullptr, value, true), RTERROR);
  EXPECT_EQ(command.getVar(L"", value, true), RTERROR);
  // With the last argument false neither getVar nor setVar does its work, even for a variable that
  // exists; both return RTERROR.
  EXPECT_EQ(command.getVar(L"ORTHOMODE", value, false), RTERROR);
  EXPECT_EQ(command.getVar(L"NOSUCHVARIABLE", value, true), RTERROR);
  EXPECT_EQ(command.getVar(L"VIEWSIZE", value, true), RTERROR) << "a real is not a short";
  EXPECT_EQ(value, 42) << "untouched on every failure";

  EXPECT_EQ(command.setVar(L"ORTHOMODE", 1, false), RTERROR);
  EXPECT_EQ(readShort(L"ORTHOMODE"), 0);
  EXPECT_EQ(command.setVar(L"ORTHOMODE", 1, true), RTNORM);
  EXPECT_EQ(command.getVar(L"ORTHOMODE", value, true), RTNORM);
  EXPECT_EQ(value, 1);
  // 7 is outside what ORTHOMODE accepts. RTREJ is the host's own answer, as opposed to RTERROR for
  // calls refused above.
  EXPECT_EQ(command.setVar(L"ORTHOMODE", 7, true), RTREJ) << "the host's refusal comes back";
}

// The conversions work with DIMZIN 1 for their own duration and then put the user's 8 back, which
// is checked after each kind.
TEST_F(CommandServicesTest, NumbersAndAnglesAsTextKeepTheUsersDimzin) {
  ASSERT_EQ(setShort(L"DIMZIN", 8), RTNORM);
  NamedCmd command(L"TEXTCMD");
  // The second argument is the size from which the text turns scientific: 12345 is above 10000 and
  // gets an exponent, but below 100000 it is written in the current units.
  const CString scientific = command.RToSEx(12345.0, 10000.0);
  const CString current = command.RToSEx(12345.0, 100000.0);
  EXPECT_EQ(readShort(L"DIMZIN"), 8);
  EXPECT_NE(scientific.Find(L'E'), -1) << scientific.GetString();
  EXPECT_EQ(current, L"12345.0000") << "DIMZIN 1 keeps the trailing zeros";
  EXPECT_NE(command.RToSEx(-12345.0, 10000.0).Find(L'E'), -1) << "the size counts, not the sign";

  // atan(1) * 2 is a quarter turn in radians, hence 90 degrees.
  EXPECT_EQ(command.AngToSEx(std::atan(1.0) * 2), L"90");
  EXPECT_EQ(readShort(L"DIMZIN"), 8);
}

TEST_F(CommandServicesTest, TheMonitorKeepsTheLastPointUntilTheCommandGoes) {
  KvEdInputPointManager* points = kvDocManagerPtr()->curDocument()->inputPointManager();
  // Compared with the count at the start, so monitors set by others do not matter.
  const int monitorsBefore = points->inputPointMonitorCount();
  {
    NamedCmd command(L"MONITORCMD");
    command.activeIPM();
    // A second start while active must not add a second monitor, which the count below confirms.
    command.activeIPM();  // once only
    EXPECT_TRUE(command.isIPMActive());
    EXPECT_EQ(points->inputPointMonitorCount(), monitorsBefore + 1);

    input(L"3,4\n");
    double point[3];
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    // The input holds one point, so this prompt is cancelled; the monitor must still have the
    // point from the first prompt.
    EXPECT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTCAN);
    OdGePoint3d last;
    ASSERT_TRUE(command.lastPoint(last));
    EXPECT_EQ(last, OdGePoint3d(3, 4, 0));

    command.deActiveIPM();
    EXPECT_FALSE(command.isIPMActive());
    EXPECT_EQ(points->inputPointMonitorCount(), monitorsBefore);
    // Started again and left running on purpose, so that the destructor has a monitor to take off
    // at the closing brace.
    command.activeIPM();
    EXPECT_FALSE(command.lastPoint(last)) << "a new start forgets the point";
  }
  EXPECT_EQ(points->inputPointMonitorCount(), monitorsBefore) << "the destructor took the monitor off";
}

TEST_F(CommandServicesTest, SelectOneEntityGivesThePickOrCancel) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  NamedCmd command(L"PICKCMD");
  OdDbObjectId picked;
  OdGePoint3d pickPoint;
  OdGeVector3d viewDir;
  int marker = -1;

  // The middle of the line from 0,0 to 4,0, so the pick hits it.
  input(L"2,0\n");
  ASSERT_EQ(command.selectOneEntity(picked, pickPoint, viewDir, marker, nullptr), RTNORM);
  EXPECT_EQ(picked, line);
  EXPECT_EQ(pickPoint, OdGePoint3d(2, 0, 0));
  EXPECT_EQ(viewDir, OdGeVector3d(0, 0, 1));

  // Cleared so that the id of the first pick cannot pass for a result of the second.
  picked = OdDbObjectId();
  input(L"\n");  // Enter: nothing picked
  EXPECT_EQ(command.selectOneEntity(picked, pickPoint, marker, nullptr), RTCAN);
  EXPECT_TRUE(picked.isNull());
  EXPECT_EQ(command.selectOneEntity(picked, pickPoint, marker, nullptr), RTCAN) << "input ran out";
}

TEST_F(CommandServicesTest, SelectOneEntityRefusesObjectsOnLockedLayers) {
  {
    // The inner block closes the layer table and its record before the line below looks the layer
    // up by name.
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    layer->setIsLocked(true);
    layers->add(layer.get());
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(4, 0, 0));
  line->setLayer(L"Locked");
  append(line);
  // Closes the line, which the selection needs to open for itself.
  line.release();

  NamedCmd command(L"PICKCMD");
  OdDbObjectId picked;
  OdGePoint3d pickPoint;
  int marker = 0;
  // The pick lands on the locked line and is refused, so the prompt stays open; the empty line
  // then ends it with RTCAN.
  input(L"2,0\n\n");
  EXPECT_EQ(command.selectOneEntity(picked, pickPoint, marker, nullptr), RTCAN);
  EXPECT_TRUE(picked.isNull());
}

TEST_F(CommandServicesTest, PostingAnEntityAlreadyInTheDrawingOnlyClosesIt) {
  NamedCmd command(L"POSTCMD");
  OdDbEntity* entity = new OdDbLine;
  // The false keeps the entity open and the pointer valid after posting, which lets the test post
  // the same object again.
  const OdDbObjectId first = command.postToDb(entity, nullptr, nullptr, false);
  ASSERT_FALSE(first.isNull());
  ASSERT_NE(entity, nullptr);
  // The entity already has an id, so this call returns that id, closes the entity and clears the
  // pointer without appending.
  EXPECT_EQ(command.postToDb(entity), first);
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(modelSpace().size(), 1u) << "not appended twice";

  entity = new OdDbLine;
  // With no such block the entity has no owner to go to. postToDb still takes it over, so the
  // caller must not delete it after a failure.
  EXPECT_TRUE(command.postToDb(entity, L"NOSUCHBLOCK").isNull());
  EXPECT_EQ(entity, nullptr) << "deleted";
  OdDbEntity* nothing = nullptr;
  EXPECT_TRUE(command.postToDb(nothing).isNull());
}

}  // namespace
