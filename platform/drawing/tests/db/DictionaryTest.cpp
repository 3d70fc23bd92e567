/*
 * Checks how a dictionary finds, replaces, renames, removes, erases and restores its entries, and
 * how xrecords and extension dictionaries behave inside it. The tests begin with a fresh drawing
 * and reach its named-objects dictionary by id, mostly filling it through addXrecord, which hands
 * back the id of a record already closed. Smart pointers keep objects open until they go out of
 * scope, so the inner blocks end one open before the same object is opened again in another mode.
 */
#include "DbTestSupport.h"

#include <cstring>

namespace {

class DictionaryTest : public DatabaseTest {
 protected:
  // A new xrecord under the name in the named-objects dictionary (closed).
  OdDbObjectId addXrecord(const OdString& name) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    // The dictionary takes the new record into the drawing here, and the id exists only from then
    // on. A name already present, in whatever case, has its entry replaced.
    OdDbObjectId id = named->setAt(name, record);
    record->close();
    return id;
  }
};

TEST_F(DictionaryTest, NamedObjectsHoldGroupsAndLayouts) {
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  // A new drawing has both entries from the start, so nothing is added first.
  EXPECT_EQ(named->getAt(L"ACAD_GROUP"), db->getGroupDictionaryId());
  EXPECT_EQ(named->getAt(L"acad_layout"), db->getLayoutDictionaryId());
}

TEST_F(DictionaryTest, EntriesAreFoundWithoutRegardToCase) {
  OdDbObjectId id = addXrecord(L"Settings");
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_TRUE(named->has(L"SETTINGS"));
  EXPECT_TRUE(named->has(id));
  // nameAt gives the spelling the entry was stored with, not that of the last look-up.
  EXPECT_EQ(named->nameAt(id), L"Settings");
  OdDbObjectId found;
  EXPECT_EQ(named->getAt(L"settings", found), eOk);
  EXPECT_EQ(found, id);
  // This form of getAt reports a missing name by its status, so the caller can go on.
  EXPECT_EQ(named->getAt(L"Missing", found), eKeyNotFound);
  EXPECT_EQ(ownerOf(id), db->getNamedObjectsDictionaryId());
}

TEST_F(DictionaryTest, SetAtReplacesAndErasesTheOldEntry) {
  OdDbObjectId old = addXrecord(L"Data");
  // DATA meets the entry Data because names differ only by more than case, so this call replaces
  // it and adds no second entry.
  OdDbObjectId replacement = addXrecord(L"DATA");
  EXPECT_NE(old, replacement);
  EXPECT_TRUE(old.isErased());
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_EQ(named->getAt(L"data"), replacement);
}

TEST_F(DictionaryTest, RemoveKeepsTheObjectWithoutOwner) {
  OdDbObjectId id = addXrecord(L"Data");
  // The temporary pointer closes the dictionary at the end of this statement, which leaves it free
  // for the write open below. The count is kept because a new drawing already has entries of its
  // own.
  const OdUInt32 before = OdDbDictionaryPtr(db->getNamedObjectsDictionaryId().safeOpenObject())->numEntries();
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(named->remove(L"DATA"), eOk);
    // The second removal finds nothing and must leave the count alone, so the total falls by one
    // and not by two.
    EXPECT_EQ(named->remove(L"DATA"), eKeyNotFound);
    EXPECT_EQ(named->numEntries(), before - 1);
  }
  EXPECT_TRUE(id.isValid());
  EXPECT_FALSE(id.isErased());
  // Removing only detaches: the record stays in the drawing, not erased, with a null owner.
  // Replacing an entry through setAt erases the old object instead.
  EXPECT_TRUE(ownerOf(id).isNull());
}

