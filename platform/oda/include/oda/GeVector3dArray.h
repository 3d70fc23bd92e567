/*
 * Array of 3D vectors, a distinct type from the point arrays.
 */
#pragma once
#include <oda/GeVector3d.h>
#include <oda/OdArray.h>

typedef OdArray<OdGeVector3d, OdMemoryAllocator<OdGeVector3d>> OdGeVector3dArray;
