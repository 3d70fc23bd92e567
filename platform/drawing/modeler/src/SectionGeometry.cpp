// The geometry a section object generates from a solid: the cut's boundary
// and fill in the plane, and the parts behind and in front of the plane
// seen from the viewer's side (the viewer looks along the viewing
// direction), projected onto the plane with hidden lines removed; for a
// 3D section the part behind as a solid.
#include <drawing/DbSection.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbFlatShot.h>
#include <drawing/DbHatch.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/GeTol.h>

#include "Body.h"
#include "CurveEdges.h"
#include "JoggedCut.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Settings = OdDbSectionSettings;

// Leaves the kind as a new edge has it; callers count on that being a straight line.
OdDbHatch::Edge sectionLineEdge(const OdGePoint2d& from, const OdGePoint2d& to) {
  OdDbHatch::Edge edge;
  edge.start = from;
  edge.end = to;
  return edge;
}

// The face's loops as hatch loops in the plane's own coordinates: a loop of
// lines and circular arcs as a polyline (arcs as bulges); a loop with
// other curves as a loop of edges, elliptic arcs as they are and the rest
// as the kernel's splines, so that it stays exact. False when a loop
// could not be added.
bool appendFaceLoops(const TopoDS_Face& face, const OdGeVector3d& normal, OdDbHatch& hatch) {
  // Depends on the normal alone, so it turns points into the plane's axes but leaves the plane's
  // distance from the origin in z. The loops drop that z; the hatch carries it as its elevation.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    const TopoDS_Wire wire = TopoDS::Wire(wires.Current());
    // Each loop is gathered in both forms at once, since a curve that rules out the polyline may
    // come only after several lines and arcs. The flag curved decides at the end which form is
    // used.
    std::vector<OdGePoint2d> vertices;
    std::vector<double> bulges;
    std::vector<OdDbHatch::Edge> edges;
    bool curved = false;
    // Given the face as well, the explorer visits edges in the order they connect, so each start
    // point follows on from the previous edge's end. A polyline built from start points alone
    // needs that.
    for (BRepTools_WireExplorer explorer(wire, face); explorer.More(); explorer.Next()) {
      const TopoDS_Edge& edge = explorer.Current();
      const bool reversed = edge.Orientation() == TopAbs_REVERSED;
      BRepAdaptor_Curve curve(edge);
      const double first = curve.FirstParameter(), last = curve.LastParameter();
      auto planar = [&](double parameter) {
        const OdGePoint3d point = zmod::toPoint(curve.Value(parameter)).transformBy(toPlane);
        return OdGePoint2d(point.x, point.y);
      };
      // Where the wire enters and leaves the edge. A reversed edge swaps the two, while first and
      // last stay in rising order for measuring the arc.
      const double from = reversed ? last : first, to = reversed ? first : last;
      OdDbHatch::Edge exact;
      if (curve.GetType() == GeomAbs_Circle || curve.GetType() == GeomAbs_Ellipse) {
        // The curve's own frame laid into the plane: its parameter runs
        // counter-clockwise there when its axis points along the normal.
        const gp_Ax2 frame = curve.GetType() == GeomAbs_Circle ? curve.Circle().Position() : curve.Ellipse().Position();
        const double major = curve.GetType() == GeomAbs_Circle ? curve.Circle().Radius() : curve.Ellipse().MajorRadius();
        const double minor = curve.GetType() == GeomAbs_Circle ? major : curve.Ellipse().MinorRadius();
        // When the axis points against the normal, the curve's parameter runs clockwise as seen in
        // the plane, so angles change sign.
        const double axis = zmod::toVector(frame.Direction().XYZ()).dotProduct(normal) > 0 ? 1.0 : -1.0;
        const OdGePoint3d center = zmod::toPoint(frame.Location()).transformBy(toPlane);
        const OdGeVector3d xAxis = zmod::toVector(frame.XDirection().XYZ()).transformBy(toPlane);
        exact.kind = OdDbHatch::Edge::kEllipse;
        exact.center.set(center.x, center.y);
        exact.majorAxis = OdGeVector2d(xAxis.x, xAxis.y) * major;
        exact.ratio = minor / major;
        // With the axis along the normal, a reversed quarter from pi/2 to 0 starts at pi/2 and
        // sweeps -pi/2. The same edge with its axis against the normal starts at -pi/2 and sweeps
        // +pi/2.
        exact.startParam = axis * from;
        exact.sweep = axis * (to - from);
        // A circle alone does not set the flag, because bulges hold circular arcs exactly.
        curved = curved || curve.GetType() == GeomAbs_Ellipse;
      }
      if (curve.GetType() == GeomAbs_Line) {
        vertices.push_back(planar(from));
        bulges.push_back(0.0);
        edges.push_back(sectionLineEdge(planar(from), planar(to)));
      } else if (curve.GetType() == GeomAbs_Circle) {
        // A full circle goes as two halves.
        const double sense = exact.sweep > 0 ? 1.0 : -1.0;
        // Any arc longer than half a turn is split, not just a full circle. One piece for a full
        // circle would start and end at the same point and need the tangent of pi/2.
        const int pieces = (last - first) > kPi + 1e-9 ? 2 : 1;
        for (int i = 0; i < pieces; ++i) {
          const double a = from + (to - from) * i / pieces;
          vertices.push_back(planar(a));
          // A bulge is the tangent of a quarter of the arc's angle, positive when
          // counter-clockwise. A full circle gives two pieces of pi and so two bulges of 1; a
          // quarter circle gives tan(pi/8), about 0.414.
          bulges.push_back(sense * std::tan((last - first) / pieces / 4.0));
        }
        // Kept whole for the case that another edge makes this loop a loop of edges.
        edges.push_back(exact);
      } else if (curve.GetType() == GeomAbs_Ellipse) {
        // No vertex is needed: an ellipse has already set curved, so the polyline form of this
        // loop is dropped.
        edges.push_back(exact);
      } else {
        const Handle(Geom_BSplineCurve) spline = zmod::splineOfEdge(edge);
        curved = true;
        if (spline.IsNull()) {
          // No curve to carry: short chords.
          const int chords = 64;
          for (int i = 0; i < chords; ++i)
            edges.push_back(sectionLineEdge(planar(from + (to - from) * i / chords), planar(from + (to - from) * (i + 1) / chords)));
          // The chords already stand for this edge, so the spline part below must not run on a
          // null curve.
          continue;
        }
        OdDbHatch::Edge exactSpline;
        exactSpline.kind = OdDbHatch::Edge::kSpline;
        exactSpline.degree = spline->Degree();
        // The kernel stores each knot once with a multiplicity; here the knots are written out in
        // full. A cubic with a single span and knots 0 and 1 of multiplicity 4 becomes 0 0 0 0 1 1
        // 1 1, which fits its 4 poles: 4 + 3 + 1 = 8.
        for (int i = 1; i <= spline->NbKnots(); ++i)
          for (int m = 0; m < spline->Multiplicity(i); ++m)
            exactSpline.knots.push_back(spline->Knot(i));
        for (int i = 1; i <= spline->NbPoles(); ++i) {
          const OdGePoint3d pole = zmod::toPoint(spline->Pole(i)).transformBy(toPlane);
          exactSpline.controlPoints.emplace_back(pole.x, pole.y);
          // Weights stay empty for a plain spline, and match the control points one to one for a
          // rational one.
          if (spline->IsRational())
            exactSpline.weights.push_back(spline->Weight(i));
        }
        edges.push_back(exactSpline);
      }
    }
    // IsSame disregards orientation, so the outer wire is recognised whichever way the face runs
    // through it.
    const OdInt32 type = wire.IsSame(outer) ? OdDbHatch::kExternal : OdDbHatch::kDefault;
    if (curved) {
      if (hatch.appendLoop(type, edges) != eOk)
        return false;
      continue;
    }
    // Two vertices can be enough, as the two halves of a circle show; fewer enclose nothing, and
    // the loop is passed over without failing the face.
    if (vertices.size() < 2)
      continue;
    if (hatch.appendLoop(OdDbHatch::kPolyline | type, vertices, bulges) != eOk)
      return false;
  }
  return true;
}

