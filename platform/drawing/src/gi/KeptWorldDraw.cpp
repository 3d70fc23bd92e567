// What kept entities of other programs show (drawing/DbKeptShapes.h): a
// table its picture block, as a dimension does; a wipeout its frame. The
// mask a wipeout lays over what lies under it is the plot's to paint.
#include <drawing/DbKeptShapes.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GiWorldDraw.h>

#include <drawing/DbBlockReference.h>

#include "BlocksBeingDrawn.h"
#include "../db/CurveGeometry.h"

#include <algorithm>
#include <vector>

namespace {

// The pictures whose extents are being measured: a damaged file may hold a
// table in its own picture, and each such table measured again would make
// the measure grow without end.
thread_local std::vector<OdDbObjectId> t_picturesMeasured;

class PictureMeasured {
 public:
  explicit PictureMeasured(const OdDbObjectId& blockId)
      : m_again(std::find(t_picturesMeasured.begin(), t_picturesMeasured.end(), blockId) !=
                t_picturesMeasured.end()) {
    if (!m_again)
      t_picturesMeasured.push_back(blockId);
  }
  ~PictureMeasured() {
    if (!m_again)
      t_picturesMeasured.pop_back();
  }
  PictureMeasured(const PictureMeasured&) = delete;
  PictureMeasured& operator=(const PictureMeasured&) = delete;
  bool again() const { return m_again; }

 private:
  bool m_again;
};

}  // namespace

bool OdDbKeptEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw || !worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  OdDbKeptTablePicture picture;
  if (oddbKeptTablePicture(*this, picture)) {
    oddb::gi::drawPictureBlock(picture.blockId, picture.blockTransform, worldDraw);
    return true;
  }
  OdDbRasterImagePtr wipeout = oddbKeptWipeoutImage(*this);
  if (!wipeout.isNull()) {
    OdGePoint3dArray frame;
    wipeout->getVertices(frame);
    worldDraw->geometry().polyline(static_cast<OdInt32>(frame.size()), frame.getPtr(), nullptr, -1);
  }
  OdGeNurbCurve3d spline;
  if (oddbKeptSplineCurve(*this, spline))
    worldDraw->geometry().nurbs(spline);
  return true;
}

OdResult OdDbKeptEntity::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  OdDbKeptTablePicture picture;
  if (oddbKeptTablePicture(*this, picture)) {
    const PictureMeasured measuring(picture.blockId);
    if (measuring.again())
      return eInvalidExtents;
    // The picture as a reference to its block would have it.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(picture.blockId);
    if (reference->setBlockTransform(picture.blockTransform) == eOk &&
        reference->getGeomExtents(extents) == eOk)
      return eOk;
    extents = OdGeExtents3d();
    return eInvalidExtents;
  }
  OdGeNurbCurve3d spline;
  if (oddbKeptSplineCurve(*this, spline)) {
    extents = oddb::extentsOf(spline);
    return eOk;
  }
  OdDbRasterImagePtr wipeout = oddbKeptWipeoutImage(*this);
  if (wipeout.isNull())
    return eInvalidExtents;
  OdGePoint3dArray frame;
  wipeout->getVertices(frame);
  for (const OdGePoint3d& point : frame)
    extents.addPoint(point);
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
