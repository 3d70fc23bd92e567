#pragma once
// Where the last drawn segment ended, for the commands that continue from
// it: kept per document in the session values and set as LASTPOINT and
// LASTANGLE.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#pragma GCC visibility push(hidden)

// The end point and the direction there (both WCS) and a flag (any
// non-zero value stored as 1). 5100; -5001, changing nothing, when there is
// no session-value store.
int setLastEntityInfo(const OdGePoint3d& endPoint, const OdGeVector3d& endDirection, int flag);

#pragma GCC visibility pop
