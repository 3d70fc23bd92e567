/*
 * Runs a mouse-driven 3D view inside a dialog's static control. bind creates the device, view and
 * model once, aims the view from the drawing's active viewport and adds the model space; the mouse
 * handlers then change that view and repaint it. A press records a start point and the current
 * mode decides what later moves do with it, pan and orbit shifting the start point on each move.
 * The mouse handlers can run before bind or after teardown, so they test m_view before using it.
 * Menu choices are recorded here and passed on to the parent.
 */
#include <sculptor/mesh/MeshPreviewCtrl.h>

#include <sculptor/mesh/MeshTexts.h>
#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/Viewports.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GeAngle.h>
#include <drawing/GiWorldDraw.h>

#include <mfc/Dc.h>
#include <mfc/MessageMap.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cmath>

using namespace meshtext;
using primitives::textOf;

namespace {

constexpr double kQuarterTurn = 1.570796326795;

// The host parses the home view's angles as it parses typed angles.
double degreesText(const wchar_t* text) {
  double angle = 0.0;
  kvdbAngToF(text, 0, &angle);
  return angle;
}

// Turns relative to the view's present position, so both callers run setView first; without that,
// repeated calls would add up. The roll comes before the orbit because the orbit turns about the
// rolled view's axes.
void turnToHome(OdGsView& view) {
  view.roll(degreesText(L"-45"));
  view.orbit(degreesText(L"54.75"), 0.0);
}

// The product whose inverse takes device motion back to the eye (pan) and
// whose scale sizes the trackball's circle.
OdGeMatrix3d deviceTransform(const OdGsView& view) { return view.screenMatrix() * view.projectionMatrix(); }

// A point of the trackball: client pixels on a sphere of radius r about
// (cx, cy), or on its rim when outside.
OdGeVector3d trackballPoint(int px, int py, int cx, int cy, float r) {
  // Client y grows downwards, so it is subtracted the other way round to make up positive. With
  // centre (200, 150) and r 100, pixel (230, 110) gives x 0.3 and y 0.4, and the sphere's depth
  // there is sqrt(1 - 0.25), about 0.866.
  const double x = (px - cx) / static_cast<double>(r);
  const double y = (cy - py) / static_cast<double>(r);
  // Outside the circle the square root below would be taken of a negative number, so the point is
  // pulled to the rim with no depth.
  if (x * x + y * y > 1.0) return OdGeVector3d(x, y, 0.0).normal();
  return OdGeVector3d(x, y, std::sqrt(1.0 - x * x - y * y));
}

}  // namespace

// ------------------------------------------------------------------ gadget

OdUInt32 OrbitGadget::subSetAttributes(OdGiDrawableTraits* traits) const {
  if (traits) traits->setColor(OdCmColor::fromRGB(0, 200, 0));
  return 0;
}

// False asks the graphics system for a separate drawing per viewport, which is what brings it to
// subViewportDraw.
bool OrbitGadget::subWorldDraw(OdGiWorldDraw*) const { return false; }

// The radius repeats the formula in orbit, so the circle shows the very trackball the mouse turns:
// 400 by 300 pixels gives 301 * 0.4 = 120.4 pixels, which the inverse device scale turns into
// drawing units. The normal runs along the line of sight, so the circle faces the viewer at any
// angle. Change both formulas together.
void OrbitGadget::subViewportDraw(OdGiViewportDraw* viewportDraw) const {
  if (!m_view || !viewportDraw) return;
  OdGsDCRect rect;
  m_view->getViewport(rect);
  const long w = rect.m_max.x - rect.m_min.x, h = rect.m_max.y - rect.m_min.y;
  const double scale = deviceTransform(*m_view).inverse().scale();
  const double radius = (std::min(w, h) + 1) * 0.4 * scale;
  viewportDraw->geometry().circle(m_view->target(), radius, m_view->target() - m_view->position());
}

// ----------------------------------------------------------------- control

