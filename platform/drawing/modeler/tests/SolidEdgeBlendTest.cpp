// Edges of solids rounded and bevelled, and the graphics markers, faces at
// an edge and pieces of a solid's faces that the edge commands read.
#include "MeshTestSupport.h"
#include "ProfileTestSupport.h"

#include <drawing/DbFace.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <limits>

namespace {

// The box is centred on the origin, so its faces lie at -5 and +5 on each axis. A failed createBox
// is recorded with EXPECT, because the ASSERT macros cannot be used in a function that returns a
// value.
OdDb3dSolidPtr cube() {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  EXPECT_EQ(box->createBox(10, 10, 10), eOk);
  return box;
}

// Edge markers are taken to run from 1 without gaps: the count is the number of markers that yield
// a copy before the first null one. The solid is asked again on each call, so the result is right
// after a blend too.
int edgeCount(const OdDb3dSolid& solid) {
  int count = 0;
  for (OdGsMarker index = 1;; ++index) {
    if (solid.subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, index)).isNull())
      return count;
    ++count;
  }
}

// The edge whose line runs between the two points, either way; 0 for none.
OdGsMarker edgeBetween(const OdDb3dSolid& solid, const OdGePoint3d& a, const OdGePoint3d& b) {
  // edgeCount runs again on each pass, which costs time on large solids but is harmless here,
  // since nothing in the loop changes the solid.
  for (OdGsMarker index = 1; index <= edgeCount(solid); ++index) {
    OdDbLinePtr line = OdDbLine::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, index)).get());
    // The copy of a circular edge is no line, so rims and arcs are passed over.
    if (line.isNull())
      continue;
    // The direction in which the modeler runs an edge is not for the caller to know, so both
    // orders of the end points match.
    if ((line->startPoint().isEqualTo(a) && line->endPoint().isEqualTo(b)) ||
        (line->startPoint().isEqualTo(b) && line->endPoint().isEqualTo(a)))
      return index;
  }
  // Markers start at 1, which leaves 0 free to mean that no edge was found.
  return 0;
}

// The face whose copy is flat at the height z with its normal along Z.
OdGsMarker faceAtHeight(const OdDb3dSolid& solid, double z) {
  for (OdGsMarker index = 1; index <= solid.numFaces(); ++index) {
    OdDbRegionPtr region = OdDbRegion::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, index)).get());
    // A curved face has no region as its copy and cannot lie at a single height.
    if (region.isNull())
      continue;
    const OdGeExtents3d box = extentsOf(*region);
    // Both ends of the Z range must be at z. A side face of the cube touches z = 5 with its upper
    // end but starts at -5, so it does not match.
    if (std::fabs(box.minPoint().z - z) < 1e-9 && std::fabs(box.maxPoint().z - z) < 1e-9)
      return index;
  }
  return 0;
}

// Gives -1 for a face that is curved or does not exist, a value no expected area can equal, so a
// failed lookup shows up as a failed comparison.
double faceArea(const OdDb3dSolid& solid, OdGsMarker face) {
  OdDbRegionPtr region = OdDbRegion::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, face)).get());
  double area = -1;
  if (!region.isNull())
    region->getArea(area);
  return area;
}

// The top edge along y = -5 of a cube of 10 about the origin.
OdGsMarker topFrontEdge(const OdDb3dSolid& solid) {
  // Gives 0 once that edge has been blended away, so look it up before the edit.
  return edgeBetween(solid, OdGePoint3d(-5, -5, 5), OdGePoint3d(5, -5, 5));
}