// The part's visible lines (and its hidden ones when asked), seen along
// the viewing direction, laid into the section plane.
void projectOntoPlane(const zmod::Body& part, const OdGePlane& plane, bool hiddenLines, OdDbEntityPtrArray& lines) {
  // An empty side, such as the one left when the body lies wholly on the other, adds no lines.
  if (part.isNull())
    return;
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->setBody(part);
  OdDbEntityPtrArray input, visible, obscured;
  input.append(solid);
  const OdGePoint3d origin = plane.pointOnPlane();
  // The cut's normal points along the viewing direction, so the viewer is on its opposite side.
  const OdGeVector3d towardsViewer = -plane.normal();
  // On failure the list stays as it was, and the caller gets no error from here.
  if (kvdbFlatShot(input, origin + towardsViewer, origin, origin, towardsViewer, visible, obscured, true,
                   hiddenLines, 0) != eOk)
    return;
  OdGeVector3d right, up;
  kvdbFlatShotAxes(towardsViewer, right, up);
  OdGeMatrix3d intoPlane;
  // Lays the flat drawing's x along right and its y along up, with its origin on the section
  // plane, so the lines end up in space where the cut is.
  intoPlane.setCoordSystem(origin, right, up, towardsViewer.normal());
  for (OdDbEntityPtrArray* kind : {&visible, &obscured}) {
    for (OdDbEntityPtr& line : *kind) {
      line->transformBy(intoPlane);
      lines.append(line);
    }
  }
}

