#pragma once
// The language of the resource libraries' texts (ZARN_LANGUAGE) while a
// test runs: "en" for the English tables, "zh-CN" for the Chinese ones.
// zarn started by the test inherits it.
#include <cstdlib>
#include <string>

class ScopedLanguage {
 public:
  explicit ScopedLanguage(const char* language) {
    if (const char* before = std::getenv("ZARN_LANGUAGE")) {
      m_hadBefore = true;
      m_before = before;
    }
    setenv("ZARN_LANGUAGE", language, 1);
  }
  ~ScopedLanguage() {
    if (m_hadBefore)
      setenv("ZARN_LANGUAGE", m_before.c_str(), 1);
    else
      unsetenv("ZARN_LANGUAGE");
  }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  bool m_hadBefore = false;
  std::string m_before;
};
