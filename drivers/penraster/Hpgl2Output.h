#pragma once
// penraster's job: PJL-wrapped HP-GL/2 through the host's port writer.
#include <plotbay/HdiJob.h>

namespace penraster {

// The entries of a job in the driver's processing mode; false when that
// mode has no output in this module (whole pages as pictures, mode 1).
bool fillHpgl2Callbacks(DriverCallbackTable& table, int processingMode);

}  // namespace penraster
