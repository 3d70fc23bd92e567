#pragma once
// Drawings written to a folder of the test's own, read back by the
// database and listed by ezdxf (data/list_view_objects.py).
#include "DbTestSupport.h"

#include <testing/TestSupport.h>
#include <testing/Python.h>
#include <win32/Utf16.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

class ViewFileTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }

  // The drawing saved under the name and read back into a new database.
  OdDbDatabasePtr reopen(const std::string& name) {
    db->writeFile(OdString(path(name).c_str()));
    return oddbHostApplicationServices()->readFile(OdString(path(name).c_str()));
  }

  // What ezdxf lists of the saved file; a failure of the lister fails the test.
  std::string listViewObjects(const std::string& name) {
    const std::string command = ztesting::python3() + " '" ZARN_VIEW_OBJECTS_LISTER "' '" + path(name) + "' >'" +
                                path("listed") + "' 2>'" + path("errors") + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(path("errors"));
    return zarnReadFile(path("listed"));
  }

 private:
  std::string m_folder;
};
