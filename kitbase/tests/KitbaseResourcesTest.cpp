// Where kitbase looks for kitbaseres, and what it does while it is missing.
// Each case runs the loader probe in a process of its own, with kitbase,
// kitbaseres and the probe placed in folders of the case's choice.
#include "ChildProcess.h"

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// How GetModuleFileNameW names a file.
std::string windowsPath(const fs::path& path) {
  std::string text = path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

class KitbaseResources : public ::testing::Test {
 protected:
  fs::path folder(const char* name) {
    const fs::path path = fs::path(zarnTestTempDir()) / name;
    fs::create_directories(path);
    return fs::canonical(path);
  }

  static void copy(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  }

  // The probe finds the build's libraries wherever it lies.
  ChildResult probe(const fs::path& program, const Lines& steps) {
    return runChild(program.string(), steps, {"LD_LIBRARY_PATH=" + bin.string()});
  }

  const fs::path bin = testProgramFolder();
};

TEST_F(KitbaseResources, WhileMissingEveryFetchTriesAgainAndSaysSoOnceLoadedItIsKept) {
  // kitbase beside the host executable, without its resource library.
  const fs::path alone = folder("alone");
  copy(bin / "kitbase_loader_probe", alone / "kitbase_loader_probe");
  copy(bin / "kitbase.so", alone / "kitbase.so");
  const std::string placed = windowsPath(alone / "kitbaseres.so");

  const ChildResult result = probe(alone / "kitbase_loader_probe",
                                   {"load", "kitbase.dll", "fetch", "fetch", "fetch",
                                    "copy", (bin / "kitbaseres.so").string(), (alone / "kitbaseres.so").string(),
                                    "fetch", "fetch", "resources", "free", "resources"});

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"load ok", "fetch null", "fetch null", "fetch null", "copy ok",
                                 "fetch " + placed, "fetch " + placed, "resources loaded", "free", "resources gone",
                                 "errors 3", "other-output none"}));
}

TEST_F(KitbaseResources, AKitbaseFileOfAnotherNameLooksBesideTheHostExecutable) {
  const fs::path renamed = folder("renamed");
  copy(bin / "kitbase.so", renamed / "kitbasecopy.so");

  const ChildResult result = probe(bin / "kitbase_loader_probe",
                                   {"load", windowsPath(renamed / "kitbasecopy.dll"), "by-name", "fetch"});

  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"load ok", "by-name null", "fetch " + windowsPath(bin / "kitbaseres.so"),
                                 "errors 0", "other-output none"}));
}

TEST_F(KitbaseResources, AKitbaseInAnotherFolderLooksBesideItself) {
  const fs::path elsewhere = folder("elsewhere");
  copy(bin / "kitbase.so", elsewhere / "kitbase.so");
  const std::string kitbaseFile = windowsPath(elsewhere / "kitbase.so");

  const ChildResult result = probe(bin / "kitbase_loader_probe",
                                   {"load", windowsPath(elsewhere / "kitbase.dll"), "by-name", "fetch"});

  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, (Lines{"load ok", "by-name " + kitbaseFile, "fetch null", "errors 1", "other-output none"}));
}

}  // namespace
