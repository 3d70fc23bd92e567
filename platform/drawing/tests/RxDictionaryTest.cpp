/*
 * Checks the object dictionary: what its entries own, how keys compare, and what its iterators
 * see. Entries hold counted references, so the tests read an object's reference count to learn
 * whether the dictionary still keeps it. Iterators run either in the order of first insertion or
 * sorted by key, over the entries present when they were made. The last test looks into the one
 * registry shared by the whole process.
 */
#include <drawing/RxDictionary.h>
#include <drawing/RxDynamicLinker.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

OdRxObjectPtr newObject() {
  return odrxCreateRxDictionary();  // any counted object will do
}

// Walks the dictionary once in the order asked for; an empty one gives an empty vector.
std::vector<OdString> keysOf(const OdRxDictionary& dictionary, OdRx::DictIterType type) {
  std::vector<OdString> keys;
  for (OdRxDictionaryIteratorPtr it = dictionary.newIterator(type); !it->done(); it->next())
    keys.push_back(it->getKey());
  return keys;
}

TEST(RxDictionaryTest, PutAtReturnsWhatTheKeyHeld) {
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  OdRxObjectPtr first = newObject();
  OdRxObjectPtr second = newObject();
  EXPECT_TRUE(dictionary->putAt(L"key", first).isNull());
  // One reference belongs to the local pointer, the other to the dictionary.
  EXPECT_EQ(first->numRefs(), 2);
  // The smart pointer returned here is a temporary that ends with the statement, so the count
  // below is back to the local one.
  EXPECT_EQ(dictionary->putAt(L"key", second).get(), first.get());
  EXPECT_EQ(first->numRefs(), 1);  // the dictionary let go of it
  EXPECT_EQ(dictionary->getAt(L"key").get(), second.get());
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST(RxDictionaryTest, KeysAreCaseSensitive) {
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  dictionary->putAt(L"Key", newObject());
  EXPECT_TRUE(dictionary->has(L"Key"));
  EXPECT_FALSE(dictionary->has(L"key"));
  EXPECT_TRUE(dictionary->getAt(L"KEY").isNull());
  EXPECT_TRUE(dictionary->isCaseSensitive());
}

TEST(RxDictionaryTest, RemoveHandsTheObjectBack) {
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  OdRxObjectPtr object = newObject();
  dictionary->putAt(L"a", object);
  EXPECT_EQ(dictionary->remove(L"a").get(), object.get());
  EXPECT_FALSE(dictionary->has(L"a"));
  // Removing a key that is not there gives a null pointer, not an error.
  EXPECT_TRUE(dictionary->remove(L"a").isNull());
  EXPECT_EQ(dictionary->numEntries(), 0u);
  EXPECT_EQ(object->numRefs(), 1);
}

TEST(RxDictionaryTest, IteratesInPutOrderOrByKey) {
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  // The keys go in neither sorted nor reversed, so the two iteration orders give different
  // results.
  for (const OdChar* key : {L"c", L"a", L"b"})
    dictionary->putAt(key, newObject());
  dictionary->putAt(L"c", newObject());  // replacing keeps the place
  EXPECT_EQ(keysOf(*dictionary, OdRx::kDictCollated),
            (std::vector<OdString>{OdString(L"c"), OdString(L"a"), OdString(L"b")}));
  EXPECT_EQ(keysOf(*dictionary, OdRx::kDictSorted),
            (std::vector<OdString>{OdString(L"a"), OdString(L"b"), OdString(L"c")}));
}

TEST(RxDictionaryTest, AnIteratorKeepsWhatItStartedWith) {
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  OdRxObjectPtr object = newObject();
  dictionary->putAt(L"a", object);
  // Made before the changes below: it must still show the removed "a" with its object and never
  // reach the new "b".
  OdRxDictionaryIteratorPtr it = dictionary->newIterator();
  dictionary->remove(L"a");
  dictionary->putAt(L"b", newObject());
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->getKey(), L"a");
  EXPECT_EQ(it->object().get(), object.get());
  // next() tells whether it arrived at another entry; with a single entry it is at the end at
  // once.
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->object().isNull());
}

TEST(RxDictionaryTest, TheSystemRegistryHoldsTheClassesAndTheLinker) {
  OdRxDictionaryPtr registry = odrxSysRegistry();
  EXPECT_EQ(registry.get(), odrxSysRegistry().get());
  EXPECT_EQ(registry->getAt(L"ClassDictionary").get(), odrxClassDictionary().get());
  EXPECT_EQ(registry->getAt(L"DynamicLinker").get(), odrxDynamicLinker().get());

  // A module's own entry, as modules keep their shared dictionaries there.
  registry->putAt(L"TEST_EXT_DICT", odrxCreateRxDictionary());
  EXPECT_FALSE(OdRxDictionary::cast(registry->getAt(L"TEST_EXT_DICT")).isNull());
  // The registry outlives this test, so an entry left behind would be seen by whatever runs later
  // in the same process.
  registry->remove(L"TEST_EXT_DICT");
}

}  // namespace
