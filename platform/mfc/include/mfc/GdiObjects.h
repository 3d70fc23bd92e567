/*
 * Wraps GDI handles in C++ objects that share one field, the base class's m_hObject. The inline
 * Create methods call the global GDI function that makes the object and hand its result to Attach,
 * whose BOOL becomes their own answer. The derived classes add no data: they cast the shared
 * handle to their own type, so that a wrapper can be passed straight to a GDI function. Queries
 * and region operations work on the handle already held, so a Create or Attach has to come first.
 */
#pragma once
// MFC's GDI object wrappers: CGdiObject, CPen, CBrush, CFont, CBitmap, CRgn.
// An object made by a Create call is deleted with its wrapper. FromHandle
// gives a wrapper that does not own the handle; such temporaries live until
// the next idle time (zarnRunIdle), as in MFC.
#include <mfc/Object.h>
#include <mfc/Rect.h>
#include <win32/Gdi.h>

class CDC;

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  // Null while the wrapper holds no object. The derived classes static_cast it to their own handle
  // type, so it must hold an object of that kind.
  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  // The derived classes hide this with a FromHandle that returns their own type.
  static CGdiObject* FromHandle(HGDIOBJ object);
  // The inline Create methods pass GDI's result here unchecked, so the answer for a null handle is
  // what tells their callers that GDI made nothing.
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
  // The leading :: is needed: without it the name would find this member instead of the GDI
  // function.
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
  BOOL CreateStockObject(int index);
  // Does no GDI work; it only tells whether a handle is held.
  BOOL UnrealizeObject() { return m_hObject != nullptr; }
  // Compares handles, not contents: two pens made separately with the same style, width and colour
  // differ, while two empty wrappers are equal.
  BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
  BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour);
  CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

  static CPen* FromHandle(HPEN pen);
  BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
  // Goes through ExtCreatePen, so style may also carry the pen type, end cap and join bits.
  // styleCount is the number of entries in styles.
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr) {
    return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                 static_cast<DWORD>(styleCount), styles));
  }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  // Returns the byte count from GetObject, 0 on failure; test it for nonzero, not against TRUE.
  int GetLogPen(LOGPEN* pen) { return GetObject(sizeof(LOGPEN), pen); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour);
  CBrush(int hatch, COLORREF colour);
  // CBitmap is defined further down, so `class` declares it here, and code that reads its members
  // cannot stand inline in this class.
  explicit CBrush(class CBitmap* pattern);

  static CBrush* FromHandle(HBRUSH brush);
  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  BOOL CreateHatchBrush(int hatch, COLORREF colour) { return Attach(::CreateHatchBrush(hatch, colour)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  BOOL CreatePatternBrush(class CBitmap* pattern);
  // A system brush: deleting it later does nothing, as on Windows.
  BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
  int GetLogBrush(LOGBRUSH* brush) { return GetObject(sizeof(LOGBRUSH), brush); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  static CFont* FromHandle(HFONT font);
  BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirectW(font)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face);
  // pointSize in tenths of a point, at the DC's (or the screen's) LOGPIXELSY.
  BOOL CreatePointFont(int pointSize, LPCWSTR face, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* font) { return GetObject(sizeof(LOGFONT), font); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  static CBitmap* FromHandle(HBITMAP bitmap);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  // bmType and bmWidthBytes are not passed on, so the bits must have the row length CreateBitmap
  // expects, rounded up to 2 bytes: 24 pixels at 1 bit take 4 bytes, not 3. bitmap must not be
  // null.
  BOOL CreateBitmapIndirect(LPBITMAP bitmap) {
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
  }
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // Bitmap resources are not kept by the resource libraries yet: FALSE.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCWSTR name);
  int GetBitmap(BITMAP* bitmap) { return GetObject(sizeof(BITMAP), bitmap); }
  CSize GetBitmapDimension() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  static CRgn* FromHandle(HRGN region);
  // The right and bottom edges are outside the region: 0, 0, 10, 10 holds the point (9, 9) but not
  // (10, 10).
  BOOL CreateRectRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateRectRgn(left, top, right, bottom));
  }
  BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
  BOOL CreateEllipticRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
  }
  BOOL CreateEllipticRgnIndirect(LPCRECT rect) {
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
  }
  BOOL CreatePolygonRgn(LPPOINT points, int count, int fillMode) {
    return Attach(::CreatePolygonRgn(points, count, fillMode));
  }
  // Two overlapping rectangles and four corner ellipses of width x height.
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
  // Reshapes the region already held and keeps its handle, hence no Attach.
  BOOL SetRectRgn(int left, int top, int right, int bottom) {
    return ::SetRectRgn(static_cast<HRGN>(m_hObject), left, top, right, bottom);
  }
  BOOL SetRectRgn(LPCRECT rect) { return SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
  // Overwrites the region this wrapper already holds with the result. a must not be null; b may be
  // null only for RGN_COPY, which ignores it. The result is a region kind, not a BOOL: ERROR is 0,
  // but an empty region gives NULLREGION, which is 1.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(a->m_hObject),
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
  }
  int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
  // Compares shapes, unlike the inherited ==: two regions made from the same rectangle are equal
  // here but have different handles.
  BOOL EqualRgn(const CRgn* other) const {
    return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(other->m_hObject));
  }
  // Moves the region in place, so calls add up: dx 5 twice shifts it by 10.
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(static_cast<HRGN>(m_hObject), dx, dy); }
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT box) const { return ::GetRgnBox(static_cast<HRGN>(m_hObject), box); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  // TRUE as soon as some part of the rectangle lies in the region; it need not be wholly inside.
  BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(static_cast<HRGN>(m_hObject), rect); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// Frees the temporary wrappers that FromHandle made (MFC does it at idle time).
void AfxDeleteTempGdiObjects();
