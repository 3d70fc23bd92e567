#pragma once
// The two records that carry one page setup through the plot road: the
// plot settings, detached from any drawing, and the plot layout, which adds
// what a plot needs of the layout itself. Exported value types with public
// fields in a fixed order and width, shared by every module that uses them;
// booleans are 32-bit integers holding 0 or 1 unless given as bytes.
// Sizes, margins and origins are in millimetres; the window in display
// coordinates of the plotted view.
#include <printcore/PrintcoreApi.h>

#include <mfc/CString.h>
#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <cstdint>

namespace PlotUtility {

struct PRINTCORE_API PlotSettings {
  PlotSettings();

  // 0 usable, 1 a sheet with nothing to plot, 3 source not found, 4 paper
  // not positive (then repaired), -1 copying failed.
  int32_t status;
  OdString pageSetupName;
  OdString deviceName;            // a ".pc3" file, a system printer, or "none"
  OdString canonicalMediaName;
  OdString viewName;              // for plot type 3
  CString deviceCaption;
  CString paperCaption;
  CString spareText;              // carried, never read
  CString notApplicableCaption;
  CString messageCaption;
  int32_t plotViewportBorders;
  int32_t showPlotStyles;
  int32_t plotHidden;
  int32_t scaleLineweights;
  int32_t drawViewportsFirst;
  int32_t modelType;
  int32_t plotTransparency;
  int32_t shadePlot;              // OdDbPlotSettings::ShadePlotType
  int32_t shadePlotResLevel;      // 0 draft to 4 maximum, 5 custom
  uint8_t plotWireframe;
  uint8_t plotAsRaster;
  int16_t shadePlotCustomDpi;
  OdDbObjectId shadePlotId;
  int32_t plotType;               // OdDbPlotSettings::PlotType
  double windowXmin, windowYmin, windowXmax, windowYmax;
  double windowLowerLeftX, windowLowerLeftY, windowLowerLeftZ;     // world coordinates
  double windowUpperRightX, windowUpperRightY, windowUpperRightZ;  // world coordinates
  int32_t plotCentered;
  double plotOriginX, plotOriginY;
  double leftMargin, topMargin, rightMargin, bottomMargin;
  double paperImageOriginX, paperImageOriginY;
  double paperWidth, paperHeight;
  double customScaleNumerator;    // paper units
  double customScaleDenominator;  // drawing units
  int32_t paperUnits;             // 0 inches, 1 millimetres, 2 pixels
  int32_t useStandardScale;
  int32_t stdScaleType;           // OdDbPlotSettings::StdScaleType
  double stdScale;
  int32_t plotRotation;           // quarter turns
  int32_t printLineweights;
  int32_t plotWithPlotStyles;
  OdString plotStyleTableName;
  uint32_t sourceHandleLow, sourceHandleHigh;
  OdString drawingFileName;
  int32_t backgroundPlot;
  // Carried with the record; nothing reads them.
  int32_t carriedA;
  int32_t plotStamp;
  double carriedB;
  double carriedC;
  int32_t carriedD;
  int32_t carriedBlock[7];
  int64_t carriedE;
  uint8_t carriedFlag;
};

struct PRINTCORE_API PlotLayout : PlotSettings {
  PlotLayout();

  OdDbObjectId blockId;            // model space or a paper space block
  OdString layoutName;
  int32_t tabOrder;
  uint8_t tabSelected;
  OdDbObjectIdArray viewportIds;
  OdGePoint2d limitsMin, limitsMax;
  OdGePoint3d extentsMin, extentsMax;
  uint8_t annoAllVisible;
  OdDbObjectIdArray windowObjectIds;  // objects inside a model-space plot window
};

}  // namespace PlotUtility
