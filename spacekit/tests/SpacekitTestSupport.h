#pragma once
// A fresh in-process host with one drawing for each spacekit test, test
// commands to run through the manager, and the checks that a test leaves
// no object open, no result buffer and no selection set behind.
#include <spacekit/RxCmdManager.h>
#include <spacekit/RxCommand.h>

#include <host/Host.h>
#include <drawing/Db.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/EdCommandStack.h>
#include <win32/Registry.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SpacekitTest : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kGroup = L"ZARN_COMMAND_GROUP";

  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
    buffersBefore = odutRbLiveCount();
    session = std::make_unique<ZarnSession>();
    opensBefore = db()->numOpenObjects();
  }
  void TearDown() override {
    RxCmdManager::releaseInstance();
    odedRegCmds()->removeGroup(kGroup);
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open";
    EXPECT_EQ(zarnSelectionSetCount(), 0) << "a selection set was left behind";
    session.reset();
    EXPECT_EQ(odutRbLiveCount(), buffersBefore) << "a result buffer was left behind";
  }

  static OdDbDatabase* db() { return kvDocManagerPtr()->curDocument()->database(); }
  static void input(const wchar_t* text) { zarnEditorInput().queue(text); }
  static void run(const wchar_t* script) {
    input(script);
    zarnRunScript();
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  static bool printed(const std::wstring& text) { return transcript().find(text) != std::wstring::npos; }

  static int setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
  }
  static short readShort(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a short";
    EXPECT_EQ(value.restype, RTSHORT);
    return value.resval.rint;
  }

  static OdDbObjectId append(OdDbEntityPtr entity, const OdDbObjectId& block = OdDbObjectId()) {
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(
        (block.isNull() ? db()->getModelSpaceId() : block).openObject(OdDb::kForWrite).get());
    return owner->appendOdDbEntity(entity.get());
  }
  static OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to,
                              const OdDbObjectId& block = OdDbObjectId()) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return append(line, block);
  }
  // A block of that name holding a line from (0,0) to (1,0), inserted at `at`.
  static OdDbObjectId addBlockReference(const wchar_t* name, const OdGePoint3d& at, OdDbObjectId& innerLine) {
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db()->getBlockTableId().openObject(OdDb::kForWrite).get());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(name);
      blockId = blocks->add(block.get());
    }
    innerLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(at);
    return append(reference);
  }
  // The entities of model space that are not erased.
  static std::vector<OdDbObjectId> modelSpace() {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    return ids;
  }

  std::unique_ptr<ZarnSession> session;
  int opensBefore = 0;
  long buffersBefore = 0;
};

// A command whose body is the test's: each test sets `body`, registers the
// command through the manager and types it. Counts the objects alive, so
// that tests see each one deleted.
class ScriptedCmd : public RxCommand {
 public:
  ScriptedCmd() { ++alive; }
  ~ScriptedCmd() override { --alive; }

  const wchar_t* className() const override { return L"SCRIPTEDCMD"; }
  int execute() override { return body ? body(*this) : RTNORM; }

  static RxCommand* create() { return new ScriptedCmd; }
  static void entry() { RxCmdManager::cmdEntryPoint(create); }

  static inline std::function<int(ScriptedCmd&)> body;
  static inline int alive = 0;

  using RxCommand::endSSGetFilterReactor;
  using RxCommand::ssgetFilter;
  using RxCommand::startSSGetFilterReactor;
};
