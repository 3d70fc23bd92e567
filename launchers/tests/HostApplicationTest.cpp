// The launchers' application services: MFC's resource handle kept and
// given back on a stack.
#include "launchers/common/HostApplication.h"

#include <mfc/ExtensionModule.h>

#include <gtest/gtest.h>

namespace {

// Checks that CHostApplication keeps MFC's current resource handle on push and restores it on pop.
// The handles are made-up numbers that the tests only set and compare; no resource is loaded
// through them. Each test ends with the handle it found, since that handle outlives the test.
HINSTANCE handle(uintptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

TEST(LauncherHostApplication, PushesAndPopsResourceHandlesLastInFirstOut) {
  const HINSTANCE before = AfxGetResourceHandle();
  CHostApplication application;
  application.pushResourceHandle(handle(0x1000));
  EXPECT_EQ(AfxGetResourceHandle(), handle(0x1000));
  application.pushResourceHandle(handle(0x2000));
  EXPECT_EQ(AfxGetResourceHandle(), handle(0x2000));
  application.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), handle(0x1000));
  application.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), before) << "two pushes, two pops: the first handle again";
  application.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), before) << "a pop on an empty stack changes nothing";
  EXPECT_EQ(application.keptHandles(), 0u);
}

TEST(LauncherHostApplication, PushingNullMakesTheDefaultHandleCurrent) {
  const HINSTANCE before = AfxGetResourceHandle();
  CHostApplication application;
  // A known handle that is not the default, so that the pop has something distinct to restore.
  AfxSetResourceHandle(handle(0x3000));
  const HINSTANCE fallback = application.defaultResourceHandle();
  application.pushResourceHandle(nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), fallback);
  application.popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), handle(0x3000));
  // The pop restores only 0x3000, so the handle from before the test is put back by hand.
  AfxSetResourceHandle(before);
}

}  // namespace
