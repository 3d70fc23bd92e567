#include "MeshSubdivision.h"

#include <map>
#include <utility>
#include <vector>

namespace zmod {

namespace {

struct SubdivisionEdge {
  std::vector<OdInt32> faces;  // the faces along it
  OdInt32 point = -1;          // its new vertex
};

void subdivideOnce(const OdGePoint3dArray& vertices, const OdInt32Array& faces, OdGePoint3dArray& outVertices,
                   OdInt32Array& outFaces) {
  const OdInt32 vertexCount = static_cast<OdInt32>(vertices.length());
  std::vector<std::vector<OdInt32>> loops;
  for (unsigned at = 0; at < faces.length(); at += static_cast<unsigned>(faces[at]) + 1)
    loops.emplace_back(faces.begin() + at + 1, faces.begin() + at + 1 + faces[at]);

  // Face points.
  std::vector<OdGePoint3d> facePoints;
  facePoints.reserve(loops.size());
  for (const auto& loop : loops) {
    OdGeVector3d sum;
    for (OdInt32 corner : loop) sum += vertices[corner].asVector();
    facePoints.push_back(OdGePoint3d::kOrigin + sum / static_cast<double>(loop.size()));
  }

  // Edges with their faces.
  std::map<std::pair<OdInt32, OdInt32>, SubdivisionEdge> edges;
  auto key = [](OdInt32 a, OdInt32 b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
  for (size_t f = 0; f < loops.size(); ++f) {
    const auto& loop = loops[f];
    for (size_t i = 0; i < loop.size(); ++i)
      edges[key(loop[i], loop[(i + 1) % loop.size()])].faces.push_back(static_cast<OdInt32>(f));
  }

  outVertices.clear();
  outVertices.reserve(static_cast<unsigned>(vertexCount + loops.size() + edges.size()));
  // Room for the moved vertices first.
  for (OdInt32 v = 0; v < vertexCount; ++v) outVertices.append(vertices[v]);
  const OdInt32 firstFacePoint = static_cast<OdInt32>(outVertices.length());
  for (const OdGePoint3d& point : facePoints) outVertices.append(point);

  // Edge points, and what each vertex gathers of its edges and faces.
  std::vector<OdGeVector3d> edgeMidSum(vertexCount), faceSum(vertexCount), borderSum(vertexCount);
  std::vector<int> edgeCount(vertexCount, 0), faceCount(vertexCount, 0), borderCount(vertexCount, 0);
  for (auto& [ends, edge] : edges) {
    const OdGeVector3d a = vertices[ends.first].asVector(), b = vertices[ends.second].asVector();
    const OdGeVector3d middle = (a + b) / 2.0;
    OdGePoint3d point = OdGePoint3d::kOrigin + middle;
    if (edge.faces.size() == 2) {
      point = OdGePoint3d::kOrigin + (a + b + facePoints[edge.faces[0]].asVector() +
                                      facePoints[edge.faces[1]].asVector()) / 4.0;
    } else {
      for (OdInt32 end : {ends.first, ends.second}) {
        borderSum[end] += middle;
        ++borderCount[end];
      }
    }
    edge.point = static_cast<OdInt32>(outVertices.length());
    outVertices.append(point);
    for (OdInt32 end : {ends.first, ends.second}) {
      edgeMidSum[end] += middle;
      ++edgeCount[end];
    }
  }
  for (size_t f = 0; f < loops.size(); ++f)
    for (OdInt32 corner : loops[f]) {
      faceSum[corner] += facePoints[f].asVector();
      ++faceCount[corner];
    }

  // Moved vertices: (F + 2R + (n - 3) P) / n inside, (A + 6P + B) / 8 on
  // the border (A, B its neighbours there: twice each border midpoint less P).
  for (OdInt32 v = 0; v < vertexCount; ++v) {
    const OdGeVector3d p = vertices[v].asVector();
    if (borderCount[v] > 0) {
      if (borderCount[v] == 2) outVertices[v] = OdGePoint3d::kOrigin + (borderSum[v] * 2.0 + p * 4.0) / 8.0;
      continue;
    }
    if (faceCount[v] == 0 || edgeCount[v] == 0) continue;
    const double n = faceCount[v];
    const OdGeVector3d f = faceSum[v] / n, r = edgeMidSum[v] / static_cast<double>(edgeCount[v]);
    outVertices[v] = OdGePoint3d::kOrigin + (f + r * 2.0 + p * (n - 3.0)) / n;
  }

  outFaces.clear();
  for (size_t f = 0; f < loops.size(); ++f) {
    const auto& loop = loops[f];
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
      outFaces.append(4);
      outFaces.append(loop[i]);
      outFaces.append(edges[key(loop[i], loop[(i + 1) % n])].point);
      outFaces.append(firstFacePoint + static_cast<OdInt32>(f));
      outFaces.append(edges[key(loop[(i + n - 1) % n], loop[i])].point);
    }
  }
}

}  // namespace

void subdivideMesh(const OdGePoint3dArray& vertices, const OdInt32Array& faces, int levels,
                   OdGePoint3dArray& subdividedVertices, OdInt32Array& subdividedFaces) {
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
