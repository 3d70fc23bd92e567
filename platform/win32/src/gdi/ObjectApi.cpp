// Creating, selecting, describing and deleting pens, brushes and fonts,
// and what is common to every GDI object.
#include <win32/Gdi.h>
#include <win32/LastError.h>

#include "DeviceContext.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>
#include <cwchar>

using namespace zgdi;

namespace {

// Sets the last error and returns a null of the handle's type, so that a check can fail in one
// return statement. T is the struct behind the handle, such as HPEN__.
template <class T>
T* fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

// A negative width becomes 0, and the colour keeps only its low three bytes. The pen is built
// before the lock is taken, as only addObject needs it.
HPEN addPen(UINT style, int width, COLORREF colour) {
  if ((style & PS_STYLE_MASK) > PS_ALTERNATE) return fail<HPEN__>(ERROR_INVALID_PARAMETER);
  auto pen = std::make_unique<PenObject>();
  pen->logical = LOGPEN{style, POINT{width < 0 ? 0 : width, 0}, colour & kRgbMask};
  auto lock = lockGdi();
  return static_cast<HPEN>(addObject(std::move(pen)));
}

// `hatch` goes into lbHatch as it is: a hatch style for hatched brushes, the bitmap's handle for
// pattern brushes. Callers check it beforehand.
HBRUSH addBrush(UINT style, COLORREF colour, ULONG_PTR hatch, std::unique_ptr<Raster> pattern = nullptr) {
  auto brush = std::make_unique<BrushObject>();
  brush->logical = LOGBRUSH{style, colour & kRgbMask, hatch};
  brush->pattern = std::move(pattern);
  auto lock = lockGdi();
  return static_cast<HBRUSH>(addObject(std::move(brush)));
}

// Whether any DC other than `except` has the bitmap selected, now or in a saved state.
bool bitmapSelectedElsewhere(const BitmapObject* bitmap, const DeviceContext* except) {
  for (DeviceContext* dc : allDeviceContexts()) {
    if (dc == except) continue;
    if (dc->state.bitmap == bitmap) return true;
    // A saved state counts because RestoreDC would bring the bitmap back into that DC.
    for (const DcState& s : dc->saved)
      if (s.bitmap == bitmap) return true;
  }
  return false;
}

// A null buffer asks for the size needed. A buffer that is too short gets nothing and the result
// is 0, with no partial copy.
int copyObjectOut(const void* source, int sourceSize, int size, void* buffer) {
  if (!buffer) return sourceSize;
  if (size < sourceSize) return 0;
  std::memcpy(buffer, source, static_cast<size_t>(sourceSize));
  return sourceSize;
}

// An EXTLOGPEN with its user style lengths after the record's first entry.
int describeExtendedPen(const PenObject& pen, int size, void* buffer) {
  // EXTLOGPEN declares one style entry, so the size counts at least one: 0 or 1 lengths need the
  // offset plus 4 bytes, and 3 lengths need the offset plus 12.
  const size_t entries = pen.userStyle.size();
  const int needed =
      static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + std::max<size_t>(entries, 1) * sizeof(DWORD));
  if (!buffer) return needed;
  if (size < needed) return 0;
  // The record is put together in zeroed memory and copied out whole, so the unused entry of a pen
  // without lengths reads as zero and the caller's buffer needs no particular alignment.
  std::vector<BYTE> bytes(static_cast<size_t>(needed), 0);
  auto* record = reinterpret_cast<EXTLOGPEN*>(bytes.data());
  record->elpPenStyle = pen.extStyle;
  record->elpWidth = static_cast<DWORD>(pen.logical.lopnWidth.x);
  record->elpBrushStyle = pen.brushStyle;
  record->elpColor = pen.logical.lopnColor;
  record->elpHatch = pen.hatch;
  record->elpNumEntries = static_cast<DWORD>(entries);
  std::memcpy(bytes.data() + offsetof(EXTLOGPEN, elpStyleEntry), pen.userStyle.data(), entries * sizeof(DWORD));
  std::memcpy(buffer, bytes.data(), bytes.size());
  return needed;
}

// Only a DIB section shows the address of its pixels; other bitmaps report null. The pointer is to
// the live pixels, not to a copy.
BITMAP describeBitmap(const BitmapObject& bitmap) {
  BITMAP info{};
  info.bmWidth = bitmap.raster.width();
  info.bmHeight = bitmap.raster.height();
  info.bmWidthBytes = bitmap.raster.stride();
  info.bmPlanes = 1;
  info.bmBitsPixel = static_cast<WORD>(bitmap.raster.bitsPerPixel());
  info.bmBits = bitmap.dib ? const_cast<uint8_t*>(bitmap.raster.bytes()) : nullptr;
  return info;
}

}  // namespace

extern "C" {

HPEN CreatePen(int style, int width, COLORREF colour) { return addPen(static_cast<UINT>(style), width, colour); }

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return fail<HPEN__>(ERROR_INVALID_PARAMETER);
  return addPen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor);
}

