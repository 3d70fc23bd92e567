/*
 * Gives a test an empty folder and a new drawing, saves a drawing there and reads it back as a
 * second database, and turns plot settings into text. SetUp has to run before path or reopen,
 * since both build on the folder it makes. The text from describe can be taken before and after a
 * reopen and compared as two strings. TearDown looks for open objects in db only, not in a
 * database that reopen returned.
 */
#pragma once
// A new drawing and a folder of its own for each test, and plot settings
// described as one line so that tests compare every value at once.
#include <drawing/Db.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

class PlotDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterized tests hold slashes, which would make subfolders: "Cases/Plot.Keeps/0"
    // becomes "Cases_Plot.Keeps_0".
    std::replace(name.begin(), name.end(), '/', '_');
    m_folder = zarnTestTempDir() + "/" + name;
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    // A failure here leaves SetUp before db is set, yet gtest still runs TearDown, which is why
    // that tests db for null.
    ASSERT_TRUE(!error && std::filesystem::create_directories(m_folder, error)) << m_folder << ": " << error.message();
    db = oddbHostApplicationServices()->createDatabase(true);
  }
  void TearDown() override {
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }
  static OdString wide(const std::string& path) { return OdString(path.c_str()); }

  OdDbDatabasePtr reopen(OdDbDatabase* database, const std::string& name) {
    database->writeFile(wide(path(name)));
    return oddbHostApplicationServices()->readFile(wide(path(name)));
  }

  OdDbDatabasePtr db;

 private:
  std::string m_folder;
};

inline std::string narrow(const OdString& text) {
  std::string out;
  // A character from 128 up becomes one '?', so names that differ only in such characters come out
  // alike.
  for (int i = 0; i < text.getLength(); ++i) out += static_cast<char>(text.getAt(i) < 128 ? text.getAt(i) : '?');
  return out;
}

// Every value of the plot settings, in one line.
inline std::string describe(const OdDbPlotSettings* ps) {
  // The stream keeps six significant digits, so 210.00001 is written as 210. The variables a to d
  // are filled anew by each getter and must be written out before the next one is called.
  std::ostringstream out;
  double a = 0, b = 0, c = 0, d = 0;
  out << "name=" << narrow(ps->getPlotSettingsName()) << " device=" << narrow(ps->getPlotCfgName())
      << " media=" << narrow(ps->getCanonicalMediaName()) << " style=" << narrow(ps->getCurrentStyleSheet())
      << " view=" << narrow(ps->getPlotViewName());
  ps->getCustomPrintScale(a, b);
  out << " custom=" << a << "/" << b;
  ps->getPlotOrigin(a, b);
  out << " origin=" << a << "," << b;
  ps->getPlotPaperMargins(a, b, c, d);
  out << " margins=" << a << "," << b << "," << c << "," << d;
  ps->getPaperImageOrigin(a, b);
  out << " image=" << a << "," << b;
  ps->getPlotPaperSize(a, b);
  out << " paper=" << a << "x" << b;
  ps->getPlotWindowArea(a, b, c, d);
  out << " window=" << a << "," << b << "," << c << "," << d;
  ps->getStdScale(a);
  // The flags are written without separators, so a flag is known by its position alone; a new one
  // belongs at the end.
  out << " std=" << ps->stdScaleType() << ":" << a << (ps->useStandardScale() ? " useStd" : "")
      << " units=" << ps->plotPaperUnits() << " rotation=" << ps->plotRotation() << " type=" << ps->plotType()
      << " shade=" << ps->shadePlot() << "/" << ps->shadePlotResLevel() << "/" << ps->shadePlotCustomDPI()
      << " flags=" << ps->plotCentered() << ps->plotHidden() << ps->plotAsRaster() << ps->plotWireframe()
      << ps->plotViewportBorders() << ps->plotPlotStyles() << ps->showPlotStyles() << ps->printLineweights()
      << ps->scaleLineweights() << ps->drawViewportsFirst() << ps->plotTransparency() << ps->modelType();
  return out.str();
}
