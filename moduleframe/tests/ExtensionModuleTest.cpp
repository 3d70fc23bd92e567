/*
 * Loads real test plug-ins and compares the steps MFC recorded with the expected order at attach
 * and detach. The resource chain and the UI library's initialisation count are read as well, since
 * a module may be refused by MFC and still initialise that library.
 */
#include "LoadedModule.h"

#include <host/UiLibrary.h>
#include <mfc/ExtensionModule.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Lets GoogleTest print events in a failed comparison; it stands outside the unnamed namespace so
// that argument-dependent lookup finds it.
void PrintTo(const ZarnMfcModuleEvent& event, std::ostream* out) {
  *out << event.step << "@" << static_cast<const void*>(event.module);
}

namespace {

using Events = std::vector<ZarnMfcModuleEvent>;

bool inResourceChain(HMODULE module) {
  const std::vector<HMODULE> chain = zarnMfcResourceChain();
  return std::find(chain.begin(), chain.end(), module) != chain.end();
}

class ExtensionModuleEntry : public ::testing::Test {
 protected:
  // These records are shared by the tests of the process, so each test starts from empty ones.
  void SetUp() override {
    zarnMfcClearModuleEvents();
    zarnResetUiLibraryRecord();
  }
};

TEST_F(ExtensionModuleEntry, AttachJoinsMfcThenInitialisesTheUiLibrary) {
  HMODULE module = LoadLibraryW(L"moduleframe_testplugin.dll");
  ASSERT_NE(module, nullptr) << zarnLastLoadError();
  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"init", module}, {"dynlink", module}}));
  EXPECT_TRUE(inResourceChain(module));
  EXPECT_EQ(zarnUiLibraryInitCount(L"moduleframe_testplugin"), 1);

  zarnMfcClearModuleEvents();
  // Freed by hand instead of through LoadedModule, because the detach events are checked
  // afterwards.
  FreeLibrary(module);
  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"unlink", module}, {"term", module}}));
  EXPECT_FALSE(inResourceChain(module));
}

TEST_F(ExtensionModuleEntry, LeavesTheUiLibraryAloneWhenNotAsked) {
  LoadedModule module(L"moduleframe_testnoentry.dll");
  ASSERT_NE(module.handle(), nullptr) << zarnLastLoadError();
  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"init", module.handle()}, {"dynlink", module.handle()}}));
  EXPECT_EQ(zarnUiLibraryInitCount(L"moduleframe_testnoentry"), 0);
}

TEST_F(ExtensionModuleEntry, RefusedByMfcTheModuleStillLoadsAndInitialisesTheUiLibrary) {
  // Must precede the load, since attach runs inside LoadLibraryW.
  zarnMfcFailNextExtensionInit();
  HMODULE module = LoadLibraryW(L"moduleframe_testplugin.dll");
  ASSERT_NE(module, nullptr) << zarnLastLoadError();
  EXPECT_EQ(zarnMfcModuleEvents(), (Events{{"init-failed", module}}));
  EXPECT_FALSE(inResourceChain(module));
  EXPECT_EQ(zarnUiLibraryInitCount(L"moduleframe_testplugin"), 1);

  zarnMfcClearModuleEvents();
  FreeLibrary(module);
  // detach returns at once when attach never marked the module as attached.
  EXPECT_TRUE(zarnMfcModuleEvents().empty()) << "nothing to take down";
}

}  // namespace
