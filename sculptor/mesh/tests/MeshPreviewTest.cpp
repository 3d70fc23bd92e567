// The Mesh Primitive Options dialog's preview worked as a person works it:
// the view buttons and the context menu choose the mouse mode, the wheel
// zooms, a left drag orbits on the trackball, pans or zooms to a window,
// the middle button pans while held, and Escape leaves a mode. Also the
// dialog's Help, tooltips, resize anchors and the list's scroll bar.
#include "MeshTestSupport.h"

#include <sculptor/mesh/MeshSetDialog.h>
#include <win32/Utf16.h>

#include <host/HelpCalls.h>
#include <host/Views.h>

#include <drawing/DbHostAppServices.h>

#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>
#include <testing/TestSupport.h>
#include <win32/Gdi.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <functional>

using namespace meshtest;

namespace {

// A copy of the view's values, so that a state can be kept and compared after the view has moved
// on or the dialog has closed.
struct Camera {
  OdGePoint3d position, target;
  OdGeVector3d up, towards;
  double width = 0, height = 0;
};

// towards is the unit vector from the target to the eye, so panning and zooming leave it alone and
// turning changes it.
Camera cameraOf(const OdGsView& view) {
  return Camera{view.position(), view.target(), view.upVector(), (view.position() - view.target()).normal(),
                view.fieldWidth(), view.fieldHeight()};
}

// The trackball of the preview: its centre and radius in client pixels.
struct Trackball {
  int cx = 0, cy = 0;
  double r = 0;
};

// The tests place their drags by this, so it has to agree with the preview's own trackball. For a
// viewport from 0,0 to 149,249 the centre is 75,125 and the radius is (149 + 1) * 0.4 = 60 pixels,
// taken from the shorter side.
Trackball trackballOf(const OdGsView& view) {
  OdGsDCRect rect;
  view.getViewport(rect);
  const long w = rect.m_max.x - rect.m_min.x, h = rect.m_max.y - rect.m_min.y;
  return Trackball{static_cast<int>((w + 1) * 0.5f), static_cast<int>((h + 1) * 0.5f),
                   (std::min(w, h) + 1) * 0.4};
}

// Runs MESH up to the dialog and hands the live dialog to a test's function. The tests copy what
// they need into locals there and check most of it after the dialog has closed.
class MeshPreview : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
  }
  // Opens the dialog, hands it to `act` and cancels it after.
  void withDialog(const std::function<void(CKvMeshSetDilog&, ZarnDialogDriver&)>& act) {
    // The handler is queued before runMesh because the dialog is modal: runMesh does not return
    // until the handler has finished with it.
    zarnQueueModalHandler([&](CDialog& live) {
      auto& dialog = static_cast<CKvMeshSetDilog&>(live);
      ZarnDialogDriver driver(live);
      act(dialog, driver);
      // The function may have closed the dialog itself, and then there is no window left to
      // cancel.
      if (live.m_hWnd && live.IsWindowVisible()) driver.cancel();
    });
    runMesh(L"SE\nT\n");
    for (const std::wstring& report : zarnScriptLineReports())
      ADD_FAILURE() << zarnToUtf8(report);
  }
  // The text is worked off before this returns, so a test can read the camera between two calls.
  // Each line needs its line break, as several can be passed at once.
  static void lines(CDialog& dialog, const std::wstring& text) {
    zarnQueueScriptLines(text.c_str());
    zarnDriveDialogFromScript(dialog);
  }
};

// The direction is not compared by itself since it follows from position and target. The height is
// not looked at either.
void expectSameCamera(const Camera& a, const Camera& b, const char* what) {
  EXPECT_NEAR(a.position.distanceTo(b.position), 0.0, 1e-9) << what;
  EXPECT_NEAR(a.target.distanceTo(b.target), 0.0, 1e-9) << what;
  EXPECT_NEAR((a.up - b.up).length(), 0.0, 1e-9) << what;
  EXPECT_NEAR(a.width, b.width, 1e-9) << what;
}

