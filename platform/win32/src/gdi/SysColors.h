#pragma once
// The classic system colour scheme that GetSysColor answers.
#include <win32/GdiTypes.h>

namespace zgdi {

constexpr int kSysColourCount = COLOR_MENUBAR + 1;

bool sysColourKnown(int index);
COLORREF sysColour(int index);  // 0 when not known

}  // namespace zgdi
