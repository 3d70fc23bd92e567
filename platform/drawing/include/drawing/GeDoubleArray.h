/*
 * Names the array of doubles that the knot vector stores.
 */
#pragma once
#include <drawing/OdArray.h>

typedef OdArray<double, OdMemoryAllocator<double>> OdGeDoubleArray;
