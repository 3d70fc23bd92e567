/*
 * Gives arrays of 3D points one shared type name.
 */
#pragma once
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> OdGePoint3dArray;
