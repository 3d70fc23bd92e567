#include <printcore/publish/DeviceExtension.h>

#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotUtility.h>

#include <host/StatusCodes.h>
#include <win32/ShellPath.h>

#include <cwchar>

void getPlotDeviceExtension(const wchar_t* deviceName, wchar_t* buffer, size_t length) {
  if (!deviceName || !buffer || length == 0) return;
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != RTNORM) return;
  CString path = deviceName;
  const bool configurationFile = path.GetLength() > 4 && path.Right(4).CompareNoCase(L".pc3") == 0;
  if (configurationFile && !folders.isEmpty()) {
    for (const OdString& folder : folders) {
      CString candidate = folder.c_str();
      if (!candidate.IsEmpty() && candidate.Right(1) != L"\\" && candidate.Right(1) != L"/") candidate += L"\\";
      candidate += deviceName;
      path = candidate;
      if (PathFileExistsW(candidate)) break;
    }
  }
  PC3File configuration;
  if (!configuration.initPC3(path, configurationFile)) return;
  const CString extension = configuration.getDefaultExtName();
  // The caller's buffer is never overrun: an extension that does not fit
  // is not written at all.
  if (static_cast<size_t>(extension.GetLength()) + 1 > length) return;
  std::wmemcpy(buffer, extension.GetString(), static_cast<size_t>(extension.GetLength()) + 1);
}
