#include <host/UiLibrary.h>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kPxUiMessage = 0xC2A1;   // in the range of registered messages

struct UiLibraryRecord {
    std::mutex mutex;
    std::map<std::wstring, int> initCalls;   // by module
    int total = 0;
    int dpi = 96;
};

UiLibraryRecord& uiRecord()
{
    static UiLibraryRecord instance;
    return instance;
}

// The base name of the file that holds code at `address` ("kitbase").
std::wstring moduleOfAddress(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return L"";
    std::string path = info.dli_fname;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos)
        path.erase(0, slash + 1);
    const size_t dot = path.find('.');
    if (dot != std::string::npos)
        path.erase(dot);
    return std::wstring(path.begin(), path.end());
}

}  // namespace

void InitKvUiDLL()
{
    const std::wstring module = moduleOfAddress(__builtin_return_address(0));
    UiLibraryRecord& r = uiRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    ++r.initCalls[module];
    ++r.total;
}

UINT PxUiMessage()
{
    return kPxUiMessage;
}

int PxUiGetCtrlDPISize(int size)
{
    // MulDiv(size, dpi, 96).
    const long long product = static_cast<long long>(size) * zarnDpi();
    const long long half = 48;
    return static_cast<int>(product >= 0 ? (product + half) / 96 : -((-product + half) / 96));
}

void zarnSetDpi(int dpi)
{
    UiLibraryRecord& r = uiRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.dpi = dpi > 0 ? dpi : 96;
}

int PxUiGetImageDPICx()
{
    return zarnDpi();
}

int PxUiGetImageDPICy()
{
    return zarnDpi();
}

int zarnDpi()
{
    UiLibraryRecord& r = uiRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.dpi;
}

int zarnUiLibraryInitCount(const wchar_t* module)
{
    UiLibraryRecord& r = uiRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!module)
        return r.total;
    const auto it = r.initCalls.find(module);
    return it == r.initCalls.end() ? 0 : it->second;
}

void zarnResetUiLibraryRecord()
{
    UiLibraryRecord& r = uiRecord();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.initCalls.clear();
    r.total = 0;
}
