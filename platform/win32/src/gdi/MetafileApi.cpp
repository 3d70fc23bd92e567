// Enhanced metafiles: a metafile DC paints into a picture of its frame at
// the reference resolution; playback maps the picture onto a rectangle.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Metafile.h>

#include "MappedPicture.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace zgdi;

namespace {

// A finished metafile. Its address serves as the HENHMETAFILE.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // rows from the top
};

// What a metafile DC paints into, until CloseEnhMetaFile.
struct Recording {
  // Owned by the object table. The recording only points to it, and CloseEnhMetaFile destroys it.
  BitmapObject* surface = nullptr;
};

// A DC is in `recordings` from its creation until CloseEnhMetaFile. The set owns its pictures
// through plain pointers, which DeleteEnhMetaFile frees.
struct MetafileTables {
  std::map<HDC, Recording> recordings;
  std::set<Picture*> pictures;
};

MetafileTables& metafileTables() {
  static MetafileTables* shared = new MetafileTables;  // outlives every caller's static destructors
  return *shared;
}

// The handle is compared with the known addresses before it is ever dereferenced, so a deleted or
// foreign handle gives null.
Picture* findPicture(HENHMETAFILE handle) {
  Picture* picture = reinterpret_cast<Picture*>(handle);
  return metafileTables().pictures.count(picture) ? picture : nullptr;
}

// Ownership passes from the unique_ptr to the set.
HENHMETAFILE keepPicture(std::unique_ptr<Picture> picture) {
  Picture* kept = picture.release();
  metafileTables().pictures.insert(kept);
  return reinterpret_cast<HENHMETAFILE>(kept);
}

// Far beyond any page at plotter resolution; stops a bad frame from exhausting memory.
constexpr long long kMaxMetafilePixels = 1LL << 28;

}  // namespace

extern "C" {

// Metafiles live in memory only: a file name is refused, a frame is required and the description
// is ignored. A null reference uses logPixels() for both directions.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR) {
  auto lock = lockGdi();
  if (fileName || !frame || (reference && !findDc(reference))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int dpiX = reference ? GetDeviceCaps(reference, LOGPIXELSX) : logPixels();
  const int dpiY = reference ? GetDeviceCaps(reference, LOGPIXELSY) : logPixels();
  // The frame is in hundredths of a millimetre, 2540 to the inch. A frame 21000 wide at 96 dpi
  // gives 793.7, so 794 pixels. The absolute value accepts a frame with its sides swapped.
  const long long width = std::llround(std::fabs(static_cast<double>(frame->right - frame->left)) * dpiX / 2540.0);
  const long long height = std::llround(std::fabs(static_cast<double>(frame->bottom - frame->top)) * dpiY / 2540.0);
  if (width <= 0 || height <= 0 || width * height > kMaxMetafilePixels) {
    SetLastError(width <= 0 || height <= 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto bitmap = std::make_unique<BitmapObject>(static_cast<int>(width), static_cast<int>(height), 32, true, false);
  // The ground must start white, because playback takes white as bare paper.
  for (int y = 0; y < bitmap->raster.height(); ++y)
    for (int x = 0; x < bitmap->raster.width(); ++x) bitmap->raster.set(x, y, kWhite);
  // The pointer is taken before the move, since the DC and the recording both need it afterwards.
  BitmapObject* surface = bitmap.get();
  addObject(std::move(bitmap));
  const RECT whole{0, 0, surface->raster.width(), surface->raster.height()};
  HDC dc = static_cast<HDC>(addObject(std::make_unique<DeviceContext>(surface, whole)));
  metafileTables().recordings[dc] = Recording{surface};
  return dc;
}

// Copies the pixels into a Picture, then destroys the DC before the surface it paints into. The DC
// handle is dead afterwards.
HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  auto lock = lockGdi();
  auto found = metafileTables().recordings.find(dc);
  if (found == metafileTables().recordings.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  BitmapObject* surface = found->second.surface;
  metafileTables().recordings.erase(found);
  auto picture = std::make_unique<Picture>();
  picture->width = surface->raster.width();
  picture->height = surface->raster.height();
  picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x)
      picture->pixels[static_cast<size_t>(y) * picture->width + x] = surface->raster.get(x, y) & kRgbMask;
  // The DC may already be gone, but the surface is known from the recording and still has to be
  // freed.
  if (findDc(dc)) destroyObject(dc);
  destroyObject(surface);
  return keepPicture(std::move(picture));
}

// Makes an independent picture that needs its own DeleteEnhMetaFile. An unknown handle is reported
// ahead of a file name.
HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR fileName) {
  auto lock = lockGdi();
  Picture* picture = findPicture(metafile);
  if (!picture || fileName) {
    SetLastError(picture ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return keepPicture(std::make_unique<Picture>(*picture));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  auto lock = lockGdi();
  Picture* picture = findPicture(metafile);
  if (!picture) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Leaves the set before it is freed, so the handle is no longer recognised.
  metafileTables().pictures.erase(picture);
  delete picture;
  return TRUE;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  Picture* picture = findPicture(metafile);
  if (!dc || !picture || !rect) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // An empty rectangle would give a scale of zero, which has no inverse, so it counts as drawn.
  if (rect->right == rect->left || rect->bottom == rect->top) return TRUE;
  // Picture pixels onto the rectangle, then world, then device.
  Affine onto;
  // A picture 200 wide on a rectangle 100 wide gets m11 = 0.5. A rectangle with its sides swapped
  // gives a negative scale and mirrors the picture.
  onto.m11 = static_cast<double>(rect->right - rect->left) / picture->width;
  onto.m22 = static_cast<double>(rect->bottom - rect->top) / picture->height;
  onto.dx = rect->left;
  onto.dy = rect->top;
  Affine toDevice = logicalToDevice(*dc);
  // The world transform counts only in advanced mode. `after` applies its argument first, so world
  // comes before the device mapping.
  if (dc->state.graphicsMode == GM_ADVANCED) toDevice = toDevice.after(worldOf(dc->state));
  MappedPicture mapped;
  mapped.width = picture->width;
  mapped.height = picture->height;
  // White pixels, whether drawn or left bare, let the destination show through.
  mapped.whiteIsPaper = true;
  // Holding the bare pointer is enough: drawMapped finishes before this call returns, and the lock
  // keeps the picture from being deleted meanwhile.
  mapped.pixel = [picture](int x, int y) { return picture->pixels[static_cast<size_t>(y) * picture->width + x]; };
  return drawMapped(*dc, mapped, toDevice.after(onto)) ? TRUE : FALSE;
}

// Counts the pictures not yet deleted. A recording still open is not among them.
int zarnMetafileCount() {
  auto lock = lockGdi();
  return static_cast<int>(metafileTables().pictures.size());
}

}  // extern "C"
