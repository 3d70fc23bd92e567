/*
 * Checks the life of extension modules: initialisation, joining the chain of resource modules,
 * string lookup through that chain, and termination. A module state must be initialised before a
 * CDynLinkLibrary is built on it, and terminating the state takes its library out again. The chain
 * and the event log are shared by the whole process, so the fixture clears the log before each
 * test and checks afterwards that only the executable remains in the chain.
 */
#include <mfc/CString.h>
#include <mfc/ExtensionModule.h>

#include <gtest/gtest.h>

#include <win32/Module.h>

#include "MfcTestSupport.h"

namespace {

// These values are compared and logged but stand for no loaded library, so they suit tests that
// load no resources.
HMODULE fakeModule(uintptr_t value) { return reinterpret_cast<HMODULE>(value); }

class ExtensionModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = GetModuleHandleW(nullptr);
    zarnMfcClearModuleEvents();
  }
  void TearDown() override {
    // Puts back the executable's handle first, since a test may have switched it, and the next
    // test starts from this state.
    AfxSetResourceHandle(exe);
    EXPECT_EQ(zarnMfcResourceChain(), std::vector<HMODULE>{exe}) << "a test left a library in the chain";
  }

  HMODULE exe = nullptr;
};

TEST_F(ExtensionModuleTest, InitialisationFailsForANullHandleOrWhenAskedTo) {
  AFX_EXTENSION_MODULE state{};
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
  EXPECT_FALSE(state.bInitialized);

  zarnMfcFailNextExtensionInit();
  EXPECT_FALSE(AfxInitExtensionModule(state, fakeModule(0x100)));
  EXPECT_FALSE(state.bInitialized);

  ASSERT_TRUE(AfxInitExtensionModule(state, fakeModule(0x100)));  // the failure was for one call
  EXPECT_TRUE(state.bInitialized);
  EXPECT_EQ(state.hModule, fakeModule(0x100));
  EXPECT_EQ(state.hResource, fakeModule(0x100));
  // A repeated call succeeds without doing the work again, which is why the expected log holds a
  // single "init" entry.
  EXPECT_TRUE(AfxInitExtensionModule(state, fakeModule(0x100)));  // once only

  const std::vector<ZarnMfcModuleEvent> expected = {
      {"init-failed", nullptr}, {"init-failed", fakeModule(0x100)}, {"init", fakeModule(0x100)}};
  EXPECT_EQ(zarnMfcModuleEvents(), expected);
}

TEST_F(ExtensionModuleTest, LibrariesJoinTheChainNewestFirstAndSystemOnesLast) {
  AFX_EXTENSION_MODULE first{}, second{}, system{};
  ASSERT_TRUE(AfxInitExtensionModule(first, fakeModule(0x100)));
  ASSERT_TRUE(AfxInitExtensionModule(second, fakeModule(0x200)));
  ASSERT_TRUE(AfxInitExtensionModule(system, fakeModule(0x300)));
  // These objects are not deleted here; termination unlinks them. The system library joins first
  // yet stays last, while each ordinary one goes in right behind the executable: 0x100, then 0x200
  // ahead of it.
  new CDynLinkLibrary(system, TRUE);
  new CDynLinkLibrary(first);
  new CDynLinkLibrary(second);
  EXPECT_EQ(zarnMfcResourceChain(),
            (std::vector<HMODULE>{exe, fakeModule(0x200), fakeModule(0x100), fakeModule(0x300)}));

  AfxTermExtensionModule(first);
  EXPECT_EQ(zarnMfcResourceChain(), (std::vector<HMODULE>{exe, fakeModule(0x200), fakeModule(0x300)}));
  // With TRUE the remaining libraries are unlinked too, so 0x300 leaves the chain although its own
  // state is not terminated. The log therefore has an "unlink" for 0x300 but no "term".
  AfxTermExtensionModule(second, TRUE);  // every library goes
  EXPECT_EQ(zarnMfcResourceChain(), std::vector<HMODULE>{exe});

  const std::vector<ZarnMfcModuleEvent> expected = {
      {"init", fakeModule(0x100)},    {"init", fakeModule(0x200)},    {"init", fakeModule(0x300)},
      {"dynlink", fakeModule(0x300)}, {"dynlink", fakeModule(0x100)}, {"dynlink", fakeModule(0x200)},
      {"unlink", fakeModule(0x100)},  {"term", fakeModule(0x100)},    {"unlink", fakeModule(0x200)},
      {"unlink", fakeModule(0x300)},  {"term", fakeModule(0x200)}};
  EXPECT_EQ(zarnMfcModuleEvents(), expected);
}

TEST_F(ExtensionModuleTest, TerminatingAModuleThatNeverStartedDoesNothing) {
  AFX_EXTENSION_MODULE state{};
  AfxTermExtensionModule(state);
  EXPECT_TRUE(zarnMfcModuleEvents().empty());
}

TEST_F(ExtensionModuleTest, StringsAreLoadedFromTheFirstModuleOfTheChainThatHasThem) {
  HMODULE first = LoadLibraryW(L"mfcfirststrings.dll");
  HMODULE second = LoadLibraryW(L"mfcsecondstrings.dll");
  ASSERT_NE(first, nullptr) << zarnLastLoadError();
  ASSERT_NE(second, nullptr) << zarnLastLoadError();
  AFX_EXTENSION_MODULE firstState{}, secondState{};
  ASSERT_TRUE(AfxInitExtensionModule(firstState, first));
  ASSERT_TRUE(AfxInitExtensionModule(secondState, second));
  new CDynLinkLibrary(firstState);
  new CDynLinkLibrary(secondState);

  CString text;
  // String 100 is in both libraries. The second one joined last and is searched first, so its text
  // wins; 101 is found further along, in the first.
  EXPECT_TRUE(text.LoadString(100));
  EXPECT_EQ(text, L"Second library");
  EXPECT_EQ(AfxFindStringResourceHandle(101), first);
  EXPECT_EQ(CString(reinterpret_cast<LPCWSTR>(200)), L"Only in the second");  // MAKEINTRESOURCE
  EXPECT_TRUE(text.LoadString(103));
  // A long string must arrive whole, all 300 characters of it.
  EXPECT_EQ(text.GetLength(), 300);
  text.Format(102, L"Layer", 3);
  EXPECT_EQ(text, L"Layer has 3 items");

  // The current resource handle is searched before the chain.
  AfxSetResourceHandle(first);
  EXPECT_EQ(AfxGetResourceHandle(), first);
  EXPECT_TRUE(text.LoadString(100));
  EXPECT_EQ(text, L"First library");

  AfxTermExtensionModule(secondState);
  // The fallback makes a non-null handle no proof that the string exists; only the failing
  // LoadString below shows that.
  EXPECT_EQ(AfxFindStringResourceHandle(200), first);  // not found: the current handle
  EXPECT_FALSE(text.LoadString(200));
  // Both states are terminated before FreeLibrary, so the chain does not keep handles of unloaded
  // modules.
  AfxTermExtensionModule(firstState);
  FreeLibrary(second);
  FreeLibrary(first);
}

}  // namespace
