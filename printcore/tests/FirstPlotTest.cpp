// The first plots, end to end: a drawing made here is plotted through the
// raw-data entry, the engine, the host's vectorizer, the printer proxy, the
// PNG raster driver and the port writer into PNG files, which Pillow reads
// back; and a plot to a spooler printer leaves its page in the queue.
// With ZARN_KEEP_PLOTS naming a folder, every plotted file is kept there.
#include "DeviceTestSupport.h"

#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotReactors.h>
#include <printcore/engine/RawDataPlot.h>
#include <printcore/publish/PageSetups.h>

#include <host/PlotVectorizer.h>
#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>
#include <win32/Utf16.h>

#include <drawing/DbArc.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSolid.h>
#include <drawing/DbText.h>
#include <drawing/DbViewport.h>

#include <testing/TestLanguage.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

constexpr wchar_t kPngDevice[] = L"$:Zarn Raster PNG.1.0";
constexpr wchar_t kUxga[] = L"UXGA (1600 x 1200 pixels)";

class FirstPlot : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_NE(kvPlotVectorizer(), nullptr) << "the host's vectorizer draws the layouts";
    plots = folder("plots");
    // A folder of an earlier run keeps nothing that could pass for a plot.
    std::filesystem::remove_all(plots);
    std::filesystem::create_directories(plots);
    makeDrawing();
  }

  OdDbObjectId append(OdDbEntity* entity, OdUInt16 colour, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->getModelSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->setColorIndex(colour);  // appending gives the drawing's defaults
    entity->close();
    return id;
  }
  void line(double x1, double y1, double x2, double y2) {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(OdGePoint3d(x1, y1, 0));
    made->setEndPoint(OdGePoint3d(x2, y2, 0));
    append(made, 7);
  }

  // In model space, 200 x 100 units: a black frame of lines around a red
  // circle at its centre, an arc, a polyline with a bulge, a text and a
  // blue filled 2D solid.
  void makeDrawing() {
    line(0, 0, 200, 0);
    line(200, 0, 200, 100);
    line(200, 100, 0, 100);
    line(0, 100, 0, 0);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(100, 50, 0));
    circle->setRadius(30);
    append(circle, 1);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(100, 50, 0));
    arc->setRadius(45);
    arc->setStartAngle(0);
    arc->setEndAngle(kPi / 2);
    append(arc, 7);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(15, 15), 0.5);
    polyline->addVertexAt(1, OdGePoint2d(55, 15));
    polyline->addVertexAt(2, OdGePoint2d(55, 35));
    append(polyline, 3);
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(15, 80, 0));
    text->setHeight(8);
    text->setTextString(L"ZARN");
    append(text, 7);
    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(0, OdGePoint3d(140, 10, 0));
    solid->setPointAt(1, OdGePoint3d(180, 10, 0));
    solid->setPointAt(2, OdGePoint3d(140, 40, 0));
    solid->setPointAt(3, OdGePoint3d(180, 40, 0));
    append(solid, 5);
  }

  // The settings of a UXGA picture, as the plot dialog fills them.
  static void pictureSettings(PlotSettings& settings) {
    settings.deviceName = kPngDevice;
    settings.canonicalMediaName = kUxga;
    settings.paperUnits = 2;
    settings.paperWidth = 1600;
    settings.paperHeight = 1200;
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin = 0;
    settings.plotRotation = 0;
    settings.plotWithPlotStyles = 0;
    settings.printLineweights = 0;
    settings.plotStamp = 0;
    settings.paperImageOriginX = settings.paperImageOriginY = 0;
  }

  OdDbObjectId layoutNamed(const wchar_t* name) const {
    OdDbObjectId id;
    PlotUtility::getLayoutByName(db, name, id);
    return id;
  }

  // Plots the record to a PNG of the test's folder; Pillow's picture.
  ZarnPngPicture plotToPng(PlotLayout& record, const std::string& name) {
    const std::string path = plots + "/" + name;
    EXPECT_EQ(ZarnPrintWithRawData(&record, 1, true, CString(windows(path).c_str())), 1) << "an engine was made";
    EXPECT_TRUE(std::filesystem::exists(path)) << "the command line said: " << zarnToUtf8(transcript());
    zarnKeepPlot(path);
    return zarnReadPngWithPillow(path);
  }

  std::string plots;
};

bool isRed(uint32_t rgb) { return zarnIsReddish(rgb); }
bool isBlue(uint32_t rgb) { return zarnIsBluish(rgb); }
bool isBlack(uint32_t rgb) { return zarnIsDark(rgb); }

