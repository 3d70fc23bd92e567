/*
 * Checks the array's shared buffer, index checks, growth and memory use, mostly on arrays of int.
 * A copy shares its source's buffer until one side is written, so the tests compare buffer
 * addresses, or write through one array and read the other. Contents are compared as a
 * std::vector, built through a const reference so that reading does not go through the writable
 * iterators. The last test holds strings instead and compares the library's allocation count
 * before and after.
 */
#include <drawing/OdAlloc.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

typedef OdArray<int> Ints;

std::vector<int> values(const Ints& array) {
  return std::vector<int>(array.begin(), array.end());
}

TEST(OdArrayTest, CopySharesTheBufferUntilAWrite) {
  Ints original{1, 2, 3};
  const Ints copy = original;
  EXPECT_EQ(copy.getPtr(), original.getPtr());

  // The non-const operator[] hands out a writable reference, so the buffers must already be
  // separate before the assignment stores 10.
  original[0] = 10;
  EXPECT_NE(copy.getPtr(), original.getPtr());
  EXPECT_EQ(values(original), (std::vector<int>{10, 2, 3}));
  EXPECT_EQ(values(copy), (std::vector<int>{1, 2, 3}));
}

TEST(OdArrayTest, EitherSideWritingLeavesTheOtherAlone) {
  // Each write below, made on the copy, must leave the original as it was.
  const std::vector<std::function<void(Ints&)>> writes = {
      [](Ints& a) { a.append(4); },
      [](Ints& a) { a.insertAt(0, 0); },
      [](Ints& a) { a.removeAt(1); },
      [](Ints& a) { a.setAt(2, 9); },
      [](Ints& a) { a.first() = 7; },
      [](Ints& a) { *a.begin() = 7; },
      [](Ints& a) { a.asArrayPtr()[0] = 7; },
      [](Ints& a) { a.resize(1); },
      [](Ints& a) { a.reverse(); },
      [](Ints& a) { a.setAll(0); },
      [](Ints& a) { a.clear(); },
      [](Ints& a) { a.setPhysicalLength(2); },
  };
  // Each write runs on fresh arrays twice, on the copy and then on the source, because either side
  // may be the one that has to leave the shared buffer. The index in the message tells which
  // lambda failed.
  for (size_t i = 0; i < writes.size(); ++i) {
    Ints original{1, 2, 3};
    Ints copy = original;
    writes[i](copy);
    EXPECT_EQ(values(original), (std::vector<int>{1, 2, 3})) << "write " << i;

    Ints other{1, 2, 3};
    Ints sharer = other;
    writes[i](other);
    EXPECT_EQ(values(sharer), (std::vector<int>{1, 2, 3})) << "write " << i << " on the original";
  }
}

TEST(OdArrayTest, AReferenceTakenBeforeACopyReachesTheCopy) {
  // The library's documented caveat: the reference points into the buffer
  // that the copy then shares.
  Ints original{1, 2};
  int& first = original[0];
  Ints copy = original;
  // The reference was taken while the buffer had one owner. Assigning through it calls no array
  // method, so nothing can split the buffer and both arrays see the 5.
  first = 5;
  EXPECT_EQ(copy[0], 5);
  EXPECT_EQ(original[0], 5);
}

TEST(OdArrayTest, BadIndexesThrow) {
  Ints array{1, 2, 3};
  const Ints& constant = array;
  Ints empty;
  // With three elements, index 3 is the first bad one for access, but insertAt still takes 3 as
  // the end and fails from 4 on. removeSubArray(2, 3) ends past the last element, and (2, 1) ends
  // before it starts.
  const std::vector<std::function<void()>> calls = {
      [&] { array[3]; },
      [&] { constant[3]; },
      [&] { array.at(100); },
      [&] { array.getAt(3); },
      [&] { array.setAt(3, 0); },
      [&] { array.removeAt(3); },
      [&] { array.insertAt(4, 0); },
      [&] { array.removeSubArray(2, 3); },
      [&] { array.removeSubArray(2, 1); },
      [&] { array.swap(0, 3); },
      [&] { empty.first(); },
      [&] { empty.last(); },
      [&] { empty.removeLast(); },
      [&] { empty.removeFirst(); },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    try {
      calls[i]();
      // This records a failure without leaving the loop, so the remaining calls are still tried.
      ADD_FAILURE() << "call " << i << " did not throw";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex) << "call " << i;
    }
  }
  // The refused calls must not have changed the array partway.
  EXPECT_EQ(values(array), (std::vector<int>{1, 2, 3}));
}

