// Invalidation, WM_PAINT and the raster behind every window.
#include "WindowInternals.h"

#include <mfc/Headless.h>

#include <algorithm>

namespace zmfc {
namespace {

// Client area in its own coordinates: record.client is kept relative to the window's raster, so it
// is shifted here to start at 0, 0.
RECT clientArea(const WindowRecord& record) {
  return RECT{0, 0, record.client.right - record.client.left, record.client.bottom - record.client.top};
}

// The raster covers the whole window rectangle, frame included, and is made on first use; after
// dropRaster the next caller gets a new one at the current size. The minimum of 1 keeps a window
// of zero width or height drawable.
HBITMAP rasterOf(WindowRecord& record) {
  if (!record.raster) {
    const int width = std::max<int>(1, record.rect.right - record.rect.left);
    const int height = std::max<int>(1, record.rect.bottom - record.rect.top);
    record.raster = ::CreateBitmap(width, height, 1, 32, nullptr);
    // A fresh surface shows the window's class background, as an unpainted window would.
    HDC dc = ::zarnCreateRasterDC(record.raster, nullptr);
    RECT all{0, 0, width, height};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_WINDOW));
    ::DeleteDC(dc);
  }
  return record.raster;
}

// Rasters that a DC still painted into when their window changed size.
std::vector<HBITMAP>& staleRasters() {
  static auto* rasters = new std::vector<HBITMAP>;
  return *rasters;
}

void freeStaleRasters() {
  auto& stale = staleRasters();
  // DeleteObject fails while a DC still holds the bitmap, so such rasters stay in the list and are
  // tried again at the next EndPaint or ReleaseDC.
  stale.erase(std::remove_if(stale.begin(), stale.end(), [](HBITMAP b) { return ::DeleteObject(b) != FALSE; }),
              stale.end());
}

// The client DC is given record->client to draw within, the window DC the whole raster. Each call
// makes a new DC, which the caller must end with ReleaseDC or EndPaint. The window's font is
// selected so that text comes out in it without the painter choosing one.
HDC rasterDC(HWND window, bool wholeWindow) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  HBITMAP raster = rasterOf(*record);
  HDC dc = wholeWindow ? ::zarnCreateRasterDC(raster, nullptr) : ::zarnCreateRasterDC(raster, &record->client);
  if (dc && record->font) ::SelectObject(dc, record->font);
  return dc;
}

// Lists a parent before its children. A hidden window ends the walk for its whole subtree, as
// nothing below it can be seen.
void collectToPaint(HWND window, std::vector<HWND>& out) {
  WindowRecord* record = recordOf(window);
  if (!record || !(record->style & WS_VISIBLE)) return;
  if (record->invalid) out.push_back(window);
  for (HWND child : record->children) collectToPaint(child, out);
}

// The windows whose WM_PAINT runs, innermost last: text drawn meanwhile,
// into any DC, is what the innermost one shows.
std::vector<HWND>& windowsPainting() {
  // A stack, because a WM_PAINT handler may make another window paint before it returns; one per
  // thread, so paints on other threads do not mix.
  static thread_local std::vector<HWND> painting;
  return painting;
}

void notePaintedText(const wchar_t* text, int count) {
  // Text drawn outside any WM_PAINT belongs to no window's painted texts and is not kept.
  if (windowsPainting().empty()) return;
  if (WindowRecord* record = recordOf(windowsPainting().back())) record->paintedTexts.emplace_back(text, count);
}

// Texts of the previous paint are cleared first, so paintedTexts holds just the latest one. The
// record is not touched after SendMessageW, since the handler may destroy the window; the previous
// listener is put back so that nested paints unwind in order.
void sendPaint(HWND window, WindowRecord& record) {
  record.paintedTexts.clear();
  windowsPainting().push_back(window);
  const ZarnTextDrawnListener previous = ::zarnSetTextDrawnListener(notePaintedText);
  ::SendMessageW(window, WM_PAINT, 0, 0);
  ::zarnSetTextDrawnListener(previous);
  windowsPainting().pop_back();
}

}  // namespace

// A null rect means the whole client area; a given one is clipped to it and ignored when nothing
// remains. Areas add up to one bounding rectangle: {0,0,10,10} and then {20,20,30,30} give
// {0,0,30,30}. After a frame-only invalidation invalidRect may be empty, which UnionRect leaves
// out. The erase request sticks until the area is painted or validated.
void invalidate(WindowRecord& record, const RECT* rect, bool erase) {
  RECT area = clientArea(record);
  if (rect) ::IntersectRect(&area, &area, rect);
  if (::IsRectEmpty(&area) && rect) return;
  if (record.invalid)
    ::UnionRect(&record.invalidRect, &record.invalidRect, &area);
  else
    record.invalidRect = area;
  record.invalid = true;
  record.eraseOnPaint = record.eraseOnPaint || erase;
}