TEST_F(FirstPlot, TheModelFittedAndCentredOnAUxgaPicture) {
  PlotLayout record;
  ASSERT_EQ(PlotUtility::copyLayoutObj(layoutNamed(L"Model"), record, false), eOk);
  pictureSettings(record);
  record.plotType = OdDbPlotSettings::kExtents;
  record.extentsMin = OdGePoint3d(0, 0, 0);
  record.extentsMax = OdGePoint3d(200, 100, 0);
  record.useStandardScale = 1;
  record.stdScaleType = OdDbPlotSettings::kScaleToFit;
  record.stdScale = 1;
  record.plotCentered = 1;
  // Centred as the plot dialog places it: the fitted width touches both
  // sides, the height sits in the middle (two pixels kept off the edge).
  const double scale = (1600 - 2) / 200.0;
  record.plotOriginX = 0;
  record.plotOriginY = (1200 - 100 * scale) / 2;

  const ZarnPngPicture picture = plotToPng(record, "model.png");
  ASSERT_TRUE(picture.read) << "Pillow: " << picture.error;
  EXPECT_EQ(picture.width, 1600);
  EXPECT_EQ(picture.height, 1200);

  const ZarnPixelBox frame = picture.box(isBlack);
  ASSERT_FALSE(frame.empty());
  EXPECT_LE(frame.left, 2) << "the frame reaches the left edge";
  EXPECT_GE(frame.right, 1598) << "and the right edge";
  EXPECT_NEAR(frame.top, 1200 - frame.bottom, 3) << "centred between top and bottom";
  EXPECT_NEAR(frame.height(), 100 * scale, 4);

  const ZarnPixelBox ring = picture.box(isRed);
  ASSERT_FALSE(ring.empty());
  EXPECT_NEAR((ring.left + ring.right) / 2.0, 800, 4) << "the red ring around the page's centre";
  EXPECT_NEAR((ring.top + ring.bottom) / 2.0, 600, 4);
  EXPECT_NEAR(ring.width(), 60 * scale, 6);
  EXPECT_FALSE(isRed(picture.at(800, 600))) << "a ring, not a disc";

  const ZarnPixelBox fill = picture.box(isBlue);
  ASSERT_FALSE(fill.empty());
  EXPECT_NEAR(fill.width(), 40 * scale, 4);
  EXPECT_NEAR(fill.height(), 30 * scale, 4);
  EXPECT_TRUE(isBlue(picture.at((fill.left + fill.right) / 2, (fill.top + fill.bottom) / 2))) << "filled";
  EXPECT_GT(picture.count(isBlue), static_cast<int>(0.9 * fill.width() * fill.height()));
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(FirstPlot, ASheetsViewportShowsTheModelClippedToIt) {
  const OdDbObjectId layoutId = layoutNamed(L"Layout1");
  ASSERT_FALSE(layoutId.isNull());
  OdDbObjectId sheet;
  {
    OdDbLayoutPtr layout = layoutId.safeOpenObject(OdDb::kForRead);
    sheet = layout->getBlockTableRecordId();
  }
  // A viewport 1000 x 600 in the middle of the sheet, 7.5 pixels a unit:
  // the model's frame lies outside it, the ring inside, the arc crosses it.
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(OdGePoint3d(800, 600, 0));
  viewport->setWidth(1000);
  viewport->setHeight(600);
  viewport->setViewCenter(OdGePoint2d(100, 50));
  viewport->setViewHeight(80);
  const OdDbObjectId viewportId = append(viewport, 7, sheet);
  OdDbViewportPtr(viewportId.safeOpenObject(OdDb::kForWrite))->setOn();

  PlotLayout record;
  ASSERT_EQ(PlotUtility::copyLayoutObj(layoutId, record, false), eOk);
  pictureSettings(record);
  record.plotType = OdDbPlotSettings::kLayout;
  record.useStandardScale = 0;
  record.customScaleNumerator = record.customScaleDenominator = 1;
  {
    OdDbLayout* layout = nullptr;
    ASSERT_EQ(oddbOpenObject(layout, layoutId, OdDb::kForWrite), eOk);
    PlotUtility::copyPlotSettingObj(static_cast<const PlotSettings&>(record), layout);
    oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout, kPngDevice, kUxga);
    layout->close();
  }
  ASSERT_EQ(OdDbLayoutManager::setCurrentLayout(db, L"Layout1"), eOk);

  const ZarnPngPicture picture = plotToPng(record, "sheet.png");
  ASSERT_TRUE(picture.read) << "Pillow: " << picture.error;
  EXPECT_EQ(picture.width, 1600);
  EXPECT_EQ(picture.height, 1200);
  const ZarnPixelBox ink = picture.box(zarnIsInk);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 300 - 2) << "nothing outside the viewport";
  EXPECT_LE(ink.right, 1300 + 2);
  EXPECT_GE(ink.top, 300 - 2);
  EXPECT_LE(ink.bottom, 900 + 2);
  const ZarnPixelBox ring = picture.box(isRed);
  ASSERT_FALSE(ring.empty());
  EXPECT_NEAR((ring.left + ring.right) / 2.0, 800, 4);
  EXPECT_NEAR((ring.top + ring.bottom) / 2.0, 600, 4);
  EXPECT_NEAR(ring.width(), 60 * 7.5, 6);
  EXPECT_EQ(picture.count(isBlue, ZarnPixelBox{0, 0, 300, 1200}), 0);
  EXPECT_EQ(db->numOpenObjects(), 0);
}