BEGIN_MESSAGE_MAP(CGsPreviewCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_MOUSEWHEEL()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_NCHITTEST()
  ON_WM_SETFOCUS()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CGsPreviewCtrl::~CGsPreviewCtrl() { teardown(); }

// The order matters: the view is emptied and taken off the device before the factory deletes it,
// and the model and device go only after that. Clearing m_manager also makes a later bind create
// everything afresh.
void CGsPreviewCtrl::teardown() {
  if (m_view) {
    m_view->eraseAll();
    if (m_device) m_device->eraseView(m_view);
    m_factory->deleteView(m_view);
    m_view = nullptr;
  }
  if (m_manager) {
    if (m_ownsModel) m_manager->destroyModel(m_model);
    m_manager->destroyDevice(m_device);
  }
  m_model = nullptr;
  m_device = nullptr;
  m_manager = nullptr;
  m_factory = nullptr;
  m_ownsModel = false;
  // The gadget holds a plain pointer to the view just deleted; with null it draws nothing.
  m_gadget.setView(nullptr);
  m_styleMenu.Detach();  // a sub-menu of the context menu
  m_menu.DestroyMenu();
  m_database.release();
  for (HCURSOR* cursor : {&m_panCursor, &m_zoomCursor, &m_orbitCursor}) {
    if (*cursor) ::DestroyIcon(*cursor);
    *cursor = nullptr;
  }
}

// The window must exist before this is called, since the device is created on its handle and sized
// to its client area. Both error returns come before any graphics object is made.
int CGsPreviewCtrl::bind(HINSTANCE resources, OdDbDatabase* database, OdGeMatrix3d& eye) {
  if (!database) return 17;
  m_database = database;
  OdDbObjectPtr space = database->getModelSpaceId().openObject(OdDb::kForRead);
  if (space.isNull()) return 2;

  for (HCURSOR cursor : {m_panCursor, m_zoomCursor, m_orbitCursor})
    if (cursor) ::DestroyIcon(cursor);
  m_panCursor = ::LoadCursorW(resources, MAKEINTRESOURCEW(3502));
  m_zoomCursor = ::LoadCursorW(resources, MAKEINTRESOURCEW(3500));
  m_orbitCursor = ::LoadCursorW(resources, MAKEINTRESOURCEW(3501));
  // A second call keeps the existing device, view and model and only loads the cursors and aims
  // the view again.
  if (!m_manager) {
    m_manager = kvgsGetGsManager();
    m_factory = m_manager->classFactory();
    m_device = m_manager->createDevice(m_hWnd);
    CRect client;
    GetClientRect(&client);
    OdGsDCRect size;
    size.m_max.x = client.Width();
    size.m_max.y = client.Height();
    if (m_device) m_device->onSize(size);
    m_view = m_factory->createView(nullptr, false);
    m_model = m_manager->createModel();
    m_ownsModel = true;
    // The gadget goes in without a model, apart from the model space added below. It needs the
    // view's pointer as well, because it works out its size from the view while drawing.
    m_view->add(&m_gadget, nullptr);
    m_gadget.setView(m_view);
    if (m_device) m_device->addView(m_view);
  }
  setInitialView(database, eye);
  m_view->add(space.get(), m_model);
  return 0;
}

// Needs m_view, so bind calls it only after the view exists. The working database is switched just
// for the viewport transfer and the reading of the record, and no path leaves between the switch
// and the restore.
void CGsPreviewCtrl::setInitialView(OdDbDatabase* database, OdGeMatrix3d& eye) {
  // The preview starts from the drawing's current view direction: the host
  // writes its viewports into the preview database's records while that
  // database is the working one.
  OdGeVector3d direction;
  double twist = 0.0;
  OdDbHostAppServices* services = oddbHostApplicationServices();
  OdDbDatabase* previous = services->workingDatabase();
  services->setWorkingDatabase(database);
  kvedVports2VportTableRecords();
  OdDbViewportTablePtr table = database->getViewportTableId().openObject(OdDb::kForRead);
  if (!table.isNull()) {
    OdDbViewportTableRecordPtr active = table->getAt(L"*Active", OdDb::kForRead);
    if (!active.isNull()) {
      direction = active->viewDirection();
      twist = active->viewTwist();
    }
  }
  services->setWorkingDatabase(previous);
  // When the table or its active record cannot be opened, direction is still zero and cannot be
  // normalised, so the view falls back to looking straight down Z.
  if (direction.isZeroLength()) direction = OdGeVector3d::kZAxis;
  const OdGeVector3d dir = direction.normal();
  // Builds a right-handed frame around the view direction, with the viewport's twist applied to x
  // first so that up follows it. For dir along Z and x along X, up comes out as Y.
  const OdGeVector3d x = dir.perpVector().normal().rotateBy(twist, -dir);
  const OdGeVector3d up = dir.crossProduct(x);
  const OdGePoint3d centre(0, 0, 0);
  // The alignment carries the world axes onto the view's axes; its inverse therefore expresses
  // world points in view coordinates, which the extent measurement below relies on.
  eye = OdGeMatrix3d::alignCoordSys(centre, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, centre, x,
                                    up, dir)
            .inverse();
  OdGePoint3d low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner pick the sign of each coordinate, so 5 gives (75, -125, 125). Seen
    // straight down Z with no twist, the box measures 150 by 250, the same field setHomeView uses.
    OdGePoint3d p((corner & 1) ? 75 : -75, (corner & 2) ? 125 : -125, (corner & 4) ? 125 : -125);
    p.transformBy(eye);
    low.set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high.set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  m_view->setView(centre + dir, centre, up, std::fabs(high.x - low.x), std::fabs(high.y - low.y));
  turnToHome(*m_view);
  m_view->invalidate();
  m_view->update();
}

// Starts from a fixed plan view rather than the drawing's direction, so the result is the same
// however the user has panned or orbited.
void CGsPreviewCtrl::setHomeView() {
  if (!m_view) return;
  m_view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 150, 250);
  turnToHome(*m_view);
  m_view->invalidate();
  m_view->update();
}

