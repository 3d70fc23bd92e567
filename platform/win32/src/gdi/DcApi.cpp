// Device contexts: making and ending them, their attributes, the mapping
// of coordinates, and the stand-in's own entry points.
#include <win32/Gdi.h>
#include <win32/LastError.h>

#include "DeviceContext.h"

#include <cmath>

using namespace zgdi;

namespace {

// Runs `change` on the DC's state and answers its result, or `failed` for a bad handle.
template <class T, class Change>
T withState(HDC hdc, T failed, Change change) {
  // The lock is held until `change` has returned, so reading an old value and storing the new one
  // cannot be interrupted by another call that takes it.
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failed;
  }
  return change(*dc);
}

// Both arguments must have the same type T, and the previous value comes back, as the Set
// functions below promise their callers.
template <class T>
T exchange(T& field, T value) {
  T previous = field;
  field = value;
  return previous;
}

// Sets or moves one of the origins in the DC's state, picked by the member pointer. With
// `relative`, an origin of (10, 5) moved by (3, -2) becomes (13, 3).
BOOL setPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT previous, bool relative) {
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    POINT& p = dc.state.*field;
    // Has to come before the assignment, since p refers to the state itself.
    if (previous) *previous = p;
    p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
    return TRUE;
  });
}

BOOL getPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  // Refused before the handle is looked up, so the last error is not set.
  if (!out) return FALSE;
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    *out = dc.state.*field;
    return TRUE;
  });
}

bool scalable(int mapMode) { return mapMode == MM_ISOTROPIC || mapMode == MM_ANISOTROPIC; }

// Zero is refused in every map mode. In a fixed mode the call still succeeds and reports the
// stored extent, but changes nothing.
BOOL setExtent(HDC hdc, SIZE DcState::*field, int cx, int cy, LPSIZE previous) {
  if (cx == 0 || cy == 0) return FALSE;
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    if (previous) *previous = dc.state.*field;
    if (scalable(dc.state.mapMode)) dc.state.*field = SIZE{cx, cy};  // the other modes keep theirs
    return TRUE;
  });
}

// Answers the extents in effect for the current map mode, which need not be the stored fields:
// setExtent leaves those alone in the fixed modes.
BOOL getExtent(HDC hdc, bool viewport, LPSIZE out) {
  if (!out) return FALSE;
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    SIZE window, view;
    dc.effectiveExtents(window, view);
    *out = viewport ? view : window;
    return TRUE;
  });
}

// A printer's DC: its page in dots, sizes in millimetres.
int printerCaps(const PrinterPage& page, int index) {
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASPRINTER;
    case HORZRES: return page.printableWidth;
    case VERTRES: return page.printableHeight;
    // Dots to millimetres at 25.4 to the inch: 2400 dots at 600 dpi are 101.6, rounded to 102.
    case HORZSIZE: return static_cast<int>(std::lround(page.printableWidth * 25.4 / page.dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(page.printableHeight * 25.4 / page.dpiY));
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX: return page.dpiX;
    case LOGPIXELSY: return page.dpiY;
    case PHYSICALWIDTH: return page.physicalWidth;
    case PHYSICALHEIGHT: return page.physicalHeight;
    case PHYSICALOFFSETX: return page.offsetX;
    case PHYSICALOFFSETY: return page.offsetY;
    default: return 0;
  }
}

}  // namespace

