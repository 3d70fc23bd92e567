/*
 * Gives one shared name to the array of 3D vectors.
 */
#pragma once
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

typedef OdArray<OdGeVector3d, OdMemoryAllocator<OdGeVector3d>> OdGeVector3dArray;
