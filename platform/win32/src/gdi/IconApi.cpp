// Icons (a mask and a colour image) and DrawState.
#include <win32/Gdi.h>

#include "Painting.h"
#include "SysColors.h"

#include <cwchar>
#include <functional>

using namespace zgdi;

namespace {

// Gives the icon a Raster of its own built from the bitmap's. Null, for a handle that is not a
// bitmap, is the failure CreateIconIndirect tests for.
std::unique_ptr<Raster> copyOf(HBITMAP handle) {
  BitmapObject* bitmap = findBitmap(handle);
  return bitmap ? std::make_unique<Raster>(bitmap->raster) : nullptr;
}

// A one-bit raster stays one-bit and every other depth becomes 32-bit, so the pixels go across one
// by one through get and set. The result is a new registered object on each call.
HBITMAP bitmapFrom(const Raster& raster) {
  auto bitmap = std::make_unique<BitmapObject>(raster.width(), raster.height(),
                                               raster.bitsPerPixel() == 1 ? 1 : 32, false, false);
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) bitmap->raster.set(x, y, raster.get(x, y));
  return static_cast<HBITMAP>(addObject(std::move(bitmap)));
}

// Without a colour image the mask holds two pictures stacked, so a 32 x 64 mask is a 32 x 32 icon.
SIZE iconSize(const IconObject& icon) {
  if (icon.colour) return SIZE{icon.colour->width(), icon.colour->height()};
  return SIZE{icon.mask->width(), icon.mask->height() / 2};  // AND mask over XOR image
}

// A 32-bit image whose alpha bytes are all zero counts as having none. Blending it would draw
// nothing, so drawIcon then uses the mask.
bool hasAlpha(const Raster& raster) {
  if (raster.bitsPerPixel() != 32) return false;
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x)
      if (alphaOf(raster.get(x, y))) return true;
  return false;
}

// Walks the device pixels of the target box and looks up the icon pixel for each, so an enlarged
// icon has no gaps. The box is mapped from logical units first.
void drawIcon(DeviceContext& dc, int x, int y, const IconObject& icon, int width, int height, UINT flags) {
  SIZE size = iconSize(icon);
  // A width of zero or less takes the icon's own, and so does the height, each independently of
  // the other.
  if (width <= 0 || (flags & DI_DEFAULTSIZE && width == 0)) width = size.cx;
  if (height <= 0 || (flags & DI_DEFAULTSIZE && height == 0)) height = size.cy;
  RECT box = dc.toDevice(RECT{x, y, x + width, y + height});
  int w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  bool blend = icon.colour && hasAlpha(*icon.colour);
  Painter painter(dc);
  // Only the part inside the clip box is walked, but px and py still count from the full box's
  // corner, so a partly clipped icon samples the same pixels as a whole one.
  RECT seen = intersection(box, painter.clipBox());
  for (int dy = seen.top; dy < seen.bottom; ++dy)
    for (int dx = seen.left; dx < seen.right; ++dx) {
      int px = dx - box.left, py = dy - box.top;
      if (!painter.visible(dx, dy)) continue;
      // Samples at the centre of the device pixel. A 32 wide icon drawn 16 wide reads columns 1,
      // 3, ... 31; drawn 64 wide, px 0 and 1 read column 0 and px 2 reads column 1. The 64-bit
      // product keeps large sizes from overflowing, and the result stays below size.cx.
      int sx = static_cast<int>((2LL * px + 1) * size.cx / (2LL * w));
      int sy = static_cast<int>((2LL * py + 1) * size.cy / (2LL * h));
      Pixel d = painter.read(dx, dy);
      // In an icon without colour, the XOR image starts size.cy rows down the mask.
      Pixel image = icon.colour ? icon.colour->get(sx, sy) : icon.mask->get(sx, sy + size.cy);
      if (blend && (flags & DI_IMAGE)) {
        int a = alphaOf(image);
        // Adding 127 rounds to nearest. With a = 128, s = 200 and t = 100 this is (25600 + 12700 +
        // 127) / 255 = 150; a = 255 gives s exactly and a = 0 gives t.
        auto mix = [a](int s, int t) { return (s * a + t * (255 - a) + 127) / 255; };
        d = makePixel(mix(redOf(image), redOf(d)), mix(greenOf(image), greenOf(d)), mix(blueOf(image), blueOf(d)));
      } else {
        // AND must come before XOR. A white mask pixel keeps the destination, which a black image
        // pixel then leaves alone and a white one inverts; a black mask pixel clears it, so the
        // image colour replaces it. The blended branch above does not consult the mask.
        if (flags & DI_MASK) d &= icon.mask->get(sx, sy);
        if (flags & DI_IMAGE) d ^= image & kRgbMask;
      }
      painter.write(dx, dy, d & kRgbMask);
    }
}

