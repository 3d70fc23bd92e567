#pragma once
// Host services under the second set of names that the 3D plug-ins call.
// Each passes its arguments on unchanged and returns the host's answer.
#include <spacekit/SpacekitApi.h>

#include <host/ObjectSnap.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

class OdDbDatabase;

SPACEKIT_API int AcUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned type);
SPACEKIT_API int acedGetIntInRange(const wchar_t* prompt, int low, int high, int* value);
SPACEKIT_API bool acedOsnapPointRef(KvEdOsnapMode& mode, OdGePoint3d& point, OdArray<OdDbObjectId>& objects,
                                    OdArray<OdArray<OdDbObjectId>>& containers, OdArray<int>& gsMarkers,
                                    OdArray<OdGeMatrix3d>& xforms);
SPACEKIT_API int acedSetVarEx(const wchar_t* name, const resbuf* value);
SPACEKIT_API int acedTerminalLsp(int unused);
SPACEKIT_API bool acedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& objects, int kind);
SPACEKIT_API int AdUiGetImageDPICx();
SPACEKIT_API int AdUiGetImageDPICy();
// The null id for a null database.
SPACEKIT_API OdDbObjectId acdbModelSpaceId(OdDbDatabase* db);
SPACEKIT_API OdDbObjectId acdbPaperSpaceId(OdDbDatabase* db);