// The locals start with the mode off, so the checks fail if the dialog never opened. The two turns
// bring the direction to about 0.577, -0.577, 0.577, close to the diagonal of a cube seen from the
// south-east and above.
TEST_F(MeshPreview, OpensInPanModeOnTheHomeView) {
  Camera opened;
  UINT panTicked = 0;
  bool panMode = false;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    opened = cameraOf(*dialog.preview().view());
    panTicked = driver.checkState(CKvMeshSetDilog::kPanButton);
    panMode = dialog.preview().panMode();
  });
  EXPECT_EQ(panTicked, static_cast<UINT>(BST_CHECKED));
  EXPECT_TRUE(panMode);
  // From the south-east above: turned -45 degrees, then 54.75 about the up axis.
  EXPECT_NEAR(opened.towards.x, std::sin(54.75 * kPi / 180) / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(opened.towards.y, -std::sin(54.75 * kPi / 180) / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(opened.towards.z, std::cos(54.75 * kPi / 180), 1e-9);
  EXPECT_NEAR(opened.width, 150.0, 1e-9);
  EXPECT_NEAR(opened.height, 250.0, 1e-9);
}

TEST_F(MeshPreview, StartsFromTheDrawingsViewDirection) {
  // The home turn is about the view's up axis, so the preview looks 54.75
  // degrees away from the drawing's own direction whatever it is.
  const OdGeVector3d directions[] = {OdGeVector3d(1, 0, 0), OdGeVector3d(1, -1, 1), OdGeVector3d(0, -1, 0.2)};
  OdDbDatabase* drawing = oddbHostApplicationServices()->workingDatabase();
  for (const OdGeVector3d& direction : directions) {
    // Starts from the current view and changes only direction and twist. The twist of 0.3 is there
    // to show that a rolled view does not alter the angle.
    KvViewState view = zarnCurrentView();
    view.direction = direction;
    view.twist = 0.3;
    ASSERT_TRUE(zarnSetCurrentView(view));
    Camera opened;
    OdDbDatabase* workingInside = nullptr;
    withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver&) {
      opened = cameraOf(*dialog.preview().view());
      // Read while the dialog is open: the preview has been built by then, and whatever it did to
      // the working database must already have been undone.
      workingInside = oddbHostApplicationServices()->workingDatabase();
    });
    // The view direction stands at right angles to the up axis, so a turn about that axis moves it
    // by the full angle. That is why one number holds for all three directions.
    EXPECT_NEAR(opened.towards.angleTo(direction.normal()), 54.75 * kPi / 180, 1e-9)
        << direction.x << "," << direction.y << "," << direction.z;
    EXPECT_EQ(workingInside, drawing) << "the drawing is the working database again";
  }
}

// Orbit mode stays on throughout, yet the wheel must show the zoom cursor and the middle button
// the pan cursor. The cursor follows the action under way and not just the ticked button.
TEST_F(MeshPreview, EachModeShowsItsCursor) {
  std::vector<bool> shown;
  bool distinct = false;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    CGsPreviewCtrl& preview = dialog.preview();
    distinct = preview.panCursor() && preview.zoomCursor() && preview.orbitCursor() &&
               preview.panCursor() != preview.zoomCursor() && preview.zoomCursor() != preview.orbitCursor();
    HWND window = driver.item(CKvMeshSetDilog::kPreview);
    lines(dialog, L"click 3633\nwheel 1 50 50\n");
    shown.push_back(::GetCursor() == preview.zoomCursor());
    // The buttons are sent one message at a time because the cursor has to be read while the
    // button is down. Each is released before the next is pressed, so that the drags do not
    // overlap.
    zarnMouse(window, WM_LBUTTONDOWN, POINT{50, 50}, MK_LBUTTON);
    shown.push_back(::GetCursor() == preview.orbitCursor());
    zarnMouse(window, WM_LBUTTONUP, POINT{50, 50}, 0);
    zarnMouse(window, WM_MBUTTONDOWN, POINT{50, 50}, MK_MBUTTON);
    shown.push_back(::GetCursor() == preview.panCursor());
    zarnMouse(window, WM_MBUTTONUP, POINT{50, 50}, 0);
  });
  EXPECT_TRUE(distinct) << "cursors 3500 to 3502 from sculptorres";
  EXPECT_EQ(shown, std::vector<bool>(3, true)) << "wheel zoom, orbit, pan";
}

