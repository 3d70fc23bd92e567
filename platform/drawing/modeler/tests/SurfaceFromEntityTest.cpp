// Surfaces made of the faces of a solid or a region.
#include "ModelerTestSupport.h"

#include <drawing/DbBody.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

#include <drawing/GeAngle.h>

#include <functional>
#include <memory>

namespace {

// Turns solids, regions and bodies into surfaces of their faces, and closed surfaces back into
// solids. Areas, face counts and volumes are compared with elementary formulas, such as 2 * (200 +
// 600 + 300) for a box of 10 by 20 by 30. The body tests add a round trip through DXF fields
// before the conversion. createFrom on a surface hands back a raw pointer that the test must own,
// while createFrom on a solid fills the object it is called on. Refusals are told apart by code:
// null or empty input, an unsuitable kind of entity, or faces that enclose nothing.
TEST(SurfaceFromEntity, ASolidGivesItsFacesWithoutTheVolume) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 20, 30), eOk);
  OdDbSurface* made = nullptr;
  ASSERT_EQ(OdDbSurface::createFrom(box.get(), made), eOk);
  std::unique_ptr<OdDbSurface> surface(made);
  double area = 0.0;
  ASSERT_EQ(surface->getArea(area), eOk);
  EXPECT_NEAR(area, 2 * (200 + 600 + 300), 1e-6);
  EXPECT_EQ(surface->numFaces(), 6);
  EXPECT_EQ(box->numFaces(), 6) << "the solid is not changed";
}

TEST(SurfaceFromEntity, ARegionGivesAPlaneSurface) {
  OdRxObjectPtrArray curves, regions;
  const OdGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  for (int i = 0; i < 3; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    // The remainder brings the last line back to the first corner, closing the triangle that the
    // region needs.
    line->setEndPoint(corners[(i + 1) % 3]);
    curves.append(line);
  }
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  OdDbSurface* made = nullptr;
  // The cast region is a temporary that lasts until the end of this statement, so its pointer
  // stays valid during the call.
  ASSERT_EQ(OdDbSurface::createFrom(OdDbRegion::cast(regions[0]).get(), made), eOk);
  std::unique_ptr<OdDbSurface> surface(made);
  EXPECT_TRUE(surface->isKindOf(OdDbPlaneSurface::desc()));
  double area = 0.0;
  surface->getArea(area);
  // A right triangle with legs 4 and 3 has an area of 6.
  EXPECT_NEAR(area, 6, 1e-9);
}

TEST(SurfaceFromEntity, OtherEntitiesAndEmptyBodiesGiveNothing) {
  OdDbSurface* made = nullptr;
  EXPECT_EQ(OdDbSurface::createFrom(nullptr, made), eInvalidInput);
  OdDbLinePtr line = OdDbLine::createObject();
  // A line is a real entity of an unsuitable kind, so it gets a code of its own; null and an empty
  // solid count as invalid input.
  EXPECT_EQ(OdDbSurface::createFrom(line.get(), made), eNotApplicable);
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  EXPECT_EQ(OdDbSurface::createFrom(empty.get(), made), eInvalidInput);
  // Checked once after the three refusals, so none of them may have left a surface behind.
  EXPECT_EQ(made, nullptr);
}

}  // namespace

