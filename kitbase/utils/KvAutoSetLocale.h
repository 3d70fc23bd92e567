#pragma once
// Switches the C run time's character-type locale to simplified Chinese for
// its lifetime and puts the previous one back. Only LC_CTYPE changes, so
// numbers keep their formatting. Nested objects restore in reverse order.
#include <kitbase/utils/KitbaseApi.h>

class KITBASE_API CKvAutoSetLocale {
 public:
  CKvAutoSetLocale();
  virtual ~CKvAutoSetLocale();

  CKvAutoSetLocale(const CKvAutoSetLocale&) = delete;
  CKvAutoSetLocale& operator=(const CKvAutoSetLocale&) = delete;

 private:
  wchar_t* m_savedLocale;
};
