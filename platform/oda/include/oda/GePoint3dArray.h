/*
 * Spares users from spelling out the allocator for 3D points.
 */
#pragma once
#include <oda/GePoint3d.h>
#include <oda/OdArray.h>

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> OdGePoint3dArray;
