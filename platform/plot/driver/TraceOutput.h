#pragma once
// The output of the driver "Zarn Trace 1.0": a text record of every call
// that reaches it, one line per call, written through the document's port
// writer (docs/trace-driver.md), so that tests compare small golden traces.
#include "DeviceOutput.h"

#include <memory>

namespace zplot {

std::unique_ptr<DeviceOutput> makeTraceOutput();

// What trace outputs answer for a capability (178, 180 or 181); -1 puts
// back their own answer.
void setTraceCapability(int index, int value);
// While set, trace outputs refuse documents.
void setTraceRefusesDocuments(bool refuse);
void resetTraceSettings();

}  // namespace zplot
