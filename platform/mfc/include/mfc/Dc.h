/*
 * Wraps a GDI device context handle so that drawing, mapping, text and clipping are called as
 * methods on an object. Most inline methods hand m_hDC straight to the GDI function of the same
 * name and return its answer unchanged; overloads taking a POINT or a RECT split it into numbers
 * and call the longer form. Pens, modes, origins and clipping live in the context behind the
 * handle, not in the object, so wrappers of one handle see the same state. The window forms add
 * only how the handle is obtained at construction and given back at destruction.
 */
#pragma once
// CDC and its window forms (CPaintDC, CClientDC, CWindowDC) over the GDI
// stand-in. A CDC made by CreateCompatibleDC is deleted with it; one from
// FromHandle does not own its handle and lives until the next idle time.
#include <mfc/GdiObjects.h>
#include <mfc/Object.h>
#include <mfc/Rect.h>
#include <mfc/WinUser.h>
#include <win32/Gdi.h>

// Used here only by pointer or reference, so a declaration is enough. The CStringW overloads that
// need the string's contents are therefore declared without a body.
class CStringW;
class CWnd;

class CDC : public CObject {
  // Creation by runtime class needs a default constructor. The window forms below can only be
  // built from a window, so they use DECLARE_DYNAMIC instead.
  DECLARE_DYNCREATE(CDC)

 public:
  CDC() = default;
  ~CDC() override;

  // Null until a handle is attached or created. The inline methods pass it on without a test, so a
  // failed call shows only in GDI's return value.
  HDC m_hDC = nullptr;
  // Not read by the inline methods here: even the queries, such as GetDeviceCaps and
  // GetTextMetrics, ask m_hDC.
  HDC m_hAttribDC = nullptr;

