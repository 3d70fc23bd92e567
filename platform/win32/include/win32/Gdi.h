#pragma once
// GDI over an in-memory raster: device contexts, pens, brushes, fonts,
// bitmaps, regions, and the user32 painting helpers that go with them.
// Nothing reaches a screen; a raster can be saved as PNG for a look.
//
// Behaviour that differs from, or pins down, what Windows leaves open:
// - Text uses one built-in bitmap font whatever the face name, with a fixed
//   metric: a cell of h = |lfHeight| pixels (16 when 0), w = lfWidth or
//   (h + 1) / 2 wide; East Asian wide characters take 2w. Ascent is
//   h - h/4, descent h/4, no leading. Weight, italic, underline and
//   strike-out change the drawing, never the metric. Escapement is ignored.
//   Printable ASCII has glyphs; other characters are drawn as boxes.
// - Closed shapes (Rectangle, RoundRect, Ellipse) keep their outline inside
//   the bounding box, whatever the pen style. With a null pen the filled
//   area is one pixel smaller at the right and bottom, as on Windows.
// - Lines of CreatePen wider than one pixel have round ends; its dashes
//   apply to one-pixel pens only, as on Windows. Geometric pens of
//   ExtCreatePen stroke polylines, polygons, Bézier curves and paths as
//   areas with their width, ends, joins (miter limit 10) and dashes
//   (PS_USERSTYLE lengths, or the dash styles in multiples of the width);
//   each pixel is painted once, so R2_MASKPEN merges as it should. Closed
//   shapes and arcs draw as with CreatePen. Cosmetic PS_USERSTYLE and
//   PS_ALTERNATE pens dash one-pixel lines. Pen brushes draw solid.
// - A monochrome pattern brush paints its 0 bits in the text colour and
//   its 1 bits in the background colour; hatches leave their gaps in
//   TRANSPARENT mode.
// - StretchBlt samples the nearest pixel in every stretch mode.
// - A memory DC starts with a 1x1 monochrome bitmap, and
//   CreateCompatibleBitmap on it makes a monochrome bitmap, as on Windows.
// - DeleteObject refuses (FALSE) an object that a DC has selected, now or in
//   a state kept by SaveDC; zarnGdiObjectCount shows what is left alive.
// - GetDeviceCaps(LOGPIXELSX/Y) answers 96 unless zarnSetLogPixels says other.
// - System colours are the classic scheme (table in SysColors.cpp):
//   COLOR_BTNFACE RGB(212,208,200), COLOR_WINDOW white, COLOR_WINDOWTEXT
//   black, COLOR_HIGHLIGHT RGB(10,36,106), COLOR_BTNSHADOW RGB(128,128,128) ...
#include <win32/GdiTypes.h>

#include <string>

extern "C" {

// ---------------------------------------------------------------- rectangles
DECLSPEC_EXPORT BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
DECLSPEC_EXPORT BOOL SetRectEmpty(LPRECT rect);
DECLSPEC_EXPORT BOOL CopyRect(LPRECT dest, const RECT* source);
DECLSPEC_EXPORT BOOL InflateRect(LPRECT rect, int dx, int dy);
DECLSPEC_EXPORT BOOL OffsetRect(LPRECT rect, int dx, int dy);
DECLSPEC_EXPORT BOOL IsRectEmpty(const RECT* rect);            // TRUE for null or right <= left or bottom <= top
DECLSPEC_EXPORT BOOL PtInRect(const RECT* rect, POINT point);  // right and bottom excluded
// Empty results are set to {0,0,0,0} and answer FALSE.
DECLSPEC_EXPORT BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
DECLSPEC_EXPORT BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);  // empty operands are ignored
// dest = a less b when b cuts a whole side off a; otherwise a.
DECLSPEC_EXPORT BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b);
DECLSPEC_EXPORT BOOL EqualRect(const RECT* a, const RECT* b);
// number * numerator / denominator with a 64-bit intermediate, rounded half
// away from zero; -1 when denominator is 0 or the result overflows.
DECLSPEC_EXPORT int MulDiv(int number, int numerator, int denominator);

// ---------------------------------------------------------------- device contexts
// A memory DC; `reference` only needs to be a DC or null.
DECLSPEC_EXPORT HDC CreateCompatibleDC(HDC reference);
DECLSPEC_EXPORT BOOL DeleteDC(HDC dc);
DECLSPEC_EXPORT int SaveDC(HDC dc);                      // the level saved, 0 on failure
DECLSPEC_EXPORT BOOL RestoreDC(HDC dc, int savedLevel);  // negative: relative to the current level
DECLSPEC_EXPORT int GetDeviceCaps(HDC dc, int index);

