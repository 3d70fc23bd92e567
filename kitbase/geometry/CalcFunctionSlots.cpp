#include "CalcFunctionSlots.h"

// kitbase registers no calculator function.
const CalcFunctionSlot* const kCalcFunctionSlots[kCalcFunctionSlotCount] = {};
