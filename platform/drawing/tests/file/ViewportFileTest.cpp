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

// ezdxf writes a viewport's UCS icon, default lighting, brightness,
// contrast and ambient colour, which the stand-in does not model, and its
// status apart from its number: they come back as written, in the viewport
// read and in a copy of it, which joins the layout numbered after the
// highest number there.
TEST_F(ViewportFileTest, GroupsOfAnotherWriterAreKeptInTheViewportAndItsCopy) {
  const std::string script =
      "import ezdxf,sys\n"
      "names = ('ucs_icon', 'default_lighting_flag', 'default_lighting_type', 'view_brightness', "
      "'view_contrast', 'ambient_light_color_1', 'grid_frequency', 'status', 'id')\n"
      "if sys.argv[1] == 'write':\n"
      "    doc = ezdxf.new('R2018')\n"
      "    v = doc.layout('Layout1').add_viewport(center=(5, 5), size=(10, 8), view_center_point=(0, 0), "
      "view_height=4)\n"
      "    for name, value in zip(names, (3, 0, 1, 0.25, 0.5, 5, 4, 1, 2)):\n"
      "        v.dxf.set(name, value)\n"
      "    print(v.dxf.handle)\n"
      "    doc.saveas(sys.argv[2])\n"
      "else:\n"
      "    for v in ezdxf.readfile(sys.argv[2]).layout('Layout1').query('VIEWPORT'):\n"
      "        print(' '.join(str(v.dxf.get(name)) for name in names))\n";
  ASSERT_TRUE(zarnWriteFile(path("viewports.py"), script));
  const ScriptRun written = runScript(path("viewports.py"), "write '" + path("ezdxf.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  {
    const OdDbHandle handle(OdString(written.out.substr(0, written.out.find('\n')).c_str()));
    OdDbViewportPtr viewport = read->getOdDbObjectId(handle).safeOpenObject();
    OdDbEntityPtr copy = OdDbEntity::cast(viewport->clone().get());
    ASSERT_TRUE(copy.get());
    OdDbBlockTableRecordPtr paper = viewport->ownerId().safeOpenObject(OdDb::kForWrite);
    paper->appendOdDbEntity(copy);
  }
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun run = runScript(path("viewports.py"), "read '" + path("saved.dxf") + "'");
  EXPECT_EQ(run.out, "3 0 1 0.25 0.5 5 4 1 2\n3 0 1 0.25 0.5 5 4 1 3\n") << run.err;
}

// Release 12 files keep a paper-space viewport's view, snap, grid and
// frozen layers in the ACAD application's MVIEW extended data (ezdxf writes
// it so): the viewport shows that view, and a save writes it in groups.
TEST_F(ViewportFileTest, AReleaseTwelveViewportTakesItsViewFromItsExtendedData) {
  const std::string script =
      "import ezdxf,sys\n"
      "if sys.argv[1] == 'write':\n"
      "    doc = ezdxf.new('R12')\n"
      "    doc.layers.add('HIDDEN')\n"
      "    doc.modelspace().add_circle((100, 50), 20)\n"
      "    v = doc.layout().add_viewport(center=(100, 80), size=(150, 100), view_center_point=(100, 50), "
      "view_height=60)\n"
      "    v.dxf.view_twist_angle = 30\n"
      "    v.dxf.snap_spacing = (2, 3)\n"
      "    v.dxf.grid_spacing = (4, 5)\n"
      "    v.frozen_layers = ['HIDDEN']\n"
      "    doc.saveas(sys.argv[2])\n"
      "else:\n"
      "    for v in ezdxf.readfile(sys.argv[2]).layout('Layout1').query('VIEWPORT'):\n"
      "        if v.dxf.id == 1: continue\n"
      "        d = v.dxf\n"
      "        print(d.view_center_point[0], d.view_center_point[1], d.view_height, round(d.view_twist_angle, 9), "
      "d.snap_spacing[0], d.snap_spacing[1], d.grid_spacing[0], d.grid_spacing[1], v.frozen_layers, "
      "v.has_xdata('ACAD'))\n";
  ASSERT_TRUE(zarnWriteFile(path("r12.py"), script));
  const ScriptRun written = runScript(path("r12.py"), "write '" + path("r12.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("r12.dxf")));
  OdDbViewportPtr viewport;
  {
    OdDbBlockTableRecordPtr paper = read->getPaperSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
      if (OdDbViewportPtr each = OdDbViewport::cast(it->objectId().safeOpenObject().get()); each.get())
        viewport = each;
  }
  ASSERT_TRUE(viewport.get());
  EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(100, 50)));
  EXPECT_DOUBLE_EQ(viewport->viewHeight(), 60.0);
  EXPECT_NEAR(viewport->twistAngle(), std::atan(1.0) * 4 / 6, 1e-12);
  EXPECT_TRUE(viewport->gridIncrement().isEqualTo(OdGeVector2d(4, 5)));
  EXPECT_EQ(viewport->xData(L"ACAD"), nullptr) << "the view is the viewport's, not stale data beside it";
  OdDbObjectIdArray frozen;
  viewport->getFrozenLayerList(frozen);
  EXPECT_EQ(frozen.length(), 1u);
  viewport.release();
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun run = runScript(path("r12.py"), "read '" + path("saved.dxf") + "'");
  EXPECT_EQ(run.out, "100.0 50.0 60.0 30.0 2.0 3.0 4.0 5.0 ['HIDDEN'] False\n") << run.err;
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