DECLSPEC_EXPORT HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // a region selects a copy as clip
DECLSPEC_EXPORT HGDIOBJ GetCurrentObject(HDC dc, UINT type);
DECLSPEC_EXPORT HGDIOBJ GetStockObject(int index);
DECLSPEC_EXPORT BOOL DeleteObject(HGDIOBJ object);
DECLSPEC_EXPORT int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);  // null buffer: size needed
DECLSPEC_EXPORT DWORD GetObjectType(HGDIOBJ object);

DECLSPEC_EXPORT COLORREF SetBkColor(HDC dc, COLORREF colour);
DECLSPEC_EXPORT COLORREF GetBkColor(HDC dc);
DECLSPEC_EXPORT int SetBkMode(HDC dc, int mode);
DECLSPEC_EXPORT int GetBkMode(HDC dc);
DECLSPEC_EXPORT COLORREF SetTextColor(HDC dc, COLORREF colour);
DECLSPEC_EXPORT COLORREF GetTextColor(HDC dc);
DECLSPEC_EXPORT UINT SetTextAlign(HDC dc, UINT align);
DECLSPEC_EXPORT UINT GetTextAlign(HDC dc);
DECLSPEC_EXPORT int SetROP2(HDC dc, int mode);
DECLSPEC_EXPORT int GetROP2(HDC dc);
DECLSPEC_EXPORT int SetStretchBltMode(HDC dc, int mode);
DECLSPEC_EXPORT int GetStretchBltMode(HDC dc);
DECLSPEC_EXPORT int SetPolyFillMode(HDC dc, int mode);
DECLSPEC_EXPORT int GetPolyFillMode(HDC dc);
DECLSPEC_EXPORT COLORREF SetDCBrushColor(HDC dc, COLORREF colour);
DECLSPEC_EXPORT COLORREF SetDCPenColor(HDC dc, COLORREF colour);
DECLSPEC_EXPORT BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);

// Coordinates: device = (logical - window origin) * viewport extent /
// window extent + viewport origin. Extents count only in MM_ISOTROPIC and
// MM_ANISOTROPIC; the metric modes derive them from LOGPIXELS.
DECLSPEC_EXPORT int SetMapMode(HDC dc, int mode);
DECLSPEC_EXPORT int GetMapMode(HDC dc);
DECLSPEC_EXPORT BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
DECLSPEC_EXPORT BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
DECLSPEC_EXPORT BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
DECLSPEC_EXPORT BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
DECLSPEC_EXPORT BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
DECLSPEC_EXPORT BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
DECLSPEC_EXPORT BOOL SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous);
DECLSPEC_EXPORT BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
DECLSPEC_EXPORT BOOL SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous);
DECLSPEC_EXPORT BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
DECLSPEC_EXPORT BOOL LPtoDP(HDC dc, LPPOINT points, int count);
DECLSPEC_EXPORT BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// ---------------------------------------------------------------- pens and brushes
DECLSPEC_EXPORT HPEN CreatePen(int style, int width, COLORREF colour);
DECLSPEC_EXPORT HPEN CreatePenIndirect(const LOGPEN* pen);
DECLSPEC_EXPORT HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                                  const DWORD* styles);
DECLSPEC_EXPORT HBRUSH CreateSolidBrush(COLORREF colour);
DECLSPEC_EXPORT HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
DECLSPEC_EXPORT HBRUSH CreatePatternBrush(HBITMAP pattern);  // the brush keeps a copy
DECLSPEC_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

DECLSPEC_EXPORT DWORD GetSysColor(int index);  // 0 for an unknown index
// Brushes owned by the system: DeleteObject leaves them alone. A brush
// argument may also be (HBRUSH)(COLOR_xxx + 1), as Windows allows.
DECLSPEC_EXPORT HBRUSH GetSysColorBrush(int index);

// ---------------------------------------------------------------- fonts and text
DECLSPEC_EXPORT HFONT CreateFontIndirectW(const LOGFONTW* font);
DECLSPEC_EXPORT HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
DECLSPEC_EXPORT BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
DECLSPEC_EXPORT int GetTextFaceW(HDC dc, int size, LPWSTR face);
DECLSPEC_EXPORT BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
// fit: characters that fit in maxExtent (when fit is not null); partial:
// the extent after each character (when not null).
DECLSPEC_EXPORT BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* partial,
                                           LPSIZE size);
