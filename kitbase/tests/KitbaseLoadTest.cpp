// kitbase loaded as the host loads it: by name, through LoadLibraryW.
#include <host/UiLibrary.h>
#include <mfc/ExtensionModule.h>
#include <drawing/RxDynamicLinker.h>
#include <win32/Module.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// gtest finds this by argument-dependent lookup when a comparison of events fails, which is why it
// stands outside the unnamed namespace.
void PrintTo(const ZarnMfcModuleEvent& event, std::ostream* out) {
  *out << event.step << "@" << static_cast<const void*>(event.module);
}

namespace {

using Events = std::vector<ZarnMfcModuleEvent>;
using EntryPoint = int (*)(unsigned, void*);
using GetResourceHandle = HINSTANCE (*)();

class KitbaseModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading kitbase writes to both records, so they are emptied first; entries left by an
    // earlier test would upset the exact event list and the init count of 1.
    zarnMfcClearModuleEvents();
    zarnResetUiLibraryRecord();
    kitbase = LoadLibraryW(L"kitbase.dll");
    ASSERT_NE(kitbase, nullptr) << zarnLastLoadError();
  }
  void TearDown() override {
    // The unload test frees the module itself and nulls the member, which keeps this from
    // releasing it a second time.
    if (kitbase) FreeLibrary(kitbase);
  }

  template <class Function>
  Function exported(const char* name) {
    // An export that is not there comes back as a null function pointer, so callers assert on the
    // result before calling it.
    return reinterpret_cast<Function>(GetProcAddress(kitbase, name));
  }

  HMODULE kitbase = nullptr;
};

TEST_F(KitbaseModule, LoadSetsItUpAsAnExtensionModuleWithTheUiLibrary) {
  // The order matters as well as the content: init comes before dynlink, and both carry kitbase's
  // own handle.
  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"init", kitbase}, {"dynlink", kitbase}}));
  EXPECT_EQ(zarnUiLibraryInitCount(L"kitbase"), 1);
  EXPECT_NE(GetModuleHandleW(L"zarnkwlres"), nullptr) << "loaded by a static initialiser";
}

TEST_F(KitbaseModule, UnloadTakesItOutOfMfcAndFreesItsResourceLibrary) {
  auto getResourceHandle = exported<GetResourceHandle>("getResourceHandle");
  ASSERT_NE(getResourceHandle, nullptr);
  HINSTANCE resources = getResourceHandle();
  ASSERT_NE(resources, nullptr);
  EXPECT_NE(GetModuleHandleW(L"kitbaseres.dll"), nullptr);
  // Drops the init and dynlink events of SetUp, so that the comparison below sees only what
  // unloading caused.
  zarnMfcClearModuleEvents();
  // Kept for comparison with the recorded events only; after FreeLibrary it must not be used as a
  // module.
  const HMODULE unloaded = kitbase;

  FreeLibrary(kitbase);
  kitbase = nullptr;

  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"unlink", unloaded}, {"term", unloaded}}));
  EXPECT_EQ(GetModuleHandleW(L"kitbaseres.dll"), nullptr);
  EXPECT_NE(GetModuleHandleW(L"zarnkwlres"), nullptr) << "the keyword library is never freed";
}

TEST_F(KitbaseModule, ResourceLibraryIsLoadedOnceAndKept) {
  auto getResourceHandle = exported<GetResourceHandle>("getResourceHandle");
  ASSERT_NE(getResourceHandle, nullptr);
  HINSTANCE resources = getResourceHandle();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(getResourceHandle(), resources);
  EXPECT_EQ(GetModuleHandleW(L"kitbaseres.dll"), resources);
}

TEST_F(KitbaseModule, AnswersTheHostThroughItsEntryAlone) {
  EXPECT_EQ(GetProcAddress(kitbase, "odrxCreateModuleObject"), nullptr) << "kitbase carries no module object";
  auto entry = exported<EntryPoint>("kvrxEntryPoint");
  ASSERT_NE(entry, nullptr);
  // Only the address counts: the linker is asked about the application under this same pointer.
  int packet = 0;

  EXPECT_EQ(entry(1, &packet), 0);
  EXPECT_FALSE(odrxDynamicLinker()->isApplicationLocked(&packet));
  EXPECT_TRUE(odrxDynamicLinker()->isAppMDIAware(&packet));
  for (unsigned message : {0u, 2u, 3u, 4u, 5u, 6u, 15u, 16u, 100u})
    EXPECT_EQ(entry(message, &packet), 0) << "message " << message;
  // The linker was told about a local's address, so that entry is dropped before the variable goes
  // out of scope.
  odrxDynamicLinker()->forgetApplication(&packet);
}

}  // namespace
