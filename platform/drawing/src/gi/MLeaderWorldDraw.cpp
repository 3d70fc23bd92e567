// A multileader draws its leader lines (a closed filled arrowhead at each
// line's start where its first segment holds one, none for an arrowhead
// block) and its multiline text.
#include <drawing/DbMLeader.h>
#include <drawing/GiWorldDraw.h>

bool OdDbMLeader::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  OdGiGeometry& geometry = worldDraw->geometry();
  OdDbMTextPtr text = mtext();
  const OdGeVector3d plane = text.isNull() ? OdGeVector3d::kZAxis : text->normal();
  double arrowSize = 0.0;
  for (const LeaderLine& line : leaderLines(arrowSize)) {
    geometry.polyline(static_cast<OdInt32>(line.points.size()), line.points.data(), &plane);
    if (!line.arrowhead)
      continue;
    const OdGeVector3d along = line.points[1] - line.points[0];
    if (along.length() < arrowSize)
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
  if (!text.isNull() && contentType() == OdDbMLeaderStyle::kMTextContent)
    geometry.draw(text.get());
  return true;
}