// Rounds the listed edges with one common radius. filletEdges takes parallel arrays, so each edge
// adds one entry to all four.
OdResult fillet(OdDb3dSolid& solid, std::initializer_list<OdGsMarker> edges, double radius) {
  std::vector<OdDbSubentId> ids;
  // The ids are all in place before the next loop takes their addresses; a vector that grew
  // afterwards could move them and leave the pointers dangling.
  for (OdGsMarker edge : edges) ids.emplace_back(OdDb::kEdgeSubentType, edge);
  OdArray<OdDbSubentId*> pointers;
  OdArray<double> radii, starts, ends;
  for (OdDbSubentId& id : ids) {
    pointers.append(&id);
    radii.append(radius);
    starts.append(0.0);
    ends.append(1.0);
  }
  return solid.filletEdges(pointers, radii, starts, ends);
}

// The distance base is measured on baseFace and other on the second face at the edge. The id is a
// local, which is enough because the pointer to it is used during this call.
OdResult chamfer(OdDb3dSolid& solid, OdGsMarker edge, OdGsMarker baseFace, double base, double other) {
  OdDbSubentId id(OdDb::kEdgeSubentType, edge);
  OdArray<OdDbSubentId*> pointers;
  pointers.append(&id);
  return solid.chamferEdges(pointers, OdDbSubentId(OdDb::kFaceSubentType, baseFace), base, other);
}

TEST(SolidEdgeBlends, OneEdgeFilletedRemovesItsCorner) {
  OdDb3dSolidPtr box = cube();
  const OdGsMarker edge = topFrontEdge(*box);
  ASSERT_NE(edge, 0);
  ASSERT_EQ(fillet(*box, {edge}, 2), eOk);
  // Along the edge a square of side 2 less a quarter disc goes: 4 * (1 - pi/4) is about 0.858,
  // times the length 10 gives 8.58, so about 991.42 is left.
  EXPECT_NEAR(volumeOf(*box), 1000 - 10 * 4 * (1 - kPi / 4), 1e-6);
  EXPECT_EQ(box->numFaces(), 7);
  // A filleted box is no longer a box, so the record of how it was made must be gone; stale
  // dimensions would describe another shape.
  EXPECT_EQ(box->primitive().kind, OdDb3dSolidPrimitive::kNone);
}

TEST(SolidEdgeBlends, ThreeEdgesAtACornerGiveAValidBlend) {
  OdDb3dSolidPtr box = cube();
  const OdGePoint3d corner(-5, -5, 5);
  // The three edges are looked up before the edit, as the fillet takes them away and may number
  // the rest anew.
  const OdGsMarker edges[3] = {edgeBetween(*box, corner, OdGePoint3d(5, -5, 5)),
                               edgeBetween(*box, corner, OdGePoint3d(-5, 5, 5)),
                               edgeBetween(*box, corner, OdGePoint3d(-5, -5, -5))};
  ASSERT_EQ(fillet(*box, {edges[0], edges[1], edges[2]}, 1), eOk);
  // What one fillet of radius 1 would leave, about 997.85. Three must take more than that.
  const double single = 1000 - 10 * (1 - kPi / 4);
  EXPECT_LT(volumeOf(*box), single);
  // Three separate fillets would take 6.44 and leave about 993.56. Near the corner they overlap,
  // and the shared part goes once, so the true volume lies above this bound.
  EXPECT_GT(volumeOf(*box), 1000 - 3 * 10 * (1 - kPi / 4));
  EXPECT_GE(box->numFaces(), 6 + 3 + 1) << "a face per edge and one for the corner";
}

