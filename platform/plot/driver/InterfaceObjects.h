#pragma once
// The objects IT_CreateClass hands out, one kind per interface identifier:
// the device, the preview device, the print info and the draw buffer. Each
// is reference counted and answers a query for its own identifier.
#include <plot/ZarnPlotorDriver.h>

namespace zplot {

// A new object for the identifier, holding one reference for the caller;
// null for a null or unknown identifier.
IZarnUnknown* createInterfaceObject(const GUID* id);

// How many of those objects are alive, so that tests can check that every
// one was released.
int liveInterfaceObjects();

}  // namespace zplot
