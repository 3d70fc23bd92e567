// Points typed as one to three comma-separated distances.
#include "EditorSessionTest.h"

#include <kitbase/utils/TypedNumbers.h>

#include <string>

namespace {

using namespace jwutads;

using TypedPoints = EditorSessionTest;

// Parses typed points and checks the answer, the count and the coordinates together. A coordinate
// that was not typed keeps its old value, so "5" turns (-1, -1, -1) into (5, -1, -1), and a
// refused text sets the count to -1.
TEST_F(TypedPoints, OneToThreeDistances) {
  const struct {
    const wchar_t* text;
    bool read;
    int count;
    OdGePoint3d point;  // starting from (-1, -1, -1)
  } cases[] = {
      {L"1,2", true, 2, {1, 2, -1}},
      {L"1,2,3", true, 3, {1, 2, 3}},
      {L"5", true, 1, {5, -1, -1}},
      {L" 1.5 , -2 ", true, 2, {1.5, -2, -1}},
      {L"1,2,3,4", false, -1, {-1, -1, -1}},
      {L"1,,2", false, -1, {-1, -1, -1}},
      {L",1", false, -1, {-1, -1, -1}},
      {L"1,2,", false, -1, {-1, -1, -1}},
      {L"", false, -1, {-1, -1, -1}},
      {L"1,abc", false, -1, {1, -1, -1}},  // what was read stays written
  };
  for (const auto& c : cases) {
    OdGePoint3d point(-1, -1, -1);
    // Neither a valid count nor -1, so a count that is never written shows up.
    int count = 99;
    EXPECT_EQ(ParsePointFromString(c.text, point, count), c.read) << std::wstring(c.text).size();
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(point, c.point);
  }
  OdGePoint3d point;
  int count = 0;
  EXPECT_FALSE(ParsePointFromString(nullptr, point, count));
  EXPECT_EQ(count, -1);
}

TEST_F(TypedPoints, DistancesInTheDrawingsUnits) {
  ASSERT_EQ(setShort(L"LUNITS", 4), RTNORM);
  OdGePoint3d point;
  int count = 0;
  // In architectural units 1' is 12 inches, 6" is 6 and 1 1/2 is 1.5. The blank inside the
  // fraction belongs to the number; commas alone separate the distances.
  EXPECT_TRUE(ParsePointFromString(L"1',6\",1 1/2", point, count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(point, OdGePoint3d(12, 6, 1.5));

  ASSERT_EQ(setShort(L"LUNITS", 2), RTNORM);
  EXPECT_FALSE(ParsePointFromString(L"1',6\"", point, count)) << "no feet in decimal units";
}

}  // namespace
