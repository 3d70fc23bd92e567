// The library's entry and its command exports. It registers nothing: the
// host registers the commands and calls these.
#include "CommandSteps.h"

#include "core/HyperlinkTexts.h"
#include "dialog/DialogEntries.h"

#include <mfc/ExtensionModule.h>

namespace {
// One static object, because DllMain has to hand the same one to MFC on attach and again on
// detach.
AFX_EXTENSION_MODULE hyperlinkModule = {};
}  // namespace

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // Returning FALSE makes the load of the library fail, so no export can be called without an
    // initialised module.
    if (!AfxInitExtensionModule(hyperlinkModule, module)) return FALSE;
    // Not a leak: MFC links the object into its module chain, and AfxTermExtensionModule deletes
    // it.
    new CDynLinkLibrary(hyperlinkModule);
    hyperlinks::loadHyperlinkResources(module);
  } else if (reason == DLL_PROCESS_DETACH) {
    hyperlinks::freeHyperlinkResources();
    AfxTermExtensionModule(hyperlinkModule);
  }
  return TRUE;
}

// extern "C" keeps the exported names free of C++ parameter decoration, so they can be looked up
// by plain name.
extern "C" DECLSPEC_EXPORT void hyperlink() { hyperlinks::hyperlinkCommand(); }
extern "C" DECLSPEC_EXPORT void hyperlinkopen() { hyperlinks::openHyperlink(); }
extern "C" DECLSPEC_EXPORT void pasteashyperlink() { hyperlinks::pasteAsHyperlink(); }

// The dialog's entry points.
extern "C" DECLSPEC_EXPORT void hyperlinkDlg() { hyperlinks::hyperlinkDialogCommand(); }
extern "C" DECLSPEC_EXPORT void hyperlinkBlkDlg(const OdDbObjectIdArray& ids, HyperlinkData& data) {
  hyperlinks::hyperlinkBlockDialog(ids, data);
}
extern "C" DECLSPEC_EXPORT bool editHyperlinkInteractive(OdString& address, OdString& description, CWnd* parent) {
  return hyperlinks::editHyperlinkInteractively(address, description, parent);
}
