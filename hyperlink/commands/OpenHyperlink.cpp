// HYPERLINKOPEN: open a typed hyperlink: a web page or document through
// the shell, a drawing in the host, a named view or layout in a drawing.
#include "CommandSteps.h"

#include "core/AddressRules.h"
#include "core/HyperlinkTexts.h"

#include <host/CommandCalls.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/SysVars.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/MainFrame.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbViewTable.h>
#include <win32/Files.h>
#include <mfc/WinStyles.h>
#include <win32/Module.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>
#include <win32/Strings.h>

namespace hyperlinks {
namespace {

// Told in the box; the run of a script fails as well, since the step it
// asked for did not happen.
void showTargetNotFound(const CString& target) {
  KvUiMessageBox(hyperlinkText(790, L"未找到超链接目标"), nullptr, MB_ICONEXCLAMATION);
  CString reason;
  reason.Format(hyperlinkText(48581, L"未找到超链接目标 %s"), target.GetString());
  zarnNoteRunFailure(reason.GetString());
}

// A drawing's path as the user's system writes it.
CString shownPath(const CString& path) { return CString(zarnFullNativePath(path.GetString()).c_str()); }

bool isDrawingFile(const CString& address) {
  wchar_t extension[kTextRoom] = {};
  _wsplitpath_s(address, nullptr, 0, nullptr, 0, nullptr, 0, extension, kTextRoom);
  return CString(extension).CompareNoCase(L".dwg") == 0;
}

// The layout's current tab and the view restored; false when the drawing
// has no such layout. viewMissing tells a view named that the drawing lacks:
// nothing shows it, and the user is told so rather than left looking at
// whatever was on the screen.
bool goToLocation(const NamedLocation& location, bool& viewMissing) {
  viewMissing = false;
  OdDbDatabase* database = workingDatabase();
  if (!database) return false;
  bool layoutFound = false;
  {
    OdDbObjectPtr object;
    if (database->getLayoutDictionaryId().openObject(object, OdDb::kForRead) == eOk) {
      OdDbDictionaryPtr layouts = OdDbDictionary::cast(object);
      layoutFound = !layouts.isNull() && layouts->has(OdString(location.layout));
    }
  }
  if (layoutFound) {
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(location.layout.GetString());
    kvedSetVar(L"CTAB", &value);
  }
  if (location.view.IsEmpty()) return layoutFound;
  bool viewFound = false;
  {
    OdDbObjectPtr object;
    if (database->getViewTableId().openObject(object, OdDb::kForRead) == eOk) {
      OdDbViewTablePtr views = OdDbViewTable::cast(object);
      viewFound = !views.isNull() && views->has(OdString(location.view));
    }
  }
  if (viewFound) kvedCommand(RTSTR, L"-view", RTSTR, L"restore", RTSTR, location.view.GetString(), RTNONE);
  viewMissing = !viewFound;
  return layoutFound;
}

// The path in full, so that two spellings of one file compare equal; the
// path as given when it has no full form.
CString fullPath(const CString& path) {
  if (path.IsEmpty()) return path;
  const DWORD room = GetFullPathNameW(path, 0, nullptr, nullptr);
  if (room == 0) return path;
  CString full;
  const DWORD length = GetFullPathNameW(path, room, full.GetBuffer(static_cast<int>(room)), nullptr);
  full.ReleaseBuffer(length > 0 && length < room ? static_cast<int>(length) : 0);
  return full.IsEmpty() ? path : full;
}

// Opens or activates the drawing; false (with the message shown) when it cannot.
bool openDrawing(const CString& address) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  if (!manager) return false;
  // An open drawing is activated under any spelling of its path: opened a
  // second time, each document would save over the other's changes.
  const CString wanted = fullPath(address);
  for (int i = 0; i < manager->documentCount(); ++i) {
    KvApDocument* document = manager->documentAt(i);
    if (!document) continue;
    // A name without a folder is a drawing never saved, not a file here.
    const CString name(document->fileName());
    const bool same =
        PathIsRelativeW(name) ? name.CompareNoCase(address) == 0 : fullPath(name).CompareNoCase(wanted) == 0;
    if (same) {
      if (manager->activateDocument(document)) return true;
      showTargetNotFound(shownPath(address));
      return false;
    }
  }
  if (GetFileAttributesW(address) == INVALID_FILE_ATTRIBUTES) {
    showTargetNotFound(shownPath(address));
    return false;
  }
  HMODULE toolhub = GetModuleHandleW(L"toolhub.nrx");
  auto open = toolhub ? reinterpret_cast<int (*)(CString)>(GetProcAddress(toolhub, "openDWGfile")) : nullptr;
  if (open && open(address) != 0) {
    showTargetNotFound(shownPath(address));
    return false;
  }
  return true;  // without toolhub the command goes on in the current drawing
}

}  // namespace

void openHyperlink() {
  if (kvedInitGet(0, nullptr) != RTNORM) return;
  wchar_t typedAddress[kTextRoom] = {};
  wchar_t typedLocation[kTextRoom] = {};
  if (kvedGetString(1, hyperlinkText(779, L"\n输入超链接 <当前图形>: "), typedAddress, kTextRoom) != RTNORM) return;
  if (kvedGetString(1, hyperlinkText(762, L"\n输入命名位置 <无>: "), typedLocation, kTextRoom) != RTNORM) return;
  CString address(typedAddress);
  address.TrimRight();
  CString location(typedLocation);
  location.Trim();
  const NamedLocation named = splitLocation(location, modelLayoutName());

  if (!address.IsEmpty()) {
    address = resolveAddress(address);
    if (!isDrawingFile(address)) {
      const HINSTANCE result = ShellExecuteW(vds_getmainhwnd(), L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
      if (reinterpret_cast<INT_PTR>(result) <= 32) showTargetNotFound(isWebAddress(address) || isMailtoAddress(address) ? address : shownPath(address));
      return;
    }
    if (!openDrawing(address)) return;
    // The drawing is there; a layout it lacks is passed over, a view it
    // lacks is told.
    bool viewMissing = false;
    if (!location.IsEmpty()) goToLocation(named, viewMissing);
    if (viewMissing) showTargetNotFound(shownPath(address) + L"#" + location);
    return;
  }
  bool viewMissing = false;
  if (!location.IsEmpty() && (!goToLocation(named, viewMissing) || viewMissing)) showTargetNotFound(location);
}

}  // namespace hyperlinks