TEST_F(DictionaryTest, IteratorsWalkSortedOrAsAddedAndPassOverErased) {
  // The declarators are initialized from left to right, so the entries are added as b, A, c.
  // Sorted order then gives A, b and the order of adding gives b, A, with the erased c in neither.
  OdDbObjectId b = addXrecord(L"b"), a = addXrecord(L"A"), c = addXrecord(L"c");
  {
    OdDbObjectPtr record = c.openObject(OdDb::kForWrite);
    record->erase();
  }
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  auto walk = [&](OdRx::DictIterType type) {
    OdDbObjectIdArray ids;
    for (OdDbDictionaryIteratorPtr it = named->newIterator(type); !it->done(); it->next()) {
      // The drawing's own entries are passed over, so the expected arrays hold nothing but the
      // test's records.
      if (it->objectId() == a || it->objectId() == b || it->objectId() == c)
        ids.append(it->objectId());
    }
    return ids;
  };
  EXPECT_EQ(walk(OdRx::kDictSorted), (OdDbObjectIdArray{a, b}));
  EXPECT_EQ(walk(OdRx::kDictCollated), (OdDbObjectIdArray{b, a}));
  EXPECT_FALSE(named->has(L"c"));
}

TEST_F(DictionaryTest, RenamingAnEntry) {
  addXrecord(L"Old");
  addXrecord(L"Taken");
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // The new name is compared without regard to case, so TAKEN collides with Taken and the entry
  // keeps the name Old, which the next call relies on.
  EXPECT_FALSE(named->setName(L"Old", L"TAKEN"));
  EXPECT_TRUE(named->setName(L"old", L"New"));
  EXPECT_TRUE(named->has(L"New"));
  EXPECT_FALSE(named->has(L"Old"));
}

TEST_F(DictionaryTest, SetAtNeedsWriteAndAName) {
  // Each call below is refused, so this one record is never added and can be passed again to the
  // next.
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdDbObjectId id;
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_EQ(named->setAt(L"X", record, id), eNotOpenForWrite);
  }
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(named->setAt(L"", record, id), eInvalidKey);
  EXPECT_EQ(named->setAt(L"X", nullptr, id), eNullObjectPointer);
  // A dictionary just created belongs to no drawing, so it has nowhere to add the record.
  OdDbDictionaryPtr loose = OdDbDictionary::createObject();
  EXPECT_EQ(loose->setAt(L"X", record, id), eNoDatabase);
}

TEST_F(DictionaryTest, XrecordKeepsItsChainWithIdsAsEntityNames) {
  // Taken before any chain is built, so that the last line can tell whether every item was freed.
  const long before = odutRbLiveCount();
  OdDbObjectId line = addLine();
  long name[2] = {0, 0};
  // A chain carries an object as a pair of longs, not as an id; oddbGetObjectId turns the pair
  // back into the id further down.
  ASSERT_EQ(oddbGetAdsName(name, line), eOk);
  const double point[3] = {1.0, 2.0, 3.0};
  // Each value follows its group code and the final 0 ends the list. The reads below take them in
  // this order as string, point, real, short integer, long and entity name; 70000 would not fit in
  // 16 bits, so it goes under 90.
  resbuf* chain = odutBuildList(1, L"text", 10, point, 40, 2.5, 70, 7, 90, 70000, 330, name, 0);
  ASSERT_NE(chain, nullptr);
  {
    OdDbXrecordPtr record = addXrecord(L"Data").safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(record->setFromRbChain(chain), eOk);
  }
  // The caller's chain is freed before the record is read, so the values below can come only from
  // a copy the record made.
  odutRelRb(chain);
  OdDbXrecordPtr record = OdDbDictionaryPtr(db->getNamedObjectsDictionaryId().safeOpenObject())
                              ->getAt(L"Data", OdDb::kForRead);
  resbuf* read = nullptr;
  ASSERT_EQ(record->rbChain(&read), eOk);
  const resbuf* item = read;
  EXPECT_EQ(item->restype, 1);
  EXPECT_STREQ(item->resval.rstring, L"text");
  item = item->rbnext;
  EXPECT_EQ(item->resval.rpoint[2], 3.0);
  item = item->rbnext;
  EXPECT_EQ(item->resval.rreal, 2.5);
  item = item->rbnext;
  EXPECT_EQ(item->resval.rint, 7);
  item = item->rbnext;
  EXPECT_EQ(item->resval.rlong, 70000);
  item = item->rbnext;
  OdDbObjectId back;
  EXPECT_EQ(oddbGetObjectId(back, item->resval.rlname), eOk);
  EXPECT_EQ(back, line);
  EXPECT_EQ(item->rbnext, nullptr);
  // rbChain with an address gives a chain that the caller must free.
  odutRelRb(read);
  // The record is let go before its drawing. With db then null, TearDown passes over its count of
  // open objects.
  record.release();
  db.release();  // the xrecord's chain goes with the drawing
  EXPECT_EQ(odutRbLiveCount(), before);
}

