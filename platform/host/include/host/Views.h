#pragma once
// The view of the current viewport, as the host's drawing view shows it.
//
// Display coordinates (DCS) are those of the CAD host: the origin is the
// view's target, z points along the view direction (towards the viewer),
// and x and y are the screen's right and up. The plane's x axis before the
// twist follows the arbitrary axis rule of the view direction
// (OdGeVector3d::perpVector); the twist turns the picture counter-clockwise
// on the screen.
//
// The drawing view has a fixed client area of kZarnScreenWidth x
// kZarnScreenHeight pixels (SCREENSIZE): pixel x runs right and y down
// from the top-left corner, the view's centre is at the middle of the area
// and VIEWSIZE drawing units fill its height.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

class KvApDocument;
class OdDbViewTableRecord;
class OdDbViewport;

constexpr int kZarnScreenWidth = 1280;
constexpr int kZarnScreenHeight = 800;

struct KvViewState {
    OdGePoint2d center{6.0, 4.5};   // in display coordinates (VIEWCTR)
    double height = 9.0;            // drawing units from bottom to top (VIEWSIZE)
    OdGeVector3d direction{0.0, 0.0, 1.0};  // from the target towards the viewer, WCS
    OdGePoint3d target;             // WCS
    double twist = 0.0;             // radians (VIEWTWIST)
};

// Each document keeps one view of model space, used while TILEMODE is 1 or
// a layout's viewport is current (CVPORT above 1), and one view of paper
// space, used in a layout's paper space (TILEMODE 0, CVPORT 1).
//
// The view of the current viewport of the document (null: the current
// one); without a document, the view of a new drawing.
KvViewState zarnCurrentView(KvApDocument* document = nullptr);
// False (nothing changes) without a document, or for a zero direction or
// a height that is not positive; else the editor's reactors hear viewChanged.
bool zarnSetCurrentView(const KvViewState& view, KvApDocument* document = nullptr);

// Shows the record's view: its centre, direction, target and twist, with
// the height that shows both the record's height and width on the screen.
// In the current viewport when viewport is null, else in that layout
// viewport (open for write). eOk; eNullObjectPointer without a record,
// eInvalidInput for a view that cannot be shown (nothing changes), and
// eNoDatabase without a document.
OdResult kvedSetCurrentView(const OdDbViewTableRecord* view, OdDbViewport* viewport = nullptr);
// The current view and UCS in a new record of no database; the caller
// deletes it.
OdDbViewTableRecord* kvedGetCurrentView();

// ZOOM Extents and Object for programs: the current view shows the
// drawing's extents, or the extents of the objects. RTNORM; RTERROR when
// there is nothing to show (no extents; no object with extents), and the
// view stays.
int kvedZoomExtents();
int kvedZoomObjects(const OdArray<OdDbObjectId>& ids);