  // Lets a CDC object be passed where a GDI function wants an HDC. Ownership does not move with
  // it.
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* reference);
  BOOL DeleteDC();
  // The leading :: is needed in these wrappers, since the member hides the global function of the
  // same name. Keep the returned level for RestoreDC; a level of -1 there means the latest save.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int savedLevel) { return ::RestoreDC(m_hDC, savedLevel); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // ---------------------------------------------------------------- objects
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Returns the kind of region as an int, not the previous object as the other overloads do, so
  // there is nothing to select back afterwards. GDI clips to a copy of the region.
  int SelectObject(CRgn* region);
  CGdiObject* SelectObject(CGdiObject* object);
  // Works on raw handles and returns the one that was selected before. Select that one back before
  // deleting the new object, because GDI objects should not be deleted while selected in a
  // context.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // ---------------------------------------------------------------- attributes
  COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  // Shows only while the stock DC_BRUSH is the selected brush; SetDCPenColor likewise needs
  // DC_PEN.
  COLORREF SetDCBrushColor(COLORREF colour) { return ::SetDCBrushColor(m_hDC, colour); }
  COLORREF SetDCPenColor(COLORREF colour) { return ::SetDCPenColor(m_hDC, colour); }
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
  CPoint GetWindowOrg() const;
  CPoint OffsetWindowOrg(int dx, int dy);
  // Extents count only in the MM_ISOTROPIC and MM_ANISOTROPIC mapping modes; the fixed modes
  // ignore them. For MM_ISOTROPIC set the window extent first, since GDI adjusts the viewport
  // extent to keep both axes at one scale.
  CSize SetViewportExt(int cx, int cy);
  CSize SetWindowExt(int cx, int cy);
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  // A RECT is four LONGs laid out like two POINTs, so its corners convert as an array of two. With
  // the viewport origin at (5, 5) in MM_TEXT, {10, 20, 110, 70} becomes {15, 25, 115, 75}. A
  // mapping that flips an axis can leave top greater than bottom.
  void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

  // ---------------------------------------------------------------- lines and shapes
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  // Starts at the current position and moves it to the end point, so calls chain: MoveTo(0, 0),
  // LineTo(10, 0), LineTo(10, 5) draws two joined lines. The end pixel itself is not drawn.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  // The points of all polygons stand one after another and counts gives the length of each: counts
  // {4, 3} with polygons 2 reads seven points.
  BOOL PolyPolygon(const POINT* points, const int* counts, int polygons) {
    return ::PolyPolygon(m_hDC, points, counts, polygons);
  }
  BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
  BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) {
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
  }
  // The corner is the full width and height of the rounding ellipse, not its radius: (10, 10)
  // rounds with a radius of 5.
  BOOL RoundRect(LPCRECT rect, POINT corner) {
    return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
  BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
  // The first four numbers bound the ellipse. The last two points only give the directions from
  // its centre where the arc starts and ends, so they need not lie on the curve.
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) { return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2); }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) { return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2); }
  COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
  COLORREF SetPixel(POINT point, COLORREF colour) { return SetPixel(point.x, point.y, colour); }
  BOOL SetPixelV(int x, int y, COLORREF colour) { return ::SetPixelV(m_hDC, x, y, colour); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

  // ---------------------------------------------------------------- fills and frames
  void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
  // The brush is dereferenced to reach its handle, so it must not be null.
  void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject)); }
  // Inverting twice restores the pixels. DrawFocusRect works the same way, so a second call with
  // the same rectangle erases the first.
  void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
  // Fills with the colour; leaves the background colour set to it, as MFC does.
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  // Takes a size rather than the far edges: x 10 and cx 30 fill from 10 up to 40.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
  // The rectangle is not const because BF_ADJUST in the flags shrinks it to the area inside the
  // edge.
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
  BOOL FillRgn(CRgn* region, CBrush* brush) {
    return ::FillRgn(m_hDC, static_cast<HRGN>(region->m_hObject), static_cast<HBRUSH>(brush->m_hObject));
  }
  BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    return ::FrameRgn(m_hDC, static_cast<HRGN>(region->m_hObject), static_cast<HBRUSH>(brush->m_hObject), width,
                      height);
  }
  BOOL InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, static_cast<HRGN>(region->m_hObject)); }
  BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, static_cast<HRGN>(region->m_hObject)); }
  // The mode decides whether mesh points to GRADIENT_RECT or GRADIENT_TRIANGLE entries, which is
  // why it is untyped. meshCount counts those entries, not bytes.
  BOOL GradientFill(TRIVERTEX* vertices, ULONG count, PVOID mesh, ULONG meshCount, ULONG mode) {
    return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
  }

  // ---------------------------------------------------------------- bitmaps and icons
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    // A null source is allowed for raster operations that read no source, such as PATCOPY.
    // TransparentBlt and AlphaBlend dereference theirs without a test and must be given one.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, rop);
  }
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                  int heightSource, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSource, ySource, widthSource,
                        heightSource, rop);
  }
  BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                      int heightSource, UINT transparent) {
    return ::TransparentBlt(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, widthSource, heightSource,
                            transparent);
  }
  BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                  int heightSource, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, widthSource, heightSource, blend);
  }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }

  // ---------------------------------------------------------------- text
  BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
  BOOL TextOut(int x, int y, const CStringW& text);
  // dx may be null for the font's own spacing; otherwise it holds an advance for each character.
  // The rectangle matters only with ETO_OPAQUE or ETO_CLIPPED in the options.
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, const int* dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dx);
  }
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CStringW& text, const int* dx);
  // A count of -1 takes text up to its terminating null. With DT_CALCRECT nothing is drawn and the
  // rectangle is changed to fit the text, so it cannot be const.
  int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, count, rect, format);
  }
  int DrawText(const CStringW& text, LPRECT rect, UINT format);
  CSize GetTextExtent(LPCWSTR text, int count) const;
  CSize GetTextExtent(const CStringW& text) const;
  CSize GetOutputTextExtent(LPCWSTR text, int count) const { return GetTextExtent(text, count); }
  CSize GetOutputTextExtent(const CStringW& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(LPTEXTMETRICW metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
  BOOL GetOutputTextMetrics(LPTEXTMETRICW metrics) const { return GetTextMetrics(metrics); }
  int GetTextFace(int size, LPWSTR face) const { return ::GetTextFaceW(m_hDC, size, face); }

  // ---------------------------------------------------------------- clipping
  int SelectClipRgn(CRgn* region) {
    // A null region passes a null handle, which removes the clip region and so lifts earlier
    // limits.
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
  }
  int SelectClipRgn(CRgn* region, int mode) {
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr, mode);
  }
  // Can only narrow the clip region. To widen it again, select another region or restore a level
  // saved before the call.
  int IntersectClipRect(int left, int top, int right, int bottom) {
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
  }
  int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom) {
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
  }
  int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
  int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }
};

// The DC of a WM_PAINT: BeginPaint at construction, EndPaint at destruction.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  // Filled by BeginPaint, with rcPaint as the area to redraw. EndPaint needs the same structure,
  // so leave it unchanged while the object lives.
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd;
};

// The client area of a window, released at destruction.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  // ReleaseDC takes the window along with the context, so the handle is held until destruction.
  HWND m_hWnd;
};

// The whole window, non-client area included, released at destruction.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* window);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

// Frees the temporary CDC wrappers that FromHandle made.
void AfxDeleteTempDCs();
