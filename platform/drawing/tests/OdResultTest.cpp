/*
 * Pins what callers can rely on in result codes, errors, handles and object ids. Codes are
 * compared with literal numbers, and a code's text becomes an error's description unless the error
 * was given its own. Handles go through hexadecimal text in both directions, and object ids serve
 * as keys in ordered and hashed sets.
 */
#include <drawing/DbHandle.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdError.h>
#include <drawing/OdResult.h>

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

namespace {

TEST(OdResultTest, CodesKeepTheLibrarysNumbers) {
  // Callers store and compare these numbers.
  const struct {
    OdResult code;
    int number;
  } cases[] = {
      {eOk, 0},           {eNotImplementedYet, 1},     {eInvalidInput, 3},
      {eOutOfMemory, 6},  {eNullObjectId, 16},         {eNullIterator, 20},
      {eKeyNotFound, 22}, {eDuplicateKey, 23},         {eInvalidIndex, 24},
      {eInvalidKey, 33},  {eNotThatKindOfClass, 46},   {eNoDatabase, 124},
      {eGeneralModelingFailure, 150}, {eInvalidAxis, 154}, {eInvalidOffset, 157},
      {eNotInitializedYet, 374}, {eNoCurrentConfig, 503}, {eNullPtr, 506},
      {eGraphicsNotGenerated, 508}, {eDeviceSetupFailed, 509}, {ePlotCancelled, 516},
      {ePlotAlreadyStarted, 518}, {eInvalidPlotInfo, 520}, {eNoIntersections, 551},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(c.code), c.number) << OdResultToString(c.code).c_str();
}

TEST(OdResultTest, EveryCodeHasAText) {
  EXPECT_EQ(OdResultToString(eInvalidInput), L"Invalid input");
  // A number that has no text of its own falls back to one that shows the number.
  EXPECT_EQ(OdResultToString(static_cast<OdResult>(9999)), L"Error 9999");
}

TEST(OdErrorTest, DescribesItsCode) {
  OdError plain(eKeyNotFound);
  EXPECT_EQ(plain.code(), eKeyNotFound);
  EXPECT_EQ(plain.description(), L"Key not found");
  OdError own(eInvalidInput, OdString(L"no such layer"));
  EXPECT_EQ(own.description(), L"no such layer");
  OdError text(OdString(L"something else"));
  // An error made from a text alone still has a code to report, the extended one.
  EXPECT_EQ(text.code(), eExtendedError);
  EXPECT_EQ(OdError_InvalidIndex().code(), eInvalidIndex);
  EXPECT_EQ(OdError_FileNotFound(OdString(L"a.dwg")).description(), L"File not found: a.dwg");
}

TEST(OdDbHandleTest, ReadsAndWritesHexadecimal) {
  OdDbHandle handle(0x2AF);
  EXPECT_EQ(handle.ascii(), L"2AF");
  // Either case is read, while ascii() writes capitals.
  EXPECT_EQ(OdDbHandle(L"2af"), handle);
  EXPECT_EQ(OdDbHandle(OdString(L"FFFFFFFFFFFFFFFF")), OdDbHandle(~0ull));
  // Text that is no handle gives the null handle instead of throwing or keeping the digits read so
  // far. Sixteen hexadecimal digits already fill 64 bits, so a seventeenth cannot fit.
  EXPECT_TRUE(OdDbHandle(L"12G").isNull());
  EXPECT_TRUE(OdDbHandle(L"10000000000000000").isNull());  // 17 digits
  EXPECT_EQ(OdDbHandle().ascii(), L"0");

  OdChar buffer[3] = {L'x', L'x', L'x'};
  handle.getIntoAsciiBuffer(buffer, 3);
  EXPECT_STREQ(buffer, L"2A");  // cut to fit with its terminator
  EXPECT_EQ(++handle, OdDbHandle(0x2B0));
}

TEST(OdDbObjectIdTest, NullByDefaultAndUsableAsAKey) {
  OdDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(OdDbObjectId::kNull.isNull());
  // The ids need no real records here: two distinct addresses are enough to compare, order and
  // hash them.
  int records[2];
  auto* first = reinterpret_cast<OdDbStub*>(&records[0]);
  auto* second = reinterpret_cast<OdDbStub*>(&records[1]);
  OdDbObjectId a(first);
  OdDbObjectId b(second);
  EXPECT_FALSE(a.isNull());
  EXPECT_NE(a, b);
  EXPECT_TRUE(a < b || b < a);
  // The repeated address must compare equal and hash alike, so three entries leave two in each
  // set.
  std::set<OdDbObjectId> ordered{a, b, OdDbObjectId(first)};
  std::unordered_set<OdDbObjectId> hashed{a, b, OdDbObjectId(first)};
  EXPECT_EQ(ordered.size(), 2u);
  EXPECT_EQ(hashed.size(), 2u);
  a.setNull();
  EXPECT_EQ(a, id);
}

}  // namespace
