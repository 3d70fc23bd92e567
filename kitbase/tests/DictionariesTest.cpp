/*
 * Checks the lookup of dictionaries and their entries by name in a drawing, and a run-time
 * dictionary that lives in the system registry. The drawing tests first fill a database with one
 * real dictionary and one record that is not a dictionary, then ask for both. A dictionary
 * obtained this way comes back open, and the test must close it or the fixture fails at tear-down.
 * The run-time tests need no drawing and use a plain fixture of their own.
 */
#include <kitbase/utils/Dictionaries.h>
#include <ostream>

#include "DbHelpersTestSupport.h"

namespace {

class NamedDictionaries : public DbHelpersTest {
 protected:
  // "MY_DICT" holding an xrecord under "Key", and an xrecord "NOT_A_DICT",
  // both in the named-objects dictionary of database.
  void fill(OdDbDatabase* database) {
    OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr mine = OdDbDictionary::createObject();
    // The dictionary enters the database before the record is put into it, so that the id kept in
    // keyId belongs to that database.
    named->setAt(L"MY_DICT", mine);
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    keyId = mine->setAt(L"Key", record);
    OdDbXrecordPtr loose = OdDbXrecord::createObject();
    named->setAt(L"NOT_A_DICT", loose);
  }
  OdDbObjectId keyId;
};

TEST_F(NamedDictionaries, OpensANamedDictionaryInTheModeAsked) {
  fill(db);
  OdDbDictionary* dict = nullptr;
  ASSERT_EQ(jwutads::getDictionaryFromDB(L"MY_DICT", dict, OdDb::kForWrite), eOk);
  ASSERT_NE(dict, nullptr);
  EXPECT_TRUE(dict->isWriteEnabled());
  EXPECT_TRUE(dict->has(L"Key"));
  dict->close();
}

TEST_F(NamedDictionaries, OpensInTheDatabaseGiven) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  fill(other.get());
  OdDbDictionary* dict = nullptr;
  ASSERT_EQ(jwutads::getDictionaryFromDB(L"MY_DICT", dict, OdDb::kForRead, other.get()), eOk);
  EXPECT_EQ(dict->database(), other.get());
  dict->close();
  // Without the last two arguments the current drawing is searched, and that one was never filled.
  EXPECT_EQ(jwutads::getDictionaryFromDB(L"MY_DICT", dict), eKeyNotFound) << "not in the current one";
}

// One failing lookup. With eOk in failOpen no failure is injected, and the name alone has to cause
// the expected result.
struct DictionaryFailure {
  const char* what;
  const wchar_t* name;
  OdResult failOpen;
  OdResult expected;
};
// Test listings name the case, not its bytes.
void PrintTo(const DictionaryFailure& c, std::ostream* os) { *os << c.what; }

class NamedDictionaryFailures : public NamedDictionaries,
                                public ::testing::WithParamInterface<DictionaryFailure> {};

TEST_P(NamedDictionaryFailures, GiveNoDictionaryAndLeaveNothingOpen) {
  fill(db);
  OdDbDictionary* dict = reinterpret_cast<OdDbDictionary*>(1);  // overwritten with null
  // Set only after fill, which opens objects itself and would otherwise run into the failure. In
  // the OpenFails case the same code has to come back unchanged.
  db->failNextOpen(GetParam().failOpen);
  EXPECT_EQ(jwutads::getDictionaryFromDB(GetParam().name, dict), GetParam().expected);
  db->failNextOpen(eOk);
  EXPECT_EQ(dict, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedDictionaryFailures,
    ::testing::Values(DictionaryFailure{"Missing", L"NO_SUCH", eOk, eKeyNotFound},
                      DictionaryFailure{"NoDictionary", L"NOT_A_DICT", eOk, eInvalidInput},
                      DictionaryFailure{"NullName", nullptr, eOk, eInvalidInput},
                      DictionaryFailure{"OpenFails", L"MY_DICT", eWasOpenForWrite, eWasOpenForWrite}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NamedDictionaries, LooksUpAKeyOfANamedDictionary) {
  fill(db);
  OdDbObjectId id;
  EXPECT_EQ(jwutads::getObjFromDict(L"MY_DICT", L"Key", id), eOk);
  EXPECT_EQ(id, keyId);
  EXPECT_EQ(jwutads::getObjFromDict(L"MY_DICT", L"Other", id), eKeyNotFound);
  // The record in place of a dictionary gives the same code as in getDictionaryFromDB.
  EXPECT_EQ(jwutads::getObjFromDict(L"NOT_A_DICT", L"Key", id), eInvalidInput);
}

// The run-time dictionary is process-wide: each test starts and ends without it.
class CmdsExtDictionary : public ::testing::Test {
 protected:
  // Also runs when there is nothing to remove, so removing twice has to be harmless.
  void SetUp() override { jwutads::remove_ZARN_CMDS_EXT_DICT(); }
  void TearDown() override { jwutads::remove_ZARN_CMDS_EXT_DICT(); }
};

TEST_F(CmdsExtDictionary, IsCreatedOnceAndReused) {
  // With false the call only looks and gives null when there is none; with true it creates one at
  // need.
  EXPECT_TRUE(jwutads::get_ZARN_CMDS_EXT_DICT(false).isNull());
  OdRxDictionaryPtr made = jwutads::get_ZARN_CMDS_EXT_DICT(true);
  ASSERT_FALSE(made.isNull());
  made->putAt(L"VCMD_POINTCLOUD_ATTACH", OdRxDictionaryPtr(odrxCreateRxDictionary()).get());

  OdRxDictionaryPtr again = jwutads::get_ZARN_CMDS_EXT_DICT(true);
  EXPECT_EQ(again.get(), made.get());
  EXPECT_EQ(jwutads::get_ZARN_CMDS_EXT_DICT(false).get(), made.get());
  EXPECT_TRUE(again->has(L"VCMD_POINTCLOUD_ATTACH"));
  EXPECT_EQ(odrxSysRegistry()->getAt(L"ZARN_CMDS_EXT_DICT").get(), made.get());
}

TEST_F(CmdsExtDictionary, RemovingLeavesItToItsHolders) {
  // This reference keeps the dictionary alive after removal, which takes away just the registered
  // one. It also makes the last check sound: while the old object lives, a new one cannot have the
  // same address.
  OdRxDictionaryPtr held = jwutads::get_ZARN_CMDS_EXT_DICT(true);
  held->putAt(L"Entry", odrxCreateRxDictionary().get());
  jwutads::remove_ZARN_CMDS_EXT_DICT();
  EXPECT_TRUE(jwutads::get_ZARN_CMDS_EXT_DICT(false).isNull());
  EXPECT_TRUE(held->has(L"Entry")) << "the holder's dictionary stays whole";
  EXPECT_NE(jwutads::get_ZARN_CMDS_EXT_DICT(true).get(), held.get()) << "a new one is made";
}

}  // namespace
