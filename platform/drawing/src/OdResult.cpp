#include <drawing/OdResult.h>
#include <drawing/OdString.h>

OdString OdResultToString(OdResult code) {
  switch (code) {
#define ODA_RESULT_TEXT(name, number, text) \
  case name:                                \
    return OdString(OD_T(text));
    OD_RESULT_CODES(ODA_RESULT_TEXT)
#undef ODA_RESULT_TEXT
  }
  OdString unknown;
  return unknown.format(L"Error %d", static_cast<int>(code));
}
