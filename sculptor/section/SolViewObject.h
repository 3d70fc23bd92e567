#pragma once
// A view that SOLVIEW lays out: the base class asks where the view goes on
// the layout and makes its floating viewport; each kind (SolViewKinds.h)
// asks its own input and works out how the view looks at the model. After
// SOLVIEW has named the view, the object writes the view's layers and
// marker records (SolViewRecords.cpp), which SOLDRAW reads back.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

class OdDbDatabase;
class OdDbViewport;
struct resbuf;

#pragma GCC visibility push(hidden)

namespace solview {

// Results of the steps, as the command tells them apart.
enum Result : int {
  kDone = 0,
  kCvportFailed = 2,
  kCancelled = 3,
  kOutOfMemory = 6,
  kNullId = 16,
  kLookupFailed = 22,
  kWrongClass = 46,
  kNeedsModelViewport = 76,
  kNoViewRecord = 93,
  kSingularUcs = 156,
  kNoUcsVariables = 168,
  kEdgeCancelled = 180,
  kLayerFailed = 337,
  kNoOption = 431,
};

inline constexpr const wchar_t* kRegAppName = L"AME_SOLVIEW";
inline constexpr const wchar_t* kMarkerBlockName = L"AME_VW";
inline constexpr const wchar_t* kViewportLayerName = L"VPORTS";
inline constexpr double kRecordVersion = 2.1;
// Layer suffixes of a view, indexed as the records keep them.
inline constexpr const wchar_t* kLayerSuffixes[] = {L"DIM", L"VIS", L"HID", L"HAT"};
enum LayerSuffix { kDim = 0, kVis = 1, kHid = 2, kHat = 3 };

// The name of a view's layer: "<view>-<suffix>".
OdString viewLayerName(const OdString& viewName, LayerSuffix suffix);
// Whether a layer of that name belongs to a SOLVIEW view or to SOLPROF:
// "...-VIS", "-HID", "-HAT", "-DIM" (exact case), "PV-..." or "PH-...".
bool isOtherViewLayerName(const OdString& name);
// Whether the database's registered-application table holds the name.
bool regAppExists(const OdString& name, OdDbDatabase* database);
// The handle as text, as the records keep it.
OdString handleText(const OdDbObjectId& id);

}  // namespace solview

class solvwopt {
 public:
  solvwopt(OdDbDatabase* database, OdDbObjectId* vportsLayerId);
  virtual ~solvwopt();
  solvwopt(const solvwopt&) = delete;
  solvwopt& operator=(const solvwopt&) = delete;

  // 0 when the viewport is placed; see solview::Result.
  virtual int place();
  // The view's records; 0 or the first error.
  virtual int createViewObjects();
  virtual int createHatchMarker(OdDbObjectId& markerId, const OdDbObjectId& layerId, const OdDbObjectId& blockId);
  virtual int createHatchLayer(OdDbObjectId& layerId);
  // A new list the caller frees with odutRelRb.
  virtual resbuf* buildViewRecord();
  virtual OdString kindName() const;
  virtual int applyUcs(OdDbViewport& viewport);
  virtual int setupUcs();
  virtual int showCuttingLine();

  // Asks for the view's name and records it in the view table; 0, 3 when
  // cancelled, or the table's error.
  int nameView();

  int readSourceView(const OdDbObjectId& id);
  int createViewport();
  int printableArea(double& width, double& height, OdGePoint3d& centre);
  int applyViewSettings();
  int setViewportFrame(const OdGePoint3d& first, const OdGePoint3d& second);
  void restoreUcs();
  // The model-space viewport: CVPORT's with useCvport, else the last of
  // the layout's list. The caller closes it.
  int findModelViewport(bool useCvport, OdDbViewport*& viewport);
  // The twist of a view seen across the line p1 p2 from the side of p3
  // (UCS of the source viewport); sets direction and the new UCS axes.
  // A line the source view sees as a point gives result 3.
  double projectFromLine(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, int& result);
  // The WCS point expressed in the active viewport's UCS.
  int toActiveVpUcs(OdGePoint3d& point);
  int freezeViewLayers();

  OdGeMatrix3d savedUcs;
  OdGeMatrix3d cuttingUcs;
  double scale = 1.0;
  double twist = 0.0;
  OdGePoint3d srcTarget;
  OdGePoint3d srcCentre;
  OdGeVector3d srcDirection;
  OdGePoint2d srcViewCentre;
  OdGePoint3d srcUcsOrigin;
  OdGeVector3d srcXAxis;
  OdGeVector3d srcYAxis;
  OdGePoint3d target;
  OdGePoint3d pickedCentre;
  OdGeVector3d direction;
  OdGePoint3d ucsOrigin;
  OdGeVector3d ucsXAxis = OdGeVector3d::kXAxis;
  OdGeVector3d ucsYAxis = OdGeVector3d::kYAxis;
  wchar_t viewName[136] = {};
  OdDbDatabase* database = nullptr;
  OdDbObjectId sourceViewportId;
  OdDbObjectId newViewportId;
  OdDbObjectId* vportsLayerId = nullptr;
  OdDbObjectId prevViewportId;
  OdDbObjectId markerBlockId, dimLayerId, hidLayerId, hatLayerId, visLayerId;
  OdDbObjectId dimRefId, hidRefId, hatRefId, visRefId;
  short startCvport = 0;
  short sourceVportNumber = 0;
  short newVportNumber = -1;
  int kind = 0;
  OdGePoint3d* basePoint = nullptr;

 protected:
  // The placement every kind ends with.
  int placeView();
  // Takes the layer "<view>-<suffix>", made when missing.
  int viewLayer(solview::LayerSuffix suffix, OdDbObjectId& layerId);
  // A reference of the marker block on the layer, with the list as its
  // extended data (none when null).
  int addMarker(OdDbObjectId& markerId, const OdDbObjectId& layerId, const OdDbObjectId& blockId, const resbuf* xdata);
  // The three-group record of a DIM, HID or HAT marker.
  static resbuf* markerRecord(solview::LayerSuffix suffix);
  void setBasePoint(const OdGePoint3d& point);
};

#pragma GCC visibility pop
