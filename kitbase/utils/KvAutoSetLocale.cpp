#include <kitbase/utils/KvAutoSetLocale.h>

#include <win32/Strings.h>

#include <clocale>
#include <cstdlib>

CKvAutoSetLocale::CKvAutoSetLocale() : m_savedLocale(_wcsdup(_wsetlocale(LC_CTYPE, nullptr))) {
  _wsetlocale(LC_CTYPE, L"chs");
}

CKvAutoSetLocale::~CKvAutoSetLocale() {
  // A locale that could not be queried is left as the object found it.
  if (m_savedLocale) _wsetlocale(LC_CTYPE, m_savedLocale);
  std::free(m_savedLocale);
}
