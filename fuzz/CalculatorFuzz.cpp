// The calculator's expression reader: one expression (or assignment) in a
// fresh session, in the linear and angular unit modes the first byte picks.
#include <cstddef>
#include <cstdint>
#include <string>

#include <host/Host.h>
#include <kitbase/geometry/KvCalcEngine.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include "FuzzSupport.h"

namespace {

void setShort(const wchar_t* name, short value) {
  resbuf buffer{};
  buffer.restype = RTSHORT;
  buffer.resval.rint = value;
  kvedSetVar(name, &buffer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  zarnAttachLoadedModules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  ZarnSession session;
  setShort(L"LUNITS", static_cast<short>(1 + data[0] % 5));
  setShort(L"AUNITS", static_cast<short>(data[0] / 5 % 5));
  const std::wstring expression = zarnFromUtf8(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  CString output;
  CKvCalcEngine::instance().execute(CString(expression.c_str()), output);
  CKvCalcEngine::ReleaseInstance();
  return 0;
}
