/*
 * Thin forwarding functions that let callers using the aced, acdb, AcUi and AdUi names reach the
 * host's kved, KvUi and PxUi functions and the database's own space lookups; nothing is stored
 * here, so results depend on the callee alone.
 */
#include <spacekit/HostServiceNames.h>

#include <kitbase/utils/SimplePrompts.h>

#include <host/Editor.h>
#include <host/SysVars.h>
#include <host/UiLibrary.h>
#include <host/Viewports.h>
#include <host/ui/KvUiMessageBox.h>

#include <drawing/DbDatabase.h>

int AcUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned type) {
  return KvUiMessageBox(text, caption, type);
}

int acedGetIntInRange(const wchar_t* prompt, int low, int high, int* value) {
  return kvedGetIntInRange(prompt, low, high, value);
}

// The arguments are non-const references handed straight through, so whatever the host writes
// lands in the caller's own point and arrays.
bool acedOsnapPointRef(KvEdOsnapMode& mode, OdGePoint3d& point, OdArray<OdDbObjectId>& objects,
                       OdArray<OdArray<OdDbObjectId>>& containers, OdArray<int>& gsMarkers,
                       OdArray<OdGeMatrix3d>& xforms) {
  return kvedOsnapPointRef(mode, point, objects, containers, gsMarkers, xforms);
}

int acedSetVarEx(const wchar_t* name, const resbuf* value) { return kvedSetVarEx(name, value); }

int acedTerminalLsp(int unused) { return kvedTerminalLsp(unused); }

bool acedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& objects, int kind) {
  return kvedPostRegen(flags, objects, kind);
}

int AdUiGetImageDPICx() { return PxUiGetImageDPICx(); }

int AdUiGetImageDPICy() { return PxUiGetImageDPICy(); }

// The call goes through db, so null is caught first and answered with a default-constructed id.
OdDbObjectId acdbModelSpaceId(OdDbDatabase* db) { return db ? db->getModelSpaceId() : OdDbObjectId(); }

OdDbObjectId acdbPaperSpaceId(OdDbDatabase* db) { return db ? db->getPaperSpaceId() : OdDbObjectId(); }