// Zooming in by a factor divides the field's width by it. From the opening width of 150, one notch
// in gives 100, one notch out gives 300, and two notches in give 150 / 2.25, about 66.7, as 1.5 is
// applied twice.
TEST_F(MeshPreview, WheelZoomsInByOneAndAHalfAndOutByHalf) {
  struct Case {
    const wchar_t* line;
    double factor;  // of the field
  } cases[] = {{L"wheel 1 100 80", 1 / 1.5}, {L"wheel -1 100 80", 2.0}, {L"wheel 2 10 10", 1 / 2.25}};
  for (const Case& c : cases) {
    double before = 0, after = 0;
    // Each case opens a dialog of its own, so it starts from the home view and the zooms do not
    // pile up.
    withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver&) {
      lines(dialog, L"click 3633\n");  // the preview takes the focus
      before = dialog.preview().view()->fieldWidth();
      lines(dialog, std::wstring(c.line) + L"\n");
      after = dialog.preview().view()->fieldWidth();
    });
    EXPECT_NEAR(after, before * c.factor, 1e-9) << std::string(c.line, c.line + wcslen(c.line));
  }
}

// A point inside the circle lies on a ball and a point beyond it counts as on the rim, which gives
// each case an exact answer. The centre faces the viewer and the rim is 90 degrees away, hence the
// quarter turn. From 1.2, 0 to 1.2, -1.2 the pointer sweeps 45 degrees around the centre, hence
// the roll of a quarter of pi.
TEST_F(MeshPreview, OrbitTurnsOnTheTrackball) {
  struct Case {
    const char* what;
    // The drag as offsets from the trackball's centre, in radii.
    double x0, y0, x1, y1;
    std::function<void(const Camera& before, const Camera& after)> check;
  };
  const Case cases[] = {
      {"back to the press point: no turn", 0.3, 0.2, 0.3, 0.2,
       [](const Camera& b, const Camera& a) { expectSameCamera(a, b, "still"); }},
      {"centre to beyond the rim: a quarter turn about the vertical", 0, 0, 1.5, 0,
       [](const Camera& b, const Camera& a) {
         // Perpendicular to both the vertical and the old direction, so after a quarter turn the
         // new direction must lie along it. The absolute value leaves open to which side the
         // camera went.
         const OdGeVector3d across = b.up.crossProduct(b.towards);
         EXPECT_NEAR((a.up - b.up).length(), 0.0, 1e-6) << "the vertical stays";
         EXPECT_NEAR(std::fabs(a.towards.dotProduct(b.towards)), 0.0, 1e-6) << "a quarter turn";
         EXPECT_NEAR(std::fabs(a.towards.dotProduct(across)), 1.0, 1e-6);
       }},
      {"both outside: it only rolls", 1.2, 0, 1.2, -1.2,
       [](const Camera& b, const Camera& a) {
         EXPECT_NEAR((a.towards - b.towards).length(), 0.0, 1e-6) << "same direction";
         EXPECT_NEAR(a.up.angleTo(b.up), kPi / 4, 1e-6) << "rolled by the angle swept";
       }},
  };
  for (const Case& c : cases) {
    Camera before, after;
    withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver&) {
      lines(dialog, L"click 3633\n");
      const Trackball ball = trackballOf(*dialog.preview().view());
      before = cameraOf(*dialog.preview().view());
      // Offsets in radii become whole client pixels. Client y grows downwards, so py subtracts
      // where px adds. The roll uses 1.2 for both offsets, which round to the same number of
      // pixels and keep its angle at exactly 45 degrees.
      auto px = [&](double x) { return std::to_wstring(static_cast<int>(std::lround(ball.cx + x * ball.r))); };
      auto py = [&](double y) { return std::to_wstring(static_cast<int>(std::lround(ball.cy - y * ball.r))); };
      lines(dialog, L"drag " + px(c.x0) + L" " + py(c.y0) + L" " + px(c.x1) + L" " + py(c.y1) + L"\n");
      after = cameraOf(*dialog.preview().view());
    });
    SCOPED_TRACE(c.what);
    c.check(before, after);
  }
}

