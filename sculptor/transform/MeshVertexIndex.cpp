#include <sculptor/transform/MeshVertexIndex.h>

#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>

namespace {

// Coordinates beyond this many cells share the outermost ones, which only
// makes their look-ups longer.
constexpr double kOutermostMeshCell = 4.0e18;

std::uint64_t meshCellMix(std::uint64_t value) {
  value += 0x9e3779b97f4a7c15ull;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

}  // namespace

// Cells far larger than the tolerance: most points lie well inside one and
// are looked for there alone.
MeshVertexIndex::MeshVertexIndex(double tolerance)
    : m_tolerance(tolerance), m_cellSize(std::max(tolerance, 1e-12) * 1024) {}

size_t MeshVertexIndex::CellHash::operator()(const Cell& cell) const {
  std::uint64_t h = meshCellMix(static_cast<std::uint64_t>(cell.at[0]));
  h = meshCellMix(h ^ static_cast<std::uint64_t>(cell.at[1]));
  return static_cast<size_t>(meshCellMix(h ^ static_cast<std::uint64_t>(cell.at[2])));
}

OdInt32 MeshVertexIndex::indexOf(const OdGePoint3d& point) {
  // A point within the tolerance lies in this cell, or in a neighbouring one
  // when this point is that close to their common side (with room for the
  // rounding of the cell arithmetic).
  const double coordinates[3] = {point.x, point.y, point.z};
  const double margin = 8 * m_tolerance;
  Cell home;
  int low[3], high[3];
  for (int axis = 0; axis < 3; ++axis) {
    const double scaled = coordinates[axis] / m_cellSize;
    const double cell = std::floor(scaled);
    if (!(std::fabs(cell) < kOutermostMeshCell)) {
      home.at[axis] = static_cast<std::int64_t>(cell < 0 ? -kOutermostMeshCell : kOutermostMeshCell);
      low[axis] = -1;
      high[axis] = 1;
      continue;
    }
    home.at[axis] = static_cast<std::int64_t>(cell);
    const double inside = (scaled - cell) * m_cellSize;
    low[axis] = inside <= margin ? -1 : 0;
    high[axis] = m_cellSize - inside <= margin ? 1 : 0;
  }
  const OdGeTol tolerance(m_tolerance);
  OdInt32 found = -1;
  for (int dx = low[0]; dx <= high[0]; ++dx)
    for (int dy = low[1]; dy <= high[1]; ++dy)
      for (int dz = low[2]; dz <= high[2]; ++dz) {
        const auto last = m_lastInCell.find({{home.at[0] + dx, home.at[1] + dy, home.at[2] + dz}});
        if (last == m_lastInCell.end()) continue;
        for (OdInt32 index = last->second; index >= 0; index = m_earlierInCell[index])
          if ((found < 0 || index < found) && m_vertices[index].isEqualTo(point, tolerance)) found = index;
      }
  if (found >= 0) return found;
  found = static_cast<OdInt32>(m_vertices.size());
  m_vertices.append(point);
  const auto inserted = m_lastInCell.emplace(home, found);
  m_earlierInCell.push_back(inserted.second ? -1 : inserted.first->second);
  if (!inserted.second) inserted.first->second = found;
  return found;
}

void appendMeshFace(OdArray<OdInt32>& faces, std::initializer_list<OdInt32> corners) {
  OdArray<OdInt32> distinct;
  for (OdInt32 corner : corners)
    if (!distinct.contains(corner)) distinct.append(corner);
  if (distinct.size() <= 2) return;
  faces.append(static_cast<OdInt32>(distinct.size()));
  for (OdInt32 corner : distinct) faces.append(corner);
}
