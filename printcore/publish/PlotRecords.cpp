/*
 * Gives a page setup record defined starting values before anyone fills it. The start is an
 * upright A4 sheet, 210 by 297 mm, plotted at 1:1 without rotation; strings, ids and arrays are
 * left to their own default constructors.
 */
#include <printcore/publish/PlotRecords.h>

namespace PlotUtility {

// The 6.5 mm margins leave 197 by 284 mm of the sheet. Resolution level 5 means custom, which is
// what gives the 100 dpi value its meaning.
PlotSettings::PlotSettings()
    : status(0),
      plotViewportBorders(0),
      showPlotStyles(0),
      plotHidden(0),
      scaleLineweights(0),
      drawViewportsFirst(0),
      modelType(0),
      plotTransparency(0),
      shadePlot(0),
      shadePlotResLevel(5),
      plotWireframe(0),
      plotAsRaster(0),
      shadePlotCustomDpi(100),
      plotType(3),
      windowXmin(0), windowYmin(0), windowXmax(0), windowYmax(0),
      windowLowerLeftX(0), windowLowerLeftY(0), windowLowerLeftZ(0),
      windowUpperRightX(0), windowUpperRightY(0), windowUpperRightZ(0),
      plotCentered(0),
      plotOriginX(0), plotOriginY(0),
      leftMargin(6.5), topMargin(6.5), rightMargin(6.5), bottomMargin(6.5),
      paperImageOriginX(0), paperImageOriginY(0),
      paperWidth(210.0), paperHeight(297.0),
      customScaleNumerator(1.0), customScaleDenominator(1.0),
      paperUnits(1),
      useStandardScale(0),
      stdScaleType(16),
      stdScale(1.0),
      plotRotation(0),
      printLineweights(0),
      plotWithPlotStyles(0),
      sourceHandleLow(0), sourceHandleHigh(0),
      backgroundPlot(0),
      carriedA(1),
      plotStamp(0),
      carriedB(0.12),
      carriedC(10.0),
      carriedD(1),
      carriedBlock{0, 0, 0, 0, 0, 0, 0},
      carriedE(0),
      carriedFlag(0) {}

// The PlotSettings part is built first with its own defaults, so just the layout's plain numbers
// are set here.
PlotLayout::PlotLayout() : tabOrder(0), tabSelected(0), annoAllVisible(0) {}

}  // namespace PlotUtility