// Cosmetic pens are one pixel wide; geometric ones keep their width, end
// and join. PS_USERSTYLE takes 1 to 16 lengths, not all of them zero. The
// pen draws in the brush's colour (a hatch of a geometric pen draws solid).
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  if (!brush) return fail<HPEN__>(ERROR_INVALID_PARAMETER);
  const DWORD type = style & PS_TYPE_MASK;
  const UINT lineStyle = style & PS_STYLE_MASK;
  const bool user = lineStyle == PS_USERSTYLE;
  // Alternate is for cosmetic pens only, and a cosmetic pen must have a width of exactly 1.
  // Without PS_USERSTYLE the length count has to be zero.
  bool valid = (type == PS_COSMETIC || type == PS_GEOMETRIC) && lineStyle <= PS_ALTERNATE &&
               (style & PS_ENDCAP_MASK) <= PS_ENDCAP_FLAT && (style & PS_JOIN_MASK) <= PS_JOIN_MITER &&
               (type == PS_GEOMETRIC || width == 1) && (type == PS_COSMETIC || lineStyle != PS_ALTERNATE) &&
               (user ? styleCount >= 1 && styleCount <= 16 && styles : styleCount == 0);
  if (valid && user) {
    DWORD sum = 0;
    // The cap keeps the sum from wrapping: 16 lengths add up to 1048560 at most. Uncapped, two
    // lengths of 0x80000000 would sum to 0 and be refused. The lengths stored below are the
    // uncapped ones.
    for (DWORD i = 0; i < styleCount; ++i) sum += std::min<DWORD>(styles[i], 0xFFFF);
    valid = sum > 0;
  }
  // The width is kept in a signed LONG, so anything above its maximum is refused.
  if (!valid || width > 0x7FFFFFFF) return fail<HPEN__>(ERROR_INVALID_PARAMETER);
  auto pen = std::make_unique<PenObject>();
  // A null brush makes a pen that draws nothing. extStyle still keeps the style asked for, and
  // GetObjectW reports that one.
  const UINT drawn = brush->lbStyle == BS_NULL ? PS_NULL : lineStyle;
  pen->logical = LOGPEN{drawn, POINT{type == PS_GEOMETRIC ? static_cast<LONG>(width) : 1, 0},
                        brush->lbColor & kRgbMask};
  pen->extended = true;
  pen->extStyle = style;
  if (user) pen->userStyle.assign(styles, styles + styleCount);
  pen->brushStyle = brush->lbStyle;
  pen->hatch = brush->lbHatch;
  auto lock = lockGdi();
  return static_cast<HPEN>(addObject(std::move(pen)));
}

HBRUSH CreateSolidBrush(COLORREF colour) { return addBrush(BS_SOLID, colour, 0); }

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  // Relies on the hatch styles being consecutive from HS_HORIZONTAL to HS_DIAGCROSS.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return fail<HBRUSH__>(ERROR_INVALID_PARAMETER);
  return addBrush(BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch));
}

// The brush gets its own Raster, and the handle is kept only as a value for lbHatch. The lock is
// held from the lookup to the end of the copy, and addBrush takes it again inside.
HBRUSH CreatePatternBrush(HBITMAP pattern) {
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(pattern);
  if (!bitmap) return fail<HBRUSH__>(ERROR_INVALID_HANDLE);
  return addBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern), std::make_unique<Raster>(bitmap->raster));
}

