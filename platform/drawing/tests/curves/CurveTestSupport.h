#pragma once
// Geometry printing and near-comparison, plus a drawing per test for the
// database curves.
#include "../ge/GeTestSupport.h"

#include <drawing/Db.h>

// Within 1e-12: for values with a closed formula.
constexpr double kExact = 1e-12;

template <class T>
::testing::AssertionResult areWithin(const char* expectedText, const char* actualText, const char*,
                                     const T& expected, const T& actual, double tol) {
  if (expected.isEqualTo(actual, OdGeTol(tol)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << ::testing::PrintToString(actual) << ", expected "
                                       << expectedText << " = " << ::testing::PrintToString(expected);
}

// Points or vectors equal within tol.
#define EXPECT_WITHIN(expected, actual, tol) EXPECT_PRED_FORMAT3(areWithin, expected, actual, tol)

class CurveDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { db = oddbHostApplicationServices()->createDatabase(true); }
  void TearDown() override {
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
  }
  // Appends to model space and closes the entity.
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr block = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }

  OdDbDatabasePtr db;
};
