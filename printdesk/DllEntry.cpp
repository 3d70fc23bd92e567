// printdesk's DLL entry only reports success: it is no MFC extension module.
#include <win32/Module.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
