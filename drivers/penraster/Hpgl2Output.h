#pragma once
// penraster's job: PJL-wrapped HP-GL/2 through the host's port writer.
#include <plotbay/HdiJob.h>

namespace penraster {

// The entries of a job in the driver's processing mode: in mode 1 the
// page arrives as one metafile (entry 36) and no drawing entry is set.
void fillHpgl2Callbacks(DriverCallbackTable& table, int processingMode);

}  // namespace penraster
