#pragma once
// penline's job: pages of HP-GL through the host's port writer.
#include <plotbay/HdiJob.h>

namespace penline {

// The entries of a job in the driver's processing mode.
void fillHpglCallbacks(DriverCallbackTable& table, int processingMode);

}  // namespace penline
