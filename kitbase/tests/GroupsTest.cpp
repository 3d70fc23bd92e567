/*
 * Exercises creating, finding, naming and cloning entity groups against the fixture's database.
 * The tests add lines, call a helper, then read the group dictionary afresh to see what was really
 * stored, so a return code is seldom trusted alone. Opening failures are provoked by arming the
 * database with failNextOpen and disarming it with eOk before the dictionary is read again. The
 * cloning tests start from one group of three lines, so a count of one there means that nothing
 * was added.
 */
#include <kitbase/utils/Groups.h>

#include <host/StatusCodes.h>

#include "DbHelpersTestSupport.h"

namespace {

class Groups : public DbHelpersTest {
 protected:
  OdDbObjectId groupNamed(const wchar_t* name) {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    return groups->getAt(name);
  }
  // The ids keep the group's own order, and the tests compare whole arrays, so a change of member
  // order fails them.
  OdDbObjectIdArray membersOf(const OdDbObjectId& groupId) {
    OdDbGroupPtr group = groupId.safeOpenObject();
    OdDbObjectIdArray ids;
    group->allEntityIds(ids);
    return ids;
  }
  OdUInt32 groupCount() {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    return groups->numEntries();
  }
  void setSelectable(const OdDbObjectId& groupId, bool selectable) {
    OdDbGroupPtr group = groupId.safeOpenObject(OdDb::kForWrite);
    group->setSelectable(selectable);
  }
};

TEST_F(Groups, CreatesASelectableGroupOfTheIds) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  EXPECT_FALSE(jwutads::existGroups(db));
  EXPECT_EQ(jwutads::createGroups(L"Pair", {a, b}), RTNORM);
  OdDbObjectId pair = groupNamed(L"Pair");
  ASSERT_TRUE(pair.isValid());
  EXPECT_EQ(membersOf(pair), (OdDbObjectIdArray{a, b}));
  EXPECT_TRUE(OdDbGroupPtr(pair.safeOpenObject())->isSelectable());
  EXPECT_TRUE(jwutads::existGroups(db));
  EXPECT_FALSE(jwutads::existGroups(nullptr));
}

TEST_F(Groups, ATakenNameFailsAndAddsNothing) {
  OdDbObjectId a = addLine(0);
  ASSERT_EQ(jwutads::createGroups(L"Pair", {a}), RTNORM);
  OdDbObjectId pair = groupNamed(L"Pair");
  OdDbObjectId b = addLine(1);
  // The name differs from the existing one in case alone, so names are matched without regard to
  // case.
  EXPECT_EQ(jwutads::createGroups(L"PAIR", {b}), RTERROR) << "the group there is kept";
  EXPECT_EQ(jwutads::createGroups(nullptr, {b}), RTERROR);
  EXPECT_EQ(jwutads::createGroups(L"", {b}), RTERROR);
  EXPECT_EQ(groupCount(), 1u);
  EXPECT_EQ(membersOf(pair), (OdDbObjectIdArray{a}));
  // A group registers itself as a persistent reactor on its members. An empty list shows that the
  // refused calls left no trace on the line.
  EXPECT_TRUE(OdDbObjectPtr(b.safeOpenObject())->getPersistentReactors().isEmpty());
}

TEST_F(Groups, AGroupDictionaryThatCannotBeOpenedFails) {
  OdDbObjectId line = addLine(0);
  db->failNextOpen(eWasOpenForRead);
  EXPECT_EQ(jwutads::createGroups(L"Pair", {line}), RTERROR);
  db->failNextOpen(eOk);
  EXPECT_EQ(groupCount(), 0u);
}

TEST_F(Groups, FindsTheGroupsOfAnEntity) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  jwutads::createGroups(L"Both", {a, b});
  jwutads::createGroups(L"Hidden", {a});
  jwutads::createGroups(L"Other", {b});
  setSelectable(groupNamed(L"Hidden"), false);

  OdDbObjectIdArray found{groupNamed(L"Other")};  // appended to, not replaced
  EXPECT_EQ(jwutads::getEntityGroup(a, found), eOk);
  // `a` is in "Both" and in "Hidden", but an unselectable group is passed over unless the last
  // argument is true, as in the next call.
  EXPECT_EQ(found, (OdDbObjectIdArray{groupNamed(L"Other"), groupNamed(L"Both")}));

  OdDbObjectIdArray all;
  EXPECT_EQ(jwutads::getEntityGroup(a, all, nullptr, true), eOk);
  EXPECT_EQ(all.length(), 2u);
  EXPECT_TRUE(all.contains(groupNamed(L"Hidden")));

  OdDbObjectIdArray none;
  EXPECT_EQ(jwutads::getEntityGroup(OdDbObjectId(), none), eInvalidInput);
  EXPECT_TRUE(none.isEmpty());
}

struct AnonymousName {
  int counter;
  std::vector<const wchar_t*> taken;
  int status;
  const wchar_t* name;  // the name kept; on failure, the last one tried
  // On success this is the number in the name; on failure the counter keeps the value it came in
  // with.
  int counterAfter;
};

class AnonymousGroupName : public Groups, public ::testing::WithParamInterface<AnonymousName> {};

