#pragma once
// The host's main frame window, its drawing view and its application
// object. They exist for the host's UI session, which starts when one of
// them is first asked for and ends with zarnEndUiSession (or at exit).
// The frame is a docking frame (CMDIFrameWndEx) of 1280 x 800 pixels at
// (0, 0), shown; the view is its child (AFX_IDW_PANE_FIRST) and fills the
// area the docked panes leave.
#include <mfc/Docking.h>
#include <mfc/FrameWnd.h>
#include <mfc/WinApp.h>

// Null while no UI session may start (zarnAllowUiSession(false)).
CMDIFrameWndEx* kvedGetZarnFrame();
CView* kvedGetZarnDwgView();
CWinApp* kvedGetZarnWinApp();
// The main frame's window (starting the session as kvedGetZarnFrame does);
// null while no UI session may start, as at the host's shut-down.
HWND vds_getmainhwnd();

// How many WM_MOUSEMOVE messages the pump has delivered to the drawing view
// (a jig reposts one to be sampled again at once).
unsigned zarnDwgViewMouseMoves();

// Destroys the frame and the view and forgets the application object.
void zarnEndUiSession();
// Whether a session may start (true at start); false also ends the current one.
void zarnAllowUiSession(bool allowed);
bool zarnUiSessionActive();