// Without settings the pieces keep the colour they have. It has to run after the properties are
// copied from the entity, or that copy could replace the colour set here.
void applyColour(OdDbEntityPtrArray& pieces, const OdDbSectionSettings* settings, Settings::SectionType type,
                 Settings::Geometry geometry) {
  if (!settings)
    return;
  const OdCmColor color = settings->color(type, geometry);
  for (OdDbEntityPtr& piece : pieces)
    piece->setColor(color);
}

// The outlines of the cut faces as curves, an edge two faces share once.
void appendOutlines(const std::vector<TopoDS_Face>& faces, const OdDbEntity& from, OdDbEntityPtrArray& curves) {
  // Start, middle and end point of each outline already added.
  std::vector<std::array<OdGePoint3d, 3>> seen;
  // The ends may match either way round, as two curves may trace one edge in opposite directions.
  // The middle point tells apart edges with common ends: two halves of a circle from (1,0) to
  // (-1,0) have their middles at (0,1) and (0,-1).
  const auto same = [](const std::array<OdGePoint3d, 3>& a, const std::array<OdGePoint3d, 3>& b) {
    const OdGeTol tolerance(1e-7);
    return a[1].isEqualTo(b[1], tolerance) && ((a[0].isEqualTo(b[0], tolerance) && a[2].isEqualTo(b[2], tolerance)) ||
                                               (a[0].isEqualTo(b[2], tolerance) && a[2].isEqualTo(b[0], tolerance)));
  };
  zmod::guarded([&] {
    for (const TopoDS_Face& face : faces) {
      for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
        BRepAdaptor_Curve curve(edge);
        const double first = curve.FirstParameter(), last = curve.LastParameter();
        const std::array<OdGePoint3d, 3> key = {zmod::toPoint(curve.Value(first)),
                                                zmod::toPoint(curve.Value((first + last) / 2.0)),
                                                zmod::toPoint(curve.Value(last))};
        if (std::any_of(seen.begin(), seen.end(), [&](const auto& other) { return same(key, other); }))
          continue;
        OdDbEntityPtr made = zmod::curveFromEdge(edge);
        // The key is not recorded for an edge that gives no curve, so a matching edge of another
        // face still gets its try.
        if (made.isNull())
          continue;
        seen.push_back(key);
        made->setPropertiesFrom(&from);
        curves.append(made);
      }
    }
    return eOk;
  });
}

}  // namespace