TEST_F(MeshPreview, PanFollowsThePointerAndTheMiddleButtonPansOnlyWhileHeld) {
  Camera before, panned, middle;
  bool panAfterMiddle = true;
  double pixels = 0;
  OdGeVector3d across;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver&) {
    // A second click on a ticked mode button unticks it, and the dialog opens with pan ticked.
    // Going by way of 3631 leaves pan on and still moves the focus.
    lines(dialog, L"click 3631\nclick 3632\n");  // pan again, the preview focused
    OdGsView& view = *dialog.preview().view();
    // The scale and the screen's horizontal axis are read before the drags. Panning changes
    // neither, so they serve for both checks below.
    pixels = view.pixelsPerUnit();
    across = view.eyeX();
    before = cameraOf(view);
    lines(dialog, L"drag 100 100 140 100\n");
    panned = cameraOf(view);
    // Orbit mode is chosen first so that the middle button has another mode to return to;
    // panMode() read after the release then shows whether pan was given up again.
    lines(dialog, L"click 3633\ndrag 100 100 100 130 middle\n");
    middle = cameraOf(view);
    panAfterMiddle = dialog.preview().panMode();
  });
  // Forty pixels right: the camera goes forty pixels' worth left.
  EXPECT_NEAR((panned.target - before.target).dotProduct(across), -40 / pixels, 1e-9);
  EXPECT_NEAR(panned.target.distanceTo(before.target), 40 / pixels, 1e-9);
  EXPECT_NEAR(middle.target.distanceTo(panned.target), 30 / pixels, 1e-9) << "the middle button pans in orbit mode";
  EXPECT_FALSE(panAfterMiddle) << "and lets go of pan when released";
}

TEST_F(MeshPreview, ZoomWindowShowsARectangleWhileDraggingAndZoomsToIt) {
  bool drawn = false, erased = false;
  Camera before, after;
  double pixels = 0;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    lines(dialog, L"click 3631\n");
    EXPECT_TRUE(dialog.preview().zoomWindowMode());
    HWND preview = driver.item(CKvMeshSetDilog::kPreview);
    before = cameraOf(*dialog.preview().view());
    pixels = dialog.preview().view()->pixelsPerUnit();
    // Reads the window's raster and takes everything but pure white as ink. That works only at
    // places where the mesh itself draws nothing.
    auto dark = [&](int x, int y) {
      HDC dc = ::CreateCompatibleDC(nullptr);
      HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(preview));
      const COLORREF c = ::GetPixel(dc, x, y);
      ::SelectObject(dc, old);
      ::DeleteDC(dc);
      return c != RGB(255, 255, 255);
    };
    // Sent as single messages and not as a drag line, because the rectangle exists only between
    // the press and the release and has to be looked at in between.
    zarnMouse(preview, WM_LBUTTONDOWN, POINT{20, 20}, MK_LBUTTON);
    zarnMouse(preview, WM_MOUSEMOVE, POINT{60, 50}, MK_LBUTTON);
    drawn = dark(20, 35);  // on the left edge, white before
    zarnMouse(preview, WM_MOUSEMOVE, POINT{80, 60}, MK_LBUTTON);
    // Dotted: some pixel of an edge's column is inked, none of the old one's
    // (a rectangle's right edge is the column left of its right side).
    auto inked = [&](int x) {
      int count = 0;
      // Rows 22 to 48 keep clear of the horizontal edges of both rectangles, at 20 and 49 for the
      // old one and 20 and 59 for the new, so that only the upright edge is counted.
      for (int y = 22; y < 49; ++y) count += dark(x, y);
      return count;
    };
    // Column 59 is the right edge of the rectangle that reached to 60 and column 79 that of the
    // one that reaches to 80. Both are read before the release, while the second rectangle still
    // shows.
    erased = inked(59) == 0 && inked(79) > 0;
    zarnMouse(preview, WM_LBUTTONUP, POINT{80, 60}, 0);
    after = cameraOf(*dialog.preview().view());
  });
  EXPECT_TRUE(drawn) << "the rectangle shows";
  EXPECT_TRUE(erased) << "drawn again it goes, the new one shows";
  // The corners 20,20 and 80,60 span 60 by 40 pixels. They are turned into units by the scale from
  // before the zoom, as that is the one in which the window was drawn.
  EXPECT_NEAR(after.width, 60 / pixels, 1e-9) << "the window 60 wide";
  EXPECT_NEAR(after.height, 40 / pixels, 1e-9) << "and 40 high";
  EXPECT_NE(after.target.distanceTo(before.target), 0.0) << "centred on it";
}

