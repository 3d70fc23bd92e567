#pragma once
// The frame of every painting call: lock, look the DC up, paint.
#include <win32/LastError.h>

#include "Painter.h"

namespace zgdi {

template <class Paint>
BOOL paintOn(HDC hdc, Paint paint) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return paint(*dc);
}

}  // namespace zgdi