DECLSPEC_EXPORT BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths);
DECLSPEC_EXPORT BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// dx: advance of each character, in place of the font's.
DECLSPEC_EXPORT BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                                 const int* dx);
// count -1: up to the terminator. Returns the height of the text (from
// rect->top to the text's bottom with DT_VCENTER or DT_BOTTOM), 0 on failure.
// Supports DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM (single line),
// DT_SINGLELINE, DT_WORDBREAK (between words and East Asian characters;
// DT_EDITCONTROL also breaks a word too long for a line), DT_CALCRECT,
// DT_NOCLIP, DT_NOPREFIX/HIDEPREFIX/PREFIXONLY, DT_EXPANDTABS,
// DT_END/WORD/PATH_ELLIPSIS. DT_MODIFYSTRING is ignored.
DECLSPEC_EXPORT int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);

// ---------------------------------------------------------------- lines and shapes
DECLSPEC_EXPORT BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
DECLSPEC_EXPORT BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
DECLSPEC_EXPORT BOOL LineTo(HDC dc, int x, int y);  // the end point is not drawn
DECLSPEC_EXPORT BOOL Polyline(HDC dc, const POINT* points, int count);
DECLSPEC_EXPORT BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
DECLSPEC_EXPORT BOOL Polygon(HDC dc, const POINT* points, int count);
DECLSPEC_EXPORT BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
DECLSPEC_EXPORT BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
DECLSPEC_EXPORT BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
DECLSPEC_EXPORT BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Counter-clockwise from the ray to (xStart, yStart) to the ray to (xEnd, yEnd).
DECLSPEC_EXPORT BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                         int yEnd);
DECLSPEC_EXPORT BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                         int yEnd);
// Arrays of 3n + 1 points: a start, then two control points and an end per
// curve. Curves are drawn flattened to within a quarter pixel.
DECLSPEC_EXPORT BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
DECLSPEC_EXPORT COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);  // CLR_INVALID when clipped
DECLSPEC_EXPORT BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
DECLSPEC_EXPORT COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface or clip

// ---------------------------------------------------------------- paths
// Between BeginPath and EndPath, MoveToEx, LineTo, Polyline, PolylineTo,
// Polygon, PolyPolygon, Rectangle and PolyBezier add figures to the DC's
// path (in device units) and draw nothing; RoundRect, Ellipse, Arc and Pie
// answer FALSE there, and text draws as usual. BeginPath discards an earlier
// path; FillPath and SelectClipPath close every figure and use the path up.
// The calls that need an ended path answer failure with
// ERROR_CAN_NOT_COMPLETE without one.
DECLSPEC_EXPORT BOOL BeginPath(HDC dc);
DECLSPEC_EXPORT BOOL EndPath(HDC dc);
DECLSPEC_EXPORT BOOL CloseFigure(HDC dc);
// Points in logical units with their PT_ types; size 0 asks for the count;
// -1 on failure (a buffer too small among them).
DECLSPEC_EXPORT int GetPath(HDC dc, LPPOINT points, LPBYTE types, int size);
// Fills with the brush by the DC's fill mode.
DECLSPEC_EXPORT BOOL FillPath(HDC dc);
// StrokePath outlines the path's figures with the pen (closed ones all
// round, open ones end to end); StrokeAndFillPath fills with the brush,
// then outlines every figure closed, as Windows closes open figures there.
// Both use the path up.
DECLSPEC_EXPORT BOOL StrokePath(HDC dc);
DECLSPEC_EXPORT BOOL StrokeAndFillPath(HDC dc);
// The path's area (by the fill mode, cut to the device) combined with the
// clip by RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
DECLSPEC_EXPORT BOOL SelectClipPath(HDC dc, int mode);

// ---------------------------------------------------------------- fills and frames
DECLSPEC_EXPORT int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
DECLSPEC_EXPORT int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
DECLSPEC_EXPORT BOOL InvertRect(HDC dc, const RECT* rect);
DECLSPEC_EXPORT BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Inverts every other pixel of the rectangle's edge: a second call undoes it.
DECLSPEC_EXPORT BOOL DrawFocusRect(HDC dc, const RECT* rect);
DECLSPEC_EXPORT BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
DECLSPEC_EXPORT BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
DECLSPEC_EXPORT BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, PVOID mesh, ULONG meshCount,
                                  ULONG mode);