TEST_F(MeshPreview, ContextMenuChoosesModesAndStylesAndMarksThem) {
  struct Seen {
    UINT zoom = 0, pan = 0, orbit = 0;
    bool orbitMode = false;
    int style = 0;
    UINT styleMark = 0, modeMark = 0;
  };
  Seen orbit, styled;
  Camera home, moved, back;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    CGsPreviewCtrl& preview = dialog.preview();
    home = cameraOf(*preview.view());
    // Orbit is already on when 1004 is chosen from the menu, and it must stay on, unlike a second
    // click on the button, which would leave the mode.
    lines(dialog, L"click 3633\nrclick\n1004\n");
    orbit = Seen{driver.checkState(3631), driver.checkState(3632), driver.checkState(3633), preview.orbitMode(),
                 preview.visualStyleCommand()};
    // The second menu is answered with 0, which chooses nothing. It has the menu shown once more
    // after the style has changed, so that the marks read next belong to the new style.
    lines(dialog, L"rclick\n1005\nrclick\n0\n");
    styled.style = preview.visualStyleCommand();
    styled.styleMark = ::GetMenuState(preview.contextMenu().m_hMenu, 1005, MF_BYCOMMAND);
    styled.modeMark = ::GetMenuState(preview.contextMenu().m_hMenu, 1004, MF_BYCOMMAND);
    // Moves the camera away from home first; otherwise the return by 1001 would prove nothing.
    lines(dialog, L"wheel 1 50 50\n");
    moved = cameraOf(*preview.view());
    lines(dialog, L"rclick\n1001\n");
    back = cameraOf(*preview.view());
  });
  EXPECT_EQ(orbit.orbit, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(orbit.pan, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_TRUE(orbit.orbitMode);
  EXPECT_EQ(orbit.style, 1006) << "3D wireframe at first";
  EXPECT_EQ(styled.style, 1005);
  // The mask leaves out the other state bits of the item, which are of no interest here.
  EXPECT_EQ(styled.styleMark & (MF_CHECKED | MFT_RADIOCHECK | MF_DEFAULT),
            static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK | MF_DEFAULT));
  EXPECT_EQ(styled.modeMark & (MF_CHECKED | MF_DEFAULT), static_cast<UINT>(MF_CHECKED | MF_DEFAULT));
  EXPECT_NE(moved.width, home.width);
  expectSameCamera(back, home, "zoom extents goes home");
}

// Queues its own handler, as the second Escape closes the dialog and its outcome is the point of
// the test. The states are read between the two key presses, while the controls still exist.
TEST_F(MeshPreview, EscapeLeavesAViewModeFirstAndThenCancels) {
  std::vector<int> results;
  bool open = false, modesOff = false;
  zarnQueueModalHandler([&](CDialog& live) {
    auto& dialog = static_cast<CKvMeshSetDilog&>(live);
    ZarnDialogDriver driver(live);
    lines(live, L"click 3633\nkey Escape\n");
    open = live.m_hWnd && live.IsWindowVisible();
    modesOff = !dialog.preview().orbitMode() && !dialog.preview().panMode() &&
               driver.checkState(3633) == BST_UNCHECKED && driver.checkState(3632) == BST_UNCHECKED;
    lines(live, L"key Escape\n");
  });
  runMesh(L"SE\nT\n");
  EXPECT_TRUE(open) << "the first Escape only leaves orbit mode";
  EXPECT_TRUE(modesOff);
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords().back().result, IDCANCEL) << "the second closes the dialog";
}