// Goes through the single creators, so a described brush meets the same checks as one made
// directly. For a pattern, lbHatch carries the bitmap's handle.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return fail<HBRUSH__>(ERROR_INVALID_PARAMETER);
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return addBrush(BS_NULL, 0, 0);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return fail<HBRUSH__>(ERROR_INVALID_PARAMETER);
  }
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return fail<HFONT__>(ERROR_INVALID_PARAMETER);
  auto object = std::make_unique<FontObject>();
  object->logical = *font;
  // The caller's name may fill the whole array without a terminator, so its last character is
  // given up for one.
  object->logical.lfFaceName[LF_FACESIZE - 1] = L'\0';
  auto lock = lockGdi();
  return static_cast<HFONT>(addObject(std::move(object)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  // Compared with zero rather than just cast, since a cast to BYTE would turn 256 into 0.
  font.lfItalic = static_cast<BYTE>(italic != 0);
  font.lfUnderline = static_cast<BYTE>(underline != 0);
  font.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters into a zeroed array, so a long name is cut but still
  // terminated. A null face leaves the name empty.
  if (face) std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

HGDIOBJ GetStockObject(int index) {
  auto lock = lockGdi();
  return stockObject(index);
}

// Returns 0 for an icon too, but without setting the last error, which tells it apart from an
// unknown handle.
DWORD GetObjectType(HGDIOBJ handle) {
  auto lock = lockGdi();
  GdiObject* object = findObject(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (object->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Dc: return static_cast<DeviceContext*>(object)->isMemory() ? OBJ_MEMDC : OBJ_DC;
    case Kind::Icon: return 0;
  }
  return 0;
}

// The return value is the number of bytes written, or the number needed when the buffer is null.
// Each kind is described from its own object, and what counts as a large enough buffer differs
// between them.
int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  auto lock = lockGdi();
  GdiObject* object = findObject(handle);
  if (!object || size < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (object->kind) {
    case Kind::Pen: {
      const auto& penObject = *static_cast<PenObject*>(object);
      if (penObject.extended) return describeExtendedPen(penObject, size, buffer);
      LOGPEN pen = penObject.logical;
      return copyObjectOut(&pen, sizeof pen, size, buffer);
    }
    case Kind::Brush: {
      LOGBRUSH brush = static_cast<BrushObject*>(object)->logical;
      return copyObjectOut(&brush, sizeof brush, size, buffer);
    }
    case Kind::Font: {
      // A shorter buffer takes the leading part, as Windows allows.
      const LOGFONTW& font = static_cast<FontObject*>(object)->logical;
      if (!buffer) return sizeof font;
      int copied = size < static_cast<int>(sizeof font) ? size : static_cast<int>(sizeof font);
      std::memcpy(buffer, &font, static_cast<size_t>(copied));
      return copied;
    }
    case Kind::Bitmap: {
      const auto& bitmap = *static_cast<BitmapObject*>(object);
      // A DIB section is described in full only when the buffer has room for a DIBSECTION. A
      // smaller buffer, or a null one asking for the size, falls through to the plain BITMAP.
      if (bitmap.dib && buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION section{};
        section.dsBm = describeBitmap(bitmap);
        BITMAPINFOHEADER& header = section.dsBmih;
        header.biSize = sizeof header;
        header.biWidth = bitmap.raster.width();
        // The sign tells the row order: a bitmap 64 high reports 64 when stored bottom-up and -64
        // when stored top-down.
        header.biHeight = bitmap.raster.bottomUp() ? bitmap.raster.height() : -bitmap.raster.height();
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bitmap.raster.bitsPerPixel());
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(bitmap.raster.byteCount());
        return copyObjectOut(&section, sizeof section, size, buffer);
      }
      BITMAP info = describeBitmap(bitmap);
      return copyObjectOut(&info, sizeof info, size, buffer);
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

// Swaps a pointer in the DC's current state and returns the one it replaces, which callers keep to
// put back later. The DC does not take ownership; DeleteObject looks for such references before it
// destroys anything.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  GdiObject* object = findObject(handle);
  if (!dc || !object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcState& s = dc->state;
  GdiObject* previous = nullptr;
  switch (object->kind) {
    case Kind::Pen:
      previous = s.pen;
      s.pen = static_cast<PenObject*>(object);
      break;
    case Kind::Brush:
      previous = s.brush;
      s.brush = static_cast<BrushObject*>(object);
      break;
    case Kind::Font:
      previous = s.font;
      s.font = static_cast<FontObject*>(object);
      break;
    case Kind::Bitmap: {
      auto* bitmap = static_cast<BitmapObject*>(object);
      // Only a memory DC takes a bitmap, and a bitmap goes into one DC at a
      // time; every memory DC shares the default one.
      bool isDefault = bitmap == defaultBitmap();
      // `dc` itself is left out of the search, so selecting again the bitmap it already holds
      // succeeds. The default bitmap skips the search, as many DCs may hold it at once.
      if (!dc->isMemory() || (bitmap->stock && !isDefault) ||
          (!isDefault && bitmapSelectedElsewhere(bitmap, dc))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      previous = s.bitmap;
      s.bitmap = bitmap;
      break;
    }
    case Kind::Region: {
      // A region sets the clip instead of being held by the DC. The result is the clip's
      // complexity dressed as a handle, so it must not be selected back like a previous object.
      int complexity = SelectClipRgn(hdc, static_cast<HRGN>(handle));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(complexity));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  return previous;
}

// Reads the current state without changing it. The palette does not come from the DC's state: the
// answer is the stock default for every DC.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->surfaceBitmap();
    case OBJ_PAL: return stockObject(DEFAULT_PALETTE);
    default: return nullptr;
  }
}

// DCs and icons are refused here; an icon is destroyed through DestroyIcon. Stock objects report
// success and stay.
BOOL DeleteObject(HGDIOBJ handle) {
  auto lock = lockGdi();
  GdiObject* object = findObject(handle);
  if (!object || object->kind == Kind::Dc || object->kind == Kind::Icon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  // An object that a DC still refers to is kept, since the DC holds a bare pointer to it. This
  // returns FALSE without setting the last error, so callers have to select something else first.
  for (DeviceContext* dc : allDeviceContexts())
    if (dc->refersTo(object)) return FALSE;
  destroyObject(handle);
  return TRUE;
}

}  // extern "C"
