// The system's reasons why a file could not be read or written, as the
// user reads them: the C library's own texts in English, Chinese ones in
// Chinese, and the C library's text for an error the host has none for.
#include <testing/TestLanguage.h>
#include <win32/HostLibraryText.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(SystemErrorText, IsTheUsersLanguageForTheErrorsFilesMeet) {
  struct Case {
    int error;
    const char* chinese;
  };
  const Case cases[] = {{ENOENT, "没有那个文件或目录"}, {EACCES, "权限不够"}, {ENOSPC, "设备上没有空间"},
                        {EROFS, "只读文件系统"}, {EISDIR, "是一个目录"},
                        // A path through a loop of links, a rename across file systems.
                        {ELOOP, "符号连接的层数过多"}, {EXDEV, "无效的跨设备连接"}, {ENOTEMPTY, "目录非空"}};
  for (const Case& known : cases) {
    {
      ScopedLanguage english("en");
      EXPECT_EQ(zarnSystemErrorText(known.error), std::strerror(known.error));
    }
    ScopedLanguage chinese("zh-CN");
    EXPECT_EQ(zarnSystemErrorText(known.error), known.chinese);
  }
  ScopedLanguage chinese("zh-CN");
  EXPECT_EQ(zarnSystemErrorText(ECHILD), std::strerror(ECHILD));
}

}  // namespace