TEST_F(DictionaryTest, XrecordRefusesItemsThatAreNoGroupCodes) {
  resbuf* chain = odutBuildList(RTSTR, L"not a group code", 0);
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  // A refused chain leaves the record empty, and the chain is still the caller's to free.
  EXPECT_EQ(record->setFromRbChain(chain), eInvalidResBuf);
  EXPECT_EQ(record->rbChain(), nullptr);
  odutRelRb(chain);
}

TEST_F(DictionaryTest, ExtensionDictionaryBelongsToItsObject) {
  OdDbObjectId line = addLine();
  {
    OdDbObjectPtr read = line.openObject();
    EXPECT_EQ(read->createExtensionDictionary(), eNotOpenForWrite);
  }
  OdDbObjectId dictionaryId;
  {
    OdDbObjectPtr object = line.openObject(OdDb::kForWrite);
    EXPECT_EQ(object->createExtensionDictionary(), eOk);
    // A second call makes no new dictionary and reports the one already there.
    EXPECT_EQ(object->createExtensionDictionary(), eAlreadyInDb);
    dictionaryId = object->extensionDictionary();
  }
  ASSERT_FALSE(dictionaryId.isNull());
  EXPECT_EQ(ownerOf(dictionaryId), line);
  {
    OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(dictionary->hasPersistentReactor(line));
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    dictionary->setAt(L"Note", record);
    record->close();
  }
  {
    OdDbObjectPtr object = line.openObject(OdDb::kForWrite);
    // A dictionary that still has an entry is not released, but erasing the object takes its
    // dictionary along.
    EXPECT_EQ(object->releaseExtensionDictionary(), eContainerNotEmpty);
    object->erase();
  }
  EXPECT_TRUE(dictionaryId.isErased());
  {
    // The second argument allows an erased object to be opened; bringing the line back must bring
    // its dictionary back too.
    OdDbObjectPtr object = line.openObject(OdDb::kForWrite, true);
    object->erase(false);
  }
  EXPECT_FALSE(dictionaryId.isErased());
  {
    OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForWrite);
    // Detaching the record is enough to make the dictionary empty, so the release below succeeds
    // and erases it.
    dictionary->remove(L"Note");
  }
  OdDbObjectPtr object = line.openObject(OdDb::kForWrite);
  EXPECT_EQ(object->releaseExtensionDictionary(), eOk);
  EXPECT_TRUE(object->extensionDictionary().isNull());
  EXPECT_TRUE(dictionaryId.isErased());
}

