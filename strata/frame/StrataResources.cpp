#include "StrataResources.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <moduleframe/ResText.h>
#include <win32/Module.h>

#include <string>

namespace {
HINSTANCE resourceLibrary = nullptr;
}  // namespace

HINSTANCE getModuleResourceHandle() {
  if (resourceLibrary)
    return resourceLibrary;
  // strata's own file by its Windows name, so that the library is found
  // beside it wherever the host lies.
  wchar_t modulePath[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(L"strata.nrx"), modulePath, MAX_PATH);
  std::wstring path(modulePath);
  const size_t lastBackslash = path.rfind(L'\\');
  path.erase(lastBackslash == std::wstring::npos ? 0 : lastBackslash);
  path += L"\\stratares.dll";
  resourceLibrary = LoadLibraryW(path.c_str());
  if (!resourceLibrary)
    kvutPrintf(L"Error: Cannot load stratares.dll!\n");
  return resourceLibrary;
}

void freeModuleResourceHandle() {
  // Asked as every user asks: a missing library is reported once more.
  if (HINSTANCE library = getModuleResourceHandle())
    FreeLibrary(library);
  resourceLibrary = nullptr;
}

// The module frame's text record takes its texts from here.
HINSTANCE moduleResourceHandle() {
  return getModuleResourceHandle();
}

CString strataText(unsigned id, const wchar_t* defaultText) {
  return ResText(id, defaultText).load();
}

CString layersNotSavedText() { return strataText(240, L"Something error,Can not save layers.\nPlease click cancel"); }

OdDbDatabase* workingDatabase() {
  const KvApDocumentManager* manager = kvDocManagerPtr();
  const KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}
