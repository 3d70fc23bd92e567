/*
 * Shared name for arrays of 2D points, allocator choice included.
 */
#pragma once
#include <oda/GePoint2d.h>
#include <oda/OdArray.h>

typedef OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> OdGePoint2dArray;
