// The modeler's body: every result it hands on is a valid, outward solid,
// and its text gives back the same body.
#include "Body.h"
#include "CurveEdges.h"
#include "ModelerDataLines.h"
#include "ShapeGeometry.h"

#include <gtest/gtest.h>
#include <drawing/GePlane.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <drawing/Db3dSolid.h>
#include <drawing/DbCurve.h>
#include <drawing/DbRegion.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Ax3.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

namespace {

double signedVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

zmod::Body box() {
  zmod::Body body;
  EXPECT_EQ(zmod::Body::box(10, 20, 30, body), eOk);
  return body;
}

TEST(Body, MirroredBodiesAreValidAndFaceOutward) {
  const OdGeMatrix3d mirrors[] = {
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis)),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, -1, 2))),
      OdGeMatrix3d::mirroring(OdGePoint3d(5, 5, 5)),
      OdGeMatrix3d::scaling(-3.0),
  };
  for (const OdGeMatrix3d& mirror : mirrors) {
    zmod::Body mirrored;
    ASSERT_EQ(box().transformed(mirror, mirrored), eOk);
    EXPECT_TRUE(BRepCheck_Analyzer(mirrored.shape()).IsValid());
    EXPECT_GT(signedVolume(mirrored.shape()), 0.0);
  }
}

// The kernel's primitive makers build valid solids by construction: their
// bodies are measured but not run through the kernel's check (the costliest
// step of a primitive), placed any way a similarity places them. Solids of
// our own sewing or sweeping are checked. Each checked here all the same.
TEST(Body, ExactPrimitivesAreMeasuredWithoutTheKernelsCheck) {
  constexpr double pi = 3.14159265358979323846;
  const double scale = 2.5;
  const OdGeMatrix3d placements[] = {
      OdGeMatrix3d::kIdentity,
      OdGeMatrix3d::translation(OdGeVector3d(100, -50, 7)) * OdGeMatrix3d::scaling(scale) *
          OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3)),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, -1, 2))),
  };
  const double frustum = 4 * pi / 3 * (4 + 1 + 2);
  const struct {
    const char* name;
    std::function<OdResult(const OdGeMatrix3d&, zmod::Checking, zmod::Body&)> make;
    double volume;
    unsigned long long checks;
  } cases[] = {
      {"box", [](auto& at, auto checking, auto& body) { return zmod::Body::box(3, 4, 5, at, checking, body); }, 60, 0},
      {"cylinder", [](auto& at, auto checking, auto& body) { return zmod::Body::frustum(4, 2, 2, 2, at, checking, body); },
       16 * pi, 0},
      {"frustum", [](auto& at, auto checking, auto& body) { return zmod::Body::frustum(4, 2, 2, 1, at, checking, body); },
       frustum, 0},
      {"cone", [](auto& at, auto checking, auto& body) { return zmod::Body::frustum(4, 2, 2, 0, at, checking, body); },
       16 * pi / 3, 0},
      {"wedge", [](auto& at, auto checking, auto& body) { return zmod::Body::wedge(3, 4, 5, at, checking, body); }, 30, 0},
      {"sphere", [](auto& at, auto checking, auto& body) { return zmod::Body::sphere(2, at, checking, body); },
       32 * pi / 3, 0},
      {"ring torus", [](auto& at, auto checking, auto& body) { return zmod::Body::torus(5, 1, at, checking, body); },
       10 * pi * pi, 0},
      {"pyramid (sewn)",
       [](auto& at, auto checking, auto& body) { return zmod::Body::pyramid(3, 4, 2, 0, at, checking, body); },
       // A square of circumradius 2 (side 2 sqrt 2), height 3.
       8.0, 1},
      {"elliptic cylinder (swept)",
       [](auto& at, auto checking, auto& body) { return zmod::Body::frustum(4, 2, 1, 2, at, checking, body); },
       8 * pi, 1},
      {"horn torus", [](auto& at, auto checking, auto& body) { return zmod::Body::torus(2, 2, at, checking, body); },
       16 * pi * pi, 1},
  };
  for (const auto& c : cases) {
    for (const OdGeMatrix3d& placement : placements) {
      SCOPED_TRACE(::testing::Message() << c.name << " placed " << placement(0, 0) << " " << placement(0, 3));
      const double s = placement.getCsXAxis().length();
      zmod::Body body;
      unsigned long long before = zmod::solidChecksRun();
      ASSERT_EQ(c.make(placement, zmod::Checking::kFull, body), eOk);
      EXPECT_EQ(zmod::solidChecksRun() - before, c.checks);
      EXPECT_FALSE(body.isPreview());
      EXPECT_TRUE(BRepCheck_Analyzer(body.shape()).IsValid());
      EXPECT_NEAR(signedVolume(body.shape()), c.volume * s * s * s, 1e-9 * c.volume * s * s * s);
      // A preview so made, checked as it is posted.
      zmod::Body preview;
      ASSERT_EQ(c.make(placement, zmod::Checking::kPreview, preview), eOk);
      before = zmod::solidChecksRun();
      ASSERT_EQ(preview.check(), eOk);
      EXPECT_EQ(zmod::solidChecksRun() - before, c.checks);
      EXPECT_GT(signedVolume(preview.shape()), 0.0);
    }
  }
  // Sizes near the kernel's tolerance, or places far out, are checked: a
  // ring's tube as thin as the tolerance fails the check.
  zmod::Body body;
  unsigned long long before = zmod::solidChecksRun();
  EXPECT_NE(zmod::Body::torus(5, 1e-7, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, body), eOk);
  EXPECT_EQ(zmod::solidChecksRun() - before, 1u);
  before = zmod::solidChecksRun();
  ASSERT_EQ(zmod::Body::sphere(3, OdGeMatrix3d::translation(OdGeVector3d(1e7, 0, 0)), zmod::Checking::kFull, body),
            eOk);
  EXPECT_EQ(zmod::solidChecksRun() - before, 1u);
}

