#pragma once
// The library's clip regions: made from clip polygon lists
// (CreateRgnFromData), read back as a record (GetClipRgnData), and kept by
// the device objects as the polygons whose even-odd area is the clip.
#include "DeviceOutput.h"

#include <plot/ZarnDeviceInterfaces.h>

#include <vector>

struct ZarnRgn__ {
  zplot::ClipPolygons polygons;
};

namespace zplot {

// The region of a list: each group's polygons combined even-odd, the groups
// intersected. Null for a null list.
HZARNRGN createRegionFromList(const ZarnClipNode* list);
// The region's record (ZarnDeviceInterfaces.h); the bytes it takes.
int regionRecord(HZARNRGN region, void* data, int size);
void deleteRegion(HZARNRGN region);

// The smallest box holding the polygons' points; false when they hold none.
bool boundingBox(const ClipPolygons& polygons, RECT& box);

}  // namespace zplot
