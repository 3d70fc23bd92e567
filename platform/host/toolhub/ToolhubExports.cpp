// toolhub's exports. It is a plain module: the host loads it at start and
// calls into it by name; it registers nothing of its own.
#include "Toolhub.h"

#include "LayerCommandLine.h"

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) {
  return TRUE;
}

void kvStartSubLayerCmd() {
  toolhub::runLayerCommandLine();
}

namespace {
ToolhubLayerStateAction layerStateAction = nullptr;
}

int kvStartLayerStateCmd() {
  return layerStateAction ? layerStateAction() : 0;
}

void toolhubSetLayerStateAction(ToolhubLayerStateAction action) { layerStateAction = action; }

void kvStartLayerStateSaveCmd() {}

int getMergeDstLayer(CStringArray*, wchar_t* target) {
  if (target)
    target[0] = L'\0';
  return 0;
}

int openDWGfile(CString path) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  if (!manager) return 1;
  OdDbDatabasePtr database;
  try {
    database = oddbHostApplicationServices()->readFile(OdString(path.GetString()));
  } catch (const OdError& failure) {
    kvutPrintf(L"\n%s", failure.description().c_str());
    return 1;
  }
  return manager->newDocument(path.GetString(), database) ? 0 : 1;
}
