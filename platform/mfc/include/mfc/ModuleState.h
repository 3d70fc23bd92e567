#pragma once
// MFC's module states. Every module here shares one MFC, so switching the
// state is a no-op; the names exist because the system's code calls them.
struct AFX_MODULE_STATE {};

AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();

class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};

#define AFX_MANAGE_STATE(p) [[maybe_unused]] AFX_MAINTAIN_STATE2 afxManageState_(p)
