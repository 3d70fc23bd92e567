/*
 * Array of doubles; the named allocator is part of its type.
 */
#pragma once
#include <oda/OdArray.h>

typedef OdArray<double, OdMemoryAllocator<double>> OdGeDoubleArray;
