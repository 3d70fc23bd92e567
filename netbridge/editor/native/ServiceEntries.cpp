// The editor's services as the managed editor calls them: coordinates and
// views, the UCS, spaces, regeneration and temporary vectors, commands run
// with answers, the command version and the hiding of a modal window while
// the user picks in the drawing.
#include <host/CommandCalls.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/DrawingView.h>
#include <host/EditorStatus.h>
#include <host/ObjectSnap.h>
#include <host/PlotDeskServices.h>
#include <host/SelectionSetPool.h>
#include <host/System.h>
#include <host/TemporaryGraphics.h>
#include <host/ViewportStyles.h>
#include <host/Viewports.h>
#include <host/Views.h>
#include <host/ui/MainFrame.h>

#include <drawing/DbViewTable.h>
#include <drawing/OdError.h>
#include <drawing/ResBuf.h>

#include <mfc/Wnd.h>
#include <mfc/WinUser.h>

#include <win32/Utf16.h>

#include <cmath>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

OdGsView* currentView()
{
    CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView();
    return view ? view->gsView() : nullptr;
}

void putMatrix(const OdGeMatrix3d& matrix, double* values)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            values[r * 4 + c] = matrix(r, c);
}

OdGeMatrix3d matrixOf(const double* values)
{
    OdGeMatrix3d matrix;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix(r, c) = values[r * 4 + c];
    return matrix;
}

}  // namespace

NETBRIDGE_ENTRY int nbrEdGetWinNum(int x, int y)
{
    return kvedGetWinNum(x, y);
}

// The world point under the pixel: in the view of the viewport when
// `inView`, else without one.
NETBRIDGE_ENTRY void nbrEdPixelToWorld(int x, int y, int inView, double* point)
{
    const OdGePoint3d world = jwtfPixel2Wcs(x, y, inView ? currentView() : nullptr);
    point[0] = world.x, point[1] = world.y, point[2] = world.z;
}

// The pixel of the point, truncated to whole pixels.
NETBRIDGE_ENTRY void nbrEdPointToPixel(const double* point, int* x, int* y)
{
    const OdGePoint3d pixel = jwtfUcs2Pixel(currentView()) * OdGePoint3d(point[0], point[1], point[2]);
    *x = static_cast<int>(pixel.x);
    *y = static_cast<int>(pixel.y);
}

// 0 the viewport of that number, 1 the current viewport, 2 the active one.
NETBRIDGE_ENTRY void* nbrEdViewportId(int which, int number)
{
    OdDbObjectId id;
    if (which == 0)
        id = kvedViewportIdFromNumber(number);
    else if (which == 1)
        id = kvedGetCurViewportObjectId();
    else
        id = kvedActiveViewportId();
    return static_cast<OdDbStub*>(id);
}

NETBRIDGE_ENTRY void nbrEdGetUcs(double* values)
{
    OdGeMatrix3d ucs;
    kvedGetCurrentUCS(ucs);
    putMatrix(ucs, values);
}

NETBRIDGE_ENTRY void nbrEdSetUcs(const double* values)
{
    kvedSetCurrentUCS(matrixOf(values));
}

// A new record the caller owns.
NETBRIDGE_ENTRY OdDbViewTableRecord* nbrEdGetCurrentView()
{
    return kvedGetCurrentView();
}

// Shows the view; then the drawing view hears the pointer where it stands,
// as after a move, and loses the focus again.
NETBRIDGE_ENTRY int nbrEdSetCurrentView(const OdDbViewTableRecord* record)
{
    try {
        const OdResult status = kvedSetCurrentView(record, nullptr);
        if (status != eOk)
            return status;
        CJwDrawingView* drawing = CJwSystem::instance()->documentContext().drawingView();
        const OdGePoint2d pixel = drawing ? drawing->cursorPosition() : OdGePoint2d();
        if (CView* view = kvedGetZarnDwgView()) {
            view->SetFocus();
            const LPARAM position = (static_cast<LPARAM>(static_cast<int>(pixel.y) & 0xFFFF) << 16) |
                                    (static_cast<int>(pixel.x) & 0xFFFF);
            PostMessageW(view->GetSafeHwnd(), 0x200, 0, position);
            PostMessageW(view->GetSafeHwnd(), 8, 0, 0);
        }
        return eOk;
    } catch (const OdError& error) {
        return error.code();
    }
}

