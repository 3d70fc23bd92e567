/*
 * Checks how a Windows module name becomes the path of a built file: a name without a root is
 * placed under the executable's folder, a rooted one keeps its folder but loses its drive, and
 * system libraries all lead to libzwin32.so.
 */
#include <win32/Windows.h>

#include <gtest/gtest.h>

namespace {

TEST(ModuleName, ExecutableFolderIsTheBuildsBinFolder) {
  std::string folder = zarnExecutableFolder();
  ASSERT_GE(folder.size(), 4u);
  EXPECT_EQ("/bin", folder.substr(folder.size() - 4));
}

TEST(ModuleName, WindowsNamesMapToBuiltFiles) {
  const std::string bin = zarnExecutableFolder();
  struct Case {
    const wchar_t* windowsName;
    std::string file;
  };
  // Only the file name is put in small letters, not its folder, and only the last ending goes:
  // lib.v2.dll keeps its .v2. A name with no file part gives an empty path.
  const Case cases[] = {
      {L"kitbase.dll", bin + "/kitbase.so"},
      {L"Kitbase.DLL", bin + "/kitbase.so"},
      {L"zarnkwlres", bin + "/zarnkwlres.so"},
      {L"Drivers\\penline.hdi", bin + "/Drivers/penline.so"},
      {L"C:\\x\\HPGL.hdi", "/x/hpgl.so"},
      {L"\\opt\\Zarn\\Kitbase.dll", "/opt/Zarn/kitbase.so"},
      {L"/opt/zarn/printcore.dll", "/opt/zarn/printcore.so"},
      {L"lib.v2.dll", bin + "/lib.v2.so"},
      {L"Zarn.exe", bin + "/zarn"},
      {L"", ""},
      {L"folder\\", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.file, zarnModuleFilePath(c.windowsName)) << c.windowsName;
  EXPECT_EQ("", zarnModuleFilePath(nullptr));
}

TEST(ModuleName, WindowsSystemLibrariesAreTheStandIn) {
  std::string standIn = zarnModuleFilePath(L"Advapi32.dll");
  ASSERT_GE(standIn.size(), 12u);
  EXPECT_EQ("libzwin32.so", standIn.substr(standIn.rfind('/') + 1));
  for (const wchar_t* name : {L"kernel32.dll", L"USER32.DLL", L"C:\\Windows\\System32\\advapi32.dll", L"shell32"})
    EXPECT_EQ(standIn, zarnModuleFilePath(name)) << name;
}

}  // namespace
