#include <testing/TestSupport.h>

#include <win32/Module.h>
#include <win32/RegistryStore.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The CTest process this program runs under, the nearest of its ancestors
// of that name (/proc/PID/stat: "PID (NAME) STATE PARENT ..."); 0 when none.
pid_t ctestAbove() {
  for (pid_t pid = getppid(); pid > 1;) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) return 0;
    if (stat.compare(open + 1, close - open - 1, "ctest") == 0) return pid;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    if (!(rest >> state >> parent)) return 0;
    pid = parent;
  }
  return 0;
}

// Made by a static initialiser, so that even code running before main
// sees the sandboxed registry; removed when the process exits.
class TestSandbox {
 public:
  TestSandbox() {
    const char* root = std::getenv("ZARN_TEST_TMP");
    std::filesystem::path base = root && *root ? root : "/tmp";
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string pattern = (base / "zarn-test-XXXXXX").string();
    if (mkdtemp(&pattern[0])) folder_ = pattern;
    std::string registry = folder_.empty() ? std::string() : folder_ + "/registry.reg";
    if (registry.empty()) {
      std::fprintf(stderr, "ztesting: cannot create a folder under %s\n", base.c_str());
      std::abort();  // never fall back to the user's own registry
    }
    setenv("ZARN_REGISTRY", registry.c_str(), 1);
    // The host's application data folder, so that no test makes or sees the user's.
    setenv("ZARN_APPDATA", (folder_ + "/appdata").c_str(), 1);
    // The print spooler's printers, so that no test sees the user's.
    setenv("ZARN_SPOOL", (folder_ + "/spool").c_str(), 1);
    // A home of its own, so that the user's documents folder stays untouched.
    const std::string home = folder_ + "/home";
    std::filesystem::create_directories(home, ignored);
    setenv("HOME", home.c_str(), 1);
    // The resource libraries' language is not the user's: English, unless
    // the program (ztesting_chinese) or a test (ScopedLanguage) says otherwise.
    setenv("ZARN_LANGUAGE", "en", 1);
    // Where ztesting::python3() finds its reader server, and whose it is
    // (src/PythonClient.cpp). Under CTest, which names one temporary folder
    // for every program of a run, the programs share one server, which
    // imports its readers once for them all and ends with the CTest process
    // (a minute after its last run when none is found above this program);
    // else the server is the program's own and ends with it.
    const bool shared = root && *root;
    const pid_t owner = shared ? ctestAbove() : getpid();
    setenv("ZARN_PYTHON_SERVER", shared ? base.c_str() : folder_.c_str(), 1);
    setenv("ZARN_PYTHON_OWNER", std::to_string(owner).c_str(), 1);
    zarnRegistryUseFile(registry.c_str());
  }

  ~TestSandbox() {
    if (getpid() != owner_) return;  // a forked child (a death test) leaves it to its parent
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  pid_t owner_ = getpid();
};

TestSandbox& sandbox() {
  static TestSandbox instance;
  return instance;
}

class ModulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zarnAttachLoadedModules(); }
};

[[maybe_unused]] const bool kInstalled = [] {
  sandbox();
  ::testing::AddGlobalTestEnvironment(new ModulesEnvironment);
  return true;
}();

}  // namespace

std::string zarnTestTempDir() { return sandbox().folder(); }