TEST_F(MeshPreview, HelpTooltipsAndResizeAnchors) {
  zarnClearHelpLog();
  CString autoTip, levelTip, listTip;
  CRect okBefore, okAfter, previewBefore, previewAfter, listBefore, listAfter, zoomBefore, zoomAfter;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    // 9 is the standard id of a Help button, IDHELP. It has to leave one entry in the help log,
    // which is checked after the dialog has closed.
    lines(dialog, L"click 9\n");
    dialog.toolTips().GetText(autoTip, dialog.GetDlgItem(CKvMeshSetDilog::kAutoUpdate));
    dialog.toolTips().GetText(levelTip, dialog.GetDlgItem(CKvMeshSetDilog::kLevelBox));
    // The pointer over the first cell: the list's tip becomes its description.
    CPropListItem* row = dialog.propertyList().getItem(1);
    const CPoint over = row->getSubItem()->getRowRect().CenterPoint();
    // The list has one tip for its whole window, and its text is replaced as the pointer moves
    // over a cell. Without this move the text read next would not be the cell's.
    zarnMouse(dialog.propertyList().m_hWnd, WM_MOUSEMOVE, POINT{over.x, over.y}, 0);
    dialog.toolTips().GetText(listTip, &dialog.propertyList());
    // Measured in the dialog's client coordinates, so the numbers show where a control stands
    // within the dialog, whatever the dialog's place on the screen.
    auto placed = [&](CWnd* control) {
      CRect rect;
      control->GetWindowRect(&rect);
      dialog.ScreenToClient(&rect);
      return rect;
    };
    okBefore = placed(dialog.GetDlgItem(IDOK));
    previewBefore = placed(dialog.GetDlgItem(CKvMeshSetDilog::kPreview));
    listBefore = placed(&dialog.propertyList());
    zoomBefore = placed(dialog.GetDlgItem(3631));
    CRect window;
    dialog.GetWindowRect(&window);
    // Only the width and height grow, by different amounts, so that each control's answer to one
    // cannot be taken for its answer to the other.
    dialog.MoveWindow(window.left, window.top, window.Width() + 40, window.Height() + 30);
    okAfter = placed(dialog.GetDlgItem(IDOK));
    previewAfter = placed(dialog.GetDlgItem(CKvMeshSetDilog::kPreview));
    listAfter = placed(&dialog.propertyList());
    zoomAfter = placed(dialog.GetDlgItem(3631));
    (void)driver;
  });
  ASSERT_EQ(zarnHelpLog().size(), 1u);
  EXPECT_EQ(zarnHelpLog()[0].topic, L"MESH 命令");
  EXPECT_EQ(std::wstring(autoTip.GetString()), L"设置预览图像是否根据指定的选项自动更新");
  EXPECT_EQ(std::wstring(levelTip.GetString()), L"更改预览的图像以反映指定的特定平滑度");
  EXPECT_EQ(std::wstring(listTip.GetString()), L"长度\n沿 X 轴为网格长方体的长度设置细分") << "its name, then its description";
  // Four ways of following the size: OK moves with the lower right corner, the preview stretches
  // both ways, the list grows only downwards, and the zoom button moves only to the right.
  EXPECT_EQ(okAfter, CRect(okBefore.left + 40, okBefore.top + 30, okBefore.right + 40, okBefore.bottom + 30));
  EXPECT_EQ(previewAfter,
            CRect(previewBefore.left, previewBefore.top, previewBefore.right + 40, previewBefore.bottom + 30));
  EXPECT_EQ(listAfter, CRect(listBefore.left, listBefore.top, listBefore.right, listBefore.bottom + 30));
  EXPECT_EQ(zoomAfter, CRect(zoomBefore.left + 40, zoomBefore.top, zoomBefore.right + 40, zoomBefore.bottom));
}

TEST_F(MeshPreview, TheInformationStripStandsInForTheListAtTheRoot) {
  // Each starts as the opposite of what is expected, so the checks fail when the dialog never
  // opened.
  bool atBox = true, atRoot = false;
  CString title;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver&) {
    atBox = dialog.informationStrip().IsWindowVisible() != FALSE;
    lines(dialog, L"tree 3602 网格图元\n");
    atRoot = dialog.informationStrip().IsWindowVisible() != FALSE;
    title = dialog.informationStrip().m_title;
  });
  EXPECT_FALSE(atBox);
  EXPECT_TRUE(atRoot);
  EXPECT_EQ(title, CString(L"信息"));
}

}  // namespace

