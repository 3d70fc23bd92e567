/*
 * Checks the hash maps: storing, lookup, removal, walks over the entries, and the ready-made
 * classes for string, pointer and word keys. A walk starts at GetStartPosition and goes on until
 * the position is null. Because the order of a hash walk is not something to rely on, a helper
 * gathers the entries into a sorted std::map, which is then compared as a whole.
 */
#include <mfc/Map.h>
#include <mfc/MapClasses.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MfcTestSupport.h"

namespace {

// Key and Value cannot be deduced and must be named in the call. The commas this brings are why
// those calls stand in extra parentheses inside the macros.
template <class Map, class Key, class Value>
std::map<Key, Value> entries(const Map& map) {
  std::map<Key, Value> all;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    Key key{};
    Value value{};
    map.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(all.emplace(key, value).second) << "a key came twice";
  }
  return all;
}

TEST(MapTest, StoresLooksUpAndRemoves) {
  CMap<int, int, CString, LPCWSTR> map;
  map.SetAt(1, L"one");
  map[2] = L"two";
  map.SetAt(1, L"uno");
  // Storing under key 1 again replaced its value, so three stores make two entries.
  EXPECT_EQ(map.GetCount(), 2);

  CString value;
  EXPECT_TRUE(map.Lookup(1, value));
  EXPECT_EQ(value, L"uno");
  EXPECT_FALSE(map.Lookup(3, value));
  EXPECT_EQ(value, L"uno");  // untouched by a failed lookup

  auto* pair = map.PLookup(2);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->key, 2);
  // PLookup points at the stored pair itself, so this changes the map.
  pair->value = L"dos";
  EXPECT_EQ(map[2], L"dos");
  EXPECT_EQ(map.PLookup(3), nullptr);

  EXPECT_TRUE(map.RemoveKey(1));
  EXPECT_FALSE(map.RemoveKey(1));
  EXPECT_EQ(map.GetCount(), 1);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(MapTest, WalksEveryEntryOnceThroughCollidingBuckets) {
  CMap<int, int, int, int> map;
  // The 67 keys from 0 to 198 share 7 buckets, so at least one bucket holds ten or more and the
  // walk has to follow collisions.
  map.InitHashTable(7);
  std::map<int, int> expected;
  for (int key = 0; key < 200; key += 3) {
    map[key] = key * 10;
    expected[key] = key * 10;
  }
  EXPECT_EQ((entries<decltype(map), int, int>(map)), expected);

  // Removing the entry just returned keeps the walk valid.
  POSITION pos = map.GetStartPosition();
  while (pos) {
    int key = 0, value = 0;
    // Moves pos on before the entry is removed, so pos does not refer to the removed entry. The
    // even keys go, 34 of them, and 33 stay.
    map.GetNextAssoc(pos, key, value);
    if (key % 2 == 0) map.RemoveKey(key);
  }
  for (auto it = expected.begin(); it != expected.end();) it = it->first % 2 == 0 ? expected.erase(it) : ++it;
  EXPECT_EQ((entries<decltype(map), int, int>(map)), expected);

  map.InitHashTable(101);  // rehashes what is there
  EXPECT_EQ((entries<decltype(map), int, int>(map)), expected);
  EXPECT_EQ(map.GetHashTableSize(), 101u);
}

TEST(MapTest, WalkingPastTheEndThrows) {
  CMap<int, int, int, int> map;
  POSITION pos = nullptr;
  int key = 0, value = 0;
  // A null position is what a finished walk leaves behind, so a further step throws.
  EXPECT_TRUE(throwsInvalidArg([&] { map.GetNextAssoc(pos, key, value); }));
  EXPECT_TRUE(throwsInvalidArg([&] { map.PGetNextAssoc(nullptr); }));
}

TEST(MapClassesTest, StringKeysAreCaseSensitive) {
  CMapStringToString map;
  map.SetAt(L"Key", L"upper");
  map.SetAt(L"key", L"lower");
  map[CString(L"KEY")] = L"all";
  // Three spellings of one word make three entries, as case counts in both storing and lookup.
  EXPECT_EQ(map.GetCount(), 3);
  CString value;
  EXPECT_TRUE(map.Lookup(L"key", value));
  EXPECT_EQ(value, L"lower");
  EXPECT_FALSE(map.Lookup(L"kEy", value));
  EXPECT_TRUE(map.RemoveKey(L"Key"));
  EXPECT_TRUE(map.Lookup(L"KEY", value));
  EXPECT_EQ(value, L"all");
  EXPECT_TRUE(map.IsKindOf(RUNTIME_CLASS(CMapStringToString)));
}

TEST(MapClassesTest, PointerMapsKeepPointers) {
  int a = 1, b = 2;
  CMapStringToPtr byName;
  byName[L"a"] = &a;
  void* found = nullptr;
  EXPECT_TRUE(byName.Lookup(L"a", found));
  EXPECT_EQ(found, &a);

  CMapPtrToPtr byAddress;
  byAddress.SetAt(&a, &b);
  EXPECT_TRUE(byAddress.Lookup(&a, found));
  EXPECT_EQ(found, &b);
  EXPECT_FALSE(byAddress.Lookup(&b, found));

  CMapWordToPtr byWord;
  // The largest key a 16-bit word can hold.
  byWord[65535] = &b;
  EXPECT_TRUE(byWord.Lookup(65535, found));
  // The index operator adds a missing key, so this read leaves an entry behind; Lookup does not
  // add one.
  EXPECT_EQ(byWord[1], nullptr);  // a new entry starts null

  CMapStringToOb objects;
  // Starts as a non-null pointer, so the null found below must have been written by Lookup. It is
  // not dereferenced.
  CObject* none = reinterpret_cast<CObject*>(&a);
  objects[L"x"] = nullptr;
  EXPECT_TRUE(objects.Lookup(L"x", none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
