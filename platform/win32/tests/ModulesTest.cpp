/*
 * Loads and frees small probe modules through the Windows calls and checks the order in which
 * their static initialisers, attach, detach and destructors run. The modules write these steps to
 * a log file named by an environment variable, which the fixture sets, and the tests compare the
 * log as one string. Handles, exports, error codes, load messages and module file names are
 * checked too. A linked dependency stays loaded for the rest of the process, so tests that need
 * its first load skip themselves when it is already there.
 */
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

// The test modules log what happens to them into a file (see modules/ProbeLog.h).
class Modules : public ::testing::Test {
 protected:
  // The old log goes first because the modules add to it: the reload in OnlyTheLastFreeDetaches
  // extends the same text. The variables must be set before a test loads anything, and a refusal
  // left on would make loads of the probe fail.
  void SetUp() override {
    logPath_ = zarnTestTempDir() + "/probe.log";
    std::remove(logPath_.c_str());
    setenv("ZWIN32_PROBE_LOG", logPath_.c_str(), 1);
    unsetenv("ZWIN32_PROBE_REFUSE");
  }
  void TearDown() override {
    unsetenv("ZWIN32_PROBE_LOG");
    unsetenv("ZWIN32_PROBE_REFUSE");  // later tests of the process load the probe too
  }

  std::string log() const { return zarnReadFile(logPath_); }

  // A module once linked stays loaded: tests of first loads need a process
  // of their own (APART in this folder's CMakeLists.txt).
  static bool dependencyLoaded() { return GetModuleHandleW(L"zwin32_probe_dep.dll") != nullptr; }

  std::string logPath_;
};

TEST_F(Modules, LoadRunsStaticInitialisersThenAttachAndFreeDetachesBeforeUnloading) {
  HMODULE module = LoadLibraryW(L"zwin32_probe.dll");
  ASSERT_NE(nullptr, module) << zarnLastLoadError();
  EXPECT_EQ("probe:init;probe:attach;", log());

  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "probeAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());
  // Asking for the handle takes no reference, so the one free below still unloads the module.
  EXPECT_EQ(module, GetModuleHandleW(L"ZWIN32_PROBE.DLL"));

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ("probe:init;probe:attach;probe:detach;probe:fini;", log());
  EXPECT_EQ(nullptr, GetModuleHandleW(L"zwin32_probe.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, GetProcAddress(module, "probeAnswer"));  // the handle of an unloaded module
}

// The two names lead to the same module and each load counts, so the first free changes nothing in
// the log and the second unloads.
TEST_F(Modules, OnlyTheLastFreeDetaches) {
  HMODULE first = LoadLibraryW(L"zwin32_probe");
  HMODULE second = LoadLibraryW(L"zwin32_probe.dll");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ("probe:init;probe:attach;", log());
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ("probe:init;probe:attach;probe:detach;probe:fini;", log());

  HMODULE again = LoadLibraryW(L"zwin32_probe.dll");  // a reload starts the module afresh
  ASSERT_NE(nullptr, again);
  EXPECT_EQ("probe:init;probe:attach;probe:detach;probe:fini;probe:init;probe:attach;", log());
  // Freed again so that a later test in this process finds the probe unloaded and sees its
  // probe:init.
  FreeLibrary(again);
}

TEST_F(Modules, ExportsAskedAgainAnswerAsTheFirstTimeUntilTheModuleIsUnloaded) {
  HMODULE module = LoadLibraryW(L"zwin32_probe.dll");
  ASSERT_NE(nullptr, module) << zarnLastLoadError();
  // The second turn asks what was just answered, the missing export included, so a remembered
  // answer must also set the error again.
  for (int ask = 0; ask < 2; ++ask) {
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "probeAnswer"));
    ASSERT_NE(nullptr, answer) << "ask " << ask;
    EXPECT_EQ(42, answer());
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(nullptr, GetProcAddress(module, "noSuchExport")) << "ask " << ask;
    EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError()) << "ask " << ask;
  }
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(nullptr, GetProcAddress(module, "probeAnswer"));

  // Reloaded, the module may lie elsewhere: its exports are asked afresh.
  HMODULE again = LoadLibraryW(L"zwin32_probe.dll");
  // The same handle comes back, so addresses kept for it from before the unload would be found
  // again if they were not dropped.
  ASSERT_EQ(module, again);
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(again, "probeAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());
  FreeLibrary(again);
}

