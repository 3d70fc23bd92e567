#pragma once
// ERRNO as the selection services set it.

namespace zarn::host {

void setSelectionErrno(short value);

}  // namespace zarn::host
