#pragma once
#include <mfc/DialogScript.h>

namespace zmfc {
// The handler for the dialog being shown now: a queued one, else the standing one (may be empty).
ZarnModalHandler takeModalHandler();
void recordModal(const ZarnModalRecord& record);
}  // namespace zmfc
