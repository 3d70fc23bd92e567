#pragma once
// The host's draw-order inheritance: a command hands over the curves that
// define a new object (parent) so that the host can keep their drawing
// order with it. The stand-in changes no drawing order; it keeps the last
// request so that tests can see what a command handed over.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

OdResult kvedDrawOrderInherit(const OdDbObjectId& parent, const OdArray<OdDbObjectId>& children,
                              int commandType);

struct ZarnDrawOrderInheritCall {
  int calls = 0;  // since the process started
  OdDbObjectId parent;
  OdArray<OdDbObjectId> children;
  int commandType = 0;
};
// The last request, and forgetting it.
const ZarnDrawOrderInheritCall& zarnLastDrawOrderInherit();
void zarnResetDrawOrderInherit();