TEST(SolidEdgeBlends, CylinderRimFilletMatchesPappus) {
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  // The height comes first, then the radii; equal radii make a cylinder. It is centred on the
  // origin, so its rims lie at z = -5 and z = 5.
  ASSERT_EQ(cylinder->createFrustum(10, 5, 5, 5), eOk);
  OdGsMarker rim = 0;
  for (OdGsMarker index = 1; index <= edgeCount(*cylinder); ++index) {
    OdDbCirclePtr circle = OdDbCircle::cast(cylinder->subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, index)).get());
    // Of the two rims just the upper one has its centre above zero, so it does not matter that the
    // loop runs on after a match.
    if (!circle.isNull() && circle->center().z > 0)
      rim = index;
  }
  ASSERT_NE(rim, 0);
  ASSERT_EQ(fillet(*cylinder, {rim}, 1), eOk);
  const double R = 5, h = 10, r = 1;
  // Pappus: the area removed times the path of its centroid. The area is 1 - pi/4, about 0.2146,
  // and its centroid lies about 0.2234 in from the rim, so on a radius of 4.7766. The ring removed
  // is then about 6.44 of the 785.40.
  const double removed = 2 * kPi * r * r * (1 - kPi / 4) * (R - r * (10 - 3 * kPi) / (12 - 3 * kPi));
  EXPECT_NEAR(volumeOf(*cylinder), kPi * R * R * h - removed, 1e-5);
}

TEST(SolidEdgeBlends, ChamferDistancesAreMeasuredOnTheirFaces) {
  // The pairs are 1 and 3, then 3 and 1. Both take away 1 * 3 * 10 / 2 = 15, so the volume alone
  // could not tell swapped distances apart; the area of the top face can, 90 against 70.
  for (const double top : {1.0, 3.0}) {
    const double front = 4.0 - top;
    OdDb3dSolidPtr box = cube();
    const OdGsMarker topFace = faceAtHeight(*box, 5);
    ASSERT_EQ(chamfer(*box, topFrontEdge(*box), topFace, top, front), eOk);
    EXPECT_NEAR(volumeOf(*box), 1000 - top * front * 10 / 2, 1e-6);
    // The top face is looked up again by its height, since its marker from before the chamfer need
    // not hold afterwards.
    EXPECT_NEAR(faceArea(*box, faceAtHeight(*box, 5)), 10 * (10 - top), 1e-6) << "the base face loses the first";
  }
}

// Which flat side of the cube a face lies in: its axis and side as one
// number (1..3 for x, y, z at -5, 4..6 at +5); 0 for a face that is no side.
int sideOf(const OdDb3dSolid& solid, OdGsMarker face) {
  // Works from the extents, so a side trimmed by a blend still counts as the same side. That makes
  // the number usable both before and after an edit, unlike a marker.
  OdDbRegionPtr region = OdDbRegion::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, face)).get());
  if (region.isNull())
    return 0;
  const OdGeExtents3d box = extentsOf(*region);
  for (int axis = 0; axis < 3; ++axis) {
    const double low = box.minPoint()[axis], high = box.maxPoint()[axis];
    // Flat across this axis and 5 away from the origin. The face of a fillet or bevel spans a
    // range in both y and z and lies at neither end of x, so it fails here for each axis.
    if (std::fabs(high - low) < 1e-9 && std::fabs(std::fabs(low) - 5) < 1e-9)
      return axis + 1 + (low > 0 ? 3 : 0);
  }
  return 0;
}