extern "C" {

// The reference is only checked, and null is accepted. Nothing is taken from it: the new DC starts
// with no bitmap and an empty area.
HDC CreateCompatibleDC(HDC reference) {
  auto lock = lockGdi();
  if (reference && !findDc(reference)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return static_cast<HDC>(addObject(std::make_unique<DeviceContext>(nullptr, RECT{})));
}

HDC zarnCreateRasterDC(HBITMAP raster, const RECT* area) {
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(raster);
  // A stock bitmap is refused with the same error as a bad handle.
  if (!bitmap || bitmap->stock) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The area used when the caller gives none: the full bitmap.
  RECT whole{0, 0, bitmap->raster.width(), bitmap->raster.height()};
  return static_cast<HDC>(addObject(std::make_unique<DeviceContext>(bitmap, area ? *area : whole)));
}

HBITMAP zarnDCSurface(HDC hdc) {
  return withState(hdc, static_cast<HBITMAP>(nullptr),
                   [](DeviceContext& dc) { return handleOf<HBITMAP>(dc.surfaceBitmap()); });
}

void zarnSetLogPixels(int dotsPerInch) { setLogPixels(dotsPerInch); }

int zarnGdiObjectCount() {
  auto lock = lockGdi();
  return liveObjectCount();
}

BOOL DeleteDC(HDC hdc) {
  auto lock = lockGdi();
  // destroyObject is given a bare handle, so this check makes sure that it names a DC.
  if (!findDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  destroyObject(hdc);
  return TRUE;
}

// Copies the whole attribute state and answers the new depth, which is the level RestoreDC takes:
// the first save answers 1.
int SaveDC(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) {
    dc.saved.push_back(dc.state);
    return static_cast<int>(dc.saved.size());
  });
}

BOOL RestoreDC(HDC hdc, int level) {
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    int depth = static_cast<int>(dc.saved.size());
    // A negative level counts back from the latest save. At depth 3, -1 gives 3 and -3 gives 1,
    // while -4 gives 0 and is refused.
    int target = level < 0 ? depth + 1 + level : level;
    if (level == 0 || target < 1 || target > depth) return FALSE;
    dc.state = dc.saved[static_cast<size_t>(target - 1)];
    // The restored level goes too, along with those saved after it: restoring level 2 of 3 leaves
    // one. The state must be copied out first.
    dc.saved.resize(static_cast<size_t>(target - 1));
    return TRUE;
  });
}

// A memory or raster DC stands for the display: 32 bits per pixel whatever
// bitmap is selected; its resolution is the size of its surface.
int GetDeviceCaps(HDC hdc, int index) {
  return withState(hdc, 0, [&](DeviceContext& dc) {
    // A DC with a printer page answers from that page alone; the display values below do not apply
    // to it.
    if (dc.printerPage) return printerCaps(*dc.printerPage, index);
    RECT bounds = dc.deviceBounds();
    int dpi = logPixels();
    switch (index) {
      case DRIVERVERSION: return 0x400;
      case TECHNOLOGY: return DT_RASDISPLAY;
      case HORZRES: return static_cast<int>(bounds.right - bounds.left);
      case VERTRES: return static_cast<int>(bounds.bottom - bounds.top);
      // Follows the current dpi setting: 960 pixels at 96 dpi are 254 mm.
      case HORZSIZE: return static_cast<int>(std::lround((bounds.right - bounds.left) * 25.4 / dpi));
      case VERTSIZE: return static_cast<int>(std::lround((bounds.bottom - bounds.top) * 25.4 / dpi));
      case BITSPIXEL: return 32;
      case PLANES: return 1;
      case NUMCOLORS: return -1;
      case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
      case LOGPIXELSX:
      case LOGPIXELSY: return dpi;
      default: return 0;
    }
  });
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  // Bits outside kRgbMask are dropped before storing, so GetBkColor can answer a different value
  // from the one passed in.
  return withState(hdc, COLORREF{CLR_INVALID},
                   [&](DeviceContext& dc) { return exchange(dc.state.bkColour, colour & kRgbMask); });
}

COLORREF GetBkColor(HDC hdc) {
  return withState(hdc, COLORREF{CLR_INVALID}, [](DeviceContext& dc) { return dc.state.bkColour; });
}

int SetBkMode(HDC hdc, int mode) {
  // An unknown mode is refused before the DC is touched, leaving the old mode in force.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return withState(hdc, 0, [&](DeviceContext& dc) { return exchange(dc.state.bkMode, mode); });
}

int GetBkMode(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) { return dc.state.bkMode; });
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  return withState(hdc, COLORREF{CLR_INVALID},
                   [&](DeviceContext& dc) { return exchange(dc.state.textColour, colour & kRgbMask); });
}

COLORREF GetTextColor(HDC hdc) {
  return withState(hdc, COLORREF{CLR_INVALID}, [](DeviceContext& dc) { return dc.state.textColour; });
}

UINT SetTextAlign(HDC hdc, UINT align) {
  // Failure is GDI_ERROR and not 0, because 0 is a valid alignment (TA_LEFT with TA_TOP). The
  // flags are stored unchecked.
  return withState(hdc, UINT{GDI_ERROR}, [&](DeviceContext& dc) { return exchange(dc.state.textAlign, align); });
}