namespace {

// Builds the list in a bare window of its own, without the dialog, to fill it with any number of
// rows. The cases share one list and run in order: the third repeats twenty rows to show that the
// list does not shrink a second time, and the fourth that it gets its full width back.
TEST_F(MeshPreview, TheListsScrollBarStandsBesideItWhileNeeded) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
  CKvPropListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
                          CRect(10, 10, 160, 110), &parent, 255));
  // The cells only point to their records, so the test keeps the records here and deletes them
  // itself at the end.
  std::vector<_CKvDisplayProperty*> records;
  // Replaces the content with one head and the given number of cells beneath it. The window is
  // emptied before the items, so that no line of the list box is left referring to an item that
  // has gone.
  auto fill = [&](int rows) {
    list.SendMessage(LB_RESETCONTENT, 0, 0);  // as the dialog empties it
    list.deleteAllItems();
    auto* head = new CPropListItem(1);
    OdArray<CPropListSubItem*> cells;
    for (int i = 0; i < rows; ++i) {
      auto* cell = new CKvPropertyEditPButton(&list);
      auto* record = new _CKvDisplayProperty;
      record->addValue(L"Row", OdGiVariant(OdString(L"1")));
      records.push_back(record);
      cell->setPropertyValueIndex(0);
      cell->setPropertyValue(record);
      cells.push_back(cell);
    }
    head->generateSubItem(L"Rows", cells);
    list.addItem(head);
  };
  auto placed = [&](CWnd* control) {
    CRect rect;
    control->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
  };
  CKvPropertiesScrollBar* bar = list.getScrollBar();
  ASSERT_TRUE(bar && bar->m_hWnd);
  const int width = list.GetScrollBarWidth();
  // The list starts 150 wide, from 10 to 160. With a bar 17 wide, for example, the list would end
  // at 160 - 17 - 3 = 140 and the bar would stand from 143 to 160, leaving a gap of 3 while the
  // outer edge stays at 160.
  struct Case {
    const char* what;
    int rows;
    bool shown;
    CRect list;
    CRect bar;  // checked while shown
  } cases[] = {
      {"three rows fit", 3, false, CRect(10, 10, 160, 110), CRect()},
      {"twenty need the bar: the list makes room", 20, true, CRect(10, 10, 160 - width - 3, 110),
       CRect(160 - width, 10, 160, 110)},
      {"still needed: the bar stays beside", 20, true, CRect(10, 10, 160 - width - 3, 110),
       CRect(160 - width, 10, 160, 110)},
      {"three again: the list takes the room back", 3, false, CRect(10, 10, 160, 110), CRect()},
  };
  for (const Case& c : cases) {
    fill(c.rows);
    EXPECT_EQ(list.ShowVertScroll(), c.shown) << c.what;
    EXPECT_EQ(bar->IsWindowVisible() != FALSE, c.shown) << c.what;
    EXPECT_EQ(placed(&list), c.list) << c.what;
    // A hidden bar may stand anywhere, so its place is checked only while it is shown.
    if (c.shown) { EXPECT_EQ(placed(bar), c.bar) << c.what; }
  }
  list.DestroyWindow();
  parent.DestroyWindow();
  // Last, once the windows are destroyed and no cell can be asked to draw its value any more.
  for (_CKvDisplayProperty* record : records) delete record;
}

}  // namespace

