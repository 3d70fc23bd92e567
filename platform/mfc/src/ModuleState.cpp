#include <mfc/ModuleState.h>

namespace {
AFX_MODULE_STATE theModuleState;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &theModuleState; }
AFX_MODULE_STATE* AfxGetModuleState() { return &theModuleState; }
AFX_MODULE_STATE* AfxGetAppModuleState() { return &theModuleState; }
