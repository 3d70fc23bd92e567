#pragma once
// The vertices of a subdivision mesh being built, each point stored once:
// a point within the tolerance of one stored earlier takes that vertex's
// index (the earliest such vertex). A grid of cells keeps each look-up to
// the points nearby, so that meshes of many thousands of vertices are
// built in time proportional to their size.
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#pragma GCC visibility push(hidden)

class MeshVertexIndex {
 public:
  explicit MeshVertexIndex(double tolerance);

  // The index of the stored vertex equal to point, stored first when none is.
  OdInt32 indexOf(const OdGePoint3d& point);
  const OdArray<OdGePoint3d>& vertices() const { return m_vertices; }

 private:
  struct Cell {
    std::int64_t at[3];
    bool operator==(const Cell& other) const {
      return at[0] == other.at[0] && at[1] == other.at[1] && at[2] == other.at[2];
    }
  };
  struct CellHash {
    size_t operator()(const Cell& cell) const;
  };

  double m_tolerance;
  double m_cellSize;
  OdArray<OdGePoint3d> m_vertices;
  // The last vertex stored in each cell, and for each vertex the one stored
  // in its cell before it (-1 ends the chain).
  std::unordered_map<Cell, OdInt32, CellHash> m_lastInCell;
  std::vector<OdInt32> m_earlierInCell;
};

// Appends a face of a subdivision mesh's face list (its corner count, then
// its corners) keeping each corner once: corners that coincide, as they do
// on an axis or where two curves meet, leave a smaller face, and one left
// with two corners or fewer spans nothing and is not appended.
void appendMeshFace(OdArray<OdInt32>& faces, std::initializer_list<OdInt32> corners);

#pragma GCC visibility pop
