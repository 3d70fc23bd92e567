#pragma once
// CHDIDialog: the dialog base of the drivers' own dialogs, made from a
// template of the driver module that names it rather than from the host's
// resource chain. Header only: plotbay's library itself stays free of MFC,
// so that the driver library, which links plotbay for its regions, does
// not load MFC; the drivers link MFC anyway.
#include <mfc/Dialog.h>
#include <win32/Module.h>

class CHDIDialog : public CDialog {
 public:
  // moduleFileName: the loaded module whose resource table holds the template.
  CHDIDialog(UINT templateId, CWnd* parent, const wchar_t* moduleFileName) : CDialog(templateId, parent) {
    // The module is the caller's own, loaded while its dialog lives.
    m_hResourceModule = moduleFileName ? GetModuleHandleW(moduleFileName) : nullptr;
  }

  // Modeless, from the constructor's template and module.
  BOOL CreateModeless(CWnd* parent = nullptr) { return Create(m_lpszTemplateName, parent); }
};
