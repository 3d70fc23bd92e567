// Faces on a plot that does not shade them (a wireframe plot, or one as
// displayed in a wireframe view): meshes, polyface meshes and 3D faces
// plot as their edges, as the view shows them. The edges a 3D face or a
// polyface mesh hides stay out; an edge two faces of a mesh share is drawn
// once.
#include "PlotDrawContext.h"

#include <drawing/DbFace.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/GiVisualStyle.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace zarn::host::plot {

namespace {

bool styleTypeShadesFaces(OdGiVisualStyle::Type type) {
  return type != OdGiVisualStyle::k2DWireframe && type != OdGiVisualStyle::k3DWireframe &&
         type != OdGiVisualStyle::kHidden;
}

}  // namespace

bool visualStyleType(const OdDbObjectId& styleId, OdGiVisualStyle::Type& type) {
  if (styleId.isNull())
    return false;
  OdDbVisualStylePtr style = OdDbVisualStyle::cast(styleId.openObject(OdDb::kForRead).get());
  if (style.isNull())
    return false;
  type = style->type();
  if (type != OdGiVisualStyle::kCustom)
    return true;
  // A style made for a plot by its name alone (the plot dialog's "Hidden")
  // is the standard style of that name.
  unsigned int count = 0;
  const OdDbStandardVisualStyle* standard = oddbStandardVisualStyles(count);
  for (unsigned int i = 0; i < count; ++i) {
    if (style->description().iCompare(standard[i].name) == 0) {
      type = standard[i].type;
      break;
    }
  }
  return true;
}

namespace {

// Whether a visual style shows faces filled; no style is the 2D wireframe.
bool visualStyleShadesFaces(const OdDbObjectId& styleId) {
  OdGiVisualStyle::Type type = OdGiVisualStyle::k2DWireframe;
  return visualStyleType(styleId, type) && styleTypeShadesFaces(type);
}

}  // namespace

// A corner of a face: its point, its vertex in the mesh (-1 for none) and
// whether the edge from it to the next corner is shown.
struct PlotEdgeCorner {
  OdGePoint3d point;
  OdInt32 vertex = -1;
  bool edgeShown = true;
};

bool plotShadesFaces(int shadePlot, const OdDbObjectId& styleShown, const OdDbObjectId& shadePlotStyle) {
  if (shadePlot == kShadeAsDisplayed)
    return visualStyleShadesFaces(styleShown);
  if (shadePlot == kShadeVisualStyle)
    return visualStyleShadesFaces(shadePlotStyle);
  // Wireframe (1) and hidden (2) draw edges; rendered (3) and a render
  // preset (5) fill.
  return shadePlot != 1 && shadePlot != kShadeHidden;
}

void PlotDrawContext::sendEdgeLoop(const std::vector<PlotEdgeCorner>& loop,
                                   std::set<std::pair<OdInt32, OdInt32>>& drawn) {
  std::vector<std::vector<OdGePoint3d>> runs;
  bool open = false;  // the last run goes on with the next edge
  bool fromFirstCorner = false;  // the first run starts at the loop's first corner
  for (size_t i = 0; i < loop.size(); ++i) {
    const PlotEdgeCorner& from = loop[i];
    const PlotEdgeCorner& to = loop[(i + 1) % loop.size()];
    bool take = from.edgeShown && !from.point.isEqualTo(to.point);
    if (take && from.vertex >= 0 && to.vertex >= 0)
      take = drawn.insert(std::minmax(from.vertex, to.vertex)).second;
    if (!take) {
      open = false;
      continue;
    }
    if (!open) {
      fromFirstCorner = fromFirstCorner || i == 0;
      runs.push_back({from.point});
    }
    runs.back().push_back(to.point);
    open = true;
  }
  // A run that reaches the first corner goes on with the run that left it.
  if (runs.size() > 1 && open && fromFirstCorner) {
    runs.back().insert(runs.back().end(), runs.front().begin() + 1, runs.front().end());
    runs.erase(runs.begin());
  }
  for (const std::vector<OdGePoint3d>& run : runs)
    drawChain(run, ChainCorners{}, false, OdGeVector3d::kZAxis);
}

void PlotDrawContext::shellEdges(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                 const OdInt32* faceList) {
  std::set<std::pair<OdInt32, OdInt32>> drawn;
  std::vector<PlotEdgeCorner> loop;
  for (OdInt32 at = 0; at < faceListSize;) {
    const OdInt64 count = std::llabs(static_cast<OdInt64>(faceList[at]));
    if (count > faceListSize - at - 1)
      return;  // the list ends inside the face
    loop.clear();
    bool whole = true;
    for (OdInt64 k = 1; k <= count; ++k) {
      const OdInt32 index = faceList[at + k];
      whole = whole && index >= 0 && index < numVertices;
      if (whole)
        loop.push_back(PlotEdgeCorner{vertexList[index], index, true});
    }
    // A face with a corner that names no vertex is left out.
    if (whole)
      sendEdgeLoop(loop, drawn);
    at += static_cast<OdInt32>(count) + 1;
  }
}

bool PlotDrawContext::drawFaceEdges(const OdDbEntity& entity) {
  std::set<std::pair<OdInt32, OdInt32>> drawn;
  std::vector<PlotEdgeCorner> loop;
  if (entity.isKindOf(OdDbFace::desc())) {
    const auto& face = static_cast<const OdDbFace&>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) {
      PlotEdgeCorner corner;
      bool shown = true;
      face.getVertexAt(i, corner.point);
      face.isEdgeVisibleAt(i, shown);
      corner.edgeShown = shown;
      loop.push_back(corner);
    }
    sendEdgeLoop(loop, drawn);
    return true;
  }
  if (!entity.isKindOf(OdDbPolyFaceMesh::desc()))
    return false;
  std::vector<OdGePoint3d> vertices;
  std::vector<std::vector<OdDbPolyFaceCorner>> faces;
  oddbPolyFaceMeshFaces(static_cast<const OdDbPolyFaceMesh&>(entity), vertices, faces);
  for (const std::vector<OdDbPolyFaceCorner>& face : faces) {
    loop.clear();
    for (const OdDbPolyFaceCorner& corner : face)
      loop.push_back(PlotEdgeCorner{vertices[static_cast<size_t>(corner.vertex)], corner.vertex, corner.edgeShown});
    sendEdgeLoop(loop, drawn);
  }
  return true;
}

}  // namespace zarn::host::plot
