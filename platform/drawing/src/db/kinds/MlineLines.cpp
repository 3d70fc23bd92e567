/*
 * Turns a multiline's vertices into the polylines that its drawing and extents use. The vertices
 * are taken into the plane of the normal, and a mitre vector is found at each. An element's line
 * is then the chain moved along those vectors by its offset, the justification shift and the
 * scale, and taken back to world coordinates.
 */
#include "MlineLines.h"

#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GeVector2d.h>

#include "../DbStub.h"
#include "../ObjectAccess.h"

#include <algorithm>
#include <cmath>

namespace oddb {

namespace {

// At each vertex the direction the elements are offset along, scaled so
// that an offset of 1 keeps a distance of 1 from both segments.
std::vector<OdGeVector2d> mlineMitres(const std::vector<OdGePoint2d>& chain, bool closed) {
  // Needs two vertices or more, which mlineLines checks first: a single vertex on an open chain
  // would leave lefts empty and the modulo below would divide by zero.
  const size_t count = chain.size();
  std::vector<OdGeVector2d> lefts;  // per segment
  for (size_t i = 0; i + 1 < count || (closed && i < count); ++i) {
    OdGeVector2d along = chain[(i + 1) % count] - chain[i];
    const double length = along.length();
    // The left normal of the segment: one running along +x gives (0, 1). A repeated vertex gives a
    // zero vector instead of a division by zero.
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
    // At a right-angle left turn the normals (0, 1) and (-1, 0) give a cosine of 0.707, so the
    // mitre is 1.414 long and ends at (-1, 1). Near a reversal the length is held at 10, or the
    // corner would run out without limit.
    result[i] = bisector * (cosine > 0.1 ? 1.0 / cosine : 10.0);
  }
  return result;
}

}  // namespace

MlineLines mlineLines(const OdDbMline& mline) {
  MlineLines lines;
  const int count = mline.numVertices();
  if (count < 2)
    return lines;
  std::vector<std::pair<double, OdCmColor>> elements;
  // The style read in place, without an open: the extents are measured
  // while a drawing is written too.
  const OdDbStub* stub = mline.style();
  const auto* style = stub && stub->object && !stub->object->isErased() && stub->object->isKindOf(OdDbMlineStyle::desc())
                          ? static_cast<const OdDbMlineStyle*>(stub->object)
                          : nullptr;
  if (style) {
    OdDbInternalRead reading(style);
    for (int i = 0; i < style->numElements(); ++i) {
      double offset = 0.0;
      OdCmColor color;
      OdDbObjectId linetype;
      if (style->getElementAt(i, offset, color, linetype) == eOk)
        elements.emplace_back(offset, color);
    }
    lines.squareStart = style->startSquareCap() && !mline.supressStartCaps();
    lines.squareEnd = style->endSquareCap() && !mline.supressEndCaps();
    lines.filled = style->filled();
    lines.fillColor = style->fillColor();
  }
  // One element of offset 0 draws the chain itself, and front() below needs an entry.
  if (elements.empty())
    elements.emplace_back(0.0, OdCmColor());
  double top = elements.front().first, bottom = top;
  for (const auto& [offset, color] : elements) {
    top = std::max(top, offset);
    bottom = std::min(bottom, offset);
  }
  // The justification puts the top, zero or bottom line on the chain.
  const double shift = mline.justification() == Mline::kTop      ? -top
                       : mline.justification() == Mline::kBottom ? -bottom
                                                                 : 0.0;

  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(mline.normal());
  const OdGeMatrix3d toPlane = toWorld.inverse();
  std::vector<OdGePoint2d> chain;
  // One height in the plane serves the whole line, which relies on the vertices lying in a plane
  // square to the normal.
  double level = 0.0;
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d local = toPlane * mline.vertexAt(i);
    chain.emplace_back(local.x, local.y);
    level = local.z;
  }
  const bool closed = mline.closedMline();
  const std::vector<OdGeVector2d> mitre = mlineMitres(chain, closed);
  const auto line = [&](double offset) {
    std::vector<OdGePoint3d> points;
    for (size_t i = 0; i < chain.size(); ++i) {
      // With offsets 0.5 and -0.5, kTop and scale 2, the shift is -0.5: the top line stays at 0
      // and the bottom one lands at -2, to the right of the chain.
      const OdGePoint2d p = chain[i] + mitre[i] * ((offset + shift) * mline.scale());
      points.push_back(toWorld * OdGePoint3d(p.x, p.y, level));
    }
    if (closed)
      points.push_back(points.front());
    return points;
  };
  for (const auto& [offset, color] : elements)
    lines.elements.push_back(MlineLines::Element{color, line(offset)});
  lines.top = line(top);
  lines.bottom = line(bottom);
  return lines;
}

}  // namespace oddb
