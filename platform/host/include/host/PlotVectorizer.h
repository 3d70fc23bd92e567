#pragma once
// The host's plot vectorizer: the graphics system service that printcore's
// page drawing finds in the system registry under
// "ZarnGraphicsSystemService". Its vectorizer walks a layout's block and
// draws every entity into a drawing sink (plot/PlotDataDumpper.h) with the
// entity's traits, in drawing (paper-space) coordinates; the sink maps them
// to device dots and keeps the clip the page drawing set.
//
// The host registers the service when it starts (when zhost loads); tests
// take it out with zarnUnregisterGraphicsSystemService to see a plot
// without a vectorizer, and put it back with
// zarnRegisterGraphicsSystemService.
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>
#include <drawing/RxObject.h>
#include <plot/PlotDataDumpper.h>

#define ZARN_GRAPHICS_SYSTEM_SERVICE L"ZarnGraphicsSystemService"

// What is plotted of the layout (the record's area kind).
enum KvPlotAreaKind : OdInt32 {
  kKvPlotAreaDisplay = 0,
  kKvPlotAreaLimitsOrLayout = 1,
  kKvPlotAreaWindow = 2,
  kKvPlotAreaExtents = 3,
  kKvPlotAreaView = 4,
};

// The page drawing's parameter record, fields in the host's order (on the
// host's 32-bit build the offsets are those noted; here it is an ordinary
// record both sides compile, never copied as bytes). The engine fills it
// for one page; the vectorizer only reads it.
struct KvPlotVectorizeParams {
  OdInt32 reserved0 = 0;                       // 0
  OdInt32 reserved4 = 0;                       // 4
  OdInt32 areaKind = kKvPlotAreaLimitsOrLayout;  // 8: a KvPlotAreaKind
  OdGePoint2d areaMin;                         // 16: drawing units, from the page geometry
  OdGePoint2d areaMax;                         // 32
  OdDbObjectId viewId;                         // 48: the named view of a view plot, else null
  double deviceWidth = 0.0;                    // 56: the area in device units
  double deviceHeight = 0.0;                   // 64
  OdUInt8 reserved72[16] = {};                 // 72
  OdInt32 reserved88 = 0;                      // 88
  OdInt32 shadePlotMode = 0;                   // 92: of the plot settings
  bool viewportsFirst = false;                 // 96: draw viewports first
  OdInt32 hasObjectList = 0;                   // 100: 1 for a window plot with an object list
  OdInt32 objectCount = 0;                     // 104
  // 108: the objects of a window plot; only these (and what they hold) are
  // drawn when hasObjectList is 1. The engine owns and frees the list.
  const OdDbObjectId* objectIds = nullptr;
  OdInt32 reserved112 = 0;                     // 112
  OdInt32 reserved116 = 0;                     // 116
  OdDbObjectId shadePlotId;                    // 120: of the plot settings
  OdString plotStyleTablePath;                 // 124: empty when none
  bool plotLineweights = true;                 // 128
  bool plotWithPlotStyles = true;              // 129
  double lineweightScale = 1.0;                // 136
  // The plot settings' "hide paper space objects": a layout's own solids,
  // surfaces, regions, meshes and 3D faces hide each other's lines.
  bool hidePaperSpaceObjects = false;
};

// The plot's progress meter handed with the record (the engine's does
// nothing with what it is told).
class KvPlotProgressMeter {
 public:
  virtual ~KvPlotProgressMeter() = default;
  virtual void start(const wchar_t* displayString) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;
};

// The vectorizer. It belongs to its service and lives as long as it.
class KvPlotVectorizer {
 public:
  // Slot 0: draws the layout whose block is layoutBlockId into the sink:
  // each entity (or, in a paper-space layout, each viewport's view of model
  // space, clipped to the viewport) between beginObject and endObject,
  // after setTraits. Asks the sink's isCancelled between entities.
  // eOk; eUserBreak when cancelled; eNullPtr for a null sink or record;
  // eNotThatKindOfClass when the id is no block; the failed open's code.
  virtual OdResult drawLayout(OdDbObjectId layoutBlockId, KvPlotDataDumpper* sink,
                              const KvPlotVectorizeParams* params, KvPlotProgressMeter* meter) = 0;
  // Slot 1: the plot is over (at the engine's end plot).
  virtual void endPlot() = 0;
  // Slot 2: the box, in the drawing coordinates drawLayout draws model
  // space in (its active viewport's view), of what model space draws:
  // entities that plot and draw something, each by what it draws, lines
  // without end left out. False for another block, or when nothing is drawn.
  virtual bool drawnExtents(OdDbObjectId layoutBlockId, OdGePoint2d& minPoint, OdGePoint2d& maxPoint) = 0;

 protected:
  ~KvPlotVectorizer() = default;
};

// The graphics system service. Its own operations come after those of
// OdRxObject (slot 13 of the host's table is the vectorizer).
class ZarnGraphicsSystemService : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(ZarnGraphicsSystemService);

  // Slot 13: the plot vectorizer; null when the service has none.
  virtual KvPlotVectorizer* plotVectorizer() = 0;
};
typedef OdSmartPtr<ZarnGraphicsSystemService> ZarnGraphicsSystemServicePtr;

// The vectorizer of the service registered under
// "ZarnGraphicsSystemService", or null when no such service is registered
// (or it has no vectorizer): the page drawing then answers 508.
KvPlotVectorizer* kvPlotVectorizer();

// How often the host's vectorizer has drawn model space to measure it
// (drawnExtents keeps its measure while the drawing changes nothing it
// draws): tests bound it.
unsigned long long kvPlotExtentsMeasurements();

// Registers the host's own service (again); true when it is registered.
bool zarnRegisterGraphicsSystemService();
// Takes the service out of the system registry; false when none was there.
bool zarnUnregisterGraphicsSystemService();
