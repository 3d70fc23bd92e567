// The plot settings and layout records: their defaults and their copies.
#include <printcore/publish/PlotRecords.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

// Pins down the values a new settings or layout record starts with and what its copies carry. The
// first tests build a record and compare its fields with literal defaults, so a changed default
// has to be changed here as well. The later ones fill a source, copy it by construction and by
// assignment, and compare the results. For layouts they also look at the buffers behind the id
// arrays, which copies share until one of them is changed.
TEST(PlotRecords, AFreshSettingsRecordHoldsTheDefaults) {
  const PlotSettings s;
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(s.pageSetupName.isEmpty() && s.deviceName.isEmpty() && s.canonicalMediaName.isEmpty() &&
              s.viewName.isEmpty() && s.plotStyleTableName.isEmpty() && s.drawingFileName.isEmpty());
  EXPECT_TRUE(s.deviceCaption.IsEmpty() && s.paperCaption.IsEmpty() && s.spareText.IsEmpty() &&
              s.notApplicableCaption.IsEmpty() && s.messageCaption.IsEmpty());
  // The flags are gathered in one list because they all start at 0. A failure here does not say
  // which flag it was.
  for (int32_t flag : {s.plotViewportBorders, s.showPlotStyles, s.plotHidden, s.scaleLineweights,
                       s.drawViewportsFirst, s.modelType, s.plotTransparency, s.shadePlot, s.plotCentered,
                       s.useStandardScale, s.plotRotation, s.printLineweights, s.plotWithPlotStyles, s.backgroundPlot,
                       s.plotStamp})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(s.shadePlotResLevel, 5);
  EXPECT_EQ(s.plotWireframe, 0);
  EXPECT_EQ(s.plotAsRaster, 0);
  EXPECT_EQ(s.shadePlotCustomDpi, 100);
  EXPECT_TRUE(s.shadePlotId.isNull());
  EXPECT_EQ(s.plotType, 3);
  for (double zero : {s.windowXmin, s.windowYmin, s.windowXmax, s.windowYmax, s.windowLowerLeftX, s.windowLowerLeftY,
                      s.windowLowerLeftZ, s.windowUpperRightX, s.windowUpperRightY, s.windowUpperRightZ,
                      s.plotOriginX, s.plotOriginY, s.paperImageOriginX, s.paperImageOriginY})
    EXPECT_EQ(zero, 0.0);
  for (double margin : {s.leftMargin, s.topMargin, s.rightMargin, s.bottomMargin}) EXPECT_EQ(margin, 6.5);
  EXPECT_EQ(s.paperWidth, 210.0);
  EXPECT_EQ(s.paperHeight, 297.0);
  EXPECT_EQ(s.customScaleNumerator, 1.0);
  EXPECT_EQ(s.customScaleDenominator, 1.0);
  EXPECT_EQ(s.paperUnits, 1);
  EXPECT_EQ(s.stdScaleType, 16);
  EXPECT_EQ(s.stdScale, 1.0);
  EXPECT_EQ(s.sourceHandleLow, 0u);
  EXPECT_EQ(s.sourceHandleHigh, 0u);
  EXPECT_EQ(s.carriedA, 1);
  EXPECT_EQ(s.carriedB, 0.12);
  EXPECT_EQ(s.carriedC, 10.0);
  EXPECT_EQ(s.carriedD, 1);
  for (int32_t value : s.carriedBlock) EXPECT_EQ(value, 0);
  EXPECT_EQ(s.carriedE, 0);
  EXPECT_EQ(s.carriedFlag, 0);
}

TEST(PlotRecords, AFreshLayoutRecordHoldsTheDefaults) {
  const PlotLayout l;
  // The settings fields are reached directly on the layout record, and one of them stands for the
  // rest, which the test above covers.
  EXPECT_EQ(l.paperWidth, 210.0) << "its settings part";
  EXPECT_TRUE(l.blockId.isNull());
  EXPECT_TRUE(l.layoutName.isEmpty());
  EXPECT_EQ(l.tabOrder, 0);
  EXPECT_EQ(l.tabSelected, 0);
  EXPECT_TRUE(l.viewportIds.isEmpty());
  EXPECT_TRUE(l.windowObjectIds.isEmpty());
  EXPECT_EQ(l.limitsMin, OdGePoint2d(0, 0));
  EXPECT_EQ(l.limitsMax, OdGePoint2d(0, 0));
  EXPECT_EQ(l.extentsMin, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(l.extentsMax, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(l.annoAllVisible, 0);
}

TEST(PlotRecords, CopiesCarryTheCarriedValues) {
  PlotSettings source;
  // The numbers and flags set here differ from the defaults, so a field forgotten in a copy would
  // show its default. carriedA, for instance, would read 1 in place of 7.
  source.carriedA = 7;
  source.plotStamp = 1;
  source.carriedB = 0.5;
  source.carriedC = 3.25;
  source.carriedD = -4;
  // Each entry gets its own value, 0, 11, 22 up to 66, so the check of entry 6 also notices a
  // block copied short or shifted.
  for (int i = 0; i < 7; ++i) source.carriedBlock[i] = i * 11;
  // Needs more than 32 bits: cut to 32 it would come back as 0x23456789.
  source.carriedE = 0x123456789LL;
  source.carriedFlag = 1;
  source.spareText = L"spare";
  PlotSettings assigned;
  // Assigned to a record that already exists, so that operator= is exercised apart from the copy
  // constructor below.
  assigned = source;
  const PlotSettings constructed(source);
  for (const PlotSettings* copy : std::initializer_list<const PlotSettings*>{&assigned, &constructed}) {
    EXPECT_EQ(copy->carriedA, 7);
    EXPECT_EQ(copy->plotStamp, 1);
    EXPECT_EQ(copy->carriedB, 0.5);
    EXPECT_EQ(copy->carriedC, 3.25);
    EXPECT_EQ(copy->carriedD, -4);
    EXPECT_EQ(copy->carriedBlock[6], 66);
    EXPECT_EQ(copy->carriedE, 0x123456789LL);
    EXPECT_EQ(copy->carriedFlag, 1);
    EXPECT_EQ(copy->spareText, L"spare");
  }
}

TEST(PlotRecords, LayoutCopiesShareTheirArraysUntilChanged) {
  PlotLayout source;
  source.viewportIds.append(OdDbObjectId());
  source.windowObjectIds.append(OdDbObjectId());
  PlotLayout copy(source);
  // Read through const references, because non-const access to such an array may first give it a
  // buffer of its own, and the comparison would then fail for the wrong reason.
  EXPECT_EQ(std::as_const(copy).viewportIds.asArrayPtr(), std::as_const(source).viewportIds.asArrayPtr())
      << "one buffer";
  // The append gives the copy its own buffer before it grows, so the source keeps one id while the
  // copy has two.
  copy.viewportIds.append(OdDbObjectId());
  EXPECT_EQ(source.viewportIds.length(), 1u);
  EXPECT_EQ(copy.viewportIds.length(), 2u);
  PlotLayout assigned;
  assigned = source;
  // Assignment shares the buffer just as copy construction does, checked here on the other array.
  EXPECT_EQ(std::as_const(assigned).windowObjectIds.asArrayPtr(), std::as_const(source).windowObjectIds.asArrayPtr());
}

}  // namespace
