/*
 * Checks that OdVariant gives back the value last set and throws OdError on a read that does not
 * suit it, and that OdRxVariant can carry a function's address through a run-time dictionary.
 */
#include <drawing/RxDictionary.h>
#include <drawing/RxVariant.h>

#include <gtest/gtest.h>

namespace {

int twice(int value) { return 2 * value; }

TEST(RxVariantTest, HoldsOneValueOfItsType) {
  OdVariant value;
  EXPECT_TRUE(value.isEmpty());
  EXPECT_EQ(value.setString(L"C:\\scan.rcp").getString(), OdString(L"C:\\scan.rcp"));
  EXPECT_EQ(value.varType(), OdVariant::kString);
  EXPECT_TRUE(value.setBool(true).getBool());
  EXPECT_EQ(value.setInt32(-7).getInt32(), -7);
  EXPECT_EQ(value.getInt64(), -7) << "integers read as any wider integer";
  EXPECT_EQ(value.setDouble(2.5).getDouble(), 2.5);
  EXPECT_THROW(value.getString(), OdError) << "a string asked of a double";
  // 1 << 20 is 1048576, beyond the 32767 a 16-bit integer can hold.
  EXPECT_THROW(value.setInt64(1 << 20).getInt16(), OdError) << "does not fit";
}

// How modules offer each other a function by name.
TEST(RxVariantTest, CarriesAFunctionThroughARunTimeDictionary) {
  OdRxDictionaryPtr functions = odrxCreateRxDictionary();
  OdRxVariantPtr entry = OdRxVariant::createObject();
  entry->setIntPtr(reinterpret_cast<OdIntPtr>(&twice));
  functions->putAt(L"TWICE", entry);

  OdRxVariantPtr found = OdRxVariant::cast(functions->getAt(L"TWICE").get());
  ASSERT_FALSE(found.isNull());
  // The cast must name the exact signature of twice, since the integer carries no type.
  auto function = reinterpret_cast<int (*)(int)>(found->getIntPtr());
  EXPECT_EQ(function(21), 42);
  EXPECT_TRUE(OdRxVariant::cast(functions->getAt(L"MISSING").get()).isNull());
}

}  // namespace
