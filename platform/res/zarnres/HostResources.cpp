// The host's resource library. Programs that embed the host's run time
// load it and chain it into MFC's resource search; the host's texts and
// templates the system reads join it as they are needed.
#include <res/ResourceTable.h>

namespace {

const ZarnResourceTable kTable = {ZARN_RESOURCE_TABLE_VERSION, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
