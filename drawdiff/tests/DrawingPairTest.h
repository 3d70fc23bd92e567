#pragma once
// Two drawings on disk, an old one (A) and a new one (C), built by the same
// steps so that their objects carry the same handles, and a comparison
// object that opens them. Each test has a folder of its own; the drawings
// the object read are taken out and deleted at the end, after checking
// that every object of them was closed.
#include "../DwgCompareImpl.h"

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>
#include <drawing/Db.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

class DrawingPairTest : public ::testing::Test {
 protected:
  typedef std::function<void(OdDbDatabase*)> Build;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& ch : name)
      ch = ch == '/' ? '_' : ch;
    m_folder = zarnTestTempDir() + "/" + name;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    ASSERT_TRUE(!error && std::filesystem::create_directories(m_folder, error)) << m_folder << ": " << error.message();
    compare = static_cast<CDwgCompareImpl*>(GetDwgCompareJet());
    ASSERT_NE(compare, nullptr);
  }
  void TearDown() override {
    for (OdDbDatabase* database : {compare->GetDatabaseA(), compare->GetDatabaseB(), compare->GetDatabaseC()}) {
      if (database) {
        EXPECT_EQ(database->numOpenObjects(), 0) << "an object was left open";
        delete database;
      }
    }
    FreeDwgCompareJet(compare);
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }
  static OdString wide(const std::string& text) { return OdString(text.c_str()); }

  // A new drawing with the default content, built further and saved.
  void save(const std::string& name, const Build& build) {
    OdDbDatabasePtr database = oddbHostApplicationServices()->createDatabase(true);
    if (build)
      build(database);
    ASSERT_EQ(database->numOpenObjects(), 0);
    database->writeFile(wide(path(name)));
  }
  // Drawing A built by buildA, drawing C by buildC, opened into the object.
  void openPair(const Build& buildA, const Build& buildC) {
    save("old.dxf", buildA);
    save("new.dxf", buildC);
    compare->OpenDwgA(wide(path("old.dxf")).c_str());
    compare->OpenDwgC(wide(path("new.dxf")).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
  }

  // Drawing A and C written by an ezdxf script (its "plain" variant and
  // newVariant), opened into the object.
  void openEzdxfPair(const char* writer, const char* newVariant) {
    writeWithEzdxf(writer, "old.dxf", "plain");
    writeWithEzdxf(writer, "new.dxf", newVariant);
    compare->OpenDwgA(wide(path("old.dxf")).c_str());
    compare->OpenDwgC(wide(path("new.dxf")).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
  }
  // The script runs once in the program for each variant: the tests that
  // need the same drawing take copies of it (the comparison saves in place).
  void writeWithEzdxf(const char* writer, const std::string& name, const char* variant) {
    static std::map<std::string, std::string> written;  // writer and variant: the drawing
    const std::string key = std::string(writer) + "\n" + variant;
    auto found = written.find(key);
    if (found == written.end()) {
      const std::string folder = zarnTestTempDir() + "/EzdxfDrawings";
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      const std::string drawing = folder + "/" + std::to_string(written.size()) + ".dxf";
      const std::string command = std::string(ztesting::python3() + " '") + writer + "' '" + drawing + "' " + variant +
                                  " 2>'" + path(name + ".err") + "'";
      const int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(path(name + ".err"));
      found = written.emplace(key, drawing).first;
    }
    ASSERT_TRUE(zarnWriteFile(path(name), zarnReadFile(found->second)));
  }

  // Every option word on but the recorded geometry, the tolerance 1e-8.
  static DwgCompareOptions allOptions() {
    DwgCompareOptions options;
    options.tolerance = 1e-8;
    for (int32_t DwgCompareOptions::*word :
         {&DwgCompareOptions::entities, &DwgCompareOptions::layoutContents, &DwgCompareOptions::layers,
          &DwgCompareOptions::textStyles, &DwgCompareOptions::linetypes, &DwgCompareOptions::dimensionStyles,
          &DwgCompareOptions::multilineStyles, &DwgCompareOptions::lineweights, &DwgCompareOptions::colors,
          &DwgCompareOptions::noEffect80, &DwgCompareOptions::blockContents})
      options.*word = 1;
    return options;
  }
  // The host's colours: added red, deleted blue, modified yellow (new) and
  // magenta (old), unchanged green.
  static DwgCompareColors hostColors() {
    DwgCompareColors colors;
    colors.added = {255, 0, 0, 0};
    colors.deleted = {0, 0, 255, 0};
    colors.modifiedNew = {255, 255, 0, 0};
    colors.modifiedOld = {255, 0, 255, 0};
    colors.unchanged = {0, 255, 0, 0};
    return colors;
  }

  int32_t run(const DwgCompareOptions& options = allOptions()) {
    const DwgCompareColors colors = hostColors();
    return compare->Compare(&options, &colors, 0, 0);
  }
  DwgCompareStatistics statistics() {
    DwgCompareStatistics out;
    compare->GetStatistics(&out);
    return out;
  }
  int counter(int group, DwgCompareState state) {
    return statistics().counters[DwgCompareStatistics::index(group, state)];
  }

  // The object of the handle in drawing A or C, for read (an OdDbObjectId
  // that a smart pointer opens and closes).
  static OdDbObjectId idIn(OdDbDatabase* database, const OdDbHandle& handle) {
    return database->getOdDbObjectId(handle);
  }

  CDwgCompareImpl* compare = nullptr;

 private:
  std::string m_folder;
};

// Appends a new entity (made by createObject) to model space, which owns
// it from then on; its handle. The entity is closed when the caller's
// last smart pointer goes.
inline OdDbHandle addToModelSpace(OdDbDatabase* database, const OdDbEntityPtr& entity) {
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return model->appendOdDbEntity(entity).getHandle();
}

inline OdDbEntityPtr makeLine(const OdGePoint3d& start, const OdGePoint3d& end) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}
inline OdDbEntityPtr makeCircle(const OdGePoint3d& center, double radius) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  return circle;
}
inline OdDbEntityPtr makePoint(const OdGePoint3d& position) {
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(position);
  return point;
}