// Works in two stages. First the body is cut, along the jogs or by one plane, which yields the
// boundary, the fill and the parts behind and in front; then those parts become background and
// foreground, and colours are laid on. A null entity gives eInvalidInput; a section without a
// plane, or an entity with no body to cut, gives eNotApplicable.
OdResult OdDbSection::generateSectionGeometry(const OdDbEntity* entity, OdDbEntityPtrArray& intersectionBoundary,
                                              OdDbEntityPtrArray& intersectionFill,
                                              OdDbEntityPtrArray& backgroundGeometry,
                                              OdDbEntityPtrArray& foregroundGeometry,
                                              OdDbEntityPtrArray& curveTangencyLines) const {
  assertReadEnabled();
  // Emptied before any check, so an early return never leaves results from a previous call in the
  // caller's lists.
  intersectionBoundary.clear();
  intersectionFill.clear();
  backgroundGeometry.clear();
  foregroundGeometry.clear();
  curveTangencyLines.clear();
  if (!entity)
    return eInvalidInput;
  OdGePlane cut;
  if (plane(cut) != eOk)
    return eNotApplicable;
  // The body: a solid's own, or the solid a mesh makes.
  const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get();
  // Owns the solid made from a mesh until the function returns, since solid is only a plain
  // pointer to it.
  std::unique_ptr<OdDb3dSolid> converted;
  if (const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(entity).get()) {
    OdDb3dSolid* made = nullptr;
    if (mesh->convertToSolid(false, true, made) != eOk || !made)
      return eNotApplicable;
    converted.reset(made);
    solid = made;
  }
  if (!solid || solid->isNull())
    return eNotApplicable;

  // Null when there are no settings to open. The helpers below then fall back on defaults, and the
  // type stays a 2D section.
  OdDbSectionSettingsPtr settings = OdDbSectionSettings::cast(m_settings.openObject().get());
  Settings::SectionType type = Settings::k2dSection;
  if (!settings.isNull() && settings->currentSectionType() == Settings::k3dSection)
    type = Settings::k3dSection;
  // Without settings the boundary, the fill and the background are shown, the foreground and the
  // tangency lines not.
  auto shown = [&](Settings::Geometry geometry) {
    return settings.isNull() ? (geometry != Settings::kForegroundGeometry && geometry != Settings::kCurveTangencyLines)
                             : settings->visibility(type, geometry);
  };
  auto hidden = [&](Settings::Geometry geometry) { return !settings.isNull() && settings->hiddenLine(type, geometry); };

  // The fill of cut faces that lie in one plane, as one hatch.
  const auto fillOf = [&](const std::vector<TopoDS_Face>& faces, const OdGeVector3d& normal,
                          const OdGePoint3d& onPlane) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setPropertiesFrom(entity);
    hatch->setNormal(normal);
    // The plane's distance from the origin along its normal, the z that the loops leave out. For
    // the normal (0,0,1) and a point (3,4,5) it is 5.
    hatch->setElevation(OdGePoint3d(onPlane).transformBy(OdGeMatrix3d::worldToPlane(normal)).z);
    const OdString pattern = settings.isNull() ? OdString(L"SOLID") : settings->hatchPatternName(type, Settings::kIntersectionFill);
    hatch->setPattern(OdDbHatch::kPreDefined, pattern.isEmpty() ? OdString(L"SOLID") : pattern);
    // An empty pattern name counts as solid, and the name is compared without regard to case.
    hatch->setSolidFill(pattern.isEmpty() || pattern.iCompare(L"SOLID") == 0);
    // A face the kernel fails on leaves no fill rather than part of one.
    const OdResult traced = zmod::guarded([&] {
      for (const TopoDS_Face& face : faces)
        if (!appendFaceLoops(face, normal, *hatch))
          return eInvalidInput;
      return eOk;
    });
    // Faces whose loops were all passed over leave a hatch with none, which is not worth adding.
    if (traced == eOk && hatch->numLoops() > 0)
      intersectionFill.append(hatch);
  };

  zmod::Body behind, inFront;
  zmod::JoggedCut jogged;
  // A jogged line cuts along each of its segments; a straight one (and a
  // line the walls cannot follow) by the plane of its first segment.
  if (m_state == kPlane && m_vertices.size() > 2 &&
      zmod::cutAlongJogs(solid->body().shape(), m_vertices, m_vertical, normal(), jogged) == eOk) {
    behind = jogged.behind;
    inFront = jogged.inFront;
    if (shown(Settings::kIntersectionBoundary))
      appendOutlines(jogged.faces, *entity, intersectionBoundary);
    // Each face of a jogged cut lies in a plane of its own, so each gets its own hatch. Faces,
    // normals and origins are matched by index.
    if (shown(Settings::kIntersectionFill))
      for (size_t i = 0; i < jogged.faces.size(); ++i)
        fillOf({jogged.faces[i]}, jogged.normals[i], jogged.origins[i]);
  } else {
    OdDbRegion* sectionRegion = nullptr;
    const OdResult sectioned = solid->getSection(cut, sectionRegion);
    // Takes over the region getSection hands out, whatever its result, so that it is freed on
    // leaving this branch.
    std::unique_ptr<OdDbRegion> region(sectionRegion);
    if (region) {
      region->setPropertiesFrom(entity);
      if (shown(Settings::kIntersectionBoundary)) {
        OdRxObjectPtrArray curves;
        if (region->explode(curves) == eOk)
          for (const OdRxObjectPtr& curve : curves)
            intersectionBoundary.append(OdDbEntity::cast(curve));
      }
      if (shown(Settings::kIntersectionFill)) {
        std::vector<TopoDS_Face> faces;
        for (TopExp_Explorer face(region->sheet().shape(), TopAbs_FACE); face.More(); face.Next())
          faces.push_back(TopoDS::Face(face.Current()));
        // All faces of a straight cut share the one plane, so a single hatch holds the loops of
        // all of them.
        fillOf(faces, cut.normal(), cut.pointOnPlane());
      }
    }

    // The parts on the two sides: behind the plane is where the viewing
    // direction points.
    if (solid->body().slice(cut.pointOnPlane(), cut.normal(), behind, inFront) != eOk) {
      // Only a cut that met nothing puts the whole body on one side. After any other failure both
      // parts stay empty, and so do the background and foreground.
      if (sectioned == eNoIntersections) {
        // Wholly on one side: behind when its centre is.
        OdGeExtents3d extents;
        solid->getGeomExtents(extents);
        // With a plane through the origin and the normal (0,1,0), a body reaching from y = 2 to y
        // = 6 has its middle at 4; the product is positive, so it goes behind.
        const OdGePoint3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
        ((middle - cut.pointOnPlane()).dotProduct(cut.normal()) > 0 ? behind : inFront) = solid->body();
      }
    }
  }
  if (shown(Settings::kBackgroundGeometry)) {
    // A 3D section keeps the part behind as a solid; a 2D one gets its projected lines instead.
    if (type == Settings::k3dSection) {
      if (!behind.isNull()) {
        OdDb3dSolidPtr part = OdDb3dSolid::createObject();
        part->setPropertiesFrom(entity);
        part->setBody(behind);
        backgroundGeometry.append(part);
      }
    } else {
      projectOntoPlane(behind, cut, hidden(Settings::kBackgroundGeometry), backgroundGeometry);
      for (OdDbEntityPtr& line : backgroundGeometry) line->setPropertiesFrom(entity);
    }
  }
  // The foreground is drawn as lines for both section types.
  if (shown(Settings::kForegroundGeometry)) {
    projectOntoPlane(inFront, cut, hidden(Settings::kForegroundGeometry), foregroundGeometry);
    for (OdDbEntityPtr& line : foregroundGeometry) line->setPropertiesFrom(entity);
  }
  const OdDbSectionSettings* read = settings.get();
  // Colours come last, over the properties copied from the entity above.
  applyColour(intersectionBoundary, read, type, Settings::kIntersectionBoundary);
  applyColour(intersectionFill, read, type, Settings::kIntersectionFill);
  applyColour(backgroundGeometry, read, type, Settings::kBackgroundGeometry);
  applyColour(foregroundGeometry, read, type, Settings::kForegroundGeometry);
  const bool any = !intersectionBoundary.isEmpty() || !intersectionFill.isEmpty() ||
                   !backgroundGeometry.isEmpty() || !foregroundGeometry.isEmpty();
  // Also the result when the body was cut but the settings show none of the pieces that came of
  // it.
  return any ? eOk : eNoIntersections;
}
