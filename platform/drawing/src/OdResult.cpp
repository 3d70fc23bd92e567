#include <drawing/OdResult.h>
#include <drawing/OdString.h>

#include <win32/HostLibraryText.h>

namespace {

// A code's text is an id of the host's library, the code's number on from
// here, so that the user reads it in their language.
constexpr unsigned kResultTextIds = 42000;

}  // namespace

OdString OdResultToString(OdResult code) {
  switch (code) {
#define ODA_RESULT_TEXT(name, number, text) \
  case name:                                \
    return OdString(zarnHostLibraryText(kResultTextIds + number, OD_T(text)));
    OD_RESULT_CODES(ODA_RESULT_TEXT)
#undef ODA_RESULT_TEXT
  }
  OdString unknown;
  return unknown.format(zarnHostLibraryText(41999, L"Error %d"), static_cast<int>(code));
}
