#pragma once
// The DLL entry of a module that MFC treats as an extension library, so that
// MFC looks in the module for resources and run-time classes.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

enum class KvUiLibrary { kLeave, kInitialise };

// Attach: stores the module's instance handle (ModuleInstance.h), sets the
// module up with MFC once (AfxInitExtensionModule, then a CDynLinkLibrary),
// then initialises the host UI library for it when asked to, even when MFC
// refused. Detach: takes the module out of MFC's chain when it was set up.
// Always TRUE: a failed set-up must not keep the module from loading.
BOOL extensionModuleDllMain(HINSTANCE module, DWORD reason, KvUiLibrary uiLibrary);

// Whether MFC accepted the module at attach and it has not detached since.
bool extensionModuleAttached();

#pragma GCC visibility pop
