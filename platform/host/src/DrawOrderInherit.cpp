/*
 * Records each draw-order inheritance call in one function-local record, counting the calls and
 * overwriting the arguments, and answers eOk without touching a drawing; the record can be read or
 * reset to its defaults.
 */
#include <host/DrawOrderInherit.h>

namespace {

ZarnDrawOrderInheritCall& lastCall() {
  static ZarnDrawOrderInheritCall call;
  return call;
}

}  // namespace

OdResult kvedDrawOrderInherit(const OdDbObjectId& parent, const OdArray<OdDbObjectId>& children,
                              int commandType) {
  ZarnDrawOrderInheritCall& call = lastCall();
  ++call.calls;
  call.parent = parent;
  call.children = children;
  call.commandType = commandType;
  return eOk;
}

const ZarnDrawOrderInheritCall& zarnLastDrawOrderInherit() { return lastCall(); }

void zarnResetDrawOrderInherit() { lastCall() = ZarnDrawOrderInheritCall(); }
