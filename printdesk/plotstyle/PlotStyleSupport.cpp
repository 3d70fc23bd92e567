/*
 * Finds plot style table files in the configured folders, opens them through the host's service,
 * and reads or sets the table of the current layout. A table name becomes a path by trying it in
 * each folder in turn, and that path is what gets opened. The layout functions start from the
 * current document's database and answer with an empty string or false when there is none. Nothing
 * is remembered here between calls.
 */
#include "PlotStyleSupport.h"

#include "../plot/PlotSettingsAccess.h"

#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/CommandLine.h>
#include <host/HostFunctions.h>
#include <host/StatusCodes.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <win32/Files.h>

CJwPlotStyleTableService* plotStyleService() {
  return CJwSystem::instance()->hostFunctions().plotStyleTableService();
}

bool colorDependentPlotStyles() {
  short mode = 0;
  jwutads::getVar(L"PSTYLEMODE", mode, true);
  return mode != 0;
}

int plotStyleFolders(OdArray<OdString>& folders) { return PlotUtility::getenv(L"PrinterStyleSheetDir", folders); }

// The service is tried first and the file's attributes are looked at only after it fails, so a
// missing file or a folder at the path gives null without a message. The caller's `told` is
// compared without regard to case and updated before the box is shown.
KvPlotStyleTable* openListedPlotStyleTable(const OdString& path, OdString* told) {
  if (path.isEmpty()) return nullptr;
  if (KvPlotStyleTable* table = plotStyleService()->open(path)) return table;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
  if (told && told->iCompare(path) == 0) return nullptr;
  CString text;
  text.Format(ResText(48911, L"\n无法读取打印样式表 %s，未列出其中的打印样式。\n").load(), path.c_str());
  if (!told) {
    kvutPrintf(L"%s", text.GetString());
  } else {
    *told = path;
    text.Trim(L"\n");
    KvUiMessageBox(text, ResText(20280, L"文件错误。").load(), MB_OK | MB_ICONEXCLAMATION);
  }
  return nullptr;
}

OdString joinedPath(const OdString& folder, const OdString& name) {
  OdString path = folder;
  // "C:\styles" and "a.stb" give "C:\styles\a.stb"; a folder ending in either slash gets no second
  // one, and an empty folder gives the bare name.
  if (!path.isEmpty() && path[path.getLength() - 1] != L'\\' && path[path.getLength() - 1] != L'/') path += L"\\";
  return path + name;
}

OdString findPlotStyleFile(const OdArray<OdString>& folders, const OdString& name) {
  if (name.isEmpty()) return OdString();
  for (const OdString& folder : folders) {
    const OdString path = joinedPath(folder, name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return path;
  }
  return OdString();
}

OdDbDatabase* currentPlotStyleDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

OdString currentLayoutStyleSheet(OdString* layoutName) {
  OdDbDatabase* database = currentPlotStyleDatabase();
  if (!database) return OdString();
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, database->currentLayoutId(), OdDb::kForRead) != eOk) return OdString();
  // The name is written only when the settings belong to a layout; otherwise, and on the early
  // returns, the caller's string stays as it was.
  if (layoutName) {
    if (OdDbLayout* layout = dynamic_cast<OdDbLayout*>(settings.get())) *layoutName = layout->getLayoutName();
  }
  return settings->getCurrentStyleSheet();
}

bool setCurrentLayoutStyleSheet(const OdString& table) {
  OdDbDatabase* database = currentPlotStyleDatabase();
  if (!database) return false;
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, database->currentLayoutId(), OdDb::kForWrite) != eOk) return false;
  OdDbPlotSettingsValidatorDirect direct;
  return direct.setCurrentStyleSheet(settings.get(), table) == eOk;
}

OdString withoutTrailingBlanks(const OdString& text) {
  OdString trimmed = text;
  trimmed.trimRight();
  return trimmed;
}
