/*
 * Copies a plotted file into the folder named by ZARN_KEEP_PLOTS, under a name made from the
 * running test, and returns the copy's path. Without that variable it does nothing and returns an
 * empty string.
 */
#include <testing/KeepPlots.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace {

// The running test's name as a file name.
std::string testFileName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == ' ') c = '_';
  return name;
}

}  // namespace

std::string zarnKeepPlot(const std::string& plottedFile) {
  namespace fs = std::filesystem;
  const char* folder = std::getenv("ZARN_KEEP_PLOTS");
  if (!folder || !*folder) return "";
  std::error_code error;
  if (!fs::is_regular_file(plottedFile, error)) {
    ADD_FAILURE() << "ZARN_KEEP_PLOTS: no plotted file to keep at " << plottedFile;
    return "";
  }
  const std::string base = testFileName();
  const std::string extension = fs::path(plottedFile).extension().string();
  static std::mutex lock;
  static std::map<std::string, int> kept;  // per name and extension
  int number;
  {
    std::lock_guard<std::mutex> guard(lock);
    // The count starts at 0, so the first file of a name gets 1 and no suffix; the next ones
    // become "Suite.Name-2.png", "Suite.Name-3.png".
    number = ++kept[base + extension];
  }
  const std::string name = base + (number > 1 ? "-" + std::to_string(number) : "") + extension;
  const fs::path target = fs::path(folder) / name;
  // The result is not looked at here: if the folder could not be made, the copy below fails and
  // reports it.
  fs::create_directories(folder, error);
  if (!fs::copy_file(plottedFile, target, fs::copy_options::overwrite_existing, error)) {
    ADD_FAILURE() << "ZARN_KEEP_PLOTS: cannot copy " << plottedFile << " to " << target.string() << ": "
                  << error.message();
    return "";
  }
  return target.string();
}
