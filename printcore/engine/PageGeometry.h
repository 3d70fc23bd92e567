#pragma once
// Where a page's plot area lands on the paper: the page geometry block that
// the engine fills at every page and the printer proxy's plot transformation
// reads, and the step that fills it from the plot records and the output
// device's resolution.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>

#include <cstdint>

// Field order and widths are the block the proxy reads.
struct PlotPageGeometry {
  double areaMinX, areaMinY, areaMinZ;  // drawing units
  double areaMaxX, areaMaxY, areaMaxZ;
  int32_t rotation;                     // degrees: 0, 90, 180, 270
  double paperWidth, paperHeight;       // millimetres (pixels for pixel papers)
  double printableWidth, printableHeight;  // device units
  double areaWidth, areaHeight;            // device units
  double reserved[2];
  double scale;                         // device units per drawing unit
  double originX, originY;              // device units, from the printable area's corner
  uint8_t reservedFlag;
  uint8_t otherDevice;                  // drawn into a device other than the engine's own (preview)
  double calibrationScaleX, calibrationScaleY;
  double printableLeft, printableTop;   // device units, whole numbers
};

// What the page geometry asks of the output device (its GetDeviceCaps
// answers); absent when there is no output device.
struct PageDeviceMetrics {
  bool present = false;
  int logPixelsX = 0;
  int logPixelsY = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// One page's inputs, as the engine holds them at begin page.
struct PageGeometryInput {
  const PlotUtility::PlotSettings* settings = nullptr;  // none: no geometry
  const PlotUtility::PlotLayout* layout = nullptr;      // the layout record (block, extents, limits)
  PageDeviceMetrics device;
  bool paperTurned = false;        // the paper step turned the settings for this sheet
  bool computePlotOffsets = false; // the engine centres the plot itself
  bool otherDevice = false;
  double calibrationScaleX = 1.0;  // the configuration's calibration
  double calibrationScaleY = 1.0;
};

// Fills the block; false when the page cannot be drawn (no settings, an
// object that does not open, an empty plot area or a scale that is zero or
// not finite, which the command line is told), leaving the page empty.
PRINTCORE_API bool computePageGeometry(const PageGeometryInput& input, PlotPageGeometry& geometry);

// Older drawings mark a plot origin never set with -1e20 on each axis (no
// paper reaches 1e19): such an origin plots as the default one, the corner
// or the centre as the setup says.
PRINTCORE_API bool isUnsetPlotOrigin(double x, double y);
