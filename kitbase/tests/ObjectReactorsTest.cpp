/*
 * Checks how the links between a drawing object and whatever reacts to it are copied, removed and
 * fired. Persistent reactors are ids of other objects, here groups and a dimension link; the
 * transient one is a counter on the test's stack, which must be taken off the objects before it
 * goes. Copying carries both kinds over, while removing clears only the persistent ones. Updating
 * goes from the measured object through the link to the dimension, whose counter shows that it was
 * changed.
 */
#include <kitbase/utils/ObjectReactors.h>

#include <kitbase/utils/Groups.h>

#include <host/StatusCodes.h>

#include "DbHelpersTestSupport.h"

namespace {

// Counts the changes of the objects it was added to.
class ModifiedCounter : public OdDbObjectReactor {
 public:
  void modified(const OdDbObject*) override { ++count; }
  // References are not counted, because the counter is a local variable of the test and no smart
  // pointer may delete it.
  void addRef() override {}
  void release() override {}
  int count = 0;
};

class ObjectReactors : public DbHelpersTest {
 protected:
  // Putting the object in a group makes the group one of its persistent reactors, which is how the
  // tests obtain one.
  OdDbObjectId groupOf(const OdDbObjectId& member) {
    jwutads::createGroups(L"G", {member});
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    return groups->getAt(L"G");
  }
  OdDbObjectIdArray persistentReactorsOf(const OdDbObjectId& id) {
    // The second argument opens erased objects as well.
    return id.safeOpenObject(OdDb::kForRead, true)->getPersistentReactors();
  }
  // An associative-dimension link that reacts to measured and updates dimension.
  OdDbObjectId linkDimension(const OdDbObjectId& measured, const OdDbObjectId& dimension) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDimAssocPtr link = OdDbDimAssoc::createObject();
    // The link gets its id by being put in the dictionary, so this must come before the id is
    // added to the measured object.
    OdDbObjectId linkId = named->setAt(L"LINK", link);
    link->setDimObjId(dimension);
    OdDbObjectPtr object = measured.safeOpenObject(OdDb::kForWrite, true);
    object->addPersistentReactor(linkId);
    return linkId;
  }
  void watch(const OdDbObjectId& id, ModifiedCounter& counter) {
    id.safeOpenObject(OdDb::kForWrite)->addReactor(&counter);
  }
  // To be called before the counter goes out of scope, since the object would otherwise keep
  // referring to it.
  void unwatch(const OdDbObjectId& id, ModifiedCounter& counter) {
    id.safeOpenObject(OdDb::kForRead)->removeReactor(&counter);
  }
};

TEST_F(ObjectReactors, CarriesPersistentAndTransientReactorsOver) {
  OdDbObjectId source = addLine(0), target = addLine(1);
  OdDbObjectId group = groupOf(source);
  ModifiedCounter counter;
  watch(source, counter);
  {
    OdDbObjectPtr from = source.safeOpenObject();
    OdDbObjectPtr to = target.safeOpenObject(OdDb::kForWrite);
    // The list from reactors() holds both kinds together, and the call has to sort them into the
    // target.
    EXPECT_EQ(jwutads::saveObjReactors(to.get(), from->reactors()), RTNORM);
  }
  EXPECT_EQ(persistentReactorsOf(target), (OdDbObjectIdArray{group}));
  {
    OdDbObjectPtr to = target.safeOpenObject();
    OdDbObjectReactorArray transient = to->getTransientReactors();
    ASSERT_EQ(transient.length(), 1u);
    EXPECT_EQ(transient[0], &counter);
  }
  unwatch(source, counter);
  // The copy put the same counter on the target, so it must come off both objects.
  unwatch(target, counter);
}

TEST_F(ObjectReactors, ANullListGivesNothing) {
  OdDbObjectPtr to = addLine(1).safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(jwutads::saveObjReactors(to.get(), nullptr), RTNORM);
  EXPECT_TRUE(to->getPersistentReactors().isEmpty());
}

TEST_F(ObjectReactors, RemovesEveryPersistentReactor) {
  OdDbObjectId a = addLine(0), b = addLine(1);
  groupOf(a);
  jwutads::createGroups(L"H", {a, b});
  ASSERT_EQ(persistentReactorsOf(a).length(), 2u);
  ModifiedCounter counter;
  watch(a, counter);

  // The null id in the middle is passed over: b after it is still cleared and the result stays
  // RTNORM.
  EXPECT_EQ(jwutads::removeObjReactor({a, OdDbObjectId(), b}), RTNORM);
  EXPECT_TRUE(persistentReactorsOf(a).isEmpty());
  EXPECT_TRUE(persistentReactorsOf(b).isEmpty());
  EXPECT_EQ(OdDbObjectPtr(a.safeOpenObject())->getTransientReactors().length(), 1u)
      << "transient reactors stay";
  unwatch(a, counter);
}

TEST_F(ObjectReactors, UpdatesTheDimensionsThatReactToTheObject) {
  OdDbObjectId measured = addLine(0), dimension = addLine(5);
  linkDimension(measured, dimension);
  groupOf(measured);  // reactors of other kinds are passed over
  ModifiedCounter counter;
  // The counter watches the dimension and not the measured line, because the dimension is what the
  // update has to change.
  watch(dimension, counter);

  EXPECT_EQ(jwutads::updateObjReactors(measured), RTNORM);
  EXPECT_EQ(counter.count, 1);

  erase(measured);
  EXPECT_EQ(jwutads::updateObjReactors(measured), RTNORM) << "erased objects too";
  EXPECT_EQ(counter.count, 2);
  unwatch(dimension, counter);
}

TEST_F(ObjectReactors, UpdateReportsObjectsWithoutReactorsAndFailures) {
  // An object with nothing to update is told apart from an id that cannot be opened: RTNONE
  // against RTERROR.
  EXPECT_EQ(jwutads::updateObjReactors(addLine(0)), RTNONE);
  EXPECT_EQ(jwutads::updateObjReactors(OdDbObjectId()), RTERROR);
}

}  // namespace