// The faces of a solid the kernel's check passed are sound sheets: its
// explode makes their regions without checking them again; a preview's are
// checked.
TEST(Body, ExplodedFacesOfACheckedSolidAreNotCheckedAgain) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "a preview" : "a solid");
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->setPreview(preview), eOk);
    ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
    ASSERT_EQ(solid->isPreview(), preview);
    OdRxObjectPtrArray pieces;
    const unsigned long long before = zmod::solidChecksRun();
    ASSERT_EQ(solid->explode(pieces), eOk);
    EXPECT_EQ(zmod::solidChecksRun() - before, preview ? 6u : 0u);
    ASSERT_EQ(pieces.length(), 6u);
    double area = 0.0;
    for (const OdRxObjectPtr& piece : pieces) {
      OdDbRegionPtr region = OdDbRegion::cast(piece.get());
      ASSERT_FALSE(region.isNull());
      double each = 0.0;
      ASSERT_EQ(region->getArea(each), eOk);
      area += each;
    }
    EXPECT_NEAR(area, 2 * (10 * 20 + 20 * 30 + 30 * 10), 1e-9);
  }
}

TEST(Body, AnInsideOutSolidIsTurnedOutward) {
  TopoDS_Shape insideOut = box().shape();
  insideOut.Reverse();
  ASSERT_LT(signedVolume(insideOut), 0.0);
  zmod::Body body;
  ASSERT_EQ(zmod::Body::fromShape(insideOut, body), eOk);
  EXPECT_NEAR(signedVolume(body.shape()), 6000, 1e-8);
}

TEST(Body, WhatIsNoSolidIsRefused) {
  zmod::Body body = box();
  EXPECT_EQ(zmod::Body::fromShape(TopoDS_Shape(), body), eGeneralModelingFailure);
  BRepBuilderAPI_MakePolygon outline(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), Standard_True);
  EXPECT_EQ(zmod::Body::fromShape(outline.Wire(), body), eGeneralModelingFailure);
  EXPECT_NEAR(signedVolume(body.shape()), 6000, 1e-8) << "the body stays as it was";
}

