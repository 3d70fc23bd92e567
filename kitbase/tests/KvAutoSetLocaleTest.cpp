/*
 * Checks that a CKvAutoSetLocale object switches LC_CTYPE to "chs" while it lives and puts back
 * the locale it found, and that CKvEdRegistry objects do the same. The locale outlives a single
 * test, so the fixture sets LC_CTYPE to "C" before and after each one.
 */
#include <kitbase/utils/KvAutoSetLocale.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <win32/Strings.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

std::wstring localeOf(int category) {
  // A null name only queries the locale and changes nothing.
  const wchar_t* name = _wsetlocale(category, nullptr);
  return name ? name : L"";
}

class LocaleGuard : public ::testing::Test {
 protected:
  void SetUp() override { _wsetlocale(LC_CTYPE, L"C"); }
  void TearDown() override { _wsetlocale(LC_CTYPE, L"C"); }
};

TEST_F(LocaleGuard, SwitchesCharacterTypesToChineseAndBackInNestingOrder) {
  const std::wstring numeric = localeOf(LC_NUMERIC);
  {
    CKvAutoSetLocale outer;
    EXPECT_EQ(localeOf(LC_CTYPE), L"chs");
    {
      CKvAutoSetLocale inner;
      EXPECT_EQ(localeOf(LC_CTYPE), L"chs");
    }
    EXPECT_EQ(localeOf(LC_CTYPE), L"chs") << "the inner one restores what it found";
    EXPECT_EQ(localeOf(LC_NUMERIC), numeric) << "numbers keep their formatting";
  }
  EXPECT_EQ(localeOf(LC_CTYPE), L"C");
}

TEST_F(LocaleGuard, EveryRegistryObjectHoldsTheSwitchForItsLife) {
  {
    CKvEdRegistry registry;
    EXPECT_EQ(localeOf(LC_CTYPE), L"chs");
    // Destroyed before registry, so the two switches unwind in nesting order.
    CKvEdRegistry copy(registry);
    EXPECT_EQ(localeOf(LC_CTYPE), L"chs");
  }
  EXPECT_EQ(localeOf(LC_CTYPE), L"C");
}

}  // namespace
