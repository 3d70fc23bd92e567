/*
 * Checks the two-way tie between a group and its members: the group lists their ids, and they
 * carry the group as a persistent reactor. The tests build groups through one helper that fills a
 * group and then enters it in the group dictionary. They then remove, erase, unerase or rename and
 * look at both ends of the tie. Objects are opened in short blocks, so that one is closed again
 * before the next step opens or reads it.
 */
#include "DbTestSupport.h"

namespace {

class GroupTest : public DatabaseTest {
 protected:
  // A group made as the system makes one: named and filled first, then
  // put into the group dictionary.
  OdDbObjectId addGroup(const OdString& name, const OdDbObjectIdArray& members) {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    group->setName(name);
    group->setSelectable(true);
    // Members are appended while the group is not yet in the dictionary, so it has no id they
    // could refer to. The tie to them can be complete only once setAt has given it one, which
    // GroupReactsToItsMembers checks.
    EXPECT_EQ(group->append(members), eOk);
    OdDbObjectId id;
    EXPECT_EQ(groups->setAt(name, group, id), eOk);
    group->close();
    return id;
  }
  OdDbObjectIdArray reactorsOf(const OdDbObjectId& id) {
    // The second argument lets an erased object be opened as well, so asking for reactors does not
    // depend on the member being alive.
    return id.safeOpenObject(OdDb::kForRead, true)->getPersistentReactors();
  }
};

TEST_F(GroupTest, GroupReactsToItsMembers) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  OdDbObjectId group = addGroup(L"Pair", {a, b});
  EXPECT_EQ(reactorsOf(a), (OdDbObjectIdArray{group}));
  EXPECT_EQ(reactorsOf(b), (OdDbObjectIdArray{group}));
  OdDbGroupPtr opened = group.safeOpenObject();
  EXPECT_EQ(opened->name(), L"Pair");
  EXPECT_EQ(opened->numEntities(), 2u);
  OdDbObjectIdArray ids;
  EXPECT_EQ(opened->allEntityIds(ids), 2u);
  EXPECT_EQ(ids, (OdDbObjectIdArray{a, b}));
  EXPECT_TRUE(opened->isSelectable());
}

TEST_F(GroupTest, RemovingAMemberEndsItsReaction) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  OdDbObjectId group = addGroup(L"Pair", {a, b});
  {
    OdDbGroupPtr opened = group.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(opened->remove(a), eOk);
    // The first call took the member out, so a repeat reports a missing key and changes nothing.
    EXPECT_EQ(opened->remove(a), eKeyNotFound);
  }
  EXPECT_TRUE(reactorsOf(a).isEmpty());
  EXPECT_EQ(reactorsOf(b), (OdDbObjectIdArray{group}));
}

TEST_F(GroupTest, ErasedMembersAreNotCounted) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  OdDbObjectId group = addGroup(L"Pair", {a, b});
  {
    OdDbObjectPtr line = a.openObject(OdDb::kForWrite);
    line->erase();
  }
  {
    OdDbGroupPtr opened = group.safeOpenObject();
    // An erased member is hidden, not dropped: after the unerase below the count is 2 again
    // without a new append.
    EXPECT_EQ(opened->numEntities(), 1u);
    EXPECT_FALSE(opened->has(a));
  }
  {
    // Opening an erased object needs the second argument to be true; erase(false) then brings it
    // back.
    OdDbObjectPtr line = a.openObject(OdDb::kForWrite, true);
    line->erase(false);
  }
  EXPECT_EQ(OdDbGroupPtr(group.safeOpenObject())->numEntities(), 2u);
}

TEST_F(GroupTest, ErasingTheGroupLeavesItsMembers) {
  OdDbObjectId a = addLine(0);
  OdDbObjectId group = addGroup(L"One", {a});
  {
    OdDbObjectPtr opened = group.openObject(OdDb::kForWrite);
    opened->erase();
  }
  // Erasing the group must clean up both places that point to it, the member's reactors and the
  // dictionary entry. Unerasing has to put the reactor back.
  EXPECT_TRUE(reactorsOf(a).isEmpty());
  EXPECT_FALSE(OdDbDictionaryPtr(db->getGroupDictionaryId().safeOpenObject())->has(L"One"));
  {
    OdDbObjectPtr opened = group.openObject(OdDb::kForWrite, true);
    opened->erase(false);
  }
  EXPECT_EQ(reactorsOf(a), (OdDbObjectIdArray{group}));
}

TEST_F(GroupTest, MembersMustBeDistinctEntities) {
  OdDbObjectId a = addLine(0);
  OdDbObjectId group = addGroup(L"One", {a});
  OdDbGroupPtr opened = group.safeOpenObject(OdDb::kForWrite);
  // Each refusal has a code of its own: already a member, an object that is no entity, and a null
  // id.
  EXPECT_EQ(opened->append(a), eDuplicateKey);
  EXPECT_EQ(opened->append(db->getLayerZeroId()), eNotAnEntity);
  EXPECT_EQ(opened->append(OdDbObjectId()), eNullObjectId);
  // A second database supplies a line that is a valid entity with a valid id, so only its home can
  // be the reason for refusing it.
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  OdDbLinePtr foreign = OdDbLine::createObject();
  OdDbObjectId foreignId;
  {
    OdDbBlockTableRecordPtr space = other->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(foreignId, foreign);
    foreign->close();
  }
  EXPECT_EQ(opened->append(foreignId), eWrongDatabase);
}

TEST_F(GroupTest, RenamingRenamesTheDictionaryEntry) {
  addGroup(L"Taken", {addLine(0)});
  OdDbObjectId group = addGroup(L"Old", {addLine(1)});
  OdDbGroupPtr opened = group.safeOpenObject(OdDb::kForWrite);
  // Names are compared without regard to case, so TAKEN clashes with Taken. The refused call must
  // not rename anything.
  EXPECT_EQ(opened->setName(L"TAKEN"), eDuplicateKey);
  EXPECT_EQ(opened->setName(L"New"), eOk);
  EXPECT_EQ(opened->name(), L"New");
  opened.release();
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  // The entry moved with the name although the test never touched the dictionary, and it is found
  // under another case too.
  EXPECT_EQ(groups->getAt(L"new"), group);
  EXPECT_FALSE(groups->has(L"Old"));
}

}  // namespace