TEST(Body, TextGivesBackTheSameBodyAndText) {
  zmod::Body turned;
  ASSERT_EQ(box().transformed(OdGeMatrix3d::rotation(1.0, OdGeVector3d(3, 2, 1)), turned), eOk);
  std::string text;
  ASSERT_EQ(turned.toText(text), eOk);
  zmod::Body read;
  ASSERT_EQ(zmod::Body::fromText(text, read), eOk);
  EXPECT_NEAR(signedVolume(read.shape()), 6000, 1e-8);
  std::string again;
  ASSERT_EQ(read.toText(again), eOk);
  EXPECT_EQ(again, text);
  OdGeExtents3d before, after;
  turned.extents(before);
  read.extents(after);
  EXPECT_EQ(after.minPoint(), before.minPoint());
  EXPECT_EQ(after.maxPoint(), before.maxPoint());
}

TEST(Body, DamagedTextGivesAResultCode) {
  zmod::Body body;
  EXPECT_EQ(zmod::Body::fromText("\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 3\n1\n", body),
            eGeneralModelingFailure);
  EXPECT_TRUE(body.isNull());
}

TEST(Body, AnotherModelersTextIsKeptAsItIs) {
  const std::string foreign = "21800 0 1 0\n@8 unknown 12 body $-1 -1 $1 #\n";
  zmod::Body body;
  ASSERT_EQ(zmod::Body::fromText(foreign, body), eOk);
  EXPECT_TRUE(body.isNull());
  EXPECT_TRUE(body.isForeign());
  std::string text;
  ASSERT_EQ(body.toText(text), eOk);
  EXPECT_EQ(text, foreign);
  zmod::Body moved;
  EXPECT_EQ(body.transformed(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), moved), eNotApplicable);
}

// Text cut short gives no shape: the standard modeler text (ours, as any
// program's) is kept as it came, to be written back; the kernel's own text
// of earlier drawings is refused.
TEST(Body, TextCutShortGivesNoShape) {
  std::string text, kernelText;
  ASSERT_EQ(box().toText(text), eOk);
  ASSERT_EQ(box().toKernelText(kernelText), eOk);
  for (const double part : {0.1, 0.5, 0.9, 0.99}) {
    const std::string cut = text.substr(0, static_cast<size_t>(text.size() * part));
    zmod::Body body;
    ASSERT_EQ(zmod::Body::fromText(cut, body), eOk) << part;
    EXPECT_TRUE(body.isNull());
    EXPECT_TRUE(body.isForeign());
    std::string kept;
    EXPECT_EQ(body.toText(kept), eOk);
    EXPECT_EQ(kept, cut);
    zmod::Body old;
    EXPECT_EQ(zmod::Body::fromText(kernelText.substr(0, static_cast<size_t>(kernelText.size() * part)), old),
              eGeneralModelingFailure)
        << part;
    EXPECT_TRUE(old.isNull());
  }
}

TEST(ModelerDataLines, CodingSwapsPrintableCharactersAndKeepsSpaces) {
  const OdArray<OdString> lines = zmod::encodeDataLines("AZ az 09\n~!\n\nend");
  ASSERT_EQ(lines.length(), 4u);
  EXPECT_EQ(lines[0], OdString(L"^E >% of"));
  EXPECT_EQ(lines[1], OdString(L"!~"));
  EXPECT_EQ(lines[2], OdString());
  EXPECT_EQ(zmod::decodeDataLines(lines), "AZ az 09\n~!\n\nend\n");
}

}  // namespace

