// Linked into test programs that check the Chinese texts of the resource
// libraries: the whole program runs in Chinese, whatever the locale, and a
// test that checks English texts says so with a ScopedLanguage of its own.
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

namespace {
// After the sandbox, which pins English: the two are made in the order they
// stand here, whichever object file the program starts first.
const bool sandboxMade = (zarnTestTempDir(), true);
const ScopedLanguage programInChinese("zh-CN");
}  // namespace
