// Host services of the managed application and its documents: partial
// menus, the host's help, the command line's prompt, the graphics manager
// and the preview of the current view.
#include "ManagedText.h"

#include <host/CommandLine.h>
#include <host/GsManager.h>
#include <host/HelpCalls.h>
#include <host/HookRegistry.h>
#include <host/MenuGroups.h>
#include <host/PreviewService.h>
#include <host/System.h>

#include <win32/Gdi.h>

#include <cstdint>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

NETBRIDGE_ENTRY int nbrLoadPartialMenu(const char16_t* fileName)
{
    return kvedLoadPartialMenu(netbridge::fromManaged(fileName).c_str());
}

NETBRIDGE_ENTRY int nbrUnloadPartialMenu(const char16_t* fileName)
{
    return kvedUnloadPartialMenu(netbridge::fromManaged(fileName).c_str());
}

// The host's own help of a function, as the application shows it.
NETBRIDGE_ENTRY int nbrHelpForExternal(const char16_t* functionName)
{
    return kvedFunHelp(netbridge::fromManaged(functionName).c_str());
}

// The text the command line shows as its prompt; its length.
NETBRIDGE_ENTRY int nbrCommandPrompt(char16_t* buffer, int size)
{
    return netbridge::copyToManaged(zarnCommandLine().promptText(), buffer, size);
}

// The current view's graphics manager.
NETBRIDGE_ENTRY KvGsManager* nbrGsManager()
{
    return kvgsGetGsManager(nullptr);
}

namespace {

CJwPreviewService* previewService()
{
    CJwSystem* system = CJwSystem::instance();
    KvHookFunction function = nullptr;
    if (!system || !system->hookRegistry().hasHook(L"key_PreviewService")
        || !system->hookRegistry().callHook(L"key_PreviewService", &function) || !function)
        return nullptr;
    CJwPreviewService* service = nullptr;
    reinterpret_cast<void (*)(CJwPreviewService**)>(function)(&service);
    return service;
}

}  // namespace

// The preview service's picture of the current view, width by height,
// into `pixels` (0xAARRGGBB, rows from the top): 1; 0 when the service is
// not installed or gives no bitmap. The service's bitmap is deleted.
NETBRIDGE_ENTRY int nbrCapturePreview(int width, int height, uint32_t* pixels)
{
    CJwPreviewService* service = previewService();
    if (!service || width <= 0 || height <= 0 || !pixels)
        return 0;
    HBITMAP bitmap = service->viewBitmap(0, 0, width, height);
    if (!bitmap)
        return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    HDC dc = CreateCompatibleDC(nullptr);
    const int copied = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bitmap);
    if (copied != height)
        return 0;
    // The DIB's rows run from the bottom; the picture is opaque.
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = rows.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        uint32_t* to = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    return 1;
}
