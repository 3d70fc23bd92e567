// What kept entities of other programs show (drawing/DbKeptShapes.h): a
// table its picture block, as a dimension does; a wipeout its frame. The
// mask a wipeout lays over what lies under it is the plot's to paint.
#include <drawing/DbKeptShapes.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GiWorldDraw.h>

#include <drawing/DbBlockReference.h>

#include "BlocksBeingDrawn.h"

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
  return true;
}

OdResult OdDbKeptEntity::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  OdDbKeptTablePicture picture;
  if (oddbKeptTablePicture(*this, picture)) {
    // The picture as a reference to its block would have it.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(picture.blockId);
    if (reference->setBlockTransform(picture.blockTransform) == eOk &&
        reference->getGeomExtents(extents) == eOk)
      return eOk;
    extents = OdGeExtents3d();
    return eInvalidExtents;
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
