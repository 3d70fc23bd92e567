#pragma once
// What a print info binds a device to: the driver its DEVNAMES names, the
// device and port, and a copy of its DEVMODE. Print infos register a
// binding under the device handle they make (print info slot 4); device
// objects find it by that handle (device slot 7) and keep their own
// reference, so either object may be released first.
#include "DeviceOutput.h"
#include "HdiDrivers.h"

#include <memory>
#include <string>
#include <vector>

namespace zplot {

struct DeviceBinding {
  std::wstring driverName;
  std::wstring deviceName;
  std::wstring portName;
  std::vector<BYTE> devmode;  // public part and the driver's bytes
  HdiDriver* driver = nullptr;
};

// The driver, device and port names of a DEVNAMES block into the binding;
// false for a block that is not whole or names no driver.
bool readDevNames(HANDLE devNames, DeviceBinding& binding);

// A new device handle for the binding.
HANDLE registerBinding(std::shared_ptr<const DeviceBinding> binding);
void forgetBinding(HANDLE handle);
// Null for a handle no print info has made, or one it has given up.
std::shared_ptr<const DeviceBinding> findBinding(HANDLE handle);

// The page a DEVMODE selects on the driver: its paper by dmPaperSize with
// that paper's margins, or the size the DEVMODE gives (the driver's
// temporary paper's margins for a user size), turned for landscape, at
// dmPrintQuality dots per inch (300 when it gives none).
DevicePage pageOf(const HdiDriver& driver, const DEVMODEW& devmode);

}  // namespace zplot
