/*
 * Gives arrays of 2D points one shared type name.
 */
#pragma once
#include <drawing/GePoint2d.h>
#include <drawing/OdArray.h>

typedef OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> OdGePoint2dArray;