// The frame is painted with the next WM_PAINT (see paintIfNeeded).
void invalidateFrame(WindowRecord& record) {
  record.invalid = true;
  record.invalidFrame = true;
}

void dropRaster(WindowRecord& record) {
  if (!record.raster) return;
  // A raster still selected into a DC can't be deleted yet, so it is parked for freeStaleRasters.
  // The record lets go of it either way, and rasterOf then makes its successor.
  if (!::DeleteObject(record.raster)) staleRasters().push_back(record.raster);
  record.raster = nullptr;
}

// Sends WM_NCPAINT for an invalid frame first, then WM_PAINT if some client area is invalid.
// Either handler may destroy the window, so the record is looked up again after each message and
// must not be used from before it.
void paintIfNeeded(HWND window) {
  if (!::IsWindowVisible(window)) return;
  WindowRecord* record = recordOf(window);
  if (!record || !record->invalid) return;
  if (record->invalidFrame) {
    record->invalidFrame = false;
    ::SendMessageW(window, WM_NCPAINT, 1, 0);
    record = recordOf(window);
    if (!record) return;
  }
  if (record->invalid && !::IsRectEmpty(&record->invalidRect)) {
    sendPaint(window, *record);
    record = recordOf(window);
  }
  // With only the frame invalid the rectangle is empty and the flag drops here. A WM_PAINT handler
  // that leaves the rectangle unvalidated keeps the window invalid, so windowsToPaint lists it
  // again.
  if (record) record->invalid = record->invalid && !::IsRectEmpty(&record->invalidRect);
}

// Takes the list before anything is painted, so that handlers changing the window tree do not
// disturb the walk. An entry may be gone by the time it is painted; paintIfNeeded checks for that.
std::vector<HWND> windowsToPaint() {
  std::vector<HWND> out;
  for (HWND top : WindowTable::instance().topLevel()) collectToPaint(top, out);
  return out;
}

}  // namespace zmfc

using zmfc::recordOf;
using zmfc::WindowRecord;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  zmfc::invalidate(*record, rect, erase != FALSE);
  return TRUE;
}

// A null rect validates everything. SubtractRect can only cut off a full side: {0,0,100,100} less
// {0,0,100,40} leaves {0,40,100,100}, while taking {20,20,40,40} out of the middle leaves it all
// invalid.
BOOL ValidateRect(HWND window, const RECT* rect) {
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  if (!rect) {
    ::SetRectEmpty(&record->invalidRect);
  } else {
    RECT left{};
    ::SubtractRect(&left, &record->invalidRect, rect);
    record->invalidRect = left;
  }
  if (::IsRectEmpty(&record->invalidRect)) record->eraseOnPaint = false;
  // A frame still waiting for WM_NCPAINT keeps the window invalid even when its client area is
  // not.
  record->invalid = record->invalidFrame || !::IsRectEmpty(&record->invalidRect);
  return TRUE;
}

// Reports the invalid area without validating it. When asked to erase, a nonzero answer to
// WM_ERASEBKGND clears the erase request; zero leaves it for BeginPaint.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  const bool has = !::IsRectEmpty(&record->invalidRect);
  if (rect) {
    if (has)
      *rect = record->invalidRect;
    else
      ::SetRectEmpty(rect);
  }
  if (has && erase && record->eraseOnPaint) {
    HDC dc = ::GetDC(window);
    record->eraseOnPaint = ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    ::ReleaseDC(window, dc);
  }
  return has;
}

BOOL UpdateWindow(HWND window) {
  if (!recordOf(window)) return FALSE;
  zmfc::paintIfNeeded(window);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  if (!window) window = ::GetDesktopWindow();
  WindowRecord* record = recordOf(window);
  if (!record) return FALSE;
  RECT area{};
  const RECT* part = rect;
  // An explicit rect wins over the region, and a region counts only by its bounding box.
  if (!part && region && ::GetRgnBox(region, &area) != ERROR) part = &area;
  if (flags & RDW_INVALIDATE) zmfc::invalidate(*record, part, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_FRAME) && (flags & RDW_INVALIDATE)) zmfc::invalidateFrame(*record);
  if (flags & RDW_VALIDATE) ::ValidateRect(window, part);
  if ((flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN)) {
    const std::vector<HWND> children = record->children;
    // Children are invalidated whole. RDW_UPDATENOW is withheld from them, as the pass below
    // paints the parent first and then its descendants.
    for (HWND child : children) ::RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    zmfc::paintIfNeeded(window);
    if ((flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN)) {
      // Painting the parent may have destroyed it, hence the new lookup. The descendants are
      // collected before the first of them paints, so a handler can't change the list being
      // walked.
      if (WindowRecord* r = recordOf(window)) {
        std::vector<HWND> nested;
        for (HWND child : r->children) zmfc::collectToPaint(child, nested);
        for (HWND child : nested) zmfc::paintIfNeeded(child);
      }
    }
  }
  return TRUE;
}

