/*
 * Lets the user pick the file a plot is written to, and tells whether a device can plot only to a
 * file. The proposed name and filter are built from the drawing, the layout, the device and its
 * configuration. After the dialog, a locked file or a missing folder is refused before the path
 * reaches the caller. One flag, shared by all calls in the session, decides whether the dialog is
 * given a starting folder.
 */
#include "PlotFileChoice.h"

#include "OutputDevices.h"
#include "PageSetupSupport.h"

#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/ProfileStore.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>

#include <mfc/WinStyles.h>
#include <win32/Files.h>

#include <algorithm>

using namespace pagesetup;

namespace {

// The file dialog starts in the profile's plot folder once per session;
// afterwards it remembers its folder itself.
bool g_plotFileDialogUsed = false;

bool isExistingFolder(const wchar_t* path) {
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The later of the two separators counts, so `C:\out/a.plt` gives `C:\out`. A bare file name gives
// an empty string, which the caller takes as no folder to check.
OdString plotFileFolder(const CString& path) {
  const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return at < 0 ? OdString() : OdString(path.Left(at).GetString());
}

}  // namespace

CString modelOrName(const OdString& layoutName) {
  if (sameNoCase(layoutName, L"Model")) return loadText(20140, L"模型");
  return CString(layoutName.c_str());
}

// `fileName` is assigned only at the very end, so a cancelled or refused choice leaves the
// caller's value alone.
bool choosePlotFile(const PC3File& configuration, const OdString& deviceName, const OdString& layoutName,
                    CString& fileName) {
  const CString extension = configuration.getDefaultExtName();
  CString pattern = L"*.plt";
  // Both spellings are listed for jpg; a configuration without an extension keeps `*.plt`.
  if (extension.CompareNoCase(L"jpg") == 0)
    pattern = L"*.jpg;*.jpeg";
  else if (!extension.IsEmpty())
    pattern = L"*." + extension;
  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(pattern, loadText(20145, L"打印文件 "));
  // The device's own extension names the file; the configuration's when
  // the device's file cannot be read.
  wchar_t deviceExtension[256] = L"";
  getPlotDeviceExtension(deviceName.c_str(), deviceExtension, 256);
  CString nameExtension = deviceExtension[0] ? CString(deviceExtension) : extension;
  if (nameExtension.IsEmpty()) nameExtension = L"plt";
  CString initial;
  jwutads::getVar(L"DWGNAME", initial, true);
  // Only the last dot is cut at: `Plan.v2.dwg` with layout `A` and extension `plt` becomes
  // `Plan.v2-A.plt`.
  if (initial.ReverseFind(L'.') >= 0) initial = initial.Left(initial.ReverseFind(L'.'));
  initial += L"-" + modelOrName(layoutName) + L"." + nameExtension;

  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetDialogCaption(loadText(20146, L"浏览打印文件"));
  dialog.SetOpenFile(false);
  dialog.SetConfirmReplace(true);
  dialog.SetDefaultFileExtension(extension.IsEmpty() ? L"plt" : extension.GetString());
  dialog.SetInitialFileName(initial);
  if (!g_plotFileDialogUsed) {
    wchar_t documents[MAX_PATH] = L"";
    kvutGetUserDocumentDir(documents, MAX_PATH);
    const OdString folder = CJwSystem::instance()->profileStore().getString(L"General", L"PlotToFilePath", documents);
    dialog.SetInitialFolder(folder.c_str());
  }
  if (dialog.DoModal() != IDOK || chosen.GetCount() < 1) return false;
  // Set after OK but before the checks below, so a refused file counts as use while a cancelled
  // dialog does not.
  g_plotFileDialogUsed = true;
  const CString path = chosen.GetAt(0)->GetText();
  CString message;
  if (PlotUtility::isFileLocked(path)) {
    message.Format(loadText(202625, L"<%s> is currently open in another program.Please close the file and try again."),
                   path.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONWARNING);
    return false;
  }
  // A folder that is not there would only fail the plot later.
  const OdString folder = plotFileFolder(path);
  if (!folder.isEmpty() && !isExistingFolder(folder.c_str())) {
    message.Format(loadText(20992, L"文件夹 %s 不存在。请选择其他文件夹。"), folder.c_str());
    KvUiMessageBox(message, nullptr, MB_ICONWARNING);
    return false;
  }
  fileName = path;
  return true;
}

// The first device matching by name decides. Its configuration and driver must both load before
// the port can be judged; a failed load answers false, as does a name that is not listed.
bool plotsOnlyToFile(const OdString& deviceName, PC3File& configuration) {
  for (const OutputDevice* device : outputDeviceList().devices) {
    if (!sameNoCase(deviceName, device->name)) continue;
    if (!configuration.initPC3(device->fullPath, device->isSystemPrinter == 0) || !configuration.initDriverMrg())
      return false;
    return configuration.isFilePort() || CString(configuration.get_port()).IsEmpty();
  }
  return false;
}
