#pragma once
// The host's plotter driver library ZarnPlotorDriver, as its callers see
// it: the interface identifiers, the interfaces it hands out and its ten
// entry points, which callers take by name (GetProcAddress). The library
// lies in the "Drivers" folder beside the host executable.
//
// Its objects are reference counted: slot 0 asks for another interface
// (null when not offered), slot 1 adds a reference, slot 2 releases one;
// the caller owns one reference of every object it is handed.
#include <win32/Guid.h>
#include <win32/Types.h>

// Device objects by interface identifier (IT_CreateClass).
inline constexpr GUID GUID_OF_PreviewDC = {0xDFDD734B, 0xAE62, 0x4952, {0xA2, 0xB2, 0xB3, 0x1C, 0xD5, 0x8B, 0xF0, 0x5F}};
inline constexpr GUID GUID_OF_ZarnDC = {0xDFDD734B, 0xAE62, 0x4952, {0xA2, 0xB2, 0xB3, 0x1C, 0xD5, 0x8B, 0xF0, 0x60}};
inline constexpr GUID GUID_OF_PrintInfo = {0xDFDD734B, 0xAE62, 0x4952, {0xA2, 0xB2, 0xB3, 0x1C, 0xD5, 0x8B, 0xF0, 0x61}};
inline constexpr GUID GUID_OF_ZarnDrawBuffer = {0xDFDD734B, 0xAE62, 0x4952, {0xA2, 0xB2, 0xB3, 0x1C, 0xD5, 0x8B, 0xF0, 0x62}};
// Asked only of a device object: its text interface.
inline constexpr GUID GUID_OF_ZarnDCText = {0xDFDD734B, 0xAE62, 0x4952, {0xA2, 0xB2, 0xB3, 0x1C, 0xD5, 0x8B, 0xF0, 0x63}};

class IZarnUnknown {
 public:
  virtual long QueryInterface(const GUID& id, void** object) = 0;  // slot 0
  virtual unsigned long AddRef() = 0;                             // slot 1
  virtual unsigned long Release() = 0;                            // slot 2

 protected:
  virtual ~IZarnUnknown() = default;
};

// A plotter driver of the library.
class IZarnDriver : public IZarnUnknown {};

// The library's drivers by name.
class IDriverManagement : public IZarnUnknown {
 public:
  // Slot 3: the driver of that name (a reference for the caller), or null.
  virtual IZarnDriver* GetDriver(const wchar_t* driverName) = 0;
};

// The entry points, by the names GetProcAddress finds them under.
typedef IZarnUnknown* (*IT_CreateClassFunc)(const GUID* id);
typedef void (*DeleteZarnDCFunc)(IZarnUnknown* device);
typedef int (*DoZarnCustomPrinterDlgFunc)(void* namesBlock, void* devModeHandle);
typedef int (*DoZarnGetDriverManagementFunc)(IDriverManagement** management);
typedef void* (*CreateUCSMatrixFunc)(const double* matrix);
typedef IZarnDriver* (*CreateDriverWFunc)(const wchar_t* driverFile);
typedef void* (*CreateRgnFromDataFunc)(const void* polygons);
typedef int (*GetClipRgnDataFunc)(void* region, void* data, int size);
typedef void (*DeleteRgnFunc)(void* region);
typedef void (*SetAppDataPathFunc)(const wchar_t* folder);