TEST_P(AnonymousGroupName, TakesTheFirstFreeNumberAfterTheCounter) {
  const AnonymousName& c = GetParam();
  OdDbObjectId line = addLine(0);
  for (const wchar_t* name : c.taken)
    ASSERT_EQ(jwutads::createGroups(name, {line}), RTNORM);
  wchar_t name[100] = L"";
  int counter = c.counter;
  EXPECT_EQ(jwutads::getNextAnonymousGroupName(L"*A", name, counter), c.status);
  EXPECT_STREQ(name, c.name);
  EXPECT_EQ(counter, c.counterAfter);
}

// The search starts at counter + 1: from 1 with "*A2" taken it tries 2 and settles on 3, while
// from 0 it finds 1 free at once. 99999 is the last number. If that is taken, its name stays in
// the buffer; starting from 99999 nothing is tried and the buffer stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnonymousGroupName,
    ::testing::Values(AnonymousName{0, {}, RTNORM, L"*A1", 1},
                      AnonymousName{0, {L"*A1", L"*A2"}, RTNORM, L"*A3", 3},
                      AnonymousName{0, {L"*A2"}, RTNORM, L"*A1", 1},
                      AnonymousName{1, {L"*A2"}, RTNORM, L"*A3", 3},
                      AnonymousName{99998, {}, RTNORM, L"*A99999", 99999},
                      AnonymousName{99998, {L"*A99999"}, RTREJ, L"*A99999", 99998},
                      AnonymousName{99999, {}, RTREJ, L"", 99999}));

TEST_F(Groups, AnonymousNameWithoutAGroupDictionaryFails) {
  wchar_t name[100] = L"";
  int counter = 0;
  db->failNextOpen(eWasOpenForWrite);
  // A dictionary that will not open gives RTERROR, whereas running out of numbers gives RTREJ.
  EXPECT_EQ(jwutads::getNextAnonymousGroupName(L"*A", name, counter), RTERROR);
  db->failNextOpen(eOk);
  EXPECT_EQ(counter, 0);
}

class CloneGroups : public Groups {
 protected:
  void SetUp() override {
    Groups::SetUp();
    originals = {addLine(0), addLine(1), addLine(2)};
    copies = {addLine(10), addLine(11), addLine(12)};
    jwutads::createGroups(L"Three", originals);
  }
  // Matched by position: copies[i] is the copy of originals[i].
  OdDbObjectIdArray originals, copies;
};

TEST_F(CloneGroups, AWholeCopyGetsAnAnonymousGroup) {
  EXPECT_TRUE(jwutads::cloneObjGroup(db, originals, copies));
  OdDbObjectId copy = groupNamed(L"*A1");
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(membersOf(copy), copies);
  EXPECT_TRUE(OdDbGroupPtr(copy.safeOpenObject())->isSelectable());
  EXPECT_EQ(groupCount(), 2u);
}

TEST_F(CloneGroups, APartialCopyGetsNoGroup) {
  // Leaving a group out because its copy is incomplete still counts as success; false is kept for
  // input that cannot be matched at all.
  EXPECT_TRUE(jwutads::cloneObjGroup(db, {originals[0], originals[2]}, {copies[0], copies[2]}));
  EXPECT_EQ(groupCount(), 1u);
}

TEST_F(CloneGroups, EachWholeGroupGetsItsOwnName) {
  OdDbObjectId single = addLine(3), singleCopy = addLine(13);
  jwutads::createGroups(L"Single", {single});
  jwutads::createGroups(L"*A1", {single});  // the first anonymous name is taken
  OdDbObjectIdArray sources = originals, clones = copies;
  sources.append(single);
  clones.append(singleCopy);
  // Three source groups are complete here: "Three", "Single" and "*A1". As "*A1" is taken, the new
  // ones get the numbers 2 to 4, and the single copy ends up in two of them.
  EXPECT_TRUE(jwutads::cloneObjGroup(db, sources, clones));
  // One group for the three, one for the single copy ("*A1"'s copy as well).
  EXPECT_EQ(groupCount(), 3u + 3u);
  EXPECT_TRUE(groupNamed(L"*A2").isValid());
  EXPECT_TRUE(groupNamed(L"*A3").isValid());
  EXPECT_TRUE(groupNamed(L"*A4").isValid());
}

TEST_F(CloneGroups, RefusesWhatCannotBeMatched) {
  EXPECT_FALSE(jwutads::cloneObjGroup(db, originals, {copies[0]})) << "lengths differ";
  EXPECT_FALSE(jwutads::cloneObjGroup(nullptr, originals, copies));
  OdDbObjectId loose = addLine(5), looseCopy = addLine(15);
  // Unlike a partial copy, an entity that belongs to no group makes the call fail.
  EXPECT_FALSE(jwutads::cloneObjGroup(db, {loose}, {looseCopy})) << "in no group";
  EXPECT_EQ(groupCount(), 1u);
}

TEST_F(Groups, CloneWithoutAnyGroupIsRefused) {
  EXPECT_FALSE(jwutads::cloneObjGroup(db, {addLine(0)}, {addLine(1)}));
}

}  // namespace
