/*
 * Pins the number each kind of value reports, from 0 for a default variant to 5 for a string, and
 * the rule that a getter of another kind answers zero or false instead of converting.
 */
#include <drawing/GiVariant.h>

#include <gtest/gtest.h>

TEST(GiVariant, EachTypeKeepsItsValueAndReportsItsNumber) {
  OdGiVariant number(7);
  EXPECT_EQ(number.type(), 2);
  EXPECT_EQ(number.asInt(), 7);
  OdGiVariant real(2.5);
  EXPECT_EQ(real.type(), 3);
  EXPECT_DOUBLE_EQ(real.asDouble(), 2.5);
  OdGiVariant colour{OdCmEntityColor()};
  EXPECT_EQ(colour.type(), 4);
  OdGiVariant text(OdString(L"abc"));
  EXPECT_EQ(text.type(), 5);
  EXPECT_STREQ(text.asString().c_str(), L"abc");
}

TEST(GiVariant, SetChangesTheTypeAndOtherGettersAnswerZero) {
  OdGiVariant value(3);
  value.set(4.25);
  EXPECT_EQ(value.type(), 3);
  EXPECT_EQ(value.asInt(), 0);
  value.set(L"x");
  EXPECT_EQ(value.type(), 5);
  EXPECT_DOUBLE_EQ(value.asDouble(), 0.0);
  EXPECT_EQ(OdGiVariant().type(), 0);
}

TEST(GiVariant, ABooleanIsAKindOfItsOwn) {
  OdGiVariant flag(true);
  EXPECT_EQ(flag.type(), 1);
  EXPECT_TRUE(flag.asBoolean());
  // The stored true does not read as 1, and the integer 1 set below does not read as true.
  EXPECT_EQ(flag.asInt(), 0);
  flag.set(false);
  EXPECT_FALSE(flag.asBoolean());
  flag.set(1);
  EXPECT_EQ(flag.type(), 2);
  EXPECT_FALSE(flag.asBoolean());
}
