/*
 * Checks the linked lists: adding, inserting, finding and removing by position, walking in both
 * directions, and the exceptions for misuse. A POSITION marks an element and stays usable while
 * others are added or removed around it; null marks the end of a walk or a failed search. Two
 * helpers copy a list into a vector, one from each end, so that whole contents can be compared.
 */
#include <mfc/List.h>
#include <mfc/ListClasses.h>

#include <gtest/gtest.h>

#include <vector>

#include "MfcTestSupport.h"

namespace {

std::vector<int> forwards(const CList<int, int>& list) {
  std::vector<int> values;
  // GetNext returns the element at pos and moves pos on, to null after the tail, which ends the
  // loop.
  for (POSITION pos = list.GetHeadPosition(); pos;) values.push_back(list.GetNext(pos));
  return values;
}

// Walks the links in the other direction, so damage to the backward links shows even when the
// forward walk looks right.
std::vector<int> backwards(const CList<int, int>& list) {
  std::vector<int> values;
  for (POSITION pos = list.GetTailPosition(); pos;) values.push_back(list.GetPrev(pos));
  return values;
}

TEST(ListTest, AddsAtBothEndsAndWalksBothWays) {
  CList<int, int> list;
  list.AddTail(2);
  list.AddHead(1);
  list.AddTail(3);
  EXPECT_EQ(forwards(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(backwards(list), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHead(), 1);
  EXPECT_EQ(list.GetTail(), 3);
}

TEST(ListTest, InsertsFindsAndRemovesByPosition) {
  CList<int, int> list;
  POSITION two = list.AddTail(2);
  list.InsertBefore(two, 1);
  list.InsertAfter(two, 4);
  // Goes directly behind the 2 and so ahead of the 4 inserted just before: 2, 4 becomes 2, 3, 4.
  list.InsertAfter(two, 3);
  list.InsertBefore(nullptr, 0);  // null: at the head
  list.InsertAfter(nullptr, 5);   // null: at the tail
  EXPECT_EQ(forwards(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  list.AddTail(2);
  POSITION first = list.Find(2);
  EXPECT_EQ(first, two);
  // The search starts behind the given position, so it passes over the first 2 and reaches the one
  // just added at the tail.
  POSITION second = list.Find(2, first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(list.Find(9), nullptr);

  EXPECT_EQ(list.GetAt(list.FindIndex(3)), 3);
  // Indices count from zero and the list holds seven elements, so 6 is the last valid index and 7
  // gives null.
  EXPECT_EQ(list.FindIndex(7), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);

  list.SetAt(second, 6);
  list.RemoveAt(two);
  EXPECT_EQ(forwards(list), (std::vector<int>{0, 1, 3, 4, 5, 6}));
  EXPECT_EQ(list.RemoveHead(), 0);
  EXPECT_EQ(list.RemoveTail(), 6);
  EXPECT_EQ(forwards(list), (std::vector<int>{1, 3, 4, 5}));
}

TEST(ListTest, RemovingTheElementJustReturnedKeepsTheWalkGoing) {
  CList<int, int> list;
  for (int value = 1; value <= 6; ++value) list.AddTail(value);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext moves pos past the element before it is removed. Removing at pos itself would drop
    // the wrong element and leave the walk on a position that is gone.
    POSITION current = pos;
    if (list.GetNext(pos) % 2 == 0) list.RemoveAt(current);
  }
  EXPECT_EQ(forwards(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(backwards(list), (std::vector<int>{5, 3, 1}));
}

TEST(ListTest, EmptyListsAndNullPositionsThrow) {
  CList<int, int> list;
  EXPECT_TRUE(throwsInvalidArg([&] { list.GetHead(); }));
  EXPECT_TRUE(throwsInvalidArg([&] { list.GetTail(); }));
  EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveHead(); }));
  EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveTail(); }));
  // GetNext changes the position it is given, so it needs a variable and not a bare nullptr.
  POSITION none = nullptr;
  EXPECT_TRUE(throwsInvalidArg([&] { list.GetNext(none); }));
  EXPECT_TRUE(throwsInvalidArg([&] { list.RemoveAt(nullptr); }));
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ListTest, AppendsWholeListsInOrder) {
  CList<int, int> list, other;
  list.AddTail(3);
  other.AddTail(1);
  other.AddTail(2);
  // The added list keeps its order at the head: 1, 2 before 3, not 2, 1. It is also left intact,
  // since it is added again at the tail.
  list.AddHead(&other);
  list.AddTail(&other);
  EXPECT_EQ(forwards(list), (std::vector<int>{1, 2, 3, 1, 2}));
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(ListClassesTest, StringListFindsByText) {
  CStringList names;
  names.AddTail(L"alpha");
  names.AddTail(CString(L"beta"));
  POSITION found = names.Find(L"beta");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(names.GetAt(found), L"beta");
  EXPECT_EQ(names.Find(L"Beta"), nullptr);  // case counts
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringList)));

  int value = 7;
  CPtrList pointers;
  pointers.AddTail(&value);
  // Pointers are matched by address, not by the value they point to.
  EXPECT_EQ(pointers.Find(&value), pointers.GetHeadPosition());
}

}  // namespace
