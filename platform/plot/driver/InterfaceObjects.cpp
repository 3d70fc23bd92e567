#include "InterfaceObjects.h"

#include "CountedObject.h"
#include "DeviceObject.h"
#include "DrawBuffer.h"
#include "PrintInfo.h"

#include <atomic>

namespace zplot {
namespace {

std::atomic<int> g_liveInterfaceObjects{0};

}  // namespace

void noteInterfaceObjectMade() { ++g_liveInterfaceObjects; }
void noteInterfaceObjectGone() { --g_liveInterfaceObjects; }

IZarnUnknown* createInterfaceObject(const GUID* id) {
  if (!id) return nullptr;
  if (*id == GUID_OF_ZarnDC) return createDeviceObject();
  if (*id == GUID_OF_PrintInfo) return createPrintInfo();
  if (*id == GUID_OF_ZarnDrawBuffer) return createDrawBuffer();
  if (*id == GUID_OF_PreviewDC) return createPreviewDeviceObject();
  return nullptr;
}

int liveInterfaceObjects() { return g_liveInterfaceObjects; }

}  // namespace zplot
