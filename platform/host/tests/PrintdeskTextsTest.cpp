// The texts and the progress dialog's template that the plot takes from
// printdeskres.
#include <mfc/Dialog.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrintdeskText {
  unsigned int id;
  const wchar_t* text;
};

class PrintdeskTexts : public ::testing::TestWithParam<PrintdeskText> {
 protected:
  static HINSTANCE library() {
    // A function-local static loads the library on the first call and hands the same handle to
    // each later case; nothing here frees it, so it stays valid for the whole suite.
    static HINSTANCE loaded = LoadLibraryW(L"printdeskres.dll");
    return loaded;
  }
};

TEST_P(PrintdeskTexts, AreThere) {
  ASSERT_NE(library(), nullptr);
  wchar_t buffer[256] = {};
  // LoadStringW returns the number of characters copied and 0 for an id without a string, so a
  // missing text stops the case before the comparison.
  ASSERT_GT(LoadStringW(library(), GetParam().id, buffer, 256), 0);
  EXPECT_EQ(std::wstring(buffer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, PrintdeskTexts,
    ::testing::Values(PrintdeskText{20020, L"模型"},
                      PrintdeskText{20711, L"选定的布局未配置打印机。请配置打印机和页面设置。"},
                      PrintdeskText{20857, L"状态: <正在将图纸发送到绘图仪>"}, PrintdeskText{20858, L"进度: "},
                      PrintdeskText{20859, L"正在处理图纸: "}),
    [](const ::testing::TestParamInfo<PrintdeskText>& info) { return std::to_string(info.param.id); });

TEST(PrintdeskTemplates, TheProgressDialogHasItsBarTextsAndCancel) {
  HINSTANCE library = LoadLibraryW(L"printdeskres.dll");
  ASSERT_NE(library, nullptr);
  const ZarnDialogTemplate* progress = zarnFindDialogTemplate(library, 2102);
  ASSERT_NE(progress, nullptr);
  for (unsigned int id : {2031u, 2106u, 2107u, 2108u, 2u}) {
    bool found = false;
    // Once an id is found the flag stays true, so the order of the items in the template does not
    // matter.
    for (size_t i = 0; i < progress->itemCount; ++i) found = found || progress->items[i].id == id;
    EXPECT_TRUE(found) << "control " << id;
  }
  // Windows counts the loads of a library, so this gives back only the load made in this test.
  FreeLibrary(library);
}

}  // namespace