TEST_F(FirstPlot, AFolderThatDoesNotExistGetsNoFileAndNothingIsLeftOpen) {
  ScopedLanguage english("en");
  PlotLayout record;
  ASSERT_EQ(PlotUtility::copyLayoutObj(layoutNamed(L"Model"), record, false), eOk);
  pictureSettings(record);
  record.plotType = OdDbPlotSettings::kExtents;
  record.extentsMax = OdGePoint3d(200, 100, 0);
  const std::string path = plots + "/missing/model.png";
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, true, CString(windows(path).c_str())), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_NE(transcript().find(L"Plot to \"$:Zarn Raster PNG.1.0\" failed (516): the plot file could not be written: the folder does not exist."),
            std::wstring::npos)
      << zarnToUtf8(transcript());
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// The spooler printer "Office" with an empty queue, and the model's
// extents set up for it on A4.
class SpoolerPlot : public FirstPlot {
 protected:
  void SetUp() override {
    FirstPlot::SetUp();
    addPrinter("Office", "[Printer]\nPort=USB001\nDriver=Zarn Office Driver\n[Papers]\n9=A4,2100,2970\n"
                         "[Device]\nResolution=100\nMargins=50,50,50,50\nCopies=5\n");
    for (const auto& entry : std::filesystem::directory_iterator(spool + "/Office"))
      if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
    kvplPlotConfigManagerPtr()->refreshList(1);
  }
  void officeSettings(PlotLayout& record) {
    ASSERT_EQ(PlotUtility::copyLayoutObj(layoutNamed(L"Model"), record, false), eOk);
    record.deviceName = L"Office";
  record.canonicalMediaName = L"A4";
  record.paperUnits = 1;
  record.paperWidth = 210;
  record.paperHeight = 297;
  record.leftMargin = record.rightMargin = record.topMargin = record.bottomMargin = 5;
  record.plotType = OdDbPlotSettings::kExtents;
  record.extentsMax = OdGePoint3d(200, 100, 0);
  record.useStandardScale = 1;
  record.stdScaleType = OdDbPlotSettings::kScaleToFit;
  record.plotWithPlotStyles = 0;
  record.plotStamp = 0;
  }
  // The files in the printer's queue folder, but its settings.
  std::vector<std::string> queued() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(spool + "/Office"))
      if (entry.path().filename() != "printer.ini") files.push_back(entry.path().string());
    return files;
  }
};

TEST_F(SpoolerPlot, APlotToASpoolerPrinterLeavesOnePngPageInItsQueue) {
  PlotLayout record;
  officeSettings(record);
  EXPECT_EQ(ZarnPrintWithRawData(&record, 3, false, CString()), 1);
  int pages = 0;
  std::string page;
  for (const std::string& file : queued())
    if (std::filesystem::path(file).extension() == ".png") {
      ++pages;
      page = file;
    }
  EXPECT_EQ(pages, 1) << "three copies the printer makes itself: one document of one page";
  if (pages == 1) {
    zarnKeepPlot(page);
    const ZarnPngPicture picture = zarnReadPngWithPillow(page);
    ASSERT_TRUE(picture.read) << picture.error;
    EXPECT_GT(picture.count(isRed), 0) << "the drawing reached the printer's page";
  }
}

// A plot that throws before its page ends (a reactor as the page begins or
// ends) abandons the printer's job: nothing of it reaches the queue, the
// caller hears the error, and the next plot prints.
TEST_F(SpoolerPlot, AJobThatThrowsBeforeItsPageEndsLeavesNothingInTheQueue) {
  struct Thrower : KvPlPlotReactor {
    bool atBegin = false, atEnd = false;
    void beginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool) override {
      if (atBegin) throw OdError(eInvalidInput);
    }
    void endPage(SheetCancelStatus) override {
      if (atEnd) throw OdError(eInvalidInput);
    }
  } thrower;
  kvplPlotReactorMgrPtr()->addReactor(&thrower);
  for (const bool atBegin : {true, false}) {
    SCOPED_TRACE(atBegin ? "as the page begins" : "as the page ends");
    thrower.atBegin = atBegin;
    thrower.atEnd = !atBegin;
    PlotLayout record;
    officeSettings(record);
    EXPECT_THROW(ZarnPrintWithRawData(&record, 1, false, CString()), OdError);
    EXPECT_EQ(queued(), std::vector<std::string>{});
    EXPECT_EQ(db->numOpenObjects(), 0);
  }
  thrower.atBegin = thrower.atEnd = false;
  PlotLayout record;
  officeSettings(record);
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, CString()), 1);
  EXPECT_EQ(queued().size(), 1u);
  kvplPlotReactorMgrPtr()->removeReactor(&thrower);
}

}  // namespace
