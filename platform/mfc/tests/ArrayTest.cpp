/*
 * Checks the array classes for bounds checking, growth, and calls whose arguments come from the
 * array being changed. The IntArrayTest fixture starts each test with 10, 20, 30, and contents()
 * copies an array into a std::vector so that size and elements are compared together. The later
 * tests cover the ready-made string, number and pointer arrays and the typed pointer wrapper. Bad
 * arguments are expected to raise the invalid argument exception, which throwsInvalidArg detects.
 */
#include <mfc/Array.h>
#include <mfc/ArrayClasses.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "MfcTestSupport.h"

namespace {

template <class Array>
std::vector<int> contents(const Array& array) {
  std::vector<int> values;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) values.push_back(array[i]);
  return values;
}

class IntArrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int value : {10, 20, 30}) array.Add(value);
  }
  CArray<int, int> array;
};

TEST_F(IntArrayTest, BadIndexesThrowTheInvalidArgumentException) {
  struct Case {
    const char* what;
    std::function<void(CArray<int, int>&)> call;
  };
  // The array has three elements, so 3 is the first bad index. RemoveAt(2, 2) starts at a valid
  // index but would end at 4.
  const Case cases[] = {
      {"GetAt(-1)", [](auto& a) { a.GetAt(-1); }},
      {"GetAt(size)", [](auto& a) { a.GetAt(3); }},
      {"SetAt(size)", [](auto& a) { a.SetAt(3, 0); }},
      {"ElementAt(size)", [](auto& a) { a.ElementAt(3); }},
      {"operator[](size)", [](auto& a) { a[3]; }},
      {"const operator[](-1)", [](auto& a) { std::as_const(a)[-1]; }},
      {"RemoveAt(size)", [](auto& a) { a.RemoveAt(3); }},
      {"RemoveAt past the end", [](auto& a) { a.RemoveAt(2, 2); }},
      {"RemoveAt(-1)", [](auto& a) { a.RemoveAt(-1); }},
      {"RemoveAt negative count", [](auto& a) { a.RemoveAt(0, -1); }},
      {"InsertAt(-1)", [](auto& a) { a.InsertAt(-1, 0); }},
      {"InsertAt count 0", [](auto& a) { a.InsertAt(0, 0, 0); }},
      {"InsertAt null array", [](auto& a) { a.InsertAt(0, nullptr); }},
      {"SetAtGrow(-1)", [](auto& a) { a.SetAtGrow(-1, 0); }},
      {"SetSize(-1)", [](auto& a) { a.SetSize(-1); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(throwsInvalidArg([&] { c.call(array); })) << c.what;
    // All cases share one array, so a call must refuse its arguments before touching anything; the
    // check after each case names the one that did not.
    EXPECT_EQ(contents(array), (std::vector<int>{10, 20, 30})) << c.what << " changed the array";
  }
}

TEST_F(IntArrayTest, GrowsAndShrinksAsMfcDoes) {
  array.SetAtGrow(5, 60);  // the gap is zero-filled
  EXPECT_EQ(contents(array), (std::vector<int>{10, 20, 30, 0, 0, 60}));
  EXPECT_EQ(array.GetUpperBound(), 5);

  array.InsertAt(1, 15, 2);
  EXPECT_EQ(contents(array), (std::vector<int>{10, 15, 15, 20, 30, 0, 0, 60}));
  // Takes out 20, 30 and the two zeros of the gap.
  array.RemoveAt(3, 4);
  EXPECT_EQ(contents(array), (std::vector<int>{10, 15, 15, 60}));
  // The size is 4, so indexes 4 and 5 are zero-filled and the new element makes it 7.
  array.InsertAt(6, 70);  // past the end: grows up to it
  EXPECT_EQ(contents(array), (std::vector<int>{10, 15, 15, 60, 0, 0, 70}));
  // An index equal to the size is accepted only because the count is 0; with the default count it
  // throws, as in the table of bad calls.
  array.RemoveAt(7, 0);   // nothing at the very end
  array.SetSize(2);
  EXPECT_EQ(contents(array), (std::vector<int>{10, 15}));
  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
}

TEST_F(IntArrayTest, AppendCopyAndInsertArrays) {
  CArray<int, int> other;
  other.Add(1);
  other.Add(2);
  // Append returns the index of the first element added, which is the old size.
  EXPECT_EQ(array.Append(other), 3);
  EXPECT_EQ(contents(array), (std::vector<int>{10, 20, 30, 1, 2}));

  // The source is 1, 2 as it was before the call, put between the old elements: 1, then 1, 2, then
  // 2. Reading it after the shift would give other values.
  other.InsertAt(1, &other);  // an array inserted into itself
  EXPECT_EQ(contents(other), (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(other.Append(other), 4);
  EXPECT_EQ(other.GetSize(), 8);

  other.Copy(array);
  EXPECT_EQ(contents(other), contents(array));
  EXPECT_EQ(other.GetData()[4], 2);
}

TEST_F(IntArrayTest, ElementsPassedFromTheSameArrayStayValid) {
  // Growing to 101 elements can move the storage, and the insertion below shifts the 30 away from
  // index 2. The value stored must be the one the element had before the call.
  array.SetAtGrow(100, array[0]);
  EXPECT_EQ(array[100], 10);
  array.InsertAt(0, array[2], 3);
  EXPECT_EQ(array[0], 30);
  EXPECT_EQ(array[2], 30);
}

TEST(ArrayClassesTest, StringArrayHoldsCopies) {
  CStringArray names;
  names.Add(L"one");
  names.Add(CString(L"two"));
  // Skips index 2, which must become an empty string.
  names.SetAtGrow(3, L"four");
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names[1], L"two");
  EXPECT_TRUE(names[2].IsEmpty());
  EXPECT_TRUE(throwsInvalidArg([&] { names.GetAt(4); }));
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringArray)));
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(ArrayClassesTest, NumberArraysKeepTheirWidth) {
  CByteArray bytes;
  bytes.Add(255);
  // The cast already turns 256 into 0; the array merely has to keep it.
  bytes.Add(static_cast<BYTE>(256));
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 0);
  CWordArray words;
  words.Add(65535);
  EXPECT_EQ(words[0], 65535);
  CDWordArray dwords;
  dwords.Add(0xFFFFFFFFu);
  EXPECT_EQ(dwords[0], 0xFFFFFFFFu);
  CUIntArray uints;
  uints.SetSize(3);
  EXPECT_EQ(uints[2], 0u);
}

TEST(ArrayClassesTest, TypedPointerArraysGiveBackTheirType) {
  struct Item {
    int value;
  };
  Item first{1}, second{2};
  CTypedPtrArray<CPtrArray, Item*> items;
  items.Add(&first);
  // The order is now second, first. The array holds only the pointers, so the local items stay
  // owned by the test.
  items.InsertAt(0, &second);
  EXPECT_EQ(items[0]->value, 2);
  EXPECT_EQ(items.GetAt(1)->value, 1);
  items[1] = &second;
  EXPECT_EQ(items.GetData()[1], &second);
  EXPECT_TRUE(throwsInvalidArg([&] { items.GetAt(2); }));

  CObArray* objects = new CObArray;
  CTypedPtrArray<CObArray, CObArray*> nested;
  nested.Add(objects);
  EXPECT_TRUE(nested[0]->IsKindOf(RUNTIME_CLASS(CObArray)));
  // A CObArray does not delete the objects it points to, so the test does.
  delete objects;
}

}  // namespace
