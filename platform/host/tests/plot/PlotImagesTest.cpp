// IMAGE entities on a plot: the sink's rasterImage gets the pixels of the
// definition's file with the entity's placement, boundary and display
// values; an image whose file cannot be read plots its frame and is told
// once on the command line; what images cover counts in the drawn extents.
#include "PlotVectorizerTestSupport.h"

#include <host/CommandLine.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <cmath>
#include <string>

namespace {

// A 4 x 2 picture as a 24-bit BMP, written byte by byte: its top row red,
// red, blue, blue; its bottom row green, green, white, white.
std::string quadrantBmp() {
  const auto word32 = [](uint32_t value) {
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 24)};
  };
  const auto word16 = [](uint16_t value) { return std::string{static_cast<char>(value), static_cast<char>(value >> 8)}; };
  const std::string red("\x00\x00\xFF", 3), blue("\xFF\x00\x00", 3), green("\x00\xFF\x00", 3), white("\xFF\xFF\xFF", 3);
  const std::string rows = green + green + white + white + red + red + blue + blue;  // bottom row first
  return "BM" + word32(54 + static_cast<uint32_t>(rows.size())) + word32(0) + word32(54) + word32(40) + word32(4) +
         word32(2) + word16(1) + word16(24) + word32(0) + word32(static_cast<uint32_t>(rows.size())) + word32(2835) +
         word32(2835) + word32(0) + word32(0) + rows;
}

class PlotImages : public PlotVectorizerTest {
 protected:
  void SetUp() override {
    PlotVectorizerTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    ASSERT_TRUE(zarnWriteFile(dir + "/quad.bmp", quadrantBmp()));
    db->setFilename(OdString((dir + "/drawing.dxf").c_str()));
    zarnCommandLine().clear();
  }

  OdDbObjectId addDefinition(const std::string& fileName, bool loaded = true) {
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(OdString(fileName.c_str()));
    definition->setSize(OdGeVector2d(4, 2));
    definition->setLoaded(loaded);
    const OdDbObjectId id = db->addOdDbObject(definition);
    definition->close();
    return id;
  }
  // An image of the definition at origin, u and v its full width and height.
  OdDbObjectId addImage(const OdDbObjectId& definitionId, const OdGePoint3d& origin, const OdGeVector3d& u,
                        const OdGeVector3d& v) {
    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(definitionId);
    image->setImageSize(OdGeVector2d(4, 2));
    EXPECT_EQ(image->setOrientation(origin, u, v), eOk);
    return append(image);
  }
  template <typename Change>
  void changeImage(const OdDbObjectId& id, Change change) {
    OdDbRasterImagePtr image = id.safeOpenObject(OdDb::kForWrite);
    change(*image);
  }

  std::string dir;
};

struct PlacementCase {
  const char* label;
  bool relativeName;        // the definition names the file from the drawing's folder
  double turn;              // of u from the x axis, radians
  OdDbRasterImage::ClipBoundaryType clip;  // kInvalid: not clipped
  std::vector<OdGePoint2d> boundary;
  std::vector<OdGePoint2d> handed;         // what the sink receives
  bool transparency;
  OdInt8 brightness, contrast, fade;
  bool inverted = false;                   // the clip hides what is inside the boundary
};

class PlotImagePlacement : public PlotImages, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlotImagePlacement, TheSinkGetsThePixelsWithTheEntitysPlacementBoundaryAndTone) {
  const PlacementCase& c = GetParam();
  const OdDbObjectId definition = addDefinition(c.relativeName ? "quad.bmp" : dir + "/quad.bmp");
  // 8 by 4 drawing units: each pixel 2 by 2.
  const OdGeVector3d along(std::cos(c.turn), std::sin(c.turn), 0.0), up(-std::sin(c.turn), std::cos(c.turn), 0.0);
  const OdDbObjectId id = addImage(definition, OdGePoint3d(10, 20, 0), along * 8.0, up * 4.0);
  changeImage(id, [&](OdDbRasterImage& image) {
    if (c.clip != OdDbRasterImage::kInvalid) {
      ASSERT_EQ(image.setClipBoundary(c.clip, c.boundary), eOk);
      image.setClipped(true);
      image.setClipInverted(c.inverted);
    }
    image.setDisplayOpt(OdDbRasterImage::kTransparent, c.transparency);
    ASSERT_EQ(image.setBrightness(c.brightness), eOk);
    ASSERT_EQ(image.setContrast(c.contrast), eOk);
    ASSERT_EQ(image.setFade(c.fade), eOk);
  });
  ASSERT_EQ(plot(), eOk);