// The CPaintDC draws nothing but validates the update region; without it Windows would keep
// sending WM_PAINT. The view then draws through its own device.
void CGsPreviewCtrl::OnPaint() {
  { CPaintDC validated(this); }
  if (!m_view) return;
  m_view->invalidate();
  m_view->update();
}

// Size messages can arrive before bind has made a device; bind reads the client size itself, so
// nothing is lost by returning.
void CGsPreviewCtrl::OnSize(UINT type, int cx, int cy) {
  CStatic::OnSize(type, cx, cy);
  if (!m_device) return;
  OdGsDCRect size;
  size.m_max.x = cx;
  size.m_max.y = cy;
  m_device->onSize(size);
}

BOOL CGsPreviewCtrl::OnMouseWheel(UINT, short delta, CPoint) {
  if (m_view) {
    // The two factors are not inverses: one step forward and one back leaves the scale at 1.5 *
    // 0.5 = 0.75. Only the sign of delta counts, so a large delta is still one step.
    m_view->zoom(delta < 0 ? 0.5 : 1.5);
    Invalidate(TRUE);
  }
  ::SetCursor(m_zoomCursor);
  return TRUE;
}

// The zoom window takes precedence over panning, and any other state prepares for orbiting. Pan
// and orbit capture the mouse so that a drag goes on outside the control; the zoom window does
// not, which is why its release returns before ReleaseCapture.
void CGsPreviewCtrl::OnLButtonDown(UINT, CPoint point) {
  m_buttonDown = true;
  if (m_zoomWindowMode) {
    m_rectangleDrawn = false;
  } else if (m_panMode) {
    SetCapture();
    ::SetCursor(m_panCursor);
  } else {
    SetFocus();
    SetCapture();
    ::SetCursor(m_orbitCursor);
  }
  m_pressX = point.x;
  m_pressY = point.y;
}

void CGsPreviewCtrl::OnLButtonUp(UINT, CPoint) {
  if (m_zoomWindowMode && m_buttonDown) {
    m_buttonDown = false;
    m_rectangleDrawn = false;
    if (!m_view) return;
    CRect client;
    GetClientRect(&client);
    const int b = client.bottom;
    // The window corners are handed over with y measured from the bottom edge: in a client area
    // 300 high, a press at y 40 becomes 260.
    m_view->zoomWindow(OdGePoint2d(m_pressX, b - m_pressY), OdGePoint2d(m_cornerX, b - m_cornerY));
    m_view->invalidate();
    m_view->update();
    return;
  }
  ::ReleaseCapture();
  m_buttonDown = false;
}