// Each side coloured by its own number: the blend trims two sides and
// cuts the corners of two more, and every side keeps its colour; the face
// the blend makes has none, nor has the edge it replaced.
TEST(SolidEdgeBlends, EachFaceKeepsItsColourThroughTheBlend) {
  for (const bool rounded : {true, false}) {
    SCOPED_TRACE(rounded ? "fillet" : "chamfer");
    OdDb3dSolidPtr box = cube();
    // The colour follows the position of a face and not its marker, so the check after the blend
    // holds even if the faces are numbered in another order.
    for (OdGsMarker face = 1; face <= box->numFaces(); ++face) {
      const int side = sideOf(*box, face);
      ASSERT_NE(side, 0);
      ASSERT_EQ(box->setSubentColor(OdDbSubentId(OdDb::kFaceSubentType, face), OdCmColor::fromIndex(side)), eOk);
    }
    const OdGsMarker edge = topFrontEdge(*box);
    // Colour 9 is none of the side colours 1 to 6, so it could not be mistaken for one if it
    // passed from the edge to a face.
    ASSERT_EQ(box->setSubentColor(OdDbSubentId(OdDb::kEdgeSubentType, edge), OdCmColor::fromIndex(9)), eOk);
    ASSERT_EQ(rounded ? fillet(*box, {edge}, 2) : chamfer(*box, edge, faceAtHeight(*box, 5), 2, 2), eOk);
    ASSERT_EQ(box->numFaces(), 7);
    int sides = 0;
    for (OdGsMarker face = 1; face <= box->numFaces(); ++face) {
      OdCmColor color;
      ASSERT_EQ(box->getSubentColor(OdDbSubentId(OdDb::kFaceSubentType, face), color), eOk);
      const int side = sideOf(*box, face);
      if (side == 0) {
        // An uncoloured face reads as ByLayer, so the new face must not have inherited the colour
        // of a neighbour.
        EXPECT_TRUE(color.isByLayer()) << "the blend's own face";
        continue;
      }
      ++sides;
      EXPECT_EQ(color, OdCmColor::fromIndex(side)) << "side " << side;
    }
    // Together with the seven faces asserted above, this leaves exactly one face for the branch
    // without a side.
    EXPECT_EQ(sides, 6);
    // The coloured edge is gone, but another edge may now have its number. None may pick up the
    // colour through that number.
    for (OdGsMarker index = 1; index <= edgeCount(*box); ++index) {
      OdCmColor color;
      ASSERT_EQ(box->getSubentColor(OdDbSubentId(OdDb::kEdgeSubentType, index), color), eOk);
      EXPECT_TRUE(color.isByLayer()) << "edge " << index;
    }
  }
}

// One refused call. Each row of the table spoils a single argument and leaves the others usable,
// so the refusal can be put down to that argument.
struct BadBlend {
  const char* name;
  OdGsMarker edge;   // 0: the top front edge
  double radius;
  int arrays;        // the length of the radius array
};

class SolidEdgeBlendsRefused : public ::testing::TestWithParam<BadBlend> {};

TEST_P(SolidEdgeBlendsRefused, LeaveTheSolidAsItWas) {
  OdDb3dSolidPtr box = cube();
  // 0 stands for the top front edge, whose marker is known once the box exists. A row that wants a
  // marker below 1 therefore has to use a negative number.
  OdDbSubentId id(OdDb::kEdgeSubentType, GetParam().edge ? GetParam().edge : topFrontEdge(*box));
  OdArray<OdDbSubentId*> pointers;
  pointers.append(&id);
  OdArray<double> radii, setbacks;
  // There is one edge and one setback, so a count of 2 makes the radius array disagree with the
  // others while its values stay good.
  for (int k = 0; k < GetParam().arrays; ++k) radii.append(GetParam().radius);
  setbacks.append(0.0);
  EXPECT_EQ(box->filletEdges(pointers, radii, setbacks, setbacks), eInvalidInput);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);
  // The primitive record must survive a refusal, whereas a fillet that succeeds clears it.
  EXPECT_EQ(box->primitive().kind, OdDb3dSolidPrimitive::kBox);
}