// Renders what DrawState shows into a white monochrome-like mask: true
// where the image puts something other than white.
std::vector<bool> shapeOf(HDC hdc, int width, int height, const std::function<void(HDC)>& render) {
  // Row by row from the top, and all false until rendered. A failure below returns it like this,
  // so the caller stamps nothing.
  std::vector<bool> shape(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  HDC memory = CreateCompatibleDC(hdc);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Either of the two can fail alone, so each is released only if it was made.
  if (!memory || !bitmap) {
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    return shape;
  }
  HGDIOBJ previous = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The text was measured with the caller's font, so the shape has to be drawn with it too. Black
  // text on the white ground makes every glyph pixel differ from white.
  SelectObject(memory, GetCurrentObject(hdc, OBJ_FONT));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  render(memory);
  // GetPixel returns a COLORREF, whose red and blue are swapped against a Pixel, but white is the
  // same value in both.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      shape[static_cast<size_t>(y) * width + x] = (GetPixel(memory, x, y) & kRgbMask) != kWhite;
  // The bitmap has to leave the DC before it is deleted, because DeleteObject refuses an object
  // that a DC still refers to.
  SelectObject(memory, previous);
  SelectObject(memory, GetStockObject(SYSTEM_FONT));
  DeleteObject(bitmap);
  DeleteDC(memory);
  return shape;
}

}  // namespace

extern "C" {

// The mask is required and the colour image optional, but both must have the same size. Every
// check comes before addObject, so a refused icon is freed by its unique_ptr and never gets a
// handle.
HICON CreateIconIndirect(ICONINFO* info) {
  if (!info) return nullptr;
  auto lock = lockGdi();
  auto icon = std::make_unique<IconObject>();
  icon->mask = copyOf(info->hbmMask);
  if (!icon->mask) return nullptr;
  if (info->hbmColor) {
    icon->colour = copyOf(info->hbmColor);
    if (!icon->colour || icon->colour->width() != icon->mask->width() ||
        icon->colour->height() != icon->mask->height())
      return nullptr;
  } else if (icon->mask->height() < 2) {
    // A mask without a colour image is split into two halves, and a single row would leave an icon
    // of height zero.
    return nullptr;
  }
  icon->isIcon = info->fIcon;
  // An icon's hotspot is its centre whatever is given; a cursor keeps its own.
  const SIZE size = iconSize(*icon);
  icon->hotspot = info->fIcon ? POINT{size.cx / 2, size.cy / 2}
                              : POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  return static_cast<HICON>(addObject(std::move(icon)));
}

// The bitmaps returned are new ones that the caller has to delete. An icon without colour gives
// back its double-height mask and a null hbmColor.
BOOL GetIconInfo(HICON handle, ICONINFO* info) {
  auto lock = lockGdi();
  IconObject* icon = findIcon(handle);
  if (!icon || !info) return FALSE;
  info->fIcon = icon->isIcon;
  info->xHotspot = static_cast<DWORD>(icon->hotspot.x);
  info->yHotspot = static_cast<DWORD>(icon->hotspot.y);
  info->hbmMask = bitmapFrom(*icon->mask);
  info->hbmColor = icon->colour ? bitmapFrom(*icon->colour) : nullptr;
  return TRUE;
}

// Copies both rasters, the kind and the hotspot. The shared mark is not carried over.
HICON CopyIcon(HICON handle) {
  auto lock = lockGdi();
  IconObject* icon = findIcon(handle);
  if (!icon) return nullptr;
  auto copy = std::make_unique<IconObject>();
  copy->mask = std::make_unique<Raster>(*icon->mask);
  if (icon->colour) copy->colour = std::make_unique<Raster>(*icon->colour);
  copy->isIcon = icon->isIcon;
  copy->hotspot = icon->hotspot;
  return static_cast<HICON>(addObject(std::move(copy)));
}

// A shared icon reports success but stays alive, so its other users keep a valid handle.
BOOL DestroyIcon(HICON handle) {
  auto lock = lockGdi();
  IconObject* icon = findIcon(handle);
  if (!icon) return FALSE;
  if (!icon->shared) destroyObject(handle);
  return TRUE;
}

void zarnMarkIconShared(HICON handle) {
  auto lock = lockGdi();
  if (IconObject* icon = findIcon(handle)) icon->shared = true;
}

// The animation step and the flicker-free brush are ignored. Flags that ask for neither mask nor
// image are taken to mean both.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH, UINT flags) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    IconObject* icon = findIcon(handle);
    if (!icon) return FALSE;
    drawIcon(dc, x, y, *icon, width, height, (flags & DI_NORMAL) ? flags : flags | DI_NORMAL);
    return TRUE;
  });
}