// A damaged file may list in a dictionary an object that another owns;
// erasing the dictionary takes only what it owns (or what has no owner),
// and undo brings back that same set.
TEST_F(DictionaryTest, ErasingADictionaryTakesOnlyTheEntriesItOwns) {
  OdDbObjectId line = addLine();
  OdDbObjectId dictionaryId, owned;
  OdDbXrecordPtr looseRecord = OdDbXrecord::createObject();
  // Adds the record to the drawing without giving it an owner.
  const OdDbObjectId loose = db->addOdDbObject(looseRecord);
  looseRecord->close();
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    dictionaryId = named->setAt(L"Damaged", dictionary);
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    owned = dictionary->setAt(L"Owned", record);
    record->close();
    // Unlike setAt above, attachEntry leaves the line with model space, which gives the damaged
    // state the test needs.
    dictionary->attachEntry(L"Stray", line);
    dictionary->attachEntry(L"Loose", loose);
  }
  // Opens erased objects too, since the same lambda also brings the dictionary back.
  auto eraseDictionary = [&](bool erasing) {
    OdDbObjectPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForWrite, true);
    EXPECT_EQ(dictionary->erase(erasing), eOk);
  };
  // The record starts after the set-up, so undo takes back the erasing and not the entries.
  db->startUndoRecord(L"ERASE");
  eraseDictionary(true);
  EXPECT_TRUE(dictionaryId.isErased());
  EXPECT_TRUE(owned.isErased());
  EXPECT_TRUE(loose.isErased());
  EXPECT_FALSE(line.isErased()) << "the stray entry belongs to model space";
  db->undo();
  EXPECT_FALSE(dictionaryId.isErased());
  EXPECT_FALSE(owned.isErased());
  EXPECT_FALSE(loose.isErased());
  EXPECT_FALSE(line.isErased());

  // The line erased on its own stays erased when the dictionary comes back.
  eraseDictionary(true);
  // The line goes while the dictionary is erased, so bringing the dictionary back must not simply
  // restore everything it lists.
  line.safeOpenObject(OdDb::kForWrite)->erase();
  eraseDictionary(false);
  EXPECT_FALSE(owned.isErased());
  EXPECT_TRUE(line.isErased());
}

// Look-ups go through a name index: it follows entries added, replaced,
// removed from the middle, renamed (by the dictionary and by a group of
// its own), and the entries undo brings back.
TEST_F(DictionaryTest, LookUpsFollowEveryChangeOfTheEntries) {
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 200; ++i)
    ids.push_back(addXrecord(OdString((L"Entry" + std::to_wstring(i)).c_str())));
  OdDbObjectId groupId;
  {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    groupId = groups->setAt(L"Doors", group);
  }
  // Everything up to the undo falls in this one record: the removal, both renamings, the
  // replacement and the group's new name.
  db->startUndoRecord(L"EDIT");
  {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(named->remove(L"ENTRY10"), eOk);
    EXPECT_TRUE(named->setName(L"entry20", L"Renamed"));
    EXPECT_EQ(named->getAt(L"entry150"), ids[150]) << "an entry after the removed one";
    EXPECT_FALSE(named->has(L"Entry10"));
    EXPECT_FALSE(named->has(L"Entry20"));
    EXPECT_EQ(named->getAt(L"RENAMED"), ids[20]);
    // The name found is the entry's own, so it does not count as taken.
    EXPECT_TRUE(named->setName(L"Renamed", L"RENAMED")) << "a new case of its own name";
    EXPECT_EQ(named->nameAt(ids[20]), L"RENAMED");
  }
  const OdDbObjectId replacement = addXrecord(L"entry30");
  EXPECT_TRUE(ids[30].isErased());
  {
    OdDbGroupPtr group = groupId.safeOpenObject(OdDb::kForWrite);
    // The group is renamed through itself, so its dictionary has to learn of the new name without
    // a call of its own.
    EXPECT_EQ(group->setName(L"Windows"), eOk);
  }
  {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    EXPECT_EQ(groups->getAt(L"WINDOWS"), groupId);
    EXPECT_FALSE(groups->has(L"Doors"));
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_EQ(named->getAt(L"ENTRY30"), replacement);
  }
  db->undo();
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_EQ(named->getAt(L"Entry10"), ids[10]);
  EXPECT_EQ(named->getAt(L"Entry20"), ids[20]);
  EXPECT_EQ(named->getAt(L"Entry30"), ids[30]);
  EXPECT_FALSE(named->has(L"Renamed"));
  EXPECT_EQ(named->getAt(L"Entry199"), ids[199]);
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  EXPECT_EQ(groups->getAt(L"doors"), groupId);
  EXPECT_FALSE(groups->has(L"Windows"));
}

}  // namespace