UINT GetTextAlign(HDC hdc) {
  return withState(hdc, UINT{GDI_ERROR}, [](DeviceContext& dc) { return dc.state.textAlign; });
}

int SetROP2(HDC hdc, int mode) {
  // The valid modes start at 1, which leaves 0 free to mean failure.
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return withState(hdc, 0, [&](DeviceContext& dc) { return exchange(dc.state.rop2, mode); });
}

int GetROP2(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) { return dc.state.rop2; });
}

// The mode is stored and reported back; the sampling in BlitApi.cpp takes the nearest pixel
// whatever it is.
int SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return withState(hdc, 0, [&](DeviceContext& dc) { return exchange(dc.state.stretchMode, mode); });
}

int GetStretchBltMode(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) { return dc.state.stretchMode; });
}

int SetPolyFillMode(HDC hdc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return withState(hdc, 0, [&](DeviceContext& dc) { return exchange(dc.state.fillMode, mode); });
}

int GetPolyFillMode(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) { return dc.state.fillMode; });
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF colour) {
  // Part of the DC's state, so SaveDC and RestoreDC carry this colour along with the other
  // attributes.
  return withState(hdc, COLORREF{CLR_INVALID},
                   [&](DeviceContext& dc) { return exchange(dc.state.dcBrushColour, colour & kRgbMask); });
}

COLORREF SetDCPenColor(HDC hdc, COLORREF colour) {
  return withState(hdc, COLORREF{CLR_INVALID},
                   [&](DeviceContext& dc) { return exchange(dc.state.dcPenColour, colour & kRgbMask); });
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::brushOrg, x, y, previous, false);
}

int SetMapMode(HDC hdc, int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  return withState(hdc, 0, [&](DeviceContext& dc) {
    // Runs only when leaving a fixed mode; between the two scalable modes the caller's extents are
    // kept. It must precede the change of mapMode, because effectiveExtents answers for the mode
    // still set.
    if (scalable(mode) && !scalable(dc.state.mapMode)) {
      // The scalable modes start from the extents of the mode they replace.
      dc.effectiveExtents(dc.state.windowExt, dc.state.viewportExt);
    }
    return exchange(dc.state.mapMode, mode);
  });
}

int GetMapMode(HDC hdc) {
  return withState(hdc, 0, [](DeviceContext& dc) { return dc.state.mapMode; });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::viewportOrg, x, y, previous, false);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) { return getPoint(hdc, &DcState::viewportOrg, origin); }

// Adds to the current origin, where SetViewportOrgEx replaces it; `previous` gets the origin from
// before the move.
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return setPoint(hdc, &DcState::viewportOrg, dx, dy, previous, true);
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  return setPoint(hdc, &DcState::windowOrg, x, y, previous, false);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) { return getPoint(hdc, &DcState::windowOrg, origin); }

BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return setPoint(hdc, &DcState::windowOrg, dx, dy, previous, true);
}

// Takes effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so SetMapMode has to be called first.
// SetWindowExtEx follows the same rule.
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous) {
  return setExtent(hdc, &DcState::viewportExt, cx, cy, previous);
}

BOOL GetViewportExtEx(HDC hdc, LPSIZE extent) { return getExtent(hdc, true, extent); }

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous) {
  return setExtent(hdc, &DcState::windowExt, cx, cy, previous);
}

BOOL GetWindowExtEx(HDC hdc, LPSIZE extent) { return getExtent(hdc, false, extent); }

// Converts in place, overwriting the caller's points. A count of 0 succeeds as long as the pointer
// is not null and the handle is good.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  if (!points || count < 0) return FALSE;
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    for (int i = 0; i < count; ++i) points[i] = dc.toDevice(points[i]);
    return TRUE;
  });
}

// The way back from LPtoDP, using the DC's mapping as it is now: points converted before a change
// of origin, extent or mode do not return to where they were.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  if (!points || count < 0) return FALSE;
  return withState(hdc, FALSE, [&](DeviceContext& dc) {
    for (int i = 0; i < count; ++i) points[i] = dc.toLogical(points[i]);
    return TRUE;
  });
}

}  // extern "C"
