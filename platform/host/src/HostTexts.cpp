/*
 * Returns the result of zarnHostText as an owning std::wstring copy.
 */
#include "HostTexts.h"

#include <host/HostText.h>

namespace zarn::host {

std::wstring hostText(HostTextId id, const wchar_t* builtIn)
{
    return zarnHostText(id, builtIn);
}

}  // namespace zarn::host
