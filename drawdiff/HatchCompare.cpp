// Hatches: their plane, flags, pattern and the lines the pattern draws,
// and a gradient fill's colours.
// A pattern's loops are left out, as its hatch lines show what they change;
// a solid fill draws no lines, so its loops are compared.
#include "KindCompare.h"

#include <drawing/DbHatch.h>

namespace {

bool samePolylineLoops(const Within& within, const OdDbHatch* a, const OdDbHatch* b) {
  if (a->numLoops() != b->numLoops())
    return false;
  for (int i = 0; i < a->numLoops(); ++i) {
    if (a->loopAt(i).isPolyline() != b->loopAt(i).isPolyline())
      return false;
    // A loop of edges as the polyline it traces: its fill's outline.
    const OdDbHatch::Loop loopA = a->polylineLoopAt(i);
    const OdDbHatch::Loop loopB = b->polylineLoopAt(i);
    if (loopA.vertices.size() != loopB.vertices.size() || loopA.bulges.size() != loopB.bulges.size())
      return false;
    for (size_t v = 0; v < loopA.vertices.size(); ++v)
      if (!same(loopA.vertices[v], loopB.vertices[v]))
        return false;
    for (size_t v = 0; v < loopA.bulges.size(); ++v)
      if (!within(loopA.bulges[v], loopB.bulges[v]))
        return false;
  }
  return true;
}

// The groups of a gradient fill: its kind (450 non-zero), colours (63,
// 421), angle, shift, tint, values (460 to 463) and name (470).
bool isGradientGroup(int code) {
  return code == 63 || code == 421 || (code >= 450 && code <= 470);
}

std::vector<OdDbHatchKeptItem> gradientGroupsOf(const OdDbHatch* hatch) {
  std::vector<OdDbHatchKeptItem> groups;
  bool gradient = false;
  for (const OdDbHatchKeptItem& item : hatch->keptGroups()) {
    if (!isGradientGroup(item.groupCode))
      continue;
    gradient = gradient || (item.groupCode == 450 && item.integer != 0);
    groups.push_back(item);
  }
  return gradient ? groups : std::vector<OdDbHatchKeptItem>();
}

// Two gradient fills alike, reals within the tolerance; a writer that
// writes a plain fill's gradient groups (450 0) changes nothing.
bool sameGradients(const Within& within, const OdDbHatch* a, const OdDbHatch* b) {
  const std::vector<OdDbHatchKeptItem> groupsA = gradientGroupsOf(a);
  const std::vector<OdDbHatchKeptItem> groupsB = gradientGroupsOf(b);
  if (groupsA.size() != groupsB.size())
    return false;
  for (size_t i = 0; i < groupsA.size(); ++i) {
    const OdDbHatchKeptItem& x = groupsA[i];
    const OdDbHatchKeptItem& y = groupsB[i];
    if (x.groupCode != y.groupCode || x.kind != y.kind || x.integer != y.integer || x.text != y.text ||
        !within(x.point.x, y.point.x) || !within(x.point.y, y.point.y))
      return false;
  }
  return true;
}

}  // namespace

bool compareHatches(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbHatch*>(newEntity);
  const auto* b = static_cast<const OdDbHatch*>(oldEntity);
  const Within& within = context.within;
  if (!parallel(a->normal(), b->normal()) || a->associative() != b->associative() ||
      !within(a->elevation(), b->elevation()) || a->hatchStyle() != b->hatchStyle() ||
      !within(a->patternScale(), b->patternScale()) || !within(a->patternAngle(), b->patternAngle()) ||
      !within(a->patternSpace(), b->patternSpace()) || a->patternDouble() != b->patternDouble() ||
      a->patternName() != b->patternName() || a->patternType() != b->patternType())
    return false;
  if (a->isSolidFill() != b->isSolidFill() || (a->isSolidFill() && !samePolylineLoops(within, a, b)) ||
      !sameGradients(within, a, b))
    return false;
  const std::vector<OdDbHatch::HatchLine> linesA = a->hatchLines();
  const std::vector<OdDbHatch::HatchLine> linesB = b->hatchLines();
  if (linesA.size() != linesB.size())
    return false;
  for (size_t i = 0; i < linesA.size(); ++i) {
    if (!same(linesA[i].start, linesB[i].start) || !same(linesA[i].end, linesB[i].end))
      return false;
  }
  return compareAnnotative(newEntity, oldEntity);
}