TEST_F(Modules, DependenciesAttachFirstAndStayLoaded) {
  if (dependencyLoaded()) GTEST_SKIP() << "needs a fresh process";
  HMODULE user = LoadLibraryW(L"zwin32_probe_user.dll");
  ASSERT_NE(nullptr, user) << zarnLastLoadError();
  // Both modules are loaded, with their initialisers run, before either is told to attach; the
  // dependency comes first in both rounds.
  EXPECT_EQ("dep:init;user:init;dep:attach;user:attach;", log());

  // An export of the library a module links is not the module's own.
  EXPECT_EQ(nullptr, GetProcAddress(user, "dependencyAnswer"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(user, "userAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());

  EXPECT_TRUE(FreeLibrary(user));
  EXPECT_EQ("dep:init;user:init;dep:attach;user:attach;user:detach;user:fini;", log());
  HMODULE dependency = GetModuleHandleW(L"zwin32_probe_dep.dll");
  ASSERT_NE(nullptr, dependency);
  EXPECT_NE(nullptr, GetProcAddress(dependency, "dependencyAnswer"));
}

TEST_F(Modules, FreeingALibraryThatAnotherLinksKeepsItAttached) {
  if (dependencyLoaded()) GTEST_SKIP() << "needs a fresh process";
  HMODULE dependency = LoadLibraryW(L"zwin32_probe_dep.dll");
  HMODULE user = LoadLibraryW(L"zwin32_probe_user.dll");
  ASSERT_NE(nullptr, dependency);
  ASSERT_NE(nullptr, user);
  EXPECT_TRUE(FreeLibrary(dependency));
  // Here the dependency is fully attached before the user is loaded, hence the other order than
  // above. No dep:detach follows its free, as the user still links it.
  EXPECT_EQ("dep:init;dep:attach;user:init;user:attach;", log());
  EXPECT_EQ(dependency, GetModuleHandleW(L"zwin32_probe_dep.dll"));
  FreeLibrary(user);
}

TEST_F(Modules, DependenciesDetachAtExitBeforeTheirStaticDestructors) {
  if (dependencyLoaded()) GTEST_SKIP() << "needs a fresh process";
  // EXPECT_EXIT runs the block in a child process, so this one does not load the modules; the log
  // is a file and outlives the child. Both detaches come before either module's static
  // destructors, the user ahead of its dependency each time.
  EXPECT_EXIT(
      {
        LoadLibraryW(L"zwin32_probe_user.dll");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ("dep:init;user:init;dep:attach;user:attach;user:detach;dep:detach;user:fini;dep:fini;", log());
}

TEST_F(Modules, ARefusedAttachFailsTheLoad) {
  setenv("ZWIN32_PROBE_REFUSE", "probe", 1);
  EXPECT_EQ(nullptr, LoadLibraryW(L"zwin32_probe.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DLL_INIT_FAILED), GetLastError());
  // A module that refuses is still told to detach, and its static destructors run as it is
  // unloaded.
  EXPECT_EQ("probe:init;probe:attach;probe:detach;probe:fini;", log());
}

// Why a load failed is told in the user's language where the reason is
// ours: no file to load, or a module that refused to attach.
TEST_F(Modules, LoadFailuresAreToldInTheUsersLanguage) {
  // The message holds a folder that differs between machines, so only its start, up to the first
  // slash, and its end are compared.
  struct Case {
    const char* language;
    const char* noFileStart;
    const char* noFileEnd;
    const char* refusedEnd;
  };
  const Case cases[] = {
      {"en", "cannot open /", "no_such_module.so: No such file or directory", ": DllMain refused to attach"},
      {"zh-CN", "无法打开 /", "no_such_module.so：没有那个文件或目录", "：DllMain 拒绝附加"},
  };
  for (const Case& c : cases) {
    const ScopedLanguage language(c.language);
    EXPECT_EQ(nullptr, LoadLibraryW(L"no_such_module.dll"));
    const std::string noFile = zarnLastLoadError();
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(0u, noFile.rfind(c.noFileStart, 0)) << noFile;
    // The size is compared first because size() minus the ending's length would wrap round for a
    // shorter message.
    EXPECT_TRUE(noFile.size() > std::strlen(c.noFileEnd) &&
                noFile.compare(noFile.size() - std::strlen(c.noFileEnd), std::string::npos, c.noFileEnd) == 0)
        << noFile;

    setenv("ZWIN32_PROBE_REFUSE", "probe", 1);
    EXPECT_EQ(nullptr, LoadLibraryW(L"zwin32_probe.dll"));
    unsetenv("ZWIN32_PROBE_REFUSE");
    const std::string refused = zarnLastLoadError();
    EXPECT_NE(std::string::npos, refused.find("zwin32_probe")) << refused;
    EXPECT_TRUE(refused.size() > std::strlen(c.refusedEnd) &&
                refused.compare(refused.size() - std::strlen(c.refusedEnd), std::string::npos, c.refusedEnd) == 0)
        << refused;
  }
}

TEST_F(Modules, MissingModulesAndBadHandles) {
  EXPECT_EQ(nullptr, LoadLibraryW(L"no_such_module.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
  EXPECT_NE("", zarnLastLoadError());
  EXPECT_EQ(nullptr, GetModuleHandleW(L"no_such_module.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());

  int notAModule = 0;
  // A pointer that is not null but was never given out by a load.
  HMODULE bogus = reinterpret_cast<HMODULE>(&notAModule);
  EXPECT_FALSE(FreeLibrary(bogus));
  EXPECT_EQ(nullptr, GetProcAddress(bogus, "x"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  wchar_t path[8];
  EXPECT_EQ(0u, GetModuleFileNameW(bogus, path, 8));
}

TEST_F(Modules, WindowsSystemLibrariesAreTheStandInItself) {
  HMODULE advapi = LoadLibraryW(L"Advapi32.dll");
  ASSERT_NE(nullptr, advapi);
  EXPECT_EQ(advapi, GetModuleHandleW(L"kernel32.dll"));
  auto deleteKey = GetProcAddress(advapi, "RegDeleteKeyExW");
  EXPECT_EQ(reinterpret_cast<FARPROC>(&RegDeleteKeyExW), deleteKey);
  EXPECT_TRUE(FreeLibrary(advapi));
  EXPECT_NE(nullptr, GetProcAddress(advapi, "RegDeleteKeyExW"));  // never unloaded
}

TEST_F(Modules, FileNamesAreWindowsStylePaths) {
  char native[4096];
  ssize_t length = readlink("/proc/self/exe", native, sizeof native - 1);
  ASSERT_GT(length, 0);
  // readlink() adds no terminator, so the length it returns bounds the text.
  std::wstring expected = zarnFromUtf8(std::string_view(native, static_cast<size_t>(length)));
  for (wchar_t& c : expected)
    if (c == L'/') c = L'\\';

  wchar_t path[4096];
  EXPECT_EQ(expected.size(), GetModuleFileNameW(nullptr, path, 4096));
  EXPECT_EQ(expected, path);
  // The program answers to its own name with .exe added, and loading it by that name gives the
  // handle of the running program.
  std::wstring program = expected.substr(expected.rfind(L'\\') + 1) + L".exe";
  EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(program.c_str()));
  EXPECT_EQ(GetModuleHandleW(nullptr), LoadLibraryW(program.c_str()));
  EXPECT_EQ(expected.size(), GetModuleFileNameW(GetModuleHandleW(nullptr), path, 4096));

  wchar_t shortBuffer[5];
  // A short buffer is filled, here with 4 characters and the terminator, and the return value is
  // the buffer's size, 5, not the length needed.
  EXPECT_EQ(5u, GetModuleFileNameW(nullptr, shortBuffer, 5));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(expected.substr(0, 4), shortBuffer);

  HMODULE module = LoadLibraryW(L"zwin32_probe.dll");
  ASSERT_NE(nullptr, module);
  ASSERT_GT(GetModuleFileNameW(module, path, 4096), 0u);
  std::wstring modulePath = path;
  EXPECT_EQ(std::wstring::npos, modulePath.find(L'/'));
  EXPECT_EQ(L"\\zwin32_probe.so", modulePath.substr(modulePath.rfind(L'\\')));
  // What the system does: the folder of a module, then a sibling by name.
  std::wstring sibling = modulePath.substr(0, modulePath.rfind(L'\\')) + L"\\zwin32_testres.dll";
  HMODULE resources = LoadLibraryW(sibling.c_str());
  EXPECT_NE(nullptr, resources);
  FreeLibrary(resources);
  FreeLibrary(module);
}

}  // namespace
