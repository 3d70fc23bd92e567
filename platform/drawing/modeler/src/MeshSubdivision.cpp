#include "MeshSubdivision.h"

#include <algorithm>
#include <vector>

namespace zmod {

namespace {

OdUInt64 subdivisionsMade = 0;

// One side of a face: the edge from `from` to the next corner, the face's
// index and the side's place among all sides.
struct FaceSide {
  OdInt32 other;  // the edge's higher end (its lower end is the bucket's)
  OdInt32 face;
  OdInt32 side;
};

// Every vertex's list of the sides whose edges it is the lower end of,
// ordered by the higher end and, for one edge, by face: the edges then come
// in the order of their ends, each with its faces in face order.
void sidesByEdge(const OdInt32Array& faces, OdInt32 vertexCount, const std::vector<OdInt32>& starts,
                 std::vector<OdInt32>& firstOfVertex, std::vector<FaceSide>& sides) {
  const OdInt32* items = faces.asArrayPtr();
  OdInt32 sideCount = 0;
  for (OdInt32 start : starts) sideCount += items[start];
  // Each side's ends, lower first, in face order.
  std::vector<OdInt32> lows(static_cast<size_t>(sideCount)), highs(static_cast<size_t>(sideCount));
  firstOfVertex.assign(static_cast<size_t>(vertexCount) + 1, 0);
  OdInt32 side = 0;
  for (OdInt32 start : starts) {
    const OdInt32* corners = items + start + 1;
    const OdInt32 n = items[start];
    for (OdInt32 i = 0; i < n; ++i, ++side) {
      const OdInt32 a = corners[i], b = corners[i + 1 == n ? 0 : i + 1];
      lows[side] = a < b ? a : b;
      highs[side] = a < b ? b : a;
      ++firstOfVertex[static_cast<size_t>(lows[side]) + 1];
    }
  }
  for (OdInt32 v = 0; v < vertexCount; ++v) firstOfVertex[v + 1] += firstOfVertex[v];
  std::vector<OdInt32> filled(firstOfVertex.begin(), firstOfVertex.end() - 1);
  sides.resize(static_cast<size_t>(sideCount));
  side = 0;
  for (size_t f = 0; f < starts.size(); ++f) {
    for (const OdInt32 end = side + items[starts[f]]; side < end; ++side)
      sides[filled[lows[side]]++] = {highs[side], static_cast<OdInt32>(f), side};
  }
  // A vertex has a few edges: an insertion sort by the higher end, stable so
  // that the faces of an edge stay in face order.
  for (OdInt32 v = 0; v < vertexCount; ++v) {
    for (OdInt32 i = firstOfVertex[v] + 1; i < firstOfVertex[v + 1]; ++i) {
      if (sides[i - 1].other <= sides[i].other)
        continue;
      const FaceSide moving = sides[i];
      OdInt32 j = i;
      for (; j > firstOfVertex[v] && sides[j - 1].other > moving.other; --j) sides[j] = sides[j - 1];
      sides[j] = moving;
    }
  }
}

void subdivideOnce(const OdGePoint3dArray& vertices, const OdInt32Array& faces, OdGePoint3dArray& outVertices,
                   OdInt32Array& outFaces) {
  const OdInt32 vertexCount = static_cast<OdInt32>(vertices.length());
  const OdGePoint3d* points = vertices.asArrayPtr();
  const OdInt32* items = faces.asArrayPtr();
  std::vector<OdInt32> starts;
  const OdInt32 itemCount = static_cast<OdInt32>(faces.length());
  starts.reserve(static_cast<size_t>(itemCount) / 5 + 1);
  for (OdInt32 at = 0; at < itemCount; at += items[at] + 1) starts.push_back(at);

  // Face points.
  std::vector<OdGePoint3d> facePoints;
  facePoints.reserve(starts.size());
  for (OdInt32 start : starts) {
    OdGeVector3d sum;
    for (OdInt32 i = 0; i < items[start]; ++i) sum += points[items[start + 1 + i]].asVector();
    facePoints.push_back(OdGePoint3d::kOrigin + sum / static_cast<double>(items[start]));
  }

  // Edges in the order of their ends, with their faces.
  std::vector<OdInt32> firstOfVertex;
  std::vector<FaceSide> sides;
  sidesByEdge(faces, vertexCount, starts, firstOfVertex, sides);

  const OdInt32 firstFacePoint = vertexCount;
  const OdInt32 firstEdgePoint = vertexCount + static_cast<OdInt32>(starts.size());
  std::vector<OdGePoint3d> edgePoints;
  edgePoints.reserve(sides.size() / 2 + 1);
  // The new vertex of each side's edge.
  std::vector<OdInt32> sidePoint(sides.size());

  // Edge points, and what each vertex gathers of its edges and faces.
  std::vector<OdGeVector3d> edgeMidSum(vertexCount), faceSum(vertexCount), borderSum(vertexCount);
  std::vector<int> edgeCount(vertexCount, 0), faceCount(vertexCount, 0), borderCount(vertexCount, 0);
  for (OdInt32 low = 0; low < vertexCount; ++low) {
    for (OdInt32 first = firstOfVertex[low]; first < firstOfVertex[low + 1];) {
      OdInt32 last = first + 1;
      while (last < firstOfVertex[low + 1] && sides[last].other == sides[first].other) ++last;
      const OdInt32 high = sides[first].other;
      const OdGeVector3d a = points[low].asVector(), b = points[high].asVector();
      const OdGeVector3d middle = (a + b) / 2.0;
      OdGePoint3d point = OdGePoint3d::kOrigin + middle;
      if (last - first == 2) {
        point = OdGePoint3d::kOrigin + (a + b + facePoints[sides[first].face].asVector() +
                                        facePoints[sides[first + 1].face].asVector()) / 4.0;
      } else {
        for (OdInt32 end : {low, high}) {
          borderSum[end] += middle;
          ++borderCount[end];
        }
      }
      const OdInt32 index = firstEdgePoint + static_cast<OdInt32>(edgePoints.size());
      edgePoints.push_back(point);
      for (OdInt32 k = first; k < last; ++k) sidePoint[sides[k].side] = index;
      for (OdInt32 end : {low, high}) {
        edgeMidSum[end] += middle;
        ++edgeCount[end];
      }
      first = last;
    }
  }
  for (size_t f = 0; f < starts.size(); ++f)
    for (OdInt32 i = 0; i < items[starts[f]]; ++i) {
      const OdInt32 corner = items[starts[f] + 1 + i];
      faceSum[corner] += facePoints[f].asVector();
      ++faceCount[corner];
    }

  outVertices.clear();
  outVertices.resize(static_cast<unsigned>(firstEdgePoint + static_cast<OdInt32>(edgePoints.size())));
  OdGePoint3d* out = outVertices.asArrayPtr();
  // Moved vertices: (F + 2R + (n - 3) P) / n inside, (A + 6P + B) / 8 on
  // the border (A, B its neighbours there: twice each border midpoint less P).
  for (OdInt32 v = 0; v < vertexCount; ++v) {
    out[v] = points[v];
    const OdGeVector3d p = points[v].asVector();
    if (borderCount[v] > 0) {
      if (borderCount[v] == 2) out[v] = OdGePoint3d::kOrigin + (borderSum[v] * 2.0 + p * 4.0) / 8.0;
      continue;
    }
    if (faceCount[v] == 0 || edgeCount[v] == 0) continue;
    const double n = faceCount[v];
    const OdGeVector3d f = faceSum[v] / n, r = edgeMidSum[v] / static_cast<double>(edgeCount[v]);
    out[v] = OdGePoint3d::kOrigin + (f + r * 2.0 + p * (n - 3.0)) / n;
  }
  std::copy(facePoints.begin(), facePoints.end(), out + firstFacePoint);
  std::copy(edgePoints.begin(), edgePoints.end(), out + firstEdgePoint);

  outFaces.clear();
  outFaces.resize(static_cast<unsigned>(sides.size() * 5));
  OdInt32* quad = outFaces.asArrayPtr();
  OdInt32 side = 0;
  for (size_t f = 0; f < starts.size(); ++f) {
    const OdInt32 n = items[starts[f]];
    for (OdInt32 i = 0; i < n; ++i) {
      *quad++ = 4;
      *quad++ = items[starts[f] + 1 + i];
      *quad++ = sidePoint[side + i];
      *quad++ = firstFacePoint + static_cast<OdInt32>(f);
      *quad++ = sidePoint[side + (i + n - 1) % n];
    }
    side += n;
  }
}

}  // namespace

void subdivideMesh(const OdGePoint3dArray& vertices, const OdInt32Array& faces, int levels,
                   OdGePoint3dArray& subdividedVertices, OdInt32Array& subdividedFaces) {
  if (levels > 0)
    ++subdivisionsMade;
  subdividedVertices = vertices;
  subdividedFaces = faces;
  for (int level = 0; level < levels; ++level) {
    // Every face of n corners becomes n quads.
    OdInt32 next = 0;
    for (unsigned at = 0; at < subdividedFaces.length(); at += static_cast<unsigned>(subdividedFaces[at]) + 1)
      next += subdividedFaces[at];
    if (next > kMostSubdividedFaces) break;
    OdGePoint3dArray nextVertices;
    OdInt32Array nextFaces;
    subdivideOnce(subdividedVertices, subdividedFaces, nextVertices, nextFaces);
    subdividedVertices = nextVertices;
    subdividedFaces = nextFaces;
  }
}

}  // namespace zmod

OdUInt64 oddbMeshSubdivisions() {
  return zmod::subdivisionsMade;
}