  // A drawing that does not say otherwise shows and plots image frames.
  EXPECT_EQ(sink.sequence(), "begin traits image polyline end");
  const std::vector<SinkCall> images = sink.callsOf("image");
  ASSERT_EQ(images.size(), 1u);
  const SinkCall& image = images[0];
  EXPECT_EQ(image.pixelWidth, 4);
  EXPECT_EQ(image.pixelHeight, 2);
  EXPECT_EQ(image.topLeft, 0xFF0000u) << "the file's pixels, its top left one red";
  EXPECT_NEAR(image.origin.x, 10.0, 1e-9);
  EXPECT_NEAR(image.origin.y, 20.0, 1e-9);
  EXPECT_NEAR(image.u.x, 2.0 * along.x, 1e-9);
  EXPECT_NEAR(image.u.y, 2.0 * along.y, 1e-9);
  EXPECT_NEAR(image.v.x, 2.0 * up.x, 1e-9);
  EXPECT_NEAR(image.v.y, 2.0 * up.y, 1e-9);
  ASSERT_EQ(image.boundary.size(), c.handed.size());
  for (size_t i = 0; i < c.handed.size(); ++i)
    EXPECT_TRUE(image.boundary[i].isEqualTo(c.handed[i])) << "boundary point " << i;
  EXPECT_EQ(image.transparency, c.transparency);
  EXPECT_EQ(image.brightness, c.brightness);
  EXPECT_EQ(image.contrast, c.contrast);
  EXPECT_EQ(image.fade, c.fade);
  EXPECT_EQ(zarnCommandLine().text(), L"");
}

const std::vector<OdGePoint2d> kTriangle{OdGePoint2d(-0.5, -0.5), OdGePoint2d(3.5, -0.5), OdGePoint2d(1.5, 1.5)};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotImagePlacement,
    ::testing::Values(
        PlacementCase{"WholeAndStraight", false, 0.0, OdDbRasterImage::kInvalid, {}, {}, false, 50, 50, 0},
        PlacementCase{"TurnedAndToned", true, 0.5, OdDbRasterImage::kInvalid, {}, {}, true, 70, 30, 25},
        PlacementCase{"RectangleClip", true, 0.0, OdDbRasterImage::kRect,
                      {OdGePoint2d(0.5, -0.5), OdGePoint2d(2.5, 1.5)},
                      {OdGePoint2d(0.5, -0.5), OdGePoint2d(2.5, 1.5)}, false, 50, 50, 0},
        PlacementCase{"TurnedPolygonClip", false, -2.0, OdDbRasterImage::kPoly, kTriangle,
                      {kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]}, false, 50, 50, 0},
        // Inverted: the picture's edge, a seam to the boundary, the boundary
        // against the edge's way round, back along the seam.
        PlacementCase{"InvertedRectangleClip", true, 0.0, OdDbRasterImage::kRect,
                      {OdGePoint2d(0.5, -0.5), OdGePoint2d(2.5, 1.5)},
                      {OdGePoint2d(-0.5, -0.5), OdGePoint2d(3.5, -0.5), OdGePoint2d(3.5, 1.5), OdGePoint2d(-0.5, 1.5),
                       OdGePoint2d(-0.5, -0.5), OdGePoint2d(0.5, 1.5), OdGePoint2d(2.5, 1.5), OdGePoint2d(2.5, -0.5),
                       OdGePoint2d(0.5, -0.5), OdGePoint2d(0.5, 1.5)},
                      false, 50, 50, 0, true},
        PlacementCase{"InvertedPolygonClipAlreadyAgainst", false, 0.0, OdDbRasterImage::kPoly,
                      {kTriangle[2], kTriangle[1], kTriangle[0]},
                      {OdGePoint2d(-0.5, -0.5), OdGePoint2d(3.5, -0.5), OdGePoint2d(3.5, 1.5), OdGePoint2d(-0.5, 1.5),
                       OdGePoint2d(-0.5, -0.5), kTriangle[2], kTriangle[1], kTriangle[0], kTriangle[2]},
                      false, 50, 50, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Drawn dots at 100 a drawing unit.
std::vector<POINT> framePoints(std::initializer_list<std::pair<double, double>> points) {
  std::vector<POINT> dots;
  for (const auto& point : points)
    dots.push_back(POINT{static_cast<LONG>(std::lround(point.first * 100)), static_cast<LONG>(std::lround(point.second * 100))});
  return dots;
}

bool sameDots(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].x - b[i].x) > 1 || std::abs(a[i].y - b[i].y) > 1)
      return false;
  return true;
}

