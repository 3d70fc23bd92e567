/*
 * Counts the LISP expressions now running, which ZarnLispExpression objects raise and lower by
 * their lifetime, and turns the count into a flag bit. Eating the command throat zeroes the count
 * at once.
 */
#include <host/LispControl.h>

#include <host/StatusCodes.h>

namespace {

int g_runningExpressions = 0;
int g_throatsEaten = 0;

}  // namespace

int kvedEatCommandThroat()
{
    ++g_throatsEaten;
    g_runningExpressions = 0;
    return RTNORM;
}

int zarnEatCommandThroatCount()
{
    return g_throatsEaten;
}

ZarnLispExpression::ZarnLispExpression()
{
    ++g_runningExpressions;
}

ZarnLispExpression::~ZarnLispExpression()
{
    // An expression ended early is not ended twice.
    if (g_runningExpressions > 0)
        --g_runningExpressions;
}

namespace zarn::host {

int lispActiveFlags()
{
    constexpr int kLispActive = 0x20;
    return g_runningExpressions > 0 ? kLispActive : 0;
}

}  // namespace zarn::host