// 0 model space, 1 paper space.
NETBRIDGE_ENTRY int nbrEdSwitchSpace(int paper)
{
    return paper ? kvedPspace() : kvedMspace();
}

NETBRIDGE_ENTRY int nbrEdRegen()
{
    return kvedPostRegenAll();
}

NETBRIDGE_ENTRY int nbrEdUpdateScreen()
{
    return kvedRedraw(nullptr, 1);
}

NETBRIDGE_ENTRY int nbrEdGrDraw(const double* from, const double* to, int colour, int highlight)
{
    return kvedGrDraw(from, to, colour, highlight);
}

NETBRIDGE_ENTRY int nbrEdOsnap(const double* point, const char16_t* mode, double* result)
{
    return kvedOsnap(point, mode ? zarnFromUtf16(mode).c_str() : nullptr, result);
}

// The matrix as 16 doubles, rows first.
NETBRIDGE_ENTRY int nbrEdGrVecs(const resbuf* chain, const double* values)
{
    double matrix[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[r][c] = values[r * 4 + c];
    return kvedGrVecs(chain, matrix);
}

NETBRIDGE_ENTRY int nbrDocumentIsQuiescent(KvApDocument* document)
{
    return document && document->isQuiescent() ? 1 : 0;
}

NETBRIDGE_ENTRY int nbrEdVportsToRecords()
{
    return kvedVports2VportTableRecords();
}

NETBRIDGE_ENTRY int nbrEdRecordsToVports()
{
    return kvedVportTableRecords2Vports();
}

NETBRIDGE_ENTRY int nbrEdApplyLayerTableChanges()
{
    return applyCurDwgLayerTableChanges();
}

NETBRIDGE_ENTRY int nbrEdInitCommandVersion(int version)
{
    return kvedInitCommandVersion(static_cast<unsigned char>(version));
}

NETBRIDGE_ENTRY int nbrEdGetCommandVersion()
{
    return kvedGetCommandVersion();
}

NETBRIDGE_ENTRY void nbrEdPostCommandPrompt()
{
    kvedPostCommandPrompt();
}

NETBRIDGE_ENTRY int nbrEdIsDragging()
{
    return kvedIsDragging();
}

// Runs the command with its answers; every selection set among them goes
// back to the pool afterwards, whatever the command did.
NETBRIDGE_ENTRY int nbrEdCommand(const resbuf* chain)
{
    const int status = kvedCommandS(chain);
    for (const resbuf* node = chain; node; node = node->rbnext)
        if (node->restype == RTPICKS)
            gRxSSPool()->release(node->resval.rlname);
    return status;
}

// The modal window goes away while the user picks: 1 when it was the
// active window and is hidden now.
NETBRIDGE_ENTRY int nbrEdHideForInteraction(HWND window)
{
    if (!window || GetActiveWindow() != window)
        return 0;
    SetWindowPos(window, nullptr, 0, 0, 0, 0, 0x87);
    if (CWinApp* app = kvedGetZarnWinApp()) {
        if (CWnd* main = app->m_pMainWnd) {
            main->EnableWindow(TRUE);
            main->SetFocus();
        }
    }
    return 1;
}

NETBRIDGE_ENTRY void nbrEdShowAfterInteraction(HWND window)
{
    if (CWinApp* app = kvedGetZarnWinApp())
        if (CWnd* main = app->m_pMainWnd)
            main->EnableWindow(FALSE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, 0x47);
}
