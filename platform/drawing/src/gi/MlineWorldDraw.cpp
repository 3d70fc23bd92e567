// A multiline's primitives: its style's elements as lines offset from the
// chain (positive offsets to the left of the way it runs), mitred at the
// vertices, each in its own colour; the fill first and the square caps.
#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct MlineDrawnElement {
  double offset;
  OdCmColor color;
};

// At each vertex the direction the elements are offset along, scaled so
// that an offset of 1 keeps a distance of 1 from both segments.
std::vector<OdGeVector2d> mlineMitres(const std::vector<OdGePoint2d>& chain, bool closed) {
  const size_t count = chain.size();
  std::vector<OdGeVector2d> lefts;  // per segment
  for (size_t i = 0; i + 1 < count || (closed && i < count); ++i) {
    OdGeVector2d along = chain[(i + 1) % count] - chain[i];
    const double length = along.length();
    lefts.push_back(length > 0.0 ? OdGeVector2d(-along.y / length, along.x / length) : OdGeVector2d());
  }
  std::vector<OdGeVector2d> result(count);
  for (size_t i = 0; i < count; ++i) {
    const bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < count;
    const OdGeVector2d before = hasBefore ? lefts[(i + lefts.size() - 1) % lefts.size()] : lefts[i];
    const OdGeVector2d after = hasAfter ? lefts[i % lefts.size()] : before;
    OdGeVector2d bisector = before + after;
    const double length = bisector.length();
    if (length < 1e-9) {
      result[i] = after;  // a turn back on itself
      continue;
    }
    bisector = bisector / length;
    const double cosine = bisector.dotProduct(after);
    result[i] = bisector * (cosine > 0.1 ? 1.0 / cosine : 10.0);
  }
  return result;
}

}  // namespace

bool OdDbMline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const int count = numVertices();
  if (count < 2)
    return true;
  std::vector<MlineDrawnElement> elements;
  bool squareStart = false, squareEnd = false, filled = false;
  OdCmColor fillColor;
  OdDbMlineStylePtr mlineStyle = OdDbMlineStyle::cast(style().openObject(OdDb::kForRead).get());
  if (!mlineStyle.isNull()) {
    for (int i = 0; i < mlineStyle->numElements(); ++i) {
      MlineDrawnElement element{0.0, OdCmColor()};
      OdDbObjectId linetype;
      if (mlineStyle->getElementAt(i, element.offset, element.color, linetype) == eOk)
        elements.push_back(element);
    }
    squareStart = mlineStyle->startSquareCap() && !supressStartCaps();
    squareEnd = mlineStyle->endSquareCap() && !supressEndCaps();
    filled = mlineStyle->filled();
    fillColor = mlineStyle->fillColor();
  }
  if (elements.empty())
    elements.push_back(MlineDrawnElement{0.0, OdCmColor()});
  double top = elements.front().offset, bottom = top;
  for (const MlineDrawnElement& element : elements) {
    top = std::max(top, element.offset);
    bottom = std::min(bottom, element.offset);
  }
  // The justification puts the top, zero or bottom line on the chain.
  const double shift = justification() == Mline::kTop ? -top : justification() == Mline::kBottom ? -bottom : 0.0;

  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal());
  const OdGeMatrix3d toPlane = toWorld.inverse();
  std::vector<OdGePoint2d> chain;
  double level = 0.0;
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d local = toPlane * vertexAt(i);
    chain.emplace_back(local.x, local.y);
    level = local.z;
  }
  const bool closed = closedMline();
  const std::vector<OdGeVector2d> mitre = mlineMitres(chain, closed);
  auto line = [&](double offset) {
    std::vector<OdGePoint3d> points;
    for (size_t i = 0; i < chain.size(); ++i) {
      const OdGePoint2d p = chain[i] + mitre[i] * ((offset + shift) * scale());
      points.push_back(toWorld * OdGePoint3d(p.x, p.y, level));
    }
    if (closed)
      points.push_back(points.front());
    return points;
  };
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  OdGiGeometry& geometry = worldDraw->geometry();
  if (filled) {
    std::vector<OdGePoint3d> band = line(top);
    std::vector<OdGePoint3d> other = line(bottom);
    band.insert(band.end(), other.rbegin(), other.rend());
    traits.setColor(fillColor);
    geometry.polygon(static_cast<OdInt32>(band.size()), band.data());
  }
  for (const MlineDrawnElement& element : elements) {
    const std::vector<OdGePoint3d> points = line(element.offset);
    traits.setColor(element.color);
    geometry.polyline(static_cast<OdInt32>(points.size()), points.data());
  }
  if (!closed && (squareStart || squareEnd)) {
    traits.setColor(OdCmColor(OdCmEntityColor::kByBlock));  // the multiline's own
    const std::vector<OdGePoint3d> upper = line(top), lower = line(bottom);
    if (squareStart) {
      const OdGePoint3d cap[2] = {upper.front(), lower.front()};
      geometry.polyline(2, cap);
    }
    if (squareEnd) {
      const OdGePoint3d cap[2] = {upper.back(), lower.back()};
      geometry.polyline(2, cap);
    }
  }
  return true;
}
