// sculptor's texts: from sculptorres beside sculptor's own file, wherever
// the host executable lies, with built-in defaults while it is missing.
#include "SculptorTestSupport.h"

#include <host/ui/UiServices.h>
#include <drawing/RxDynamicLinker.h>
#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using EntryPoint = int (*)(unsigned, void*);

// Loads a copy of sculptor from its own folder, drives its entry point by hand with 1 to start it
// and 2 to stop it, and reads the palette title to learn which texts are in use. The test starts
// the copy once without the resource library beside it and once with it, in the same process, so a
// failed first search must not be final.
std::wstring widen(const std::string& text) { return zarnFromUtf8(text); }

std::wstring paletteTitle() {
  const std::vector<CPxUiPaletteSet*>& palettes = CJwUiServices::instance()->registeredPaletteSets();
  // A marker instead of front() on an empty list, so a missing palette shows up as a failed
  // comparison.
  if (palettes.empty()) return L"<no palette>";
  CString title;
  palettes.front()->GetWindowText(title);
  return title.GetString();
}

// A copy of sculptor in a folder of its own, away from the host executable.
class SculptorElsewhere : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(zarnTestTempDir()) / "elsewhere";
    fs::create_directories(folder);
    const fs::path bin = zarnExecutableFolder();
    fs::copy_file(bin / "sculptor.so", folder / "sculptor.so", fs::copy_options::overwrite_existing);
    sculptor = LoadLibraryW(widen((folder / "sculptor.so").string()).c_str());
    ASSERT_NE(sculptor, nullptr) << zarnLastLoadError();
    entry = reinterpret_cast<EntryPoint>(GetProcAddress(sculptor, "kvrxEntryPoint"));
    ASSERT_NE(entry, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, and the handle may then still be null.
    if (sculptor) FreeLibrary(sculptor);
  }

  ZarnSession session;
  fs::path folder;
  HMODULE sculptor = nullptr;
  EntryPoint entry = nullptr;
  // Only its address matters: it is passed to each entry call and stands for the application until
  // the linker forgets it.
  int packet = 0;
};

TEST_F(SculptorElsewhere, TextsAreTheDefaultsUntilTheLibraryIsPutBesideIt) {
  ASSERT_EQ(entry(1, &packet), 0);
  EXPECT_EQ(paletteTitle(), L"POINT CLOUD MANAGER");
  EXPECT_EQ(GetModuleHandleW(L"sculptorres.dll"), nullptr);
  ASSERT_EQ(entry(2, &packet), 0);

  fs::copy_file(fs::path(zarnExecutableFolder()) / "sculptorres.so", folder / "sculptorres.so",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(entry(1, &packet), 0);
  const HMODULE resources = GetModuleHandleW(L"sculptorres.dll");
  ASSERT_NE(resources, nullptr) << "tried again at the next text";
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(resources, path, MAX_PATH);
  // The host executable's folder holds a library of the same name, so a handle alone would not
  // prove which one was loaded.
  EXPECT_NE(std::wstring(path).find(L"\\elsewhere\\sculptorres.so"), std::wstring::npos);
  wchar_t expected[100] = {};
  // The expected title is read from the library itself, which keeps its wording out of the test.
  ASSERT_GT(LoadStringW(resources, 8601, expected, 100), 0);
  EXPECT_EQ(paletteTitle(), expected);
  ASSERT_EQ(entry(2, &packet), 0);
  odrxDynamicLinker()->forgetApplication(&packet);
}

}  // namespace
