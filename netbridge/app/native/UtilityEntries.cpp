// Host services of the managed interface's small utilities.
#include <host/FileSearch.h>
#include <host/StatusCodes.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

NETBRIDGE_ENTRY int nbrFindFile(const char16_t* name, char16_t* buffer, int size)
{
    std::vector<wchar_t> found(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = kvedFindFile(name ? zarnFromUtf16(name).c_str() : nullptr, found.data(), static_cast<int>(found.size()));
    if (status == RTNORM && buffer && size > 0) {
        std::u16string units = zarnToUtf16(found.data());
        units.resize(std::min(units.size(), static_cast<size_t>(size) - 1));
        std::copy(units.begin(), units.end(), buffer);
        buffer[units.size()] = 0;
    }
    return status;
}

// The real-time zoom of the module that offers it, only when it is loaded.
NETBRIDGE_ENTRY void nbrZoomRealtime()
{
    HMODULE module = GetModuleHandleW(L"vcmd.dll");
    if (!module)
        return;
    if (auto zoom = reinterpret_cast<void (*)()>(GetProcAddress(module, "vcmdZoomRealtime")))
        zoom();
}
