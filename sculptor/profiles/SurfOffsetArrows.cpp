/*
 * Shows arrows on the objects to be offset and keeps them the same size on screen.
 * buildOffsetArrows opens each object, asks for its marker points and directions, and has the
 * entity store one shaft per marker; the heads get no position yet. Each viewport draw then works
 * out a length from the pixel density and calls layoutArrows, which places shafts and heads and
 * mirrors the flipped set. setPreviewArrowMode picks the sets to draw and makes the flipped one on
 * first need.
 */
#include <sculptor/profiles/SurfOffsetArrows.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/GiWorldDraw.h>

namespace {

OdGeVector3d soViewDirection() {
  OdGeVector3d view(0, 0, 1);
  // A failed read or a zero vector falls back to the Z axis, because layoutArrows rotates about
  // this vector and needs a direction.
  if (jwutads::getVar(L"VIEWDIR", view, true) != RTNORM || view.isZeroLength()) view = OdGeVector3d(0, 0, 1);
  const double ucs[3] = {view.x, view.y, view.z};
  double wcs[3] = {view.x, view.y, view.z};
  kvdbUcs2Wcs(ucs, wcs, true);
  return OdGeVector3d(wcs[0], wcs[1], wcs[2]);
}

}  // namespace

CKvSurfOffsetArrowsEntity::~CKvSurfOffsetArrowsEntity() {
  clear(m_normal);
  clear(m_flipped);
}

// The arrays hold raw pointers that this entity owns, so emptying them alone would leak the
// arrows.
void CKvSurfOffsetArrowsEntity::clear(OdArray<OdArray<SurfOffsetArrow*>>& arrows) {
  for (OdArray<SurfOffsetArrow*>& entry : arrows)
    for (SurfOffsetArrow* arrow : entry) delete arrow;
  arrows.clear();
}

bool styleArrowLine(const OdDbEntity* source, OdDbLine& line) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* db = document ? document->database() : nullptr;
  if (!db || !source) return false;
  line.setLayer(source->layerId(), true);
  line.setColor(source->color());
  line.setLinetype(db->getLinetypeContinuousId());
  line.setLinetypeScale(1.0);
  line.setLineWeight(OdDb::kLnWtByLwDefault);
  return true;
}

bool CKvSurfOffsetArrowsEntity::addSurfaceArrows(const OdDbEntity* source, const OdGePoint3dArray& points,
                                                 const OdGeVector3dArray& directions) {
  if (!source || points.isEmpty() || directions.isEmpty() || points.size() != directions.size()) return false;
  double viewSize = 0.0;
  jwutads::getVar(L"VIEWSIZE", viewSize, true);
  // A tenth of the view height, for example 5 for a VIEWSIZE of 50, or 100 when that is zero. The
  // length belongs to the whole entity, so the last source added sets it for all.
  m_length = viewSize != 0.0 ? viewSize * 0.1 : 100.0;
  OdArray<SurfOffsetArrow*> entry;
  for (unsigned i = 0; i < points.size(); ++i) {
    auto* arrow = new SurfOffsetArrow;
    arrow->shaft.setStartPoint(points[i]);
    arrow->shaft.setEndPoint(points[i] + directions[i].normal() * m_length);
    styleArrowLine(source, arrow->shaft);
    styleArrowLine(source, arrow->firstHead);
    styleArrowLine(source, arrow->secondHead);
    entry.append(arrow);
  }
  m_normal.append(entry);
  return true;
}

// A non-zero length replaces the stored one, so subViewportDraw can scale from it at the next
// drawing.
void CKvSurfOffsetArrowsEntity::layoutArrows(double length) {
  if (length == 0.0)
    length = m_length;
  else
    m_length = length;
  // The direction of an arrow is read back from its shaft below, so a shaft of zero length would
  // lose it for good.
  if (length == 0.0) return;
  const double head = 0.3 * length;
  const OdGeVector3d view = soViewDirection();
  for (unsigned b = 0; b < m_normal.size(); ++b) {
    for (unsigned i = 0; i < m_normal[b].size(); ++i) {
      SurfOffsetArrow* arrow = m_normal[b][i];
      if (!arrow) continue;
      const OdGePoint3d base = arrow->shaft.startPoint();
      const OdGeVector3d along = (arrow->shaft.endPoint() - base).normal();
      const OdGePoint3d tip = base + along * length;
      arrow->shaft.setEndPoint(tip);
      const OdGeVector3d back = base - tip;
      OdGeVector3d a = back, c = back;
      // The heads are the backward vector turned 22.5 degrees each way about the view direction.
      // With base (0,0,0), tip (10,0,0) and the view along Z, they end near (7.23,-1.15,0) and
      // (7.23,1.15,0).
      a.rotateBy(kPi / 8, view);
      c.rotateBy(-kPi / 8, view);
      a.normalize();
      c.normalize();
      const OdGePoint3d first = tip + a * head;
      // The second head in the plane of the shaft and the first head.
      const OdGeVector3d planeNormal = (tip - base).crossProduct(first - base);
      // Zero when the first head lies on the shaft's line, as when the view looks along the arrow;
      // there is no plane then and c stays as turned.
      if (!planeNormal.isZeroLength()) {
        const OdGeVector3d n = planeNormal.normal();
        c = (c - n * c.dotProduct(n)).normal();
      }
      const OdGePoint3d second = tip + c * head;
      arrow->firstHead.setStartPoint(tip);
      arrow->firstHead.setEndPoint(first);
      arrow->secondHead.setStartPoint(tip);
      arrow->secondHead.setEndPoint(second);

      if (b < m_flipped.size() && i < m_flipped[b].size() && m_flipped[b][i]) {
        SurfOffsetArrow* flipped = m_flipped[b][i];
        // The plane stands at the base across the arrow, so a tip 10 units ahead lands 10 units
        // behind. Mirroring from the normal lines each time keeps errors from adding up.
        const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(base, along));
        const auto mirrored = [&mirror](OdDbLine& to, const OdDbLine& from) {
          to.setStartPoint(from.startPoint().transformBy(mirror));
          to.setEndPoint(from.endPoint().transformBy(mirror));
        };
        mirrored(flipped->shaft, arrow->shaft);
        mirrored(flipped->firstHead, arrow->firstHead);
        mirrored(flipped->secondHead, arrow->secondHead);
      }
    }
  }
}

