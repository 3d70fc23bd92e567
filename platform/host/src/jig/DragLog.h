#pragma once
// The drags the host ran, for tests (host/Jig.h: zarnDragLog).
#include <host/Jig.h>

#include <vector>

namespace zarn::host {

std::vector<ZarnDragRecord>& dragLog();

}  // namespace zarn::host
