/*
 * Keeps one process-wide list of drag records, oldest first, which JigDrag fills and tests read or
 * clear.
 */
#include "DragLog.h"

namespace zarn::host {

std::vector<ZarnDragRecord>& dragLog()
{
    static std::vector<ZarnDragRecord> log;
    return log;
}

}  // namespace zarn::host

// A reference into the log lasts only until it grows or is cleared.
const ZarnDragRecord& zarnLastDrag()
{
    static const ZarnDragRecord none;
    const std::vector<ZarnDragRecord>& log = zarn::host::dragLog();
    return log.empty() ? none : log.back();
}

const std::vector<ZarnDragRecord>& zarnDragLog()
{
    return zarn::host::dragLog();
}

void zarnClearDragLog()
{
    zarn::host::dragLog().clear();
}
