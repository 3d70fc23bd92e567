// The preview service: entities traced as the selection sees them in a
// plan view, fitted into the target and drawn through the GDI stand-in.
#include <host/PreviewService.h>

#include "../selection/EntityOutline.h"

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/GeExtents2d.h>

#include <win32/Gdi.h>

#include <algorithm>
#include <vector>

namespace {

// The model space's background, and ink where an entity's colour is white.
constexpr COLORREF kBackground = RGB(0, 0, 0);

// Finds the pen colour of an entity. ByBlock is treated like ByLayer, since an entity is drawn
// here without a block reference around it.
COLORREF inkOf(const OdDbEntity& entity) {
  OdCmColor color = entity.color();
  if (color.isByLayer() || color.isByBlock()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity.layerId().openObject(OdDb::kForRead).get());
    // A layer that cannot be opened falls back to index 7.
    color = layer.isNull() ? OdCmColor::fromIndex(7) : layer->color();
  }
  if (color.isByColor()) return RGB(color.red(), color.green(), color.blue());
  const OdInt16 index = color.colorIndex();
  // Indices outside 1 to 255 also become 7, which keeps the cast to eight bits from wrapping.
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index >= 1 && index <= 255 ? index : 7));
  // The looked-up value has red in its high byte, while a COLORREF has red in the low one, so the
  // channels are taken apart and packed again: 0xFF8000 becomes RGB(255, 128, 0).
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The colour and lines of one entity, held back until all entities are traced, because the scale
// depends on their common box.
struct Traced {
  COLORREF ink;
  std::vector<zarn::host::OutlineChain> chains;
};

