// A multiline's primitives: its style's elements as lines offset from the
// chain (positive offsets to the left of the way it runs), mitred at the
// vertices, each in its own colour; the fill first and the square caps.
#include <drawing/DbMline.h>
#include <drawing/GiWorldDraw.h>

#include "../db/kinds/MlineLines.h"

bool OdDbMline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const oddb::MlineLines lines = oddb::mlineLines(*this);
  if (lines.elements.empty())
    return true;
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  OdGiGeometry& geometry = worldDraw->geometry();
  if (lines.filled) {
    std::vector<OdGePoint3d> band = lines.top;
    band.insert(band.end(), lines.bottom.rbegin(), lines.bottom.rend());
    traits.setColor(lines.fillColor);
    geometry.polygon(static_cast<OdInt32>(band.size()), band.data());
  }
  for (const oddb::MlineLines::Element& element : lines.elements) {
    traits.setColor(element.color);
    geometry.polyline(static_cast<OdInt32>(element.points.size()), element.points.data());
  }
  if (!closedMline() && (lines.squareStart || lines.squareEnd)) {
    traits.setColor(OdCmColor(OdCmEntityColor::kByBlock));  // the multiline's own
    if (lines.squareStart) {
      const OdGePoint3d cap[2] = {lines.top.front(), lines.bottom.front()};
      geometry.polyline(2, cap);
    }
    if (lines.squareEnd) {
      const OdGePoint3d cap[2] = {lines.top.back(), lines.bottom.back()};
      geometry.polyline(2, cap);
    }
  }
  return true;
}