namespace {

// Pixels darker than mid grey in the saved picture; -1 when it cannot be read.
int darkPixelsIn(const std::string& path) {
  HBITMAP bitmap = zarnLoadPng(path.c_str());
  // Kept apart from 0, a picture with nothing dark in it. The caller asks for more than 30, so a
  // missing file fails there as well.
  if (!bitmap) return -1;
  BITMAP info{};
  ::GetObjectW(bitmap, sizeof(info), &info);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  int dark = 0;
  // The height of a bitmap can be negative when its rows run from the top down, and without abs()
  // such a picture would be skipped without a word.
  for (int y = 0; y < std::abs(info.bmHeight); ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF c = ::GetPixel(dc, x, y);
      if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++dark;
    }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(bitmap);
  return dark;
}

TEST_F(MeshPreview, TreeAndViewButtonsShowTheirIcons) {
  int images = 0;
  std::vector<std::pair<std::wstring, int>> items;
  std::vector<bool> buttonIcons, buttonClasses;
  std::vector<int> orbitTicks;
  const std::string dir = zarnTestTempDir() + "/MeshViewButtons";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::wstring wdir = zarnFromUtf8(dir);
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    images = dialog.treeImages().GetImageCount();
    HWND tree = driver.item(CKvMeshSetDilog::kTree);
    // Goes along the siblings and into the children of each, so an item is listed before its
    // children and the result has the order seen on the screen. It is a std::function because a
    // lambda held by auto cannot simply call itself by name.
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
      for (; item; item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                                      reinterpret_cast<LPARAM>(item)))) {
        wchar_t text[64] = {};
        TVITEMW query{};
        query.mask = TVIF_TEXT | TVIF_IMAGE;
        query.hItem = item;
        query.pszText = text;
        query.cchTextMax = 64;
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
        items.emplace_back(text, query.iImage);
        walk(reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                        reinterpret_cast<LPARAM>(item))));
      }
    };
    walk(reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    for (int i = 0; i < 4; ++i) {
      const int id = CKvMeshSetDilog::kViewButtons[i];
      // Equal handles show that the dialog's own button object is bound to the control of that id;
      // a control left as a plain button would not match.
      buttonClasses.push_back(dialog.viewButton(i).m_hWnd == driver.item(id));
      const std::wstring file = wdir + L"/button" + std::to_wstring(id) + L".png";
      lines(dialog, L"picture " + std::to_wstring(id) + L" " + file + L"\n");
      // The whole icon inside the button, not a corner of it.
      buttonIcons.push_back(darkPixelsIn(zarnToUtf8(file)) > 30);
    }
    // The mode buttons stay check boxes: a click ticks and a second unticks.
    lines(dialog, L"click 3633\n");
    // Button 3 is orbit and button 2 is pan. The four numbers are orbit and pan after the first
    // click, then orbit's tick and the preview's mode after the second. The last one shows that
    // unticking really leaves the mode and does not just change the button.
    orbitTicks.push_back(dialog.viewButton(3).GetCheck());
    orbitTicks.push_back(dialog.viewButton(2).GetCheck());
    lines(dialog, L"click 3633\n");
    orbitTicks.push_back(dialog.viewButton(3).GetCheck());
    orbitTicks.push_back(dialog.preview().orbitMode() ? 1 : 0);
  });
  EXPECT_EQ(images, 7) << "icons 3610 to 3616 from sculptorres";
  const std::vector<std::pair<std::wstring, int>> expected = {
      {L"网格图元", 0}, {L"长方体", 0}, {L"圆锥体", 1}, {L"圆柱体", 2},
      {L"棱锥体", 3},   {L"球体", 4},   {L"楔体", 5},   {L"圆环体", 6}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(buttonClasses, std::vector<bool>(4, true)) << "kitbase's bitmap buttons";
  EXPECT_EQ(buttonIcons, std::vector<bool>(4, true)) << "each draws its icon";
  // Orbit ticked and pan not, then orbit unticked and its mode off.
  EXPECT_EQ(orbitTicks, (std::vector<int>{1, 0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(MeshPreview, TheOrbitGadgetRingsTheTrackballInGreen) {
  int greenNearRim = 0, greenInside = 0;
  withDialog([&](CKvMeshSetDilog& dialog, ZarnDialogDriver& driver) {
    OdGsView& view = *dialog.preview().view();
    // The gadget is added by hand, so no drag is needed to see it, and update() draws it into the
    // raster that is read below.
    view.eraseAll();  // the sample mesh away: the ring alone
    view.add(&dialog.preview().gadget(), nullptr);
    view.update();
    OdGsDCRect rect;
    view.getViewport(rect);
    const double middleX = rect.m_max.x / 2.0, middleY = rect.m_max.y / 2.0;
    // The trackball's radius, worked out for a viewport that begins at 0,0. With a far corner of
    // 149,249 it is 60 about the middle 74.5,124.5, and a green pixel at 134,124 lies about 59.5
    // away and counts as on the rim.
    const double r = (std::min(rect.m_max.x, rect.m_max.y) + 1) * 0.4;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(driver.item(CKvMeshSetDilog::kPreview)));
    for (int y = 0; y < rect.m_max.y; ++y)
      for (int x = 0; x < rect.m_max.x; ++x) {
        // Only the exact green counts, so blended pixels at the line's edge are passed over.
        if (::GetPixel(dc, x, y) != RGB(0, 200, 0)) continue;
        const double d = std::hypot(x - middleX, y - middleY);
        // Two pixels either way allow for the line's width and rounding. Green further in than
        // that is counted separately and must not occur, which tells a ring from a filled disc.
        if (std::fabs(d - r) <= 2.0) ++greenNearRim;
        if (d < r - 2.0) ++greenInside;
      }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
  });
  EXPECT_GT(greenNearRim, 100) << "a ring of the trackball's radius about the target";
  EXPECT_EQ(greenInside, 0);
}

}  // namespace
