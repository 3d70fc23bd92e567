#pragma once
// The host's notices from the solid modeler, which callers clear before a
// run of modeling operations. The modeler here leaves none, so there is
// nothing to clear; the call is counted for tests.
#include <host/StatusCodes.h>

// RTNORM.
int kvdbAcisDeleteModelerBulletins();

long zarnModelerBulletinsDeletions();
