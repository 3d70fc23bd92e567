#pragma once
// A drawing with the sample content and a folder of its own for each test.
#include "SampleDrawing.h"

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>
#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbDxfFile.h>
#include <win32/Utf16.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// A run of one of the Python scripts of tests/file/data.
struct ScriptRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A lister's output ("TYPE HANDLE LAYER" lines), sorted by handle.
inline std::vector<ListedEntity> parseListing(const std::string& listing) {
  std::vector<ListedEntity> entities;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ListedEntity entity;
    fields >> entity.type >> entity.handle;
    std::getline(fields >> std::ws, entity.layer);
    entities.push_back(entity);
  }
  std::sort(entities.begin(), entities.end());
  return entities;
}

// Where the value of the group of that code starts in the first object of
// the type that has one; npos when none has.
inline size_t groupValueAt(const std::string& text, const std::string& type, const std::string& code) {
  for (size_t object = text.find("  0\n" + type + "\n"); object != std::string::npos;
       object = text.find("  0\n" + type + "\n", object + 1)) {
    const size_t end = text.find("\n  0\n", object + 1);
    const size_t group = text.find("\n" + code + "\n", object);
    if (group < end)
      return group + code.size() + 2;
  }
  return std::string::npos;
}

// The lines reading the drawing's file gave that begin so, as OPEN prints
// them.
inline std::vector<std::string> fileRepairsBeginning(const OdDbDatabase* database, const std::string& beginning) {
  std::vector<std::string> lines;
  for (const OdString& line : oddbFileRepairs(database)) {
    const std::string text = zarnToUtf8(line.str());
    if (text.rfind(beginning, 0) == 0)
      lines.push_back(text);
  }
  return lines;
}

// Those of objects it left out ("Dropped the LINE 2A at line 120: ...").
inline std::vector<std::string> droppedLines(const OdDbDatabase* database) {
  return fileRepairsBeginning(database, "Dropped ");
}

// Those of entities their classes could not read, kept as read ("Kept the
// SPLINE 30 at line 99 as read: ...").
inline std::vector<std::string> keptLines(const OdDbDatabase* database) {
  return fileRepairsBeginning(database, "Kept ");
}

// The entities of model space of that class.
// A solid's volume and extents as the modeler measures them; status gets
// the measure's result.
inline double measuredVolume(const OdDb3dSolid& solid, OdGeExtents3d& extents, OdResult* status = nullptr) {
  double volume = 0.0;
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  const OdResult measured = solid.getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
  if (status)
    *status = measured;
  return volume;
}

inline size_t modelSpaceCount(OdDbDatabase* database, const OdRxClass* type) {
  size_t count = 0;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    count += it->objectId().objectClass() == type;
  return count;
}

class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    ASSERT_TRUE(!error && std::filesystem::create_directories(m_folder, error)) << m_folder << ": " << error.message();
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

  // The script (a path) with the arguments, by python3 (ztesting::python3()).
  ScriptRun runScript(const std::string& script, const std::string& arguments) {
    const std::string command = ztesting::python3() + " '" + script + "' " + arguments + " >'" + path("script.out") +
                                "' 2>'" + path("script.err") + "'";
    const int status = std::system(command.c_str());
    ScriptRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = zarnReadFile(path("script.out"));
    run.err = zarnReadFile(path("script.err"));
    return run;
  }
  // ezdxf's listing of the file's entities (list_dxf_entities.py).
  ScriptRun list(const std::string& file) { return runScript(ZARN_DXF_LISTER, "'" + file + "'"); }

  OdDbDatabasePtr db;

 private:
  std::string m_folder;
};

// The sample drawing saved, with the text of its file, for tests that
// read that text or edited copies of it.
class SavedSampleTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    db->writeFile(wide(path("good.dxf")));
    good = zarnReadFile(path("good.dxf"));
    ASSERT_FALSE(good.empty());
  }

  std::string good;
};
