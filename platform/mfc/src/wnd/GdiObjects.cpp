/*
 * Gives GDI handles C++ owners and looks up wrappers for borrowed ones. Creation methods pass a
 * fresh handle to Attach, and the object holding it deletes it through DeleteObject, at the latest
 * in its destructor. FromHandle instead returns a cached wrapper for a handle that someone else
 * owns. Those wrappers live in per-class maps until AfxDeleteTempGdiObjects empties them, and
 * their handles must be nulled first, because the shared destructor would otherwise delete them.
 */
#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <mfc/GdiObjects.h>
#include <win32/Resources.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// Wrappers made by FromHandle, one map per class so each answers its own type.
template <class T>
std::unordered_map<HGDIOBJ, std::unique_ptr<T>>& temporaries() {
  // Allocated once and not destroyed at exit, so no wrapper's destructor runs then and deletes a
  // handle it merely borrowed.
  static auto* map = new std::unordered_map<HGDIOBJ, std::unique_ptr<T>>;
  return *map;
}

template <class T>
T* temporaryFor(HGDIOBJ handle) {
  // A null handle gets no wrapper, so callers must be ready for a null result.
  if (!handle) return nullptr;
  auto& map = temporaries<T>();
  auto it = map.find(handle);
  // Asking twice for one handle yields the same wrapper until the maps are cleared. The unique_ptr
  // keeps its address stable when the map rehashes.
  if (it != map.end()) return it->second.get();
  auto wrapper = std::make_unique<T>();
  wrapper->m_hObject = handle;
  T* result = wrapper.get();
  map.emplace(handle, std::move(wrapper));
  return result;
}

template <class T>
void clearTemporaries() {
  // Must run before clear(): destroying a wrapper calls DeleteObject, which does nothing once the
  // handle is null.
  for (auto& entry : temporaries<T>()) entry.second->m_hObject = nullptr;  // they never owned the handle
  temporaries<T>().clear();
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return temporaryFor<CGdiObject>(object); }

// Takes ownership by plain assignment. A handle already held is overwritten, so detach or delete
// it first. Null is refused and leaves the object as it was, which lets creation methods pass on a
// failed call's result directly.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  m_hObject = object;
  return TRUE;
}

// Gives ownership back to the caller; the destructor then has nothing to delete.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach clears the member before the handle goes, so a second call, or the destructor
  // afterwards, returns at the check above.
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

// A constructor cannot return the result of the creation, so callers have to check for a handle
// afterwards.
CPen::CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles) {
  CreatePen(style, width, brush, styleCount, styles);
}
CPen* CPen::FromHandle(HPEN pen) { return temporaryFor<CPen>(pen); }

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }
CBrush::CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }
CBrush::CBrush(CBitmap* pattern) { CreatePatternBrush(pattern); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return temporaryFor<CBrush>(brush); }
BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
  return pattern ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(pattern->m_hObject))) : FALSE;
}

CFont* CFont::FromHandle(HFONT font) { return temporaryFor<CFont>(font); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR face) {
  return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

// pointSize is in tenths of a point and travels in lfHeight, where CreatePointFontIndirect expects
// it: 90 means 9 points.
BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC* dc) {
  LOGFONTW font{};
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfHeight = pointSize;
  if (face) {
    size_t i = 0;
    // Stops one short of LF_FACESIZE to leave room for the terminator, so a longer face name is
    // cut.
    for (; face[i] && i + 1 < LF_FACESIZE; ++i) font.lfFaceName[i] = face[i];
    font.lfFaceName[i] = L'\0';
  }
  return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
  LOGFONTW converted = *font;
  // Uses the attribute DC where there is one, since its resolution and mapping count for
  // measuring. Without a dc, a temporary memory DC stands in.
  HDC measure = dc ? (dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC) : ::CreateCompatibleDC(nullptr);
  // Tenths of a point at the DC's LOGPIXELSY, in logical units, negative (a character height).
  POINT height{0, ::MulDiv(::GetDeviceCaps(measure, LOGPIXELSY), font->lfHeight, 720)};
  // Mapping the origin too and subtracting it cancels any window or viewport offset, leaving a
  // pure length. At 96 dots per inch with one pixel per unit, 90 gives 96 * 90 / 720 = 12, so
  // lfHeight becomes -12.
  POINT origin{0, 0};
  ::DPtoLP(measure, &height, 1);
  ::DPtoLP(measure, &origin, 1);
  converted.lfHeight = -std::abs(static_cast<int>(height.y - origin.y));
  // Only the DC made here is deleted; one passed in stays with its owner.
  if (!dc) ::DeleteDC(measure);
  return CreateFontIndirect(&converted);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return temporaryFor<CBitmap>(bitmap); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// From MFC's resource chain, as MFC looks for resources.
BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }

BOOL CBitmap::LoadBitmap(LPCWSTR name) {
  // The first module in the chain that has the bitmap wins, so the chain's order decides between
  // equal names.
  for (HMODULE module : zarnMfcResourceChain())
    if (HBITMAP bitmap = ::LoadBitmapW(module, name)) return Attach(bitmap);
  return FALSE;
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE size{0, 0};
  ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
  return CSize(size);
}

CRgn* CRgn::FromHandle(HRGN region) { return temporaryFor<CRgn>(region); }

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  // Corners this small have no curve to draw, so a plain rectangle does.
  if (width <= 1 || height <= 1) return CreateRectRgn(left, top, right, bottom);
  // The shape is a union of two crossing bars and four corner ellipses. For 0,0,100,60 with 20 by
  // 10 corners, this bar spans x 10 to 90 at full height, the second spans y 5 to 55 at full
  // width, and the ellipses fill the corners.
  if (!CreateRectRgn(left + width / 2, top, right - width / 2, bottom)) return FALSE;
  HRGN self = static_cast<HRGN>(m_hObject);
  HRGN parts[] = {
      ::CreateRectRgn(left, top + height / 2, right, bottom - height / 2),
      ::CreateEllipticRgn(left, top, left + width, top + height),
      ::CreateEllipticRgn(right - width, top, right, top + height),
      ::CreateEllipticRgn(left, bottom - height, left + width, bottom),
      ::CreateEllipticRgn(right - width, bottom - height, right, bottom),
  };
  // CombineRgn copies the area into self, so each part can be deleted at once and this object
  // keeps the same handle.
  for (HRGN part : parts) {
    ::CombineRgn(self, self, part, RGN_OR);
    ::DeleteObject(part);
  }
  return TRUE;
}

// Pointers obtained from FromHandle dangle after this call, so they must not be kept across it.
void AfxDeleteTempGdiObjects() {
  clearTemporaries<CGdiObject>();
  clearTemporaries<CPen>();
  clearTemporaries<CBrush>();
  clearTemporaries<CFont>();
  clearTemporaries<CBitmap>();
  clearTemporaries<CRgn>();
}