// Makes plain copies that still lie on the normal arrows; the next layoutArrows mirrors them by
// matching indexes. It appends without clearing, so call it only while hasFlippedArrows is false.
bool CKvSurfOffsetArrowsEntity::buildFlippedArrows() {
  for (const OdArray<SurfOffsetArrow*>& normal : m_normal) {
    OdArray<SurfOffsetArrow*> entry;
    for (SurfOffsetArrow* arrow : normal) {
      if (!arrow) continue;
      auto* flipped = new SurfOffsetArrow;
      const auto copy = [](const OdDbLine& from, OdDbLine& to) {
        styleArrowLine(&from, to);
        to.setStartPoint(from.startPoint());
        to.setEndPoint(from.endPoint());
      };
      copy(arrow->shaft, flipped->shaft);
      copy(arrow->firstHead, flipped->firstHead);
      copy(arrow->secondHead, flipped->secondHead);
      entry.append(flipped);
    }
    m_flipped.append(entry);
  }
  return true;
}

// Returning false leaves the drawing to subViewportDraw, called for each viewport.
bool CKvSurfOffsetArrowsEntity::subWorldDraw(OdGiWorldDraw*) const { return false; }

void CKvSurfOffsetArrowsEntity::subViewportDraw(OdGiViewportDraw* viewportDraw) const {
  if (!viewportDraw || m_normal.isEmpty() || m_normal[0].isEmpty() || !m_normal[0][0]) return;
  const OdGePoint3d reference = m_normal[0][0]->shaft.startPoint();
  OdGePoint2d density;
  viewportDraw->viewport().getNumPixelsInUnitSquare(reference, density);
  if (m_density.x == 0.0) m_density = density;
  // Doubling the pixels per unit halves the length: 5 units at 20 pixels become 2.5 at 40, which
  // is 100 pixels both times.
  const double length = density.x != 0.0 ? m_length * (m_density.x / density.x) : m_length;
  // The layout is of the preview's own lines, kept between drawings.
  const_cast<CKvSurfOffsetArrowsEntity*>(this)->layoutArrows(length);
  // layoutArrows has just stored the new length, so its density must be stored with it, or the
  // next ratio would scale twice.
  m_density = density;
  const auto drawAll = [viewportDraw](const OdArray<OdArray<SurfOffsetArrow*>>& arrows) {
    for (const OdArray<SurfOffsetArrow*>& entry : arrows)
      for (const SurfOffsetArrow* arrow : entry) {
        if (!arrow) continue;
        viewportDraw->geometry().draw(&arrow->shaft);
        viewportDraw->geometry().draw(&arrow->firstHead);
        viewportDraw->geometry().draw(&arrow->secondHead);
      }
  };
  if (m_mode == 0 || m_mode == 2) drawAll(m_normal);
  if (m_mode == 1 || m_mode == 2) drawAll(m_flipped);
}

bool buildOffsetArrows(SurfOffsetPreviewHolder& holder, const OdArray<OdDbObjectId>& ids) {
  if (ids.isEmpty()) return false;
  for (const OdDbObjectId& id : ids) {
    OdDbEntity* object = nullptr;
    if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) continue;
    OdGePoint3dArray points;
    OdGeVector3dArray directions;
    bool marked = false;
    // oddbSurfOffsetMarkers is given a surface, so a region is first turned into a temporary plane
    // surface.
    if (object->isKindOf(OdDbRegion::desc())) {
      OdDbPlaneSurface plane;
      if (plane.createFromRegion(static_cast<OdDbRegion*>(object)) == eOk)
        marked = oddbSurfOffsetMarkers(&plane, points, directions) == eOk;
    } else if (object->isKindOf(OdDbSurface::desc())) {
      marked = oddbSurfOffsetMarkers(static_cast<OdDbSurface*>(object), points, directions) == eOk;
    }
    if (marked) {
      if (!holder.entity) holder.entity = std::make_unique<CKvSurfOffsetArrowsEntity>();
      holder.entity->addSurfaceArrows(object, points, directions);
    }
    object->close();
  }
  return true;
}

bool setPreviewArrowMode(SurfOffsetPreviewHolder& holder, int mode) {
  CJwTransientGraphics* graphics = currentCommandUiContext()->transientGraphics();
  if (!graphics || !holder.entity) return false;
  CKvSurfOffsetArrowsEntity& entity = *holder.entity;
  if (entity.hasArrows() && mode >= 0 && mode <= 2) {
    entity.setMode(mode);
    if (mode != 0 && !entity.hasFlippedArrows()) entity.buildFlippedArrows();
    graphics->updateTransient();
    return true;
  }
  graphics->updateTransient();
  return false;
}
