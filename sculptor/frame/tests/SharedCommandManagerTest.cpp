// The four 3D modules in one host share spacekit's command manager: each
// unload takes back that module's commands only, the others keep running,
// and the manager goes with the last module.
#include "SculptorTestSupport.h"

#include <spacekit/RxCmdManager.h>

#include <host/EditorInput.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct SharingModule {
  const wchar_t* name;
  const wchar_t* command;        // one of its commands, typed by its global name
  const wchar_t* shownVariable;  // set to 1 by that command; null: it prompts
};

const SharingModule kSharingModules[] = {
    {L"sculptor", L"POINTCLOUDMANAGER", L"POINTCLOUDMANAGERSTATE"},
    {L"material", L"MATERIALS", L"MATSTATE"},
    {L"light", L"LIGHTLIST", L"LIGHTLISTSTATE"},
    {L"shadekit", L"VSCURRENT", nullptr},
};

class SharedCommandManager : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(base.load(L"kitbase")); }
  void TearDown() override {
    for (auto& entry : loaders) entry.second->unloadAll();
  }

  void load(const SharingModule& module) {
    auto& loader = loaders[module.name];
    if (!loader) loader = std::make_unique<ZarnModuleLoader>();
    ASSERT_TRUE(loader->load(module.name)) << module.name;
  }
  void unload(const SharingModule& module) { loaders[module.name]->unloadAll(); }

  static bool registered(const SharingModule& module) {
    return !odedRegCmds()->lookupGlobalCmd(module.command).isNull();
  }

  // Types the command; true when its body ran.
  static bool runs(const SharingModule& module) {
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnEditorInput().queue((std::wstring(L"_") + module.command + L"\n").c_str());
    zarnRunScript();
    if (zarnCommandLine().text().find(L"Unknown command") != std::wstring::npos) return false;
    if (!module.shownVariable) return !zarnPromptLog().empty();
    resbuf value{};
    return kvedGetVar(module.shownVariable, &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 1;
  }

  // Every module's command runs while it is loaded and is gone once it is not.
  static void expectOnlyTheLoadedOnes(const std::vector<const SharingModule*>& loaded) {
    for (const SharingModule& module : kSharingModules) {
      const bool isLoaded = std::find(loaded.begin(), loaded.end(), &module) != loaded.end();
      EXPECT_EQ(registered(module), isLoaded) << module.name;
      if (isLoaded) { EXPECT_TRUE(runs(module)) << module.name; }
    }
    EXPECT_EQ(RxCmdManager::instancePtr() != nullptr, !loaded.empty());
  }

  ZarnSession session;
  ZarnModuleLoader base;
  std::map<std::wstring, std::unique_ptr<ZarnModuleLoader>> loaders;
};

TEST_F(SharedCommandManager, EachUnloadTakesOnlyItsOwnCommandsInAnyOrder) {
  const int orders[][4] = {{1, 0, 2, 3}, {3, 2, 1, 0}, {0, 3, 1, 2}, {2, 1, 3, 0}};
  for (const auto& order : orders) {
    std::vector<const SharingModule*> loaded;
    for (const SharingModule& module : kSharingModules) {
      load(module);
      loaded.push_back(&module);
    }
    expectOnlyTheLoadedOnes(loaded);

    // The first to go comes back while the others stay, and goes again.
    const SharingModule& first = kSharingModules[order[0]];
    unload(first);
    loaded.erase(std::find(loaded.begin(), loaded.end(), &first));
    expectOnlyTheLoadedOnes(loaded);
    load(first);
    EXPECT_TRUE(registered(first) && runs(first)) << first.name;
    unload(first);

    for (int step = 1; step < 4; ++step) {
      const SharingModule& module = kSharingModules[order[step]];
      SCOPED_TRACE(module.name);
      unload(module);
      loaded.erase(std::find(loaded.begin(), loaded.end(), &module));
      expectOnlyTheLoadedOnes(loaded);
    }
    EXPECT_EQ(RxCmdManager::instancePtr(), nullptr) << "none left once all are unloaded";
  }
}

}  // namespace
