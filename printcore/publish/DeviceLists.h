#pragma once
// What the plot and page setup dialogs offer for choice: the plotter
// configuration files of the configured folders, the plot style tables,
// the Windows printers with their ports, driver files and capabilities,
// the default device and style table of the profile, the media of a
// device through the plot settings validator, and a check of a file name.
// Every list is appended to; nothing is kept between calls.
#include <printcore/PrintcoreApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <win32/GdiTypes.h>

namespace plotjwut {

// ---- files and folders ----

// The ".pc3" files (any case) of the PrinterConfigDir folders, folder by
// folder, by name; a name in two folders is listed twice. False when the
// value cannot be read.
PRINTCORE_API bool searchPlotConfigList(CStringArray& names);
// Every entry of each folder (separated by ";") matching the pattern, by
// name ("." and ".." too); a folder that cannot be searched as given is
// searched below the executable's folder. The number appended.
PRINTCORE_API int findFiles(const CString& folders, const CString& pattern, CStringArray& names);
// Drive and folder of the running executable, with a trailing backslash.
PRINTCORE_API CString getModuleFileName();
PRINTCORE_API void getPloterpath(OdArray<OdString>& folders);
PRINTCORE_API void getPMPPath(OdArray<OdString>& folders);
// The ".ctb" and ".stb" tables of the host's plot style table service, by
// file name; true also when there is none.
PRINTCORE_API bool searchPlotStyleList(CStringArray& names);
// The profile's "DefaultConfig" and "NewStyleSheet"; empty when missing.
PRINTCORE_API CString getDefaultPlotDevice();
PRINTCORE_API CString getDefaultPlotStyleSheet();
// The current profile's name (buffer of 260 characters), else the text
// for the initial profile.
PRINTCORE_API void getSubConfig(wchar_t* buffer);
// Whether the file opens for reading, or can be made (and is removed again).
PRINTCORE_API bool isValideFilename(CString path);

// ---- Windows printers ----

// The local and connected printers by name, in the spooler's order; none
// while the profile's "HideSystemPrinters" is 1. Their number.
PRINTCORE_API int enumSystemPrinters(CStringArray& names);
PRINTCORE_API bool isSystemPrinter(CString name);
// Whether a listed configuration file has this name (any case); the
// argument then takes the listed spelling.
PRINTCORE_API bool isPc3Printer(CString& name);
// The printer's port; empty when it cannot be had.
PRINTCORE_API CString getport(CString printer);
// The driver's path, data and configuration files (each when present),
// then its dependent files.
PRINTCORE_API void getDriveList(CString printer, CStringArray& files);
// The plot settings validator's devices; the list replaces the output
// only when the validator answers.
PRINTCORE_API void getNameOfAllPrinter(CStringArray& names);

// Capabilities of a Windows printer: what DeviceCapabilitiesW answers
// without a buffer (a count, a value, or -1); the entries are appended
// when it is above 0.
PRINTCORE_API int getSystemDeviceCapabilities_PAPERNAMES(CString printer, CString port, CStringArray& names);
PRINTCORE_API int getSystemDeviceCapabilities_PAPERS(CString printer, CString port, CArray<WORD, WORD>& papers);
PRINTCORE_API int getSystemDeviceCapabilities_PAPERSIZE(CString printer, CString port, CArray<POINT, POINT>& sizes);
// Every bin name (empty ones too), a name of 24 characters whole.
PRINTCORE_API int getSystemDeviceCapabilities_BINNAMES(CString printer, CString port, CStringArray& names);
PRINTCORE_API int getSystemDeviceCapabilities_BINS(CString printer, CString port, CArray<WORD, WORD>& bins);
// x then y of each resolution.
PRINTCORE_API int getSystemDeviceCapabilities_ENUMRESOLUTIONS(CString printer, CString port,
                                                              CArray<LONG, LONG>& values);
PRINTCORE_API int getSystemDeviceCapabilities_MEDIAREADY(CString printer, CString port, CStringArray& names);
PRINTCORE_API int getSystemDeviceCapabilities_MEDIATYPENAMES(CString printer, CString port, CStringArray& names);
PRINTCORE_API int getSystemDeviceCapabilities_MEDIATYPES(CString printer, CString port, CArray<DWORD, DWORD>& types);
PRINTCORE_API int getSystemDeviceCapabilities_COLLATE(CString printer, CString port, LONG& value);
PRINTCORE_API int getSystemDeviceCapabilities_COLORDEVICE(CString printer, CString port, LONG& value);
PRINTCORE_API int getSystemDeviceCapabilities_TRUETYPE(CString printer, CString port, LONG& value);

// ---- media of a device, through the plot settings validator ----

PRINTCORE_API OdArray<CString> getCanonicalMediaNameList(CString device);
PRINTCORE_API OdArray<CString> getLocalMediasNameListOfPinter(CString device);
// The canonical name of a local name (any case); empty when none.
PRINTCORE_API CString getCanonicalMediaNameOfPinter(CString device, CString localName);
PRINTCORE_API CString getDefaultLocalMediaName(CString device);
// The paper's size and the word of its unit; untouched when the device or
// media cannot be set.
PRINTCORE_API void getMediaNameOfWidth_Height_Unit(CString device, CString media, double& width, double& height,
                                                    CString& unit);
// Its margins: minimum x, minimum y, maximum x, maximum y.
PRINTCORE_API void getMediaNameOfMars(CString device, CString media, double& xmin, double& ymin, double& xmax,
                                      double& ymax);
// 1 when a paper of the device is in millimetres, plus 2 when one is in
// pixels.
PRINTCORE_API int getPlotCompatibilityOfUnits(CString device);

// The configuration files as searchPlotConfigList finds them, with their
// whole paths beside the names.
PRINTCORE_API bool searchPlotConfigFiles(CStringArray& names, CStringArray& paths);

}  // namespace plotjwut