// Passes a zero size, which drawIcon replaces with the icon's own.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// A normal image is drawn straight onto the DC. The disabled, mono and union states first turn it
// into a shape with shapeOf and then stamp that shape in system or brush colours. The lock is held
// while other GDI calls take it again, so it has to be re-entrant.
BOOL DrawStateW(HDC hdc, HBRUSH brush, DRAWSTATEPROC draw, LPARAM data, WPARAM extra, int x, int y, int width,
                int height, UINT flags) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) return FALSE;
  UINT type = flags & 0x000F;
  auto text = reinterpret_cast<LPCWSTR>(data);
  // For text, `extra` is the character count, and zero means the string ends at its terminator.
  int length = type == DST_TEXT || type == DST_PREFIXTEXT
                   ? (extra ? static_cast<int>(extra) : (text ? static_cast<int>(std::wcslen(text)) : 0))
                   : 0;
  // A zero size means the image's own.
  if (width == 0 || height == 0) {
    SIZE size{0, 0};
    if (type == DST_TEXT || type == DST_PREFIXTEXT) {
      RECT r{0, 0, 0, 0};
      DrawTextW(hdc, text, length, &r, DT_CALCRECT | DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0));
      size = SIZE{r.right, r.bottom};
    } else if (type == DST_BITMAP) {
      BITMAP info{};
      if (GetObjectW(reinterpret_cast<HGDIOBJ>(data), sizeof info, &info))
        size = SIZE{info.bmWidth, info.bmHeight};
    } else if (type == DST_ICON) {
      if (IconObject* icon = findIcon(reinterpret_cast<void*>(data))) size = iconSize(*icon);
    }
    // Only the side given as zero is replaced: width 0 and height 20 takes the image's width and
    // keeps 20.
    if (width == 0) width = size.cx;
    if (height == 0) height = size.cy;
  }
  // An image drawn by the callback has no size of its own, so with a zero size it ends here,
  // successfully and without a call.
  if (width <= 0 || height <= 0) return TRUE;

  // Draws the image with its top-left corner at (left, top) of `target`.
  auto render = [&](HDC target, int left, int top) {
    switch (type) {
      case DST_TEXT:
      case DST_PREFIXTEXT: {
        RECT r{left, top, left + width, top + height};
        DrawTextW(target, text, length, &r, DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0));
        break;
      }
      case DST_BITMAP: {
        HDC source = CreateCompatibleDC(target);
        HGDIOBJ previous = SelectObject(source, reinterpret_cast<HGDIOBJ>(data));
        // SelectObject returns null for a bitmap that another DC holds, and then nothing is
        // copied.
        if (previous) {
          BitBlt(target, left, top, width, height, source, 0, 0, SRCCOPY);
          SelectObject(source, previous);
        }
        DeleteDC(source);
        break;
      }
      case DST_ICON:
        DrawIconEx(target, left, top, reinterpret_cast<HICON>(data), width, height, 0, nullptr, DI_NORMAL);
        break;
      default:
        if (draw) {
          // The callback draws as if its image began at 0, 0, so the viewport origin is moved for
          // the call and put back after it.
          POINT origin;
          OffsetViewportOrgEx(target, left, top, &origin);
          draw(target, data, extra, width, height);
          SetViewportOrgEx(target, origin.x, origin.y, nullptr);
        }
        break;
    }
  };

  if (!(flags & (DSS_DISABLED | DSS_MONO | DSS_UNION))) {
    // The saved state undoes whatever the callback changes in the caller's DC.
    int saved = SaveDC(hdc);
    render(hdc, x, y);
    RestoreDC(hdc, saved);
    return TRUE;
  }
  std::vector<bool> shape = shapeOf(hdc, width, height, [&](HDC target) { render(target, 0, 0); });
  Painter painter(*dc);
  // Paints the shape moved by (dx, dy) logical units, one device pixel for each shape pixel.
  // Dithering skips odd px + py, which leaves a checkerboard: (0, 0) is painted and (1, 0) is not.
  auto stamp = [&](int dx, int dy, Pixel colour, bool dither) {
    for (int py = 0; py < height; ++py)
      for (int px = 0; px < width; ++px) {
        if (!shape[static_cast<size_t>(py) * width + px] || (dither && (px + py) % 2)) continue;
        POINT p = dc->toDevice(POINT{x + px + dx, y + py + dy});
        painter.write(p.x, p.y, colour);
      }
  };
  // Without a usable brush the mono state draws in the text colour.
  BrushObject* paint = resolveBrush(brush);
  Pixel brushColour = paint ? pixelOf(paint->logical.lbColor) : pixelOf(dc->state.textColour);
  // Disabled wins over mono, and mono over union. The highlight goes down first, one unit right
  // and below, so that the shadow covers it where they overlap and only a light rim remains.
  if (flags & DSS_DISABLED) {
    stamp(1, 1, pixelOf(sysColour(COLOR_3DHILIGHT)), false);
    stamp(0, 0, pixelOf(sysColour(COLOR_3DSHADOW)), false);
  } else if (flags & DSS_MONO) {
    stamp(0, 0, brushColour, false);
  } else {
    // The image keeps its own colours on half of its pixels, and the highlight colour covers the
    // other half.
    render(hdc, x, y);
    stamp(0, 0, pixelOf(sysColour(COLOR_HIGHLIGHT)), true);
  }
  return TRUE;
}

}  // extern "C"
