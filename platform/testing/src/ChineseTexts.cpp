// Linked into test programs that check the Chinese texts of the resource
// libraries: the whole program runs in Chinese, whatever the locale, and a
// test that checks English texts says so with a ScopedLanguage of its own.
#include <testing/TestLanguage.h>

namespace {
const ScopedLanguage programInChinese("zh-CN");
}  // namespace
