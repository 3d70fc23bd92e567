#include <sculptor/profiles/AngleToString.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/NumberText.h>

namespace {

constexpr size_t kBufferSize = 256;

}  // namespace

void angleToString(int unitMode, double radians, wchar_t* buffer) {
  short precision = 0;
  jwutads::getVar(L"AUPREC", precision, true);
  kvdbAngToS(radians, unitMode, precision, buffer, kBufferSize);
}