// ---------------------------------------------------------------- bitmaps
DECLSPEC_EXPORT HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bitsPerPixel 1 or 32 (24 is kept as 32); bits: word-aligned rows, may be null.
DECLSPEC_EXPORT HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// 24 and 32 bits per pixel, BI_RGB; *bits points at the pixels for as long
// as the bitmap lives. Positive biHeight: rows bottom-up, as Windows stores them.
DECLSPEC_EXPORT HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                         DWORD offset);
// Copies rows of the bitmap into 24- or 32-bit DIB form (bits null: fills
// in the header of info only). Returns the rows copied.
DECLSPEC_EXPORT int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
                              UINT usage);
DECLSPEC_EXPORT int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
                              const BITMAPINFO* info, UINT usage);
DECLSPEC_EXPORT BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size);

// A monochrome source gives the destination's text colour for 0 and its
// background colour for 1; a colour source into a monochrome destination
// gives 1 where the pixel equals the source's background colour.
DECLSPEC_EXPORT BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                            DWORD rop);
DECLSPEC_EXPORT BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                                int ySource, int widthSource, int heightSource, DWORD rop);
// The source rectangle onto the parallelogram whose upper-left,
// upper-right and lower-left corners are points[0..2]; no mask.
DECLSPEC_EXPORT BOOL PlgBlt(HDC dest, const POINT* points, HDC source, int xSource, int ySource, int width,
                            int height, HBITMAP mask, int xMask, int yMask);
DECLSPEC_EXPORT BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                                    int ySource, int widthSource, int heightSource, UINT transparent);
// With AC_SRC_ALPHA the source is premultiplied, as on Windows.
DECLSPEC_EXPORT BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                                int ySource, int widthSource, int heightSource, BLENDFUNCTION blend);

// ---------------------------------------------------------------- icons
DECLSPEC_EXPORT HICON CreateIconIndirect(ICONINFO* info);      // copies both bitmaps
DECLSPEC_EXPORT BOOL GetIconInfo(HICON icon, ICONINFO* info);  // new bitmaps, the caller deletes them
DECLSPEC_EXPORT HICON CopyIcon(HICON icon);
// A shared icon (a system icon handed to every caller) outlives DestroyIcon,
// which answers TRUE and leaves it, as Windows does.
DECLSPEC_EXPORT BOOL DestroyIcon(HICON icon);
// Marks an icon as shared; the window layer does it for its system icons.
DECLSPEC_EXPORT void zarnMarkIconShared(HICON icon);
// A 32-bit colour image with any alpha is blended by it; otherwise mask AND, image XOR.
DECLSPEC_EXPORT BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                                UINT flags);
DECLSPEC_EXPORT BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// DST_TEXT, DST_PREFIXTEXT, DST_BITMAP, DST_ICON, DST_COMPLEX; DSS_DISABLED
// draws embossed in the 3D highlight and shadow colours, DSS_MONO in the brush.
DECLSPEC_EXPORT BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC draw, LPARAM data, WPARAM extra, int x, int y,
                                int width, int height, UINT flags);

// ---------------------------------------------------------------- regions and clipping
DECLSPEC_EXPORT HRGN CreateRectRgn(int left, int top, int right, int bottom);
DECLSPEC_EXPORT HRGN CreateRectRgnIndirect(const RECT* rect);
DECLSPEC_EXPORT HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
DECLSPEC_EXPORT HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
DECLSPEC_EXPORT HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
// The transform must be null.
DECLSPEC_EXPORT HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data);
DECLSPEC_EXPORT DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data);  // null data: size needed
DECLSPEC_EXPORT BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
DECLSPEC_EXPORT int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
DECLSPEC_EXPORT int OffsetRgn(HRGN region, int dx, int dy);
DECLSPEC_EXPORT int GetRgnBox(HRGN region, LPRECT box);
DECLSPEC_EXPORT BOOL PtInRegion(HRGN region, int x, int y);
DECLSPEC_EXPORT BOOL RectInRegion(HRGN region, const RECT* rect);
DECLSPEC_EXPORT BOOL EqualRgn(HRGN a, HRGN b);
DECLSPEC_EXPORT BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
DECLSPEC_EXPORT BOOL PaintRgn(HDC dc, HRGN region);
DECLSPEC_EXPORT BOOL InvertRgn(HDC dc, HRGN region);
DECLSPEC_EXPORT BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// Clip regions are in device units; null removes the clip.
DECLSPEC_EXPORT int SelectClipRgn(HDC dc, HRGN region);
DECLSPEC_EXPORT int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
DECLSPEC_EXPORT int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
DECLSPEC_EXPORT int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
DECLSPEC_EXPORT int OffsetClipRgn(HDC dc, int dx, int dy);
DECLSPEC_EXPORT int GetClipBox(HDC dc, LPRECT box);   // logical units
DECLSPEC_EXPORT int GetClipRgn(HDC dc, HRGN region);  // 1 copied, 0 no clip, -1 error
DECLSPEC_EXPORT BOOL PtVisible(HDC dc, int x, int y);
DECLSPEC_EXPORT BOOL RectVisible(HDC dc, const RECT* rect);

}  // extern "C"

