#pragma once
// The drags the host ran, for tests (host/Jig.h: zarnDragLog).
#include <host/Jig.h>

#include <vector>

namespace zarn::host {

std::vector<ZarnDragRecord>& dragLog();
// How many drags run now (nested drags count each).
int& activeDrags();

}  // namespace zarn::host
