/*
 * Gives a caller one image by name: a bitmap from a module's resources, or, without a module, a
 * small icon drawn in memory. Both outputs are cleared before the name is looked at, so a failed
 * call leaves null in each output that was passed.
 */
#include <host/ui/HostImages.h>

#include <win32/Gdi.h>
#include <win32/Resources.h>

#include <cstdint>
#include <cwchar>

namespace {

// A blue disc on a clear ground.
HICON defaultIcon()
{
    constexpr int kSize = 16;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color || !bits)
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
            // Distances run from pixel centres: at y 7, x 1 gives 42.25 + 0.25, within 49, while x
            // 0 gives 56.25 and stays clear. The top byte is alpha.
            pixels[y * kSize + x] = dx * dx + dy * dy <= 7.0 * 7.0 ? 0xFF2060C0u : 0u;
        }
    }
    const WORD maskRows[kSize] = {};
    HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, maskRows);
    ICONINFO parts{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&parts);
    // CreateIconIndirect copies both bitmaps, so they are released here whether or not it
    // succeeded.
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

}  // namespace

bool zarnLoadImage(HINSTANCE module, const wchar_t* name, bool /*asIcon*/, HICON* icon, HBITMAP* bitmap)
{
    if (icon)
        *icon = nullptr;
    if (bitmap)
        *bitmap = nullptr;
    if (!name)
        return false;
    if (module) {
        HBITMAP loaded = bitmap ? LoadBitmapW(module, name) : nullptr;
        if (!loaded)
            return false;
        *bitmap = loaded;
        return true;
    }
    if (std::wcscmp(name, L"DEFAULTICON") != 0 || !icon)
        return false;
    *icon = defaultIcon();
    return *icon != nullptr;
}