// The middle button pans whatever the dialog's buttons say, by switching on the same flags
// OnMouseMove reads. The coordinates are read as signed values because a captured mouse can be
// left of or above the control.
LRESULT CGsPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MBUTTONDOWN) {
    m_panMode = true;
    m_buttonDown = true;
    SetCapture();
    ::SetCursor(m_panCursor);
    m_pressX = GET_X_LPARAM(lParam);
    m_pressY = GET_Y_LPARAM(lParam);
    return 0;
  }
  if (message == WM_MBUTTONUP) {
    ::ReleaseCapture();
    m_panMode = false;
    m_buttonDown = false;
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void CGsPreviewCtrl::drawZoomRectangle(int toX, int toY) {
  CClientDC dc(this);
  // Inverting the pixels under it, so that the same rectangle drawn again
  // takes it away (a black pen in XOR mode would change nothing).
  CPen dotted;
  dotted.CreatePen(PS_DOT, 1, RGB(255, 255, 255));
  CPen* oldPen = dc.SelectObject(&dotted);
  const int oldMode = dc.SetROP2(R2_XORPEN);
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(m_pressX, m_pressY, toX, toY);
  // The old objects go back in before dotted is destroyed, since GDI does not delete a pen that is
  // still selected into a device context.
  dc.SelectObject(oldBrush);
  dc.SetROP2(oldMode);
  dc.SelectObject(oldPen);
}

// The vector points from the pointer back to the press point, so the camera moves against the drag
// and the drawing follows the hand. Resetting the press point makes each call handle only the
// newest step.
void CGsPreviewCtrl::pan(CPoint point) {
  OdGeVector3d motion(m_pressX - point.x, m_pressY - point.y, 0.0);
  motion.transformBy(deviceTransform(*m_view).inverse());
  m_view->dolly(motion);
  Invalidate();
  m_pressX = point.x;
  m_pressY = point.y;
}

void CGsPreviewCtrl::orbit(CPoint point) {
  OdGsDCRect rect;
  m_view->getViewport(rect);
  const long w = rect.m_max.x - rect.m_min.x, h = rect.m_max.y - rect.m_min.y;
  const int cx = static_cast<int>(rect.m_min.x + static_cast<float>(w + 1) * 0.5f);
  const int cy = static_cast<int>(rect.m_min.y + static_cast<float>(h + 1) * 0.5f);
  const float r = static_cast<float>(std::min(w, h) + 1) * 0.4f;
  // The cross product of the two sphere points is the axis of the turn, and its length is the sine
  // of the angle. At 400 by 300, r is 120.4; a drag from the centre 60 pixels to the right gives
  // the axis (0, 0.498, 0) and a turn of about 29.9 degrees.
  const OdGeVector3d p1 = trackballPoint(m_pressX, m_pressY, cx, cy, r);
  const OdGeVector3d p2 = trackballPoint(point.x, point.y, cx, cy, r);
  const OdGeVector3d a = p1.crossProduct(p2);
  const double a1 = std::atan2(a.x, a.y);
  const double len = a.length();
  // The clamp keeps rounding from pushing acos out of its domain. A zero axis means no turn, and
  // the orbit by asin(0) below then does nothing.
  const double a2 = len != 0.0 ? std::acos(std::max(-1.0, std::min(1.0, a.z / len))) + kQuarterTurn : kQuarterTurn;
  // The roll and first orbit bring the turn's axis onto the one the view orbits about, the middle
  // orbit does the turn, and the last two undo the first two in reverse order. Any other order
  // would leave the view tilted.
  m_view->roll(a1);
  m_view->orbit(0.0, a2);
  m_view->orbit(std::asin(std::min(1.0, len)), 0.0);
  m_view->orbit(0.0, -a2);
  m_view->roll(-a1);
  Invalidate();
  m_pressX = point.x;
  m_pressY = point.y;
}

void CGsPreviewCtrl::OnMouseMove(UINT, CPoint point) {
  if (!m_view) return;
  if (m_zoomWindowMode) {
    if (!m_buttonDown) return;
    // Drawing the old rectangle a second time removes it, so this has to come before the corner is
    // overwritten. On the first move there is none to remove.
    if (m_rectangleDrawn) drawZoomRectangle(m_cornerX, m_cornerY);
    drawZoomRectangle(point.x, point.y);
    m_cornerX = point.x;
    m_cornerY = point.y;
    m_rectangleDrawn = true;
    return;
  }
  if (m_panMode && m_buttonDown) {
    pan(point);
    return;
  }
  if (m_orbitMode && m_buttonDown) orbit(point);
}

// A plain static reports itself as transparent to the mouse, and the messages would go to the
// dialog instead.
LRESULT CGsPreviewCtrl::OnNcHitTest(CPoint) { return HTCLIENT; }

void CGsPreviewCtrl::OnSetFocus(CWnd*) {}

// Both menus are built anew on each right click. The style menu's handle is detached first because
// destroying the context menu destroys its sub-menus too. The radio marks work on ranges of ids,
// so each group in Command must stay contiguous.
void CGsPreviewCtrl::OnRButtonUp(UINT, CPoint point) {
  ClientToScreen(&point);
  m_styleMenu.Detach();
  m_menu.DestroyMenu();
  m_styleMenu.CreatePopupMenu();
  m_styleMenu.AppendMenu(MF_STRING, k3dHidden, textOf(kMenu3dHidden).c_str());
  m_styleMenu.AppendMenu(MF_STRING, k3dWireframe, textOf(kMenu3dWireframe).c_str());
  m_styleMenu.AppendMenu(MF_STRING, kConceptual, textOf(kMenuConceptual).c_str());
  m_styleMenu.AppendMenu(MF_STRING, kRealistic, textOf(kMenuRealistic).c_str());
  ::CheckMenuRadioItem(m_styleMenu.m_hMenu, k3dHidden, kRealistic, static_cast<UINT>(m_styleCommand), MF_BYCOMMAND);
  ::SetMenuDefaultItem(m_styleMenu.m_hMenu, static_cast<UINT>(m_styleCommand), FALSE);
  m_menu.CreatePopupMenu();
  m_menu.AppendMenu(MF_STRING, kZoomExtents, textOf(kMenuZoomExtents).c_str());
  m_menu.AppendMenu(MF_SEPARATOR);
  m_menu.AppendMenu(MF_STRING, kPanCommand, textOf(kMenuPan).c_str());
  m_menu.AppendMenu(MF_STRING, kZoomCommand, textOf(kMenuZoom).c_str());
  m_menu.AppendMenu(MF_STRING, kOrbitCommand, textOf(kMenuOrbit).c_str());
  m_menu.AppendMenu(MF_SEPARATOR);
  // The sub-menu belongs to the menu once appended.
  m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(m_styleMenu.Detach()), textOf(kMenuVisualStyles).c_str());
  ::CheckMenuRadioItem(m_menu.m_hMenu, kZoomExtents, kOrbitCommand, static_cast<UINT>(m_mouseCommand), MF_BYCOMMAND);
  ::SetMenuDefaultItem(m_menu.m_hMenu, static_cast<UINT>(m_mouseCommand), FALSE);
  // Position 6 counts the separators: four commands and two separators come before the sub-menu.
  // Adding or removing an entry above shifts it.
  m_styleMenu.Attach(::GetSubMenu(m_menu.m_hMenu, 6));
  m_menu.TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

// Ids below 1005 are mouse modes and the rest visual styles, so 1003 sets the former and 1007 the
// latter. Only the menu marks are updated here; the pan, orbit and zoom-window flags are left to
// the parent.
BOOL CGsPreviewCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  if (command < k3dHidden)
    m_mouseCommand = command;
  else
    m_styleCommand = command;
  CWnd* parent = GetParent();
  return parent && parent->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}
