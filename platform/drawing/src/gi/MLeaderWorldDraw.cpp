// A multileader draws its leader lines (straight, or splines through their
// points; a closed filled arrowhead at each line's start where its first
// segment holds one, none for an arrowhead block) and its content: its
// multiline text, or its block with the texts of the block's attribute
// definitions; each part in the colour the multileader gives it.
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbMLeader.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GeInterval.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GiWorldDraw.h>

#include "BlocksBeingDrawn.h"

namespace {

// The line's path: a spline through its points, else straight segments;
// the direction it leaves its first point in.
OdGeVector3d drawLeaderPath(const OdDbMLeader::LeaderLine& line, const OdGeVector3d& plane, OdGiGeometry& geometry) {
  OdGeNurbCurve3d curve;
  if (line.splineCurve(curve)) {
    OdGeInterval interval;
    curve.getInterval(interval);
    OdGeVector3dArray derivatives;
    curve.evalPoint(interval.lowerBound(), 1, derivatives);
    geometry.nurbs(curve);
    return derivatives.isEmpty() ? line.points[1] - line.points[0] : derivatives[0];
  }
  geometry.polyline(static_cast<OdInt32>(line.points.size()), line.points.data(), &plane);
  return line.points[1] - line.points[0];
}

void drawBlockContent(const OdDbMLeader::BlockContent& content, OdGiWorldDraw* worldDraw) {
  // Attribute definitions show as the texts the multileader gives them.
  oddb::gi::drawPictureBlock(content.blockId, content.blockTransform, worldDraw, false);
  OdGiGeometry& geometry = worldDraw->geometry();
  // The attributes lie in world coordinates already.
  for (const OdDbAttributePtr& attribute : content.attributes)
    if (!attribute->isInvisible())
      geometry.draw(attribute.get());
}

}  // namespace

bool OdDbMLeader::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  OdGiGeometry& geometry = worldDraw->geometry();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const PartColors colors = partColors();
  OdDbMTextPtr text = mtext();
  const OdGeVector3d plane = text.isNull() ? OdGeVector3d::kZAxis : text->normal();
  double arrowSize = 0.0;
  traits.setColor(colors.leader);
  for (const LeaderLine& line : leaderLines(arrowSize)) {
    const OdGeVector3d along = drawLeaderPath(line, plane, geometry);
    if (!line.arrowhead || (line.points[1] - line.points[0]).length() < arrowSize || along.isZeroLength())
      continue;
    const OdGeVector3d axis = along.normal();
    OdGeVector3d side = plane.crossProduct(axis);
    if (side.isZeroLength())
      continue;
    side = side.normal() * (arrowSize / 6.0);
    const OdGePoint3d base = line.points[0] + axis * arrowSize;
    const OdGePoint3d head[3] = {line.points[0], base + side, base - side};
    geometry.polygon(3, head);
  }
  // The content takes the colour given for it; the parts of a block that
  // are by block take the block content's.
  traits.setColor(OdCmColor(OdCmEntityColor::kByBlock));
  if (contentType() == OdDbMLeaderStyle::kMTextContent && !text.isNull()) {
    text->setColor(colors.text);
    geometry.draw(text.get());
  }
  BlockContent content;
  if (blockContent(content)) {
    traits.setColor(colors.block);
    drawBlockContent(content, worldDraw);
  }
  traits.setColor(OdCmColor(OdCmEntityColor::kByBlock));
  return true;
}
