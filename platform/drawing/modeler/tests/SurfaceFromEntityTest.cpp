// Surfaces made of the faces of a solid or a region.
#include "ModelerTestSupport.h"

#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

#include <memory>

namespace {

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
    line->setEndPoint(corners[(i + 1) % 3]);
    curves.append(line);
  }
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  OdDbSurface* made = nullptr;
  ASSERT_EQ(OdDbSurface::createFrom(OdDbRegion::cast(regions[0]).get(), made), eOk);
  std::unique_ptr<OdDbSurface> surface(made);
  EXPECT_TRUE(surface->isKindOf(OdDbPlaneSurface::desc()));
  double area = 0.0;
  surface->getArea(area);
  EXPECT_NEAR(area, 6, 1e-9);
}

TEST(SurfaceFromEntity, OtherEntitiesAndEmptyBodiesGiveNothing) {
  OdDbSurface* made = nullptr;
  EXPECT_EQ(OdDbSurface::createFrom(nullptr, made), eInvalidInput);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(OdDbSurface::createFrom(line.get(), made), eNotApplicable);
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  EXPECT_EQ(OdDbSurface::createFrom(empty.get(), made), eInvalidInput);
  EXPECT_EQ(made, nullptr);
}

}  // namespace
