/*
 * Finds the output file extension that belongs to a device. A name starting with "$:" is looked up
 * directly in a fixed driver table; other names are opened as a plotter configuration, after a
 * search of the configured folders if they end in ".pc3". Both paths finish in the same bounded
 * copy, and each failure returns early with the caller's buffer untouched.
 */
#include <printcore/publish/DeviceExtension.h>

#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotUtility.h>

#include <host/StatusCodes.h>
#include <win32/ShellPath.h>

#include <win32/Strings.h>

#include <cwchar>

namespace {

struct DriverExtension {
  const wchar_t* driver;
  const wchar_t* extension;
};

// Lookup compares the whole name, so the entries must keep the stored spelling, "JEPG" included.
const DriverExtension kDriverExtensions[] = {
    {L"pdf 1.0", L"pdf"},
    {L"eps 1.1", L"eps"},
    {L"Zarn Raster PNG.1.0", L"png"},
    {L"Zarn Raster BMP.1.0", L"bmp"},
    {L"Zarn Raster JEPG.1.0", L"jpg"},
    {L"Zarn Raster WMF.1.0", L"wmf"},
    {L"Zarn Raster EMF.1.0", L"emf"},
    {L"dwf 6.0", L"dwf"},
    {L"dwfx 6.0", L"dwfx"},
};

void copyExtension(const wchar_t* extension, wchar_t* buffer, size_t length) {
  const size_t units = std::wcslen(extension);
  // The caller's buffer is never overrun: an extension that does not fit
  // is not written at all.
  if (units + 1 > length) return;
  std::wmemcpy(buffer, extension, units + 1);
}

}  // namespace

const wchar_t* driverFileExtension(const wchar_t* driverName) {
  if (driverName)
    for (const DriverExtension& known : kDriverExtensions)
      if (_wcsicmp(known.driver, driverName) == 0) return known.extension;
  return L"plt";
}

CString deviceNameShown(const wchar_t* name) {
  CString shown = name ? name : L"";
  const int at = shown.Find(L"Zarn Raster JEPG.");
  // The searched text is 17 characters long, so Mid(at + 17) resumes right behind its dot and
  // keeps the version.
  if (at >= 0) shown = shown.Left(at) + L"Zarn Raster JPEG." + shown.Mid(at + 17);
  return shown;
}

void getPlotDeviceExtension(const wchar_t* deviceName, wchar_t* buffer, size_t length) {
  if (!deviceName || !buffer || length == 0) return;
  if (deviceName[0] == L'$' && deviceName[1] == L':') {
    copyExtension(driverFileExtension(deviceName + 2), buffer, length);
    return;
  }
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != RTNORM) return;
  CString path = deviceName;
  // A bare ".pc3" has length 4 and does not count as a configuration file.
  const bool configurationFile = path.GetLength() > 4 && path.Right(4).CompareNoCase(L".pc3") == 0;
  if (configurationFile && !folders.isEmpty()) {
    for (const OdString& folder : folders) {
      CString candidate = folder.c_str();
      if (!candidate.IsEmpty() && candidate.Right(1) != L"\\" && candidate.Right(1) != L"/") candidate += L"\\";
      candidate += deviceName;
      path = candidate;
      // When no folder has the file, path keeps the candidate from the last folder, and initPC3
      // decides on that.
      if (PathFileExistsW(candidate)) break;
    }
  }
  PC3File configuration;
  if (!configuration.initPC3(path, configurationFile)) return;
  copyExtension(configuration.getDefaultExtName().GetString(), buffer, length);
}
