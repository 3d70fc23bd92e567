// Settings outlive the process that wrote them: a probe writes a dialog's
// settings in a process of its own, and this one reads them back.
#include "ChildProcess.h"

#include <kitbase/utils/KvEdRegistry.h>

#include <host/System.h>
#include <win32/RegistryStore.h>

#include <gtest/gtest.h>

namespace {

TEST(SettingsPersistence, DialogSettingsWrittenByOneProcessAreReadByTheNext) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
  // The file is the probe's now: nothing of ours may be written over it.
  ASSERT_TRUE(zarnRegistryFlush());

  // The probe writes to this process's registry file (ZARN_REGISTRY).
  const ChildResult written = runChild(testProgramFolder() + "/kitbase_settings_probe", {});
  ASSERT_EQ(written.exitCode, 0);

  // Drops what this process holds in memory: the file is read anew.
  zarnRegistryUseFile(zarnRegistryFilePath().c_str());
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  ASSERT_TRUE(root.isOpen());
  CKvEdRegistry dialog;
  ASSERT_EQ(root.openSubKey(L"ProbeDialog", dialog), ERROR_SUCCESS);
  EXPECT_EQ(dialog.GetValueB(L"Checked", 0), 1);
  EXPECT_DOUBLE_EQ(dialog.GetValueF(L"Scale", 0.0), 0.5);
  EXPECT_EQ(dialog.GetValueI(L"Count", 0), 42);
  wchar_t layer[64];
  EXPECT_STREQ(dialog.GetValueS(L"Layers\\Current", layer, L"***NONE***", 64), L"墙体");

  dialog.close();
  root.close();
  RegDeleteTreeW(HKEY_CURRENT_USER, kvrxProductKey());
}

}  // namespace
