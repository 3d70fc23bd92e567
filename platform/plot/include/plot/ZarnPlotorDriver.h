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

// A paper of a driver, in the library's record of 160 bytes, little-endian:
// int32 id, 64 UTF-16 units of name (null-terminated), int32 width,
// height, top, bottom, left, right margins and unit (0 inches, 1
// millimetres, 2 pixels). Sizes are tenths of a millimetre, or pixels.
inline constexpr int kDriverPaperRecordBytes = 160;
// Capability query (operation 13) for the driver's papers.
inline constexpr int kDriverCapabilityPapers = 19;
// Option 180 (operation 19): whether layers go with the plot.
inline constexpr int kDriverOptionIncludeLayers = 180;
// Unit kind (operation 18) of a driver that counts its papers in pixels.
inline constexpr int kDriverUnitPixels = 1;
// Paper ids the library gives papers made with operation 14.
inline constexpr int kFirstCustomPaperId = 4097;

// A plotter driver of the library. The operations carry the numbers the
// plot code knows them by.
class IZarnDriver : public IZarnUnknown {
 public:
  // 2: the driver's file name, without folder.
  virtual const wchar_t* GetFileName() = 0;
  // 3: its version text.
  virtual const wchar_t* GetVersion() = 0;
  // 12: the driver's DEVMODE (dmSize 220 and its private bytes) as a
  // global handle the library keeps; callers lock it and copy the block.
  virtual HANDLE GetDevModeHandle() = 0;
  // 13: a capability; for kDriverCapabilityPapers the number of papers
  // without an output buffer, the paper records (written one after the
  // other) with one. 0 for a capability the driver does not have.
  virtual int DeviceCapabilities(int capability, const void* devmode, void* output) = 0;
  // 14: a new paper from a record (its id is not read); its id, from
  // kFirstCustomPaperId, into id. FALSE for a paper without size.
  virtual BOOL CreatePaper(const BYTE* record, int* id) = 0;
  // 15: the paper of one plot (sizes and margins in the driver's units),
  // written into the given DEVMODE as a user size; it replaces the
  // driver's earlier one and is listed nowhere. FALSE without size.
  virtual BOOL CreateTempPaper(const wchar_t* name, double width, double height, double left, double right,
                               double top, double bottom, HANDLE devmode) = 0;
  // 16: the paper of that id takes the record's name, sizes, margins and
  // unit; FALSE for an id the driver does not have.
  virtual BOOL ModifyPaper(const BYTE* record, int id) = 0;
  // 17: the paper of that id goes; FALSE when there is none.
  virtual BOOL DeletePaper(int id) = 0;
  // 18: kDriverUnitPixels for a driver whose papers are in pixels, else 0.
  virtual int GetUnitKind() = 0;
  // 19: keeps an option's value.
  virtual BOOL SetOption(int option, int value) = 0;
};
typedef IZarnDriver HT_Driver;

// The library's drivers by name.
class IDriverManagement : public IZarnUnknown {
 public:
  // Slot 3: the driver of that name, letter case ignored (a reference for
  // the caller), or null.
  virtual IZarnDriver* GetDriver(const wchar_t* driverName) = 0;
};

// Clip polygon lists and the regions made of them (ZarnDeviceInterfaces.h).
struct ZarnClipNode;
struct ZarnRgn__;
typedef ZarnRgn__* HZARNRGN;

// The entry points, by the names GetProcAddress finds them under.
typedef IZarnUnknown* (*IT_CreateClassFunc)(const GUID* id);
typedef void (*DeleteZarnDCFunc)(IZarnUnknown* device);
// The custom properties dialog of the driver the DEVNAMES block names, on
// the settings block of the DEVMODE handle, owned by the window; non-zero
// when the user confirmed a change, which the handle's block then holds.
typedef int (*DoZarnCustomPrinterDlgFunc)(HANDLE devModeHandle, HANDLE devNames, HWND owner);
typedef int (*DoZarnGetDriverManagementFunc)(IDriverManagement** management);
typedef void* (*CreateUCSMatrixFunc)(const double* matrix);
typedef IZarnDriver* (*CreateDriverWFunc)(const wchar_t* driverFile);
typedef HZARNRGN (*CreateRgnFromDataFunc)(const ZarnClipNode* polygons);
typedef int (*GetClipRgnDataFunc)(HZARNRGN region, void* data, int size);
typedef void (*DeleteRgnFunc)(HZARNRGN region);
typedef void (*SetAppDataPathFunc)(const wchar_t* folder);
