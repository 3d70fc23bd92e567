// A module linked by the test program itself, not loaded through LoadLibraryW.
#include <win32/Module.h>

#include <gtest/gtest.h>

extern "C" int dependencyAttached();

namespace {

TEST(LinkedModule, IsAttachedBeforeTheFirstTest) { EXPECT_EQ(1, dependencyAttached()); }

TEST(LinkedModule, StaysAttachedThroughLoadAndFree) {
  HMODULE module = LoadLibraryW(L"zwin32_probe_dep.dll");
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, GetModuleHandleW(L"zwin32_probe_dep.dll"));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(1, dependencyAttached());
}

}  // namespace