namespace {

// A closed surface is a solid's faces without their volume: sewn again,
// it gives the volume back.
TEST(SolidFromSurface, AClosedSurfaceGivesTheVolumeItEncloses) {
  struct Case {
    const char* what;
    // Builds the source solid in place and returns its status, so that shapes made by different
    // calls fit into one table.
    std::function<OdResult(OdDb3dSolid&)> make;
    double volume;
  } cases[] = {
      {"a box", [](OdDb3dSolid& s) { return s.createBox(10, 20, 30); }, 6000},
      {"a sphere", [](OdDb3dSolid& s) { return s.createSphere(5); }, 4.0 / 3.0 * kPi * 125},
      {"a cylinder", [](OdDb3dSolid& s) { return s.createFrustum(4, 2, 2, 2); }, kPi * 4 * 4},
  };
  for (const Case& c : cases) {
    OdDb3dSolidPtr source = OdDb3dSolid::createObject();
    ASSERT_EQ(c.make(*source), eOk) << c.what;
    OdDbSurface* made = nullptr;
    ASSERT_EQ(OdDbSurface::createFrom(source.get(), made), eOk) << c.what;
    std::unique_ptr<OdDbSurface> surface(made);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    // The surface carries no volume of its own; the solid has to sew the faces into a closed shell
    // to gain one.
    ASSERT_EQ(solid->createFrom(surface.get()), eOk) << c.what;
    double volume = 0.0, area = 0.0, surfaceArea = 0.0;
    OdGePoint3d centroid;
    double moments[3], products[3], principal[3], radii[3];
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    // The call fills its whole set of mass properties at once. The test needs the volume, and the
    // rest are there to receive output.
    ASSERT_EQ(solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
    // The tolerance scales with the volume, so the box of 6000 and the cylinder of about 50 are
    // held to the same relative precision.
    EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume) << c.what;
    solid->getArea(area);
    surface->getArea(surfaceArea);
    // Equal areas show that sewing neither dropped a face nor added one to close a gap.
    EXPECT_NEAR(area, surfaceArea, 1e-6 * area) << c.what;
  }
}

// Three kinds of refusal: a surface that leaves its volume open fails in modeling, a line is not
// applicable, and null or an empty surface is invalid input.
TEST(SolidFromSurface, WhatClosesNoVolumeIsRefused) {
  OdRxObjectPtrArray curves, regions;
  const OdGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  for (int i = 0; i < 3; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    line->setEndPoint(corners[(i + 1) % 3]);
    curves.append(line);
  }
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  OdDbSurface* made = nullptr;
  ASSERT_EQ(OdDbSurface::createFrom(OdDbRegion::cast(regions[0]).get(), made), eOk);
  std::unique_ptr<OdDbSurface> flat(made);
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(1, 1, 1), eOk);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createFrom(flat.get()), eGeneralModelingFailure) << "a flat surface";
  EXPECT_EQ(solid->createFrom(OdDbEntity::cast(curves[0]).get()), eNotApplicable) << "a line";
  EXPECT_EQ(solid->createFrom(nullptr), eInvalidInput);
  OdDbSurfacePtr empty = OdDbSurface::createObject();
  EXPECT_EQ(solid->createFrom(empty.get()), eInvalidInput);
  // The same solid went through the four failed calls, so it would show a leftover from any of
  // them.
  EXPECT_TRUE(solid->isNull()) << "nothing made on failure";
}

}  // namespace

namespace {

// A body as a drawing hands it over: the modeler's data lines of a solid,
// or of faces.
OdDbBodyPtr bodyFiledAs(const OdDbEntity& source) {
  OdDbBodyPtr body = OdDbBody::createObject();
  // Writes the source out as DXF fields and reads these into a body, without a file on disk.
  EXPECT_EQ(body->dxfInFields(dxfFieldsOf(source)), eOk);
  return body;
}

// Runs once with a solid's data and once with that of bare faces; both must give a surface with
// the six faces of the box.
TEST(BodyFromDrawing, ItsFacesMakeASurfaceAndItIsWrittenBackTheSame) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 20, 30), eOk);
  OdDbSurface* made = nullptr;
  ASSERT_EQ(OdDbSurface::createFrom(box.get(), made), eOk);
  // Takes over the first surface at once, because made is reused as the output of later calls
  // while the table still points to this one.
  std::unique_ptr<OdDbSurface> faces(made);
  struct Case {
    const char* what;
    const OdDbEntity* source;
  } cases[] = {{"a solid's", box.get()}, {"faces'", faces.get()}};
  for (const Case& c : cases) {
    const OdDbBodyPtr body = bodyFiledAs(*c.source);
    ASSERT_FALSE(body->isNull()) << c.what;
    ASSERT_EQ(OdDbSurface::createFrom(body.get(), made), eOk) << c.what;
    std::unique_ptr<OdDbSurface> surface(made);
    double area = 0.0;
    surface->getArea(area);
    EXPECT_NEAR(area, 2 * (200 + 600 + 300), 1e-6) << c.what;
    EXPECT_EQ(surface->numFaces(), 6) << c.what;
    // Filed again, read again: the same text.
    const OdDbBodyPtr again = bodyFiledAs(*body);
    // The first list comes from the body itself, the second from a body read back from it, so a
    // difference means that reading and writing do not preserve the data.
    const OdDbDxfMemoryFilerPtr firstFields = dxfFieldsOf(*body), secondFields = dxfFieldsOf(*again);
    std::vector<OdString> first, second;
    // The comparison covers the text of the items, in order.
    for (const OdDbDxfItem& item : firstFields->items()) first.push_back(item.text);
    for (const OdDbDxfItem& item : secondFields->items()) second.push_back(item.text);
    EXPECT_EQ(first, second) << c.what;
  }
  OdDbBodyPtr empty = OdDbBody::createObject();
  EXPECT_TRUE(empty->isNull());
  // A newly created body holds no faces and is refused just like an empty solid.
  EXPECT_EQ(OdDbSurface::createFrom(empty.get(), made), eInvalidInput);
}

}  // namespace
