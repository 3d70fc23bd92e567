#pragma once
// The GDI objects behind the handles, and the table that owns them. A
// handle is the object's address; every call looks it up first, so a stale
// or foreign handle is refused instead of followed.
#include "Raster.h"
#include "Region.h"

#include <memory>
#include <mutex>
#include <vector>

namespace zgdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, Dc, Icon };

struct GdiObject {
  explicit GdiObject(Kind kind) : kind(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const Kind kind;
  bool stock = false;  // owned by the system: never deleted
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(Kind::Pen) {}
  LOGPEN logical{};
  bool usesDcColour = false;  // DC_PEN
  // ExtCreatePen's: the whole style (type, end, join), the width and the
  // user style's lengths; GetObject answers an EXTLOGPEN for such a pen.
  bool extended = false;
  DWORD extStyle = 0;
  std::vector<DWORD> userStyle;
  UINT brushStyle = BS_SOLID;
  ULONG_PTR hatch = 0;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(Kind::Brush) {}
  LOGBRUSH logical{};
  std::unique_ptr<Raster> pattern;  // BS_PATTERN
  bool usesDcColour = false;        // DC_BRUSH
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(Kind::Font) {}
  LOGFONTW logical{};
};

struct BitmapObject : GdiObject {
  BitmapObject(int width, int height, int bitsPerPixel, bool dib, bool bottomUp)
      : GdiObject(Kind::Bitmap), raster(width, height, bitsPerPixel, dib ? 4 : 2, bottomUp), dib(dib) {}
  Raster raster;
  bool dib;  // a DIB section: its bits are the caller's to read and write
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(Kind::Region) {}
  Region region;
};

struct PaletteObject : GdiObject {
  PaletteObject() : GdiObject(Kind::Palette) {}
};

struct IconObject : GdiObject {
  IconObject() : GdiObject(Kind::Icon) {}
  std::unique_ptr<Raster> mask;    // 1 keeps the background
  std::unique_ptr<Raster> colour;  // null for a monochrome icon (mask of double height)
  BOOL isIcon = TRUE;
  POINT hotspot{0, 0};
  bool shared = false;  // a system icon every caller gets: DestroyIcon leaves it
};

class DeviceContext;

// Every GDI call holds this lock for its whole run.
std::unique_lock<std::recursive_mutex> lockGdi();

// Takes ownership; returns the handle.
void* addObject(std::unique_ptr<GdiObject> object);
GdiObject* findObject(const void* handle);
template <class T>
T* findObject(const void* handle, Kind kind) {
  GdiObject* object = findObject(handle);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
void destroyObject(const void* handle);  // the caller checked that nothing refers to it
int liveObjectCount();
std::vector<DeviceContext*> allDeviceContexts();

inline PenObject* findPen(const void* h) { return findObject<PenObject>(h, Kind::Pen); }
inline BrushObject* findBrush(const void* h) { return findObject<BrushObject>(h, Kind::Brush); }
inline FontObject* findFont(const void* h) { return findObject<FontObject>(h, Kind::Font); }
inline BitmapObject* findBitmap(const void* h) { return findObject<BitmapObject>(h, Kind::Bitmap); }
inline RegionObject* findRegion(const void* h) { return findObject<RegionObject>(h, Kind::Region); }
inline IconObject* findIcon(const void* h) { return findObject<IconObject>(h, Kind::Icon); }
DeviceContext* findDc(const void* handle);

// Stock objects, made at first use.
GdiObject* stockObject(int index);
BitmapObject* defaultBitmap();  // the 1x1 monochrome bitmap a memory DC starts with
BrushObject* sysColourBrush(int index);

// A brush argument: a brush handle, or a system colour index + 1.
BrushObject* resolveBrush(HBRUSH brush);

template <class Handle>
Handle handleOf(GdiObject* object) {
  return reinterpret_cast<Handle>(object);
}

}  // namespace zgdi