// Creates a 32-bit bitmap, which the caller has to delete. The pixel memory belongs to the bitmap,
// so `bits` is not kept.
HBITMAP newBitmap(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

int drawInto(HDC dc, const double* rect, const std::vector<const OdDbEntity*>& entities);

// The entities drawn into a new bitmap of the size.
HBITMAP drawnBitmap(const std::vector<const OdDbEntity*>& entities, int width, int height) {
  // A size of zero or less gives no bitmap at all.
  if (width <= 0 || height <= 0) return nullptr;
  HBITMAP bitmap = newBitmap(width, height);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The order is left, bottom, right, top. drawInto sorts each pair itself.
  const double rect[4] = {0, static_cast<double>(height), static_cast<double>(width), 0};
  // The return value is not needed: with nothing to trace, the bitmap is still delivered, showing
  // just the background.
  drawInto(dc, rect, entities);
  // The bitmap is taken out of the context before the context goes, so the caller gets it
  // unselected.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace

CJwPreviewService::~CJwPreviewService() = default;

namespace {

// Works in two passes: trace everything and grow the box, then scale and draw. Returns 0 when
// drawn, and -1 without a context or rectangle or when no entity gave a point.
int drawInto(HDC dc, const double* rect, const std::vector<const OdDbEntity*>& entities) {
  if (!dc || !rect) return -1;
  const double left = std::min(rect[0], rect[2]), right = std::max(rect[0], rect[2]);
  const double top = std::min(rect[1], rect[3]), bottom = std::max(rect[1], rect[3]);
  const RECT area = {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                     static_cast<LONG>(bottom)};
  // Painted before tracing, so the area is cleared even when the function then returns -1.
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &area, background);
  DeleteObject(background);

  std::vector<Traced> traced;
  OdGeExtents2d box;
  for (const OdDbEntity* entity : entities) {
    if (!entity) continue;
    std::vector<zarn::host::OutlinePiece> pieces;
    zarn::host::collectPieces(*entity, OdGeMatrix3d(), zarn::host::WireframeDetail(), pieces);
    Traced one{inkOf(*entity), {}};
    for (const zarn::host::OutlinePiece& piece : pieces) {
      for (const zarn::host::OutlineChain& chain : piece.outline.chains) {
        one.chains.push_back(chain);
        // Each point of each entity widens the one box, so all entities share a scale and keep
        // their positions to each other.
        for (const OdGePoint2d& point : chain.points) box.addPoint(point);
      }
    }
    traced.push_back(one);
  }
  if (!box.isValidExtents()) return -1;

  // The box fills 90% of the area, centred, the same scale both ways.
  const double spanX = std::max(box.maxPoint().x - box.minPoint().x, 1e-12);
  const double spanY = std::max(box.maxPoint().y - box.minPoint().y, 1e-12);
  const double scale = 0.9 * std::min((right - left) / spanX, (bottom - top) / spanY);
  const double centreX = (box.minPoint().x + box.maxPoint().x) / 2, centreY = (box.minPoint().y + box.maxPoint().y) / 2;
  auto toDevice = [&](const OdGePoint2d& point) {
    // Drawing y points up and device y down, hence the minus for y. Adding 0.5 before the cast
    // rounds positive values: in that example the right end lies at 50 + 45 + 0.5, cut to 95.
    return POINT{static_cast<LONG>((left + right) / 2 + (point.x - centreX) * scale + 0.5),
                 static_cast<LONG>((top + bottom) / 2 - (point.y - centreY) * scale + 0.5)};
  };
  for (const Traced& one : traced) {
    HPEN pen = CreatePen(PS_SOLID, 1, one.ink);
    HGDIOBJ previous = SelectObject(dc, pen);
    for (const zarn::host::OutlineChain& chain : one.chains) {
      if (chain.points.empty()) continue;
      const POINT start = toDevice(chain.points.front());
      MoveToEx(dc, start.x, start.y, nullptr);
      // A dot (a chain that stays where it starts) is one pixel.
      const bool dot = std::all_of(chain.points.begin(), chain.points.end(),
                                   [&](const OdGePoint2d& point) { return point == chain.points.front(); });
      // LineTo draws nothing when start and end coincide, so a dot needs its pixel set directly.
      if (dot) SetPixel(dc, start.x, start.y, one.ink);
      for (size_t i = 1; i < chain.points.size(); ++i) {
        const POINT to = toDevice(chain.points[i]);
        LineTo(dc, to.x, to.y);
      }
    }
    // The old pen goes back in first, because a pen must not be deleted while it is selected.
    SelectObject(dc, previous);
    DeleteObject(pen);
  }
  return 0;
}

}  // namespace

int CJwPreviewService::drawEntities(int, HDC dc, const double* rect, const OdArray<OdDbEntityPtr>& entities, int, bool,
                                    bool, bool) {
  // Plain pointers borrowed from the array, whose smart pointers keep the entities open while they
  // are drawn. Null entries are skipped in drawInto.
  std::vector<const OdDbEntity*> drawn;
  for (const OdDbEntityPtr& entity : entities) drawn.push_back(entity.get());
  return drawInto(dc, rect, drawn);
}

HBITMAP CJwPreviewService::drawEntityBitmap(OdDbDatabase*, OdDbEntity* entity, int width, int height, int, int) {
  if (!entity) return nullptr;
  return drawnBitmap({entity}, width, height);
}

// Draws the current space of the current document, fitted to the size; the view itself plays no
// part. Null without a document, database or readable space.
HBITMAP CJwPreviewService::viewBitmap(int, int, int width, int height) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return nullptr;
  // Declared outside the block below so that the entities stay open until drawing is done, while
  // the space record and its iterator are released earlier.
  OdArray<OdDbEntityPtr> entities;
  {
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(database->currentSpaceId().openObject(OdDb::kForRead).get());
    if (space.isNull()) return nullptr;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
      // Objects that cannot be opened as entities are left out.
      if (!entity.isNull()) entities.append(entity);
    }
  }
  std::vector<const OdDbEntity*> drawn;
  for (const OdDbEntityPtr& entity : entities) drawn.push_back(entity.get());
  return drawnBitmap(drawn, width, height);
}

CJwPreviewService* zarnPreviewService() {
  // One service for the whole process, built on first use. Callers get a borrowed pointer and must
  // not delete it.
  static CJwPreviewService service;
  return &service;
}

void zarnFillPreviewService(CJwPreviewService** service) {
  if (service) *service = zarnPreviewService();
}
