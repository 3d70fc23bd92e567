#pragma once
// The two-operand operators on reals and points.
#include <kitbase/geometry/KvCalcElement.h>

#include <mfc/CString.h>

// + - * / ^ & by their type codes; the higher binds first.
int calcOperatorPriority(int type);

// The result of `left op right` as a new value, or null with the error
// text set.
CKvElementNum* applyCalcOperator(int type, const CKvElementNum& left, const CKvElementNum& right,
                                 CString& error);