// The radii of zero, below zero and NaN are tried on a real edge. Marker 99 lies past the twelve
// edges of a cube.
INSTANTIATE_TEST_SUITE_P(
    Edges, SolidEdgeBlendsRefused,
    ::testing::Values(BadBlend{"ZeroRadius", 0, 0.0, 1}, BadBlend{"NegativeRadius", 0, -1.0, 1},
                      BadBlend{"NotANumber", 0, std::numeric_limits<double>::quiet_NaN(), 1},
                      BadBlend{"NoSuchEdge", 99, 1.0, 1}, BadBlend{"EdgeZero", -1, 1.0, 1},
                      BadBlend{"ArraysOfOtherLengths", 0, 1.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolidEdgeBlends, WhatTheModelerCannotDoIsAFailure) {
  OdDb3dSolidPtr box = cube();
  // The edge exists and the radius is positive, so the arguments pass; it is the modeler that
  // cannot fit a radius of 20 on a cube of 10. Hence the modeling failure and not eInvalidInput.
  EXPECT_EQ(fillet(*box, {topFrontEdge(*box)}, 20), eGeneralModelingFailure);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);
  const OdGsMarker bottom = faceAtHeight(*box, -5);
  // The bottom face is a real face but does not touch the top front edge, so there would be
  // nowhere to measure the base distance. That is a fault in the arguments.
  EXPECT_EQ(chamfer(*box, topFrontEdge(*box), bottom, 1, 1), eInvalidInput) << "the edge is not on the base face";
  EXPECT_EQ(chamfer(*box, topFrontEdge(*box), faceAtHeight(*box, 5), 20, 20), eGeneralModelingFailure);
  EXPECT_NEAR(volumeOf(*box), 1000, 1e-9);
}

TEST(SolidEdgeMarkers, FacesAndEdgesByMarker) {
  OdDb3dSolidPtr box = cube();
  const OdGsMarker top = faceAtHeight(*box, 5), edge = topFrontEdge(*box);
  OdArray<OdGsMarker> markers;
  ASSERT_EQ(box->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDb::kFaceSubentType, top), markers), eOk);
  // The face's own marker and those of its four edges.
  ASSERT_EQ(markers.length(), 5u);
  // A marker carries the kind in its remainder by 4, 1 for a face and 2 for an edge, and the
  // subentity's number in the quotient. Face 3 would be 13 and edge 3 would be 14.
  EXPECT_EQ(markers[0], 4 * top + 1);
  for (unsigned k = 1; k < 5; ++k) EXPECT_EQ(markers[k] % 4, 2);
  ASSERT_EQ(box->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDb::kEdgeSubentType, edge), markers), eOk);
  // An edge answers with its own marker alone, and the array is replaced: the five markers from
  // the face are no longer in it.
  EXPECT_EQ(markers, (OdArray<OdGsMarker>{4 * edge + 2}));
  // A cube has six faces, so 7 is the first number past the end.
  EXPECT_EQ(box->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDb::kFaceSubentType, 7), markers), eInvalidInput);

  // The faces at an edge's marker are the two that meet there.
  int count = 0;
  // The call allocates this array and the caller frees it with delete[], which has to happen
  // before the pointer is used for the next query.
  OdDbFullSubentPath* paths = nullptr;
  ASSERT_EQ(box->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 4 * edge + 2, OdGePoint3d(), OdGeMatrix3d(), count,
                                          paths),
            eOk);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(paths[0].subentId().index(), top) << "seen from above, the top face first";
  // Read before the array goes, as the second half of the test compares against it.
  const OdGsMarker front = paths[1].subentId().index();
  delete[] paths;
  // Seen from the front (the display's Z axis towards -Y), the front face first.
  OdGeMatrix3d fromFront;
  // The identity is altered in two rows: display y becomes world z, and display z becomes minus
  // world y. The front normal (0, -1, 0) then points at the viewer with z = 1, while the top
  // normal (0, 0, 1) gets z = 0.
  fromFront.entry[1][1] = 0;
  fromFront.entry[1][2] = 1;
  fromFront.entry[2][1] = -1;
  fromFront.entry[2][2] = 0;
  ASSERT_EQ(box->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 4 * edge + 2, OdGePoint3d(), fromFront, count,
                                          paths),
            eOk);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(paths[0].subentId().index(), front);
  EXPECT_EQ(paths[1].subentId().index(), top);
  delete[] paths;
  // The kind asked for and the kind of the marker may differ: a face's marker with the edge type
  // gives the edges around that face.
  ASSERT_EQ(box->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 4 * top + 1, OdGePoint3d(), OdGeMatrix3d(), count,
                                          paths),
            eOk);
  EXPECT_EQ(count, 4) << "the edges of a face at its marker";
  delete[] paths;
}