// An edge that has only a curve on a plane, as files from other modelers
// and some kernel results hold them: its spline is the curve carried into
// the plane exactly (poles and weights as they are), the edge's way, and
// the curve made from it is that spline rather than nothing.
TEST(EdgeWithoutA3dCurve, ItsCurveOnAPlaneIsCarriedIntoThePlaneExactly) {
  // A plane moved away from the origin and tilted, and placed once more
  // by the edge's location.
  const gp_Ax3 frame(gp_Pnt(3, -2, 5), gp_Dir(1, 1, 1), gp_Dir(1, -1, 0));
  const Handle(Geom_Plane) plane = new Geom_Plane(frame);
  gp_Trsf moved;
  moved.SetTranslation(gp_Vec(0, 0, 7));
  // Two arcs of ellipses with semi-axes 4 and 2 along the plane's axes: a
  // rational quadratic quarter about (0, 0) and a conic arc about (1, 1).
  TColgp_Array1OfPnt2d poles(1, 3);
  poles(1) = gp_Pnt2d(4, 0);
  poles(2) = gp_Pnt2d(4, 2);
  poles(3) = gp_Pnt2d(0, 2);
  TColStd_Array1OfReal weights(1, 3);
  weights(1) = 1.0;
  weights(2) = std::sqrt(0.5);
  weights(3) = 1.0;
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0.0;
  knots(2) = 1.0;
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities(1) = 3;
  multiplicities(2) = 3;
  const struct {
    Handle(Geom2d_Curve) curve;
    gp_Pnt2d center;
  } arcs[] = {
      {new Geom2d_BSplineCurve(poles, weights, knots, multiplicities, 2), gp_Pnt2d(0, 0)},
      {new Geom2d_TrimmedCurve(new Geom2d_Ellipse(gp_Ax2d(gp_Pnt2d(1, 1), gp_Dir2d(1, 0)), 4, 2), 0.3, 2.5),
       gp_Pnt2d(1, 1)},
  };
  const gp_XYZ origin = frame.Location().XYZ() + gp_XYZ(0, 0, 7);
  // Where a point of the plane lies in space, and back, worked out here.
  const auto inSpace = [&](const gp_Pnt2d& uv) {
    return gp_Pnt(origin + frame.XDirection().XYZ() * uv.X() + frame.YDirection().XYZ() * uv.Y());
  };
  const auto ellipseResidual = [&](const gp_Pnt& point, const gp_Pnt2d& center) {
    const gp_XYZ offset = point.XYZ() - origin;
    const double x = offset.Dot(frame.XDirection().XYZ()) - center.X();
    const double y = offset.Dot(frame.YDirection().XYZ()) - center.Y();
    return std::fabs(x * x / 16 + y * y / 4 - 1) + std::fabs(offset.Dot(frame.Direction().XYZ()));
  };
  for (const auto& arc : arcs) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "reversed" : "forward");
      TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(arc.curve, plane);
      ASSERT_FALSE(edge.IsNull());
      edge.Move(TopLoc_Location(moved));
      double first = 0.0, last = 0.0;
      ASSERT_TRUE(BRep_Tool::Curve(edge, first, last).IsNull()) << "the fixture has a 3D curve";
      if (reversed)
        edge.Reverse();
      const Handle(Geom_BSplineCurve) spline = zmod::splineOfEdge(edge);
      ASSERT_FALSE(spline.IsNull());
      for (int i = 0; i <= 16; ++i) {
        const double s = spline->FirstParameter() + (spline->LastParameter() - spline->FirstParameter()) * i / 16.0;
        EXPECT_LT(ellipseResidual(spline->Value(s), arc.center), 1e-12) << "point " << i;
      }
      const gp_Pnt2d from = arc.curve->Value(arc.curve->FirstParameter());
      const gp_Pnt2d to = arc.curve->Value(arc.curve->LastParameter());
      const gp_Pnt start = inSpace(reversed ? to : from), end = inSpace(reversed ? from : to);
      EXPECT_LT(spline->StartPoint().Distance(start), 1e-12);
      EXPECT_LT(spline->EndPoint().Distance(end), 1e-12);
      const OdDbEntityPtr made = zmod::curveFromEdge(edge);
      ASSERT_FALSE(made.isNull());
      OdGePoint3d madeStart, madeMiddle;
      double madeEnd = 0.0;
      const OdDbCurve* madeCurve = OdDbCurve::cast(made).get();
      ASSERT_NE(madeCurve, nullptr);
      ASSERT_EQ(madeCurve->getStartPoint(madeStart), eOk);
      // (arcs of conics run counter-clockwise about their axis, whichever
      // way the edge goes)
      EXPECT_LT(std::min(madeStart.distanceTo(OdGePoint3d(start.X(), start.Y(), start.Z())),
                         madeStart.distanceTo(OdGePoint3d(end.X(), end.Y(), end.Z()))),
                1e-9);
      ASSERT_EQ(madeCurve->getEndParam(madeEnd), eOk);
      ASSERT_EQ(madeCurve->getPointAtParam(madeEnd / 2, madeMiddle), eOk);
      EXPECT_LT(ellipseResidual(gp_Pnt(madeMiddle.x, madeMiddle.y, madeMiddle.z), arc.center), 1e-9);
    }
  }
}
