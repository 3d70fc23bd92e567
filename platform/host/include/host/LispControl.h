#pragma once
// LISP expressions, as far as the system's code sees them: whether one is
// running (CMDACTIVE bit 0x20) and ending it after input it cannot take.
// The headless host evaluates no LISP; tests and the host say when an
// expression runs with a ZarnLispExpression.

// Ends the running LISP expression (the pending input of the expression is
// "eaten"): CMDACTIVE loses bit 0x20 until the next expression starts.
// RTNORM. Each call is counted.
int kvedEatCommandThroat();
int zarnEatCommandThroatCount();

// A LISP expression runs while the object lives, unless it is ended
// earlier by kvedEatCommandThroat.
class ZarnLispExpression {
public:
    ZarnLispExpression();
    ~ZarnLispExpression();
    ZarnLispExpression(const ZarnLispExpression&) = delete;
    ZarnLispExpression& operator=(const ZarnLispExpression&) = delete;
};

namespace zarn::host {

// 0x20 while a LISP expression runs, else 0: CMDACTIVE's LISP bit.
int lispActiveFlags();

}  // namespace zarn::host
