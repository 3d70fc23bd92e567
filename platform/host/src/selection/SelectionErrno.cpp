/*
 * Stores a short status value in the ERRNO system variable through the system's variable registry.
 */
#include "SelectionErrno.h"

#include <host/System.h>

namespace zarn::host {

void setSelectionErrno(short value)
{
    resbuf errnoValue{};
    errnoValue.restype = RTSHORT;
    errnoValue.resval.rint = value;
    CJwSystem::instance()->sysVarRegistry().setVar(L"ERRNO", &errnoValue);
}

}  // namespace zarn::host