TEST(OdArrayTest, InsertsAndRemoves) {
  Ints array;
  // append answers the index of the new element, not the new length.
  EXPECT_EQ(array.append(1), 0u);
  array.push_back(3);
  array.insertAt(1, 2);
  array.insertAt(3, 4);  // at the end
  array.insertAt(0, 0);
  EXPECT_EQ(values(array), (std::vector<int>{0, 1, 2, 3, 4}));

  array.removeFirst().removeLast();
  EXPECT_EQ(values(array), (std::vector<int>{1, 2, 3}));
  array.append(Ints{4, 5, 6});
  // From 1 2 3 4 5 6 this takes indexes 1 to 3, the values 2, 3 and 4.
  array.removeSubArray(1, 3);  // both ends included
  EXPECT_EQ(values(array), (std::vector<int>{1, 5, 6}));
  // remove looks for a value, not an index; the second call finds no 5 left and says so without
  // throwing.
  EXPECT_TRUE(array.remove(5));
  EXPECT_FALSE(array.remove(5));
  EXPECT_EQ(values(array), (std::vector<int>{1, 6}));
  array.erase(array.begin());
  EXPECT_EQ(values(array), (std::vector<int>{6}));
}

TEST(OdArrayTest, FindsFromAStartIndex) {
  Ints array{5, 7, 5};
  // 99 is a marker no search here can produce, so it shows below that a failed find leaves the
  // output index untouched.
  Ints::size_type at = 99;
  EXPECT_TRUE(array.find(5, at));
  EXPECT_EQ(at, 0u);
  EXPECT_TRUE(array.find(5, at, 1));
  EXPECT_EQ(at, 2u);
  at = 99;
  EXPECT_FALSE(array.find(8, at));
  EXPECT_EQ(at, 99u);
  EXPECT_TRUE(array.contains(7));
  EXPECT_FALSE(array.contains(7, 2));
}

TEST(OdArrayTest, ElementsOfItsOwnSurviveGrowth) {
  // The value is read from the buffer that growing moves away.
  Ints array{1};
  for (int i = 0; i < 40; ++i)
    array.append(array[0]);
  array.insertAt(0, array.last());
  array.append(array);
  // One element, 40 appended and one inserted make 42; appending the array to itself doubles that
  // to 84.
  EXPECT_EQ(array.length(), 84u);
  EXPECT_EQ(array.setAll(array[3]).last(), 1);

  OdArray<OdString> names{OdString(L"a")};
  for (int i = 0; i < 20; ++i)
    names.insertAt(0, names.last());
  EXPECT_EQ(names.length(), 21u);
  EXPECT_EQ(names.first(), L"a");
}

TEST(OdArrayTest, ResizesAndReserves) {
  Ints array{1, 2};
  array.resize(4);
  EXPECT_EQ(values(array), (std::vector<int>{1, 2, 0, 0}));
  // The fill value goes to the added element alone; the zeros from the resize before stay.
  array.resize(5, 9);
  EXPECT_EQ(array.last(), 9);
  array.setLogicalLength(1);
  EXPECT_EQ(values(array), (std::vector<int>{1}));

  // The physical length is the room reserved and the logical length the elements in use, so
  // reserving leaves length() at 1.
  array.reserve(100);
  EXPECT_GE(array.physicalLength(), 100u);
  EXPECT_EQ(array.length(), 1u);
  array.setPhysicalLength(3);
  EXPECT_EQ(array.physicalLength(), 3u);
  array.resize(3, 4);
  array.setPhysicalLength(2);  // drops what no longer fits
  EXPECT_EQ(values(array), (std::vector<int>{1, 4}));
  array.setPhysicalLength(0);
  EXPECT_TRUE(array.isEmpty());
  EXPECT_EQ(array.physicalLength(), 0u);
}

TEST(OdArrayTest, ReversesSwapsAndCompares) {
  Ints array{1, 2, 3};
  // Reversing gives 3 2 1, and swapping the first two gives 2 3 1. Both calls return the array, so
  // they chain.
  array.reverse().swap(0, 1);
  EXPECT_EQ(values(array), (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(array == (Ints{2, 3, 1}));
  EXPECT_TRUE(array != (Ints{2, 3}));
}

TEST(OdArrayTest, HoldsStringsAndGivesBackItsMemory) {
  // Taken outside the inner block, whose end destroys both arrays; the count must then be back at
  // exactly this value.
  long before = odrxAllocCount();
  {
    OdArray<OdString> names;
    for (int i = 0; i < 50; ++i)
      names.append(OdString(L"name ") + OdString(std::to_wstring(i)));
    OdArray<OdString> copy = names;
    copy.removeAt(0);
    // After the removal copy[0] holds what names[1] holds, so this write must separate the string
    // as well as the array.
    copy[0] += L" changed";
    EXPECT_EQ(names[1], L"name 1");
    EXPECT_EQ(copy[0], L"name 1 changed");
    EXPECT_EQ(copy.length(), 49u);
  }
  EXPECT_EQ(odrxAllocCount(), before);
}

}  // namespace