// The invalid area and erase flag are read, then reset, and only then is WM_ERASEBKGND sent: an
// invalidation made by that handler thus survives for the next paint. With nothing invalid,
// rcPaint is the whole client area. fErase is TRUE when the handler answered zero, leaving the
// background to the painter.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  WindowRecord* record = recordOf(window);
  if (!record || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  HDC dc = zmfc::rasterDC(window, false);
  paint->hdc = dc;
  paint->rcPaint = ::IsRectEmpty(&record->invalidRect) ? zmfc::clientArea(*record) : record->invalidRect;
  const bool erase = record->eraseOnPaint;
  record->invalid = false;
  record->eraseOnPaint = false;
  ::SetRectEmpty(&record->invalidRect);
  ::IntersectClipRect(dc, paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right, paint->rcPaint.bottom);
  paint->fErase = FALSE;
  if (erase) paint->fErase = ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return FALSE;
  ::DeleteDC(paint->hdc);
  // Comes after DeleteDC: a raster replaced during the paint can be deleted only once this DC has
  // let go of it.
  zmfc::freeStaleRasters();
  return TRUE;
}

HDC GetDC(HWND window) {
  if (!window) window = ::GetDesktopWindow();
  return zmfc::rasterDC(window, false);
}

HDC GetWindowDC(HWND window) {
  if (!window) window = ::GetDesktopWindow();
  return zmfc::rasterDC(window, true);
}

// Since GetDC makes a new DC for each call, releasing deletes it, which may also free a stale
// raster it was holding.
int ReleaseDC(HWND window, HDC dc) {
  if (!dc) return 0;
  const int released = ::DeleteDC(dc) ? 1 : 0;
  zmfc::freeStaleRasters();
  return released;
}

// ---------------------------------------------------------------- the stand-in's own

HBITMAP zarnWindowRaster(HWND window) {
  // The bitmap stays the window's own: the caller must not delete it, and dropRaster ends its
  // life.
  WindowRecord* record = recordOf(window);
  return record ? zmfc::rasterOf(*record) : nullptr;
}

namespace {

// Copies the window's raster to the target at the given point, then its visible children over it.
// A child's rect counts from its parent's client area: with the window at 0,0, its client area at
// 4,24 and a child at 10,10, the child lands at 14,34.
void composite(HWND window, HDC target, POINT at) {
  WindowRecord* record = recordOf(window);
  if (!record || !(record->style & WS_VISIBLE)) return;
  HDC source = ::zarnCreateRasterDC(zmfc::rasterOf(*record), nullptr);
  ::BitBlt(target, at.x, at.y, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top,
           source, 0, 0, SRCCOPY);
  ::DeleteDC(source);
  // Children are drawn bottom of the z-order first, so the topmost ends up on top.
  const std::vector<HWND> children = record->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    WindowRecord* child = recordOf(*it);
    if (!child) continue;
    composite(*it, target, POINT{at.x + record->client.left + child->rect.left,
                                 at.y + record->client.top + child->rect.top});
  }
}

}  // namespace

HBITMAP zarnCompositeWindow(HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record) return nullptr;
  // The picture of a hidden window shows it as it would look.
  const bool visible = (record->style & WS_VISIBLE) != 0;
  // The style bit is set directly, so the window gets no show messages; without it painting and
  // composite would both skip a hidden window. It must stay set until composite is done.
  record->style |= WS_VISIBLE;
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Painting runs the window's handlers, which may have destroyed it.
  record = recordOf(window);
  if (!record) return nullptr;
  const int width = std::max<int>(1, record->rect.right - record->rect.left);
  const int height = std::max<int>(1, record->rect.bottom - record->rect.top);
  HBITMAP picture = ::CreateBitmap(width, height, 1, 32, nullptr);
  HDC dc = ::zarnCreateRasterDC(picture, nullptr);
  composite(window, dc, POINT{0, 0});
  if (!visible) record->style &= ~WS_VISIBLE;
  ::DeleteDC(dc);
  // The caller owns the picture and must delete it, as zarnSaveWindowPng does.
  return picture;
}

bool zarnSaveWindowPng(HWND window, const char* path, std::string* error) {
  HBITMAP picture = zarnCompositeWindow(window);
  if (!picture) {
    if (error) *error = "not a window";
    return false;
  }
  const bool saved = ::zarnSaveBitmapPng(picture, path, error);
  ::DeleteObject(picture);
  return saved;
}
