// The modeler's body: every result it hands on is a valid, outward solid,
// and its text gives back the same body.
#include "Body.h"
#include "ModelerDataLines.h"

#include <gtest/gtest.h>
#include <drawing/GePlane.h>

#include <BRepBuilderAPI_MakePolygon.hxx>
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

TEST(Body, TextCutShortGivesAResultCode) {
  std::string text;
  ASSERT_EQ(box().toText(text), eOk);
  for (const double part : {0.1, 0.5, 0.9, 0.99}) {
    zmod::Body body;
    EXPECT_EQ(zmod::Body::fromText(text.substr(0, static_cast<size_t>(text.size() * part)), body),
              eGeneralModelingFailure)
        << part;
    EXPECT_TRUE(body.isNull());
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
