#include <sculptor/transform/TransformRecords.h>

namespace {

// Made as the module loads, gone as it unloads.
KvApDataManager<sMoveData> g_moveData;
KvApDataManager<sRotateDataEx> g_rotateData;

}  // namespace

KvApDataManager<sMoveData>& moveDataManager() { return g_moveData; }

KvApDataManager<sRotateDataEx>& rotateDataManager() { return g_rotateData; }
