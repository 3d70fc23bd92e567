#include <kitbase/utils/UtilsApp.h>

#include <moduleframe/EntryPoint.h>

ZARN_IMPLEMENT_ENTRYPOINT(CZARNUtilsApp)