// The unsuffixed names, as Windows maps them in a Unicode build.
#define GetObject GetObjectW
#define CreateFontIndirect CreateFontIndirectW
#define CreateFont CreateFontW
#define GetTextMetrics GetTextMetricsW
#define GetTextFace GetTextFaceW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentExPoint GetTextExtentExPointW
#define GetCharWidth32 GetCharWidth32W
#define TextOut TextOutW
#define ExtTextOut ExtTextOutW
#define DrawText DrawTextW
#define DrawState DrawStateW

// ---------------------------------------------------------------- the stand-in's own
extern "C" {

// A DC that paints into `raster` (a window's surface): device (0,0) is the
// area's top-left corner and nothing lands outside the area (null: the whole
// raster). It cannot select another bitmap. The raster stays the caller's
// and cannot be deleted while such a DC lives; DeleteDC ends it.
DECLSPEC_EXPORT HDC zarnCreateRasterDC(HBITMAP raster, const RECT* area);

// The bitmap a DC paints into (a memory DC's selected bitmap, a raster DC's raster).
DECLSPEC_EXPORT HBITMAP zarnDCSurface(HDC dc);

// Texts that DrawTextW, TextOutW and ExtTextOutW draw (not measure) go to
// the listener while one is set, as a person reads them (DrawTextW's "&"
// prefixes taken out), so the window stand-in can tell what a window showed
// in painted text. Returns the listener that was set before.
typedef void (*ZarnTextDrawnListener)(const wchar_t* text, int count);
DECLSPEC_EXPORT ZarnTextDrawnListener zarnSetTextDrawnListener(ZarnTextDrawnListener listener);

// LOGPIXELSX/Y of every DC from now on (96 at start).
DECLSPEC_EXPORT void zarnSetLogPixels(int dotsPerInch);

// Pens, brushes, fonts, bitmaps, regions, icons and DCs alive, stock objects
// excluded: a test compares it before and after painting to find leaks.
DECLSPEC_EXPORT int zarnGdiObjectCount();

// Bytes of bitmap pixels taken fresh from the heap so far. Large blocks that
// bitmaps free are kept for the next bitmap of their size (zeroed again), so a
// window painted, destroyed and made again at one size takes nothing new.
DECLSPEC_EXPORT long long zarnRasterBytesAllocated();

}  // extern "C"

// Writes the bitmap (or the DC's surface, see zarnDCSurface) as an 8-bit RGB
// PNG, through a temporary file renamed over `path`; an earlier file stays
// whole on failure. false with a reason in *error (when not null).
DECLSPEC_EXPORT bool zarnSaveBitmapPng(HBITMAP bitmap, const char* path, std::string* error = nullptr);
DECLSPEC_EXPORT bool zarnSaveBitmapPng(HDC dc, const char* path, std::string* error = nullptr);
// The bitmap as the bytes of an 8-bit RGB PNG file. sheet (null: the whole
// bitmap) is the picture's rectangle in the bitmap's pixels; what of it lies
// beyond the bitmap is white, as the margins round a printable area. A
// resolution above 0 (dots an inch; dotsPerInchY 0 takes dotsPerInchX) is
// recorded in the file.
DECLSPEC_EXPORT bool zarnEncodePng(HBITMAP bitmap, const RECT* sheet, std::string& bytes,
                                   std::string* error = nullptr, int dotsPerInchX = 0, int dotsPerInchY = 0);
// A 32-bit top-down DIB section of the PNG's pixels, alpha premultiplied
// (opaque images read back exactly as saved); null with a reason on failure.
DECLSPEC_EXPORT HBITMAP zarnLoadPng(const char* path, std::string* error = nullptr);
// The same from the bytes of a PNG file in memory.
DECLSPEC_EXPORT HBITMAP zarnLoadPngBytes(const void* bytes, size_t size, std::string* error = nullptr);
