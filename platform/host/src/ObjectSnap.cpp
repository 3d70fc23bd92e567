#include <host/ObjectSnap.h>

bool kvedOsnapPointRef(KvEdOsnapMode& mode, OdGePoint3d&, OdArray<OdDbObjectId>& objects,
                       OdArray<OdArray<OdDbObjectId>>& containers, OdArray<int>& gsMarkers,
                       OdArray<OdGeMatrix3d>& xforms)
{
    mode = kOsnapNone;
    objects.clear();
    containers.clear();
    gsMarkers.clear();
    xforms.clear();
    return false;
}
