#pragma once
// A drawing with the sample content and a folder of its own for each test.
#include "SampleDrawing.h"

#include <testing/TestSupport.h>

#include <gtest/gtest.h>
#include <oda/Db.h>

#include <cstdlib>
#include <string>

class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    db = oddbHostApplicationServices()->createDatabase(true);
    addSampleContent(db);
    ASSERT_EQ(db->numOpenObjects(), 0);
  }
  void TearDown() override {
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }
  static OdString wide(const std::string& path) { return OdString(path.c_str()); }

  // The drawing saved there and read back into a new database.
  OdDbDatabasePtr reopen(OdDbDatabase* database, const std::string& name) {
    database->writeFile(wide(path(name)));
    return oddbHostApplicationServices()->readFile(wide(path(name)));
  }

  OdDbDatabasePtr db;

 private:
  std::string m_folder;
};
