#pragma once
// The objects IT_CreateClass hands out, one kind per interface identifier:
// the device (DeviceObject.h), the preview device, the print info
// (PrintInfo.h) and the draw buffer (DrawBuffer.h). Each is reference
// counted (CountedObject.h).
#include <plot/ZarnPlotorDriver.h>

namespace zplot {

// A new object for the identifier, holding one reference for the caller;
// null for a null or unknown identifier.
IZarnUnknown* createInterfaceObject(const GUID* id);

// How many of those objects (text interfaces included) are alive, so that
// tests can check that every one was released.
int liveInterfaceObjects();

}  // namespace zplot
