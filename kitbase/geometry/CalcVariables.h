#pragma once
// What a $ variable keeps of a value: reals and points as they are, LISP
// integers as reals; nothing of other values (null).
#include <drawing/ResBuf.h>

resbuf* copyCalcVariableValue(const resbuf* value);
