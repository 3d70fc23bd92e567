#pragma once
// The language that the resource libraries answer in, for tests: a test
// of the spec's Chinese texts pins Chinese, a test of English texts English.
// Programs that zarn tests start inherit it.
#include <cstdlib>
#include <string>

namespace zarn::testing {

// ZARN_LANGUAGE set while it lives; the earlier value is put back after.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const char* language) {
    if (const char* before = std::getenv("ZARN_LANGUAGE")) m_before = before, m_had = true;
    ::setenv("ZARN_LANGUAGE", language, 1);
  }
  ~ScopedLanguage() {
    if (m_had)
      ::setenv("ZARN_LANGUAGE", m_before.c_str(), 1);
    else
      ::unsetenv("ZARN_LANGUAGE");
  }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  std::string m_before;
  bool m_had = false;
};

}  // namespace zarn::testing

// Pins the language of a whole test program, before any test runs: put it
// once in one source file of the program.
#define ZARN_TEST_PROGRAM_LANGUAGE(language) \
  [[maybe_unused]] static const bool zarnTestProgramLanguage = (::setenv("ZARN_LANGUAGE", language, 1), true)
