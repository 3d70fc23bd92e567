#pragma once
// What the test function NESTED saw when it evaluated during its own call.
#include <mfc/CString.h>

struct CalcNestedCall {
  bool succeeded = true;
  CString error;
};

CalcNestedCall& calcNestedCall();