TEST_F(PlotImages, AnImageWhoseFileCannotBeReadPlotsItsFrameAndIsToldOnce) {
  const ScopedLanguage english("en");
  ASSERT_TRUE(zarnWriteFile(dir + "/broken.png", "\x89PNG\r\n\x1a\nnot a picture"));
  const OdDbObjectId absent = addDefinition("absent.png");
  // 4 by 2 drawing units: each pixel one unit.
  addImage(absent, OdGePoint3d(1, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0));
  const OdDbObjectId clipped = addImage(absent, OdGePoint3d(10, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0));
  changeImage(clipped, [](OdDbRasterImage& image) {
    ASSERT_EQ(image.setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(-0.5, -0.5), OdGePoint2d(1.5, 0.5)}), eOk);
    image.setClipped(true);
  });
  addImage(addDefinition("broken.png"), OdGePoint3d(20, 1, 0), OdGeVector3d(0, 4, 0), OdGeVector3d(-2, 0, 0));
  // Unloaded by the user: its frame, nothing to tell.
  addImage(addDefinition("quad.bmp", false), OdGePoint3d(30, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0));
  ASSERT_EQ(plot(), eOk);
  ASSERT_EQ(plot(), eOk) << "a second plot of the drawing tells nothing more";

  EXPECT_TRUE(sink.callsOf("image").empty());
  const std::vector<SinkCall> frames = sink.callsOf("polyline");
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_TRUE(sameDots(frames[0].dots, framePoints({{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}})));
  // The boundary's top two pixels of the left half: rows count down from the top.
  EXPECT_TRUE(sameDots(frames[1].dots, framePoints({{10, 3}, {12, 3}, {12, 2}, {10, 2}, {10, 3}})));
  EXPECT_TRUE(sameDots(frames[2].dots, framePoints({{20, 1}, {20, 5}, {18, 5}, {18, 1}, {20, 1}})));
  EXPECT_TRUE(sameDots(frames[3].dots, framePoints({{30, 1}, {34, 1}, {34, 3}, {30, 3}, {30, 1}})));
  EXPECT_EQ(zarnCommandLine().text(),
            L"\nCannot find the image file absent.png.\nCannot find the image file broken.png.");
}

TEST_F(PlotImages, TheMissingFileIsToldInChinese) {
  const ScopedLanguage chinese("zh-CN");
  addImage(addDefinition("absent.png"), OdGePoint3d(1, 1, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 2, 0));
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(zarnCommandLine().text(), L"\n找不到图像文件 absent.png。");
}

// Model space's drawn extents hold a turned image whose pixels are read and
// the frame of one whose file is missing; measuring tells nothing.
TEST_F(PlotImages, DrawnExtentsHoldImagesAndTheirFrames) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  // Turned a quarter: 8 wide along y, 4 high along -x, from 10,0.
  addImage(addDefinition("quad.bmp"), OdGePoint3d(10, 0, 0), OdGeVector3d(0, 8, 0), OdGeVector3d(-4, 0, 0));
  addImage(addDefinition("absent.png"), OdGePoint3d(-5, -3, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePoint2d low, high;
  ASSERT_TRUE(kvPlotVectorizer()->drawnExtents(db->getModelSpaceId(), low, high));
  EXPECT_NEAR(low.x, -5.0, 1e-6);
  EXPECT_NEAR(low.y, -3.0, 1e-6);
  EXPECT_NEAR(high.x, 10.0, 1e-6);
  EXPECT_NEAR(high.y, 8.0, 1e-6);
  EXPECT_EQ(zarnCommandLine().text(), L"");
}

}  // namespace
