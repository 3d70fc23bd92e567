// strata without its resource library: this program lies in a folder
// without stratares, so every request for it fails, says so on the command
// line and is tried again, and the texts fall back to their defaults.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/layers/LayerMessages.h>
#include <strata/layers/LayerTexts.h>
#include <strata/manager/LayerManageRun.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>
#include <win32/Module.h>

#include <filesystem>

namespace {

size_t errorLines() {
  const std::wstring text = zarnCommandLine().text();
  size_t count = 0;
  for (size_t at = text.find(L"Error: Cannot load stratares.dll!\n"); at != std::wstring::npos;
       at = text.find(L"Error: Cannot load stratares.dll!\n", at + 1))
    ++count;
  return count;
}

class NoResourcesTest : public StrataSessionTest {};

TEST_F(NoResourcesTest, EachRequestPrintsTheErrorAndTriesAgain) {
  EXPECT_EQ(getModuleResourceHandle(), nullptr);
  EXPECT_EQ(getModuleResourceHandle(), nullptr);
  EXPECT_EQ(errorLines(), 2u);
}

TEST_F(NoResourcesTest, TextsFallBackToTheirDefaults) {
  EXPECT_EQ(strataText(210, L"&Close"), CString(L"&Close"));
  EXPECT_EQ(strataText(193), CString()) << "no default: empty";
  msgLayersBusy();
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_EQ(boxes[0].text, L"Unable to modify layers while another command is active.");
  EXPECT_EQ(errorLines(), 4u) << "once per text asked, the message box's two included";
}

TEST_F(NoResourcesTest, TheLayerManagerPrintsTheErrorAndOpensNothing) {
  EXPECT_EQ(runLayerManager(), -1);
  EXPECT_EQ(errorLines(), 1u);
  EXPECT_TRUE(zarnModalRecords().empty()) << "no dialog";
  EXPECT_EQ(database()->transactionManager()->numActiveTransactions(), 0);
}

// The module, loaded from a folder of its own without stratares beside it.
TEST_F(NoResourcesTest, TheModulePrintsTheErrorAtStartAndUnloadAndRunsOn) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(zarnTestTempDir()) / "elsewhere";
  fs::create_directories(folder);
  // The program's own folder lies below the host's, where the modules are.
  const fs::path bin = fs::path(zarnExecutableFolder()).parent_path();
  fs::copy_file(bin / "strata.so", folder / "strata.so", fs::copy_options::overwrite_existing);
  const std::string file = (folder / "strata.so").string();
  HMODULE strata = LoadLibraryW(zarnFromUtf8(file).c_str());
  ASSERT_NE(strata, nullptr);
  const auto entry = reinterpret_cast<int (*)(unsigned, void*)>(GetProcAddress(strata, "kvrxEntryPoint"));
  ASSERT_NE(entry, nullptr);
  int packet = 0;
  ASSERT_EQ(entry(1, &packet), 0);
  // Once for every text and template the start asks for: the palette's too.
  const size_t atStart = errorLines();
  EXPECT_GE(atStart, 1u) << "at start";
  EXPECT_TRUE(CJwSystem::instance()->hookRegistry().hasHook(L"key_filterLayer")) << "it runs on";
  ASSERT_EQ(entry(2, &packet), 0);
  EXPECT_EQ(errorLines(), atStart + 1) << "and at unload";
  FreeLibrary(strata);
}

}  // namespace
