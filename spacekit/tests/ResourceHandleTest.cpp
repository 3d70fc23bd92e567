// sculptor's resource library is found beside the sculptor module wherever
// that lies, and a library put in place after a failed try is still found.
// A program of its own: the handle, once found, is kept for the process.
#include <spacekit/ResourceHandle.h>

#include <testing/TestSupport.h>
#include <win32/Module.h>
#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::wstring windowsPath(const fs::path& path) {
  std::wstring text = zarnFromUtf8(path.string());
  for (wchar_t& c : text)
    if (c == L'/') c = L'\\';
  return text;
}

std::wstring moduleFile(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

TEST(ResourceHandle, FoundBesideTheSculptorModuleOnceItIsThere) {
  const fs::path bin = fs::path(zarnExecutableFolder());
  const fs::path plugins = fs::path(zarnTestTempDir()) / "plugins";
  fs::create_directories(plugins);
  // Any module will do as sculptor here: the lookup goes by file name.
  fs::copy_file(bin / "sculptorres.so", plugins / "sculptor.so");
  HMODULE sculptor = LoadLibraryW(windowsPath(plugins / "sculptor.nrx").c_str());
  ASSERT_NE(sculptor, nullptr) << zarnLastLoadError();
  EXPECT_STREQ(KvExUtils::GetModuleName(), L"sculptor.nrx");

  EXPECT_EQ(g_ResourceHandle(), nullptr) << "not beside sculptor yet, and the program's folder is not asked";

  fs::copy_file(bin / "sculptorres.so", plugins / "sculptorres.so");
  HINSTANCE resources = g_ResourceHandle();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(moduleFile(resources), windowsPath(plugins / "sculptorres.so"));
  EXPECT_EQ(g_ResourceHandle(), resources) << "kept";

  wchar_t text[100] = {};
  ASSERT_GT(LoadStringW(resources, 6417, text, 100), 0);
  EXPECT_STREQ(text, L"\n命令已全部放弃。");
  FreeLibrary(sculptor);
}

}  // namespace
