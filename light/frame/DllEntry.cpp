// light's DLL entry: it only reports success.
#include <win32/Types.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
