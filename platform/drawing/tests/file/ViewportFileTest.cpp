// A viewport's view, snap, UCS and plot properties travel through drawing
// files: ezdxf reads the status bits where the file format puts them, and
// the stand-in reads back what it wrote.
#include "DrawingFileTestSupport.h"

#include <drawing/DbViewport.h>

namespace {

class ViewportFileTest : public DrawingFileTest {
 protected:
  // A viewport of the layout's block with snap, grid, front clipping,
  // isometric snap (right pair) and hidden lines on.
  OdDbHandle addViewport(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr paper = d->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(5, 5, 0));
    viewport->setWidth(10.0);
    viewport->setHeight(8.0);
    viewport->setSnapOn(true);
    viewport->setGridOn(true);
    viewport->setFrontClipOn(true);
    viewport->setFrontClipDistance(2.5);
    viewport->setBackClipDistance(-1.5);
    viewport->setSnapIsometric(true);
    viewport->setSnapIsoPair(2);
    viewport->setHiddenLinesRemoved(true);
    viewport->setRenderMode(OdDbViewport::kFlatShaded);
    viewport->setCircleSides(500);
    viewport->setPlotStyleSheet(L"monochrome.ctb");
    viewport->setSnapBasePoint(OdGePoint2d(1, 2));
    viewport->setElevation(3.0);
    viewport->setUcsPerViewport(false);
    viewport->setShadePlot(2);
    return paper->appendOdDbEntity(viewport).getHandle();
  }
};

TEST_F(ViewportFileTest, EzdxfReadsTheStatusBitsAndValues) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  addViewport(drawing);
  drawing->writeFile(wide(path("viewport.dxf")));
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_viewports.py", "'" + path("viewport.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Front clip 0x2, snap 0x100, grid 0x200, isometric snap 0x400, hide plot
  // 0x800, the right isometric pair 0x2000.
  const int flags = 0x2 | 0x100 | 0x200 | 0x400 | 0x800 | 0x2000;
  const std::string line = "VIEWPORT flags " + std::to_string(flags) +
                           " render 3 sides 500 sheet monochrome.ctb snapbase 1,2 elevation 3 front 2.5 back -1.5 "
                           "ucsperviewport 0\n";
  EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

TEST_F(ViewportFileTest, EveryPropertyComesBack) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  const OdDbHandle handle = addViewport(drawing);
  OdDbDatabasePtr read = reopen(drawing, "viewport.dxf");
  OdDbViewportPtr viewport = read->getOdDbObjectId(handle).safeOpenObject();
  EXPECT_TRUE(viewport->isSnapOn());
  EXPECT_TRUE(viewport->isGridOn());
  EXPECT_TRUE(viewport->isFrontClipOn());
  EXPECT_FALSE(viewport->isBackClipOn());
  EXPECT_TRUE(viewport->isFrontClipAtEye());
  EXPECT_TRUE(viewport->isSnapIsometric());
  EXPECT_EQ(viewport->snapIsoPair(), 2);
  EXPECT_TRUE(viewport->isHiddenLinesRemoved());
  EXPECT_FALSE(viewport->isPerspectiveOn());
  EXPECT_EQ(viewport->renderMode(), OdDbViewport::kFlatShaded);
  EXPECT_EQ(viewport->circleSides(), 500);
  EXPECT_EQ(viewport->plotStyleSheet(), OdString(L"monochrome.ctb"));
  EXPECT_TRUE(viewport->snapBasePoint().isEqualTo(OdGePoint2d(1, 2)));
  EXPECT_DOUBLE_EQ(viewport->frontClipDistance(), 2.5);
  EXPECT_DOUBLE_EQ(viewport->backClipDistance(), -1.5);
  EXPECT_DOUBLE_EQ(viewport->elevation(), 3.0);
  EXPECT_FALSE(viewport->isUcsSavedWithViewport());
  EXPECT_EQ(viewport->shadePlot(), 2);
}

TEST(ViewportIsoPair, EachPairComesBackAndOthersAreRefused) {
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  for (OdInt16 pair : {1, 2, 0}) {
    ASSERT_EQ(viewport->setSnapIsoPair(pair), eOk);
    EXPECT_EQ(viewport->snapIsoPair(), pair);
  }
  EXPECT_EQ(viewport->setSnapIsoPair(3), eInvalidInput);
  EXPECT_EQ(viewport->snapIsoPair(), 0);
  EXPECT_EQ(viewport->setCircleSides(0), eInvalidInput);
  EXPECT_EQ(viewport->circleSides(), 100);
}

}  // namespace
