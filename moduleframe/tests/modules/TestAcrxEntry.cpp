// A module whose entry carries the other name the module object looks for.
#include <moduleframe/Arx2DrxModule.h>

ZARN_IMPLEMENT_MODULE_OBJECT()

extern "C" DECLSPEC_EXPORT int acrxEntryPoint(unsigned message, void*) { return 100 + static_cast<int>(message); }
