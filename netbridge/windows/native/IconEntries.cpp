// Icons across the managed boundary: System.Drawing's icons cross as their
// pixels (0xAARRGGBB, rows from the top) and become the host's icons here,
// and back. Also the icons of status bar items and windows, and the native
// menus that WinForms menus are shown as.
#include <host/StatusBar.h>
#include <host/ui/HostImages.h>

#include <mfc/Menu.h>
#include <mfc/Wnd.h>

#include <win32/Gdi.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

BITMAPINFO topDownInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The colour image of the icon, rows from the top; false for no icon.
bool iconPixels(HICON icon, int& width, int& height, std::vector<uint32_t>& pixels)
{
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts))
        return false;
    BITMAP shape{};
    bool read = parts.hbmColor && GetObjectW(parts.hbmColor, sizeof shape, &shape) != 0 && shape.bmWidth > 0 &&
                shape.bmHeight > 0;
    if (read) {
        width = shape.bmWidth;
        height = shape.bmHeight;
        BITMAPINFO info = topDownInfo(width, height);
        std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
        HDC dc = CreateCompatibleDC(nullptr);
        read = GetDIBits(dc, parts.hbmColor, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS) == height;
        DeleteDC(dc);
        pixels.resize(rows.size());
        for (int y = 0; y < height && read; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width], &rows[static_cast<size_t>(height - 1 - y) * width],
                        static_cast<size_t>(width) * sizeof(uint32_t));
    }
    if (parts.hbmColor)
        DeleteObject(parts.hbmColor);
    if (parts.hbmMask)
        DeleteObject(parts.hbmMask);
    return read;
}

}  // namespace

// An icon of the host from the pixels; the caller destroys it.
NETBRIDGE_ENTRY HICON nbwIconCreate(int width, int height, const uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        return nullptr;
    BITMAPINFO info = topDownInfo(width, height);
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color || !bits) {
        if (color)
            DeleteObject(color);
        return nullptr;
    }
    auto* rows = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rows[static_cast<size_t>(height - 1 - y) * width], &pixels[static_cast<size_t>(y) * width],
                    static_cast<size_t>(width) * sizeof(uint32_t));
    // The colour image's alpha says what shows: the mask keeps everything.
    const size_t maskRow = static_cast<size_t>((width + 15) / 16) * 2;
    const std::vector<uint8_t> maskBits(maskRow * static_cast<size_t>(height), 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
    ICONINFO parts{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&parts);
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

NETBRIDGE_ENTRY void nbwIconDestroy(HICON icon)
{
    if (icon)
        DestroyIcon(icon);
}

// The icon's size (size[0] width, size[1] height) and, with room for them,
// its pixels; 0 for no icon.
NETBRIDGE_ENTRY int nbwIconPixels(HICON icon, int* size, uint32_t* pixels, int capacity)
{
    int width = 0, height = 0;
    std::vector<uint32_t> read;
    if (!iconPixels(icon, width, height, read))
        return 0;
    size[0] = width;
    size[1] = height;
    if (pixels && capacity >= static_cast<int>(read.size()))
        std::memcpy(pixels, read.data(), read.size() * sizeof(uint32_t));
    return 1;
}

// The host's default icon of a status bar item: an icon the caller
// destroys, or null (also when the host's loader gives a bitmap).
NETBRIDGE_ENTRY HICON nbwDefaultItemIcon()
{
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    if (!zarnLoadImage(nullptr, L"DEFAULTICON", true, &icon, &bitmap))
        return nullptr;
    if (bitmap) {
        DeleteObject(bitmap);
        if (icon)
            DestroyIcon(icon);
        return nullptr;
    }
    return icon;
}

// The item's icon (the item's own; the caller copies what it keeps).
NETBRIDGE_ENTRY HICON nbwStatusBarItemIcon(KvStatusBarItem* item)
{
    return item ? item->GetIcon() : nullptr;
}

// The item keeps a copy of the icon; null takes its icon away.
NETBRIDGE_ENTRY void nbwStatusBarItemSetIcon(KvStatusBarItem* item, HICON icon)
{
    if (item)
        item->SetIcon(icon);
}

// The menu shown as the item's context menu at the point (client
// coordinates); the command picked, 0 for none.
NETBRIDGE_ENTRY unsigned nbwStatusBarItemContextMenu(KvStatusBarItem* item, HMENU menu, int x, int y)
{
    return item ? item->DisplayContextMenu(menu, CPoint(x, y)) : 0;
}

// The window's small icon, else its big one; null for none.
NETBRIDGE_ENTRY HICON nbwWindowIcon(HWND window)
{
    CWnd* wnd = window ? CWnd::FromHandle(window) : nullptr;
    if (!wnd)
        return nullptr;
    HICON icon = wnd->GetIcon(FALSE);
    return icon ? icon : wnd->GetIcon(TRUE);
}

// The icon (the managed side's, handed over) becomes the window's small
// icon; one it replaces that came this way is destroyed.
NETBRIDGE_ENTRY void nbwWindowSetIcon(HWND window, HICON icon)
{
    static std::set<HICON> handedOver;
    CWnd* wnd = window ? CWnd::FromHandle(window) : nullptr;
    if (!wnd) {
        if (icon)
            DestroyIcon(icon);
        return;
    }
    if (icon)
        handedOver.insert(icon);
    HICON previous = wnd->SetIcon(icon, FALSE);
    if (previous && previous != icon && handedOver.erase(previous))
        DestroyIcon(previous);
}

NETBRIDGE_ENTRY void nbwMenuDestroy(HMENU menu)
{
    if (menu)
        DestroyMenu(menu);
}

// Takes the item at the position out of the menu.
NETBRIDGE_ENTRY int nbwMenuRemove(HMENU menu, int position)
{
    return menu && DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION) ? 1 : 0;
}
