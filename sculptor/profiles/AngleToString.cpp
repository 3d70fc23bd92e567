#include <sculptor/profiles/AngleToString.h>

#include <host/NumberText.h>

namespace {

constexpr size_t kBufferSize = 256;

}  // namespace

int angleToString(int unitMode, double radians, wchar_t* buffer) {
  // Precision -1 is the drawing's AUPREC.
  return kvdbAngToS(radians, unitMode, -1, buffer, kBufferSize);
}
