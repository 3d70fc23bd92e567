#pragma once
// The calculator's function registration table: a fixed number of slots,
// each null or naming a function. The engine enters the filled slots into
// its function table when it is built. The table is defined in a source
// file of its own, so that a program linking the engine's sources can
// supply another.
#include <kitbase/geometry/KvCalcElement.h>

struct CalcFunctionSlot {
  const wchar_t* name;
  CalcFunction callback;
};

inline constexpr int kCalcFunctionSlotCount = 64;

extern const CalcFunctionSlot* const kCalcFunctionSlots[kCalcFunctionSlotCount];