TEST(SolidEdgeMarkers, ACylinderCapHasItsCircleAndTheSideNoSeam) {
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  ASSERT_EQ(cylinder->createFrustum(10, 5, 5, 5), eOk);
  for (OdGsMarker face = 1; face <= cylinder->numFaces(); ++face) {
    OdArray<OdGsMarker> markers;
    ASSERT_EQ(cylinder->getGsMarkersAtSubentPath(OdDbFullSubentPath(OdDb::kFaceSubentType, face), markers), eOk);
    // A curved face has no region copy, which is what tells the side from the caps.
    const bool side = OdDbRegion::cast(cylinder->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, face)).get())
                          .isNull();
    // A cap lists itself and its circle, which makes 2. The side lists itself and both circles,
    // which makes 3; a seam would make it 4.
    EXPECT_EQ(markers.length(), side ? 3u : 2u) << "face " << face;
  }
}

TEST(SolidExplode, FlatFacesAsRegionsCurvedFacesAsTheirEdges) {
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(cube()->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 6u);
  for (const OdRxObjectPtr& piece : pieces) EXPECT_TRUE(piece->isKindOf(OdDbRegion::desc()));

  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  ASSERT_EQ(cylinder->createFrustum(10, 5, 5, 5), eOk);
  // Emptied so that the counts below are those of the cylinder alone.
  pieces.clear();
  ASSERT_EQ(cylinder->explode(pieces), eOk);
  int regions = 0, circles = 0;
  for (const OdRxObjectPtr& piece : pieces) {
    // isKindOf gives a bool, which adds 1 for a match and 0 otherwise.
    regions += piece->isKindOf(OdDbRegion::desc());
    circles += piece->isKindOf(OdDbCircle::desc());
  }
  EXPECT_EQ(regions, 2);
  EXPECT_EQ(circles, 2);
  // Two caps as regions and the two circles that bound the side. The total rules out a further
  // piece of some other kind, which the two counts would miss.
  EXPECT_EQ(pieces.length(), 4u) << "no seam";
  // A solid with no body has nothing to explode and is refused, not answered with an empty list.
  EXPECT_EQ(OdDb3dSolid::createObject()->explode(pieces), eInvalidInput);
}

TEST(SubDMeshExplode, FacesAsThreeDFaces) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  // One division along each axis and no smoothing, so each side of the box is a single
  // quadrilateral.
  ASSERT_EQ(mesh->setBox(2, 2, 2, 1, 1, 1, 0), eOk);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(mesh->explode(pieces), eOk);
  EXPECT_EQ(pieces.length(), 6u);
  for (const OdRxObjectPtr& piece : pieces) EXPECT_TRUE(piece->isKindOf(OdDbFace::desc()));

  OdGePoint3dArray corners = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0),
                              OdGePoint3d(0.5, 2, 0)};
  // The face list holds the number of corners and then their indices. Corner 4 at (0.5, 2) lies
  // between corners 2 and 3 on the outline, hence the order 0, 1, 2, 4, 3.
  OdInt32Array faces = {5, 0, 1, 2, 4, 3};
  ASSERT_EQ(mesh->setSubDMesh(corners, faces, 0), eOk);
  pieces.clear();
  ASSERT_EQ(mesh->explode(pieces), eOk);
  // A face of n corners gives n - 2 triangles, here 5 - 2 = 3.
  ASSERT_EQ(pieces.length(), 3u) << "a pentagon as a fan of triangles";
  OdGePoint3d third, fourth;
  OdDbFace::cast(pieces[0].get())->getVertexAt(2, third);
  OdDbFace::cast(pieces[0].get())->getVertexAt(3, fourth);
  // A 3D face has four corners, so a triangle is stored with its third corner repeated as the
  // fourth.
  EXPECT_EQ(third, fourth);
}

}  // namespace
