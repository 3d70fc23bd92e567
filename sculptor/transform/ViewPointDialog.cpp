#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ViewPointDialog.h>

#include <sculptor/frame/SculptorResources.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/UiLibrary.h>

#include <drawing/GeAngle.h>

#include <mfc/WinStyles.h>
#include <win32/Format.h>
#include <win32/Gdi.h>
#include <win32/Resources.h>

#include <cmath>

namespace {

constexpr double kUnitsWide = 232.0;
constexpr double kUnitsHigh = 170.0;
constexpr int kBitmapId = 7012;
// Needles start at the centres of the two dials and are 20 units long.
constexpr double kCompassX = 71.0, kCompassY = 68.0;
constexpr double kDialX = 155.0, kDialY = 68.0;
constexpr double kNeedle = 20.0;
// Clicks on the compass are measured from this centre.
constexpr double kClickX = 71.0, kClickY = 71.0;
// Clicks farther out than this snap to the marks.
constexpr double kSnapBeyond = 28.0;
constexpr double kHighestXAngle = 359.999999;

// The angle of the point seen from the centre, counterclockwise from the
// right on the screen (y grows downwards), in [0, 360).
double screenAngle(double cx, double cy, double u, double v) {
  double angle = std::atan2(cy - v, u - cx) * 180.0 / kPi;
  if (angle < 0.0) angle += 360.0;
  return angle;
}

double snapCompass(double angle) {
  for (int mark = 45; mark <= 315; mark += 45)
    if (std::abs(angle - mark) < 22.5) return mark;
  return 0.0;
}

double snapDial(double angle) {
  if (angle < -90.0) return angle;
  struct Band {
    double upTo;
    double value;
  };
  static const Band kBands[] = {{-72, -90}, {-55, -60}, {-38, -45}, {-20, -30}, {-5, -10},
                                {5, 0},     {20, 10},   {38, 30},   {55, 45},   {72, 60}};
  for (const Band& band : kBands)
    if (angle <= band.upTo) return band.value;
  return 90.0;
}

}  // namespace

// ---- the picture ----

CKvViewPointPicture::CKvViewPointPicture() = default;

CKvViewPointPicture::~CKvViewPointPicture() {
  if (m_bitmap) ::DeleteObject(m_bitmap);
}

void CKvViewPointPicture::create(CWnd& dialog, const CRect& rect) {
  m_rect = rect;
  m_host = dialog.GetDlgItem(CDdvPointDlg::kPictureHost);
  if (m_host) m_host->MoveWindow(&m_rect);
  m_blackPen.CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  m_greyPen.CreatePen(PS_SOLID, 2, RGB(128, 128, 128));
  const CPoint compassFrom = toPixels(8, 8), compassTo = toPixels(133, 133);
  m_compass.CreateRectRgn(compassFrom.x, compassFrom.y, compassTo.x, compassTo.y);
  const CPoint circleFrom = toPixels(kDialX - 63, kDialY - 63), circleTo = toPixels(kDialX + 63, kDialY + 63);
  const CPoint halfFrom = toPixels(kDialX, kDialY - 63);
  CRgn circle, half;
  circle.CreateEllipticRgn(circleFrom.x, circleFrom.y, circleTo.x, circleTo.y);
  half.CreateRectRgn(halfFrom.x, halfFrom.y, circleTo.x, circleTo.y);
  m_dial.CreateRectRgn(0, 0, 0, 0);
  m_dial.CombineRgn(&circle, &half, RGN_AND);
  m_bitmap = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(kBitmapId));
}

CPoint CKvViewPointPicture::toPixels(double u, double v) const {
  return CPoint(m_rect.left + static_cast<int>(std::lround(u * m_rect.Width() / kUnitsWide)),
                m_rect.top + static_cast<int>(std::lround(v * m_rect.Height() / kUnitsHigh)));
}

double CKvViewPointPicture::unitX(const CPoint& point) const {
  return (point.x - m_rect.left) * kUnitsWide / m_rect.Width();
}

double CKvViewPointPicture::unitY(const CPoint& point) const {
  return (point.y - m_rect.top) * kUnitsHigh / m_rect.Height();
}

void CKvViewPointPicture::drawNeedles(CDC& dc, CPen& pen, double fromX, double fromXY) const {
  CPen* previous = dc.SelectObject(&pen);
  const struct {
    double cx, cy, degrees;
  } needles[] = {{kCompassX, kCompassY, fromX}, {kDialX, kDialY, fromXY}};
  for (const auto& needle : needles) {
    const double radians = needle.degrees * kPi / 180.0;
    const CPoint from = toPixels(needle.cx, needle.cy);
    const CPoint to = toPixels(needle.cx + kNeedle * std::cos(radians), needle.cy - kNeedle * std::sin(radians));
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
  }
  dc.SelectObject(previous);
}

void CKvViewPointPicture::draw(CDC& dc) const {
  if (m_bitmap) {
    BITMAP size{};
    ::GetObjectW(m_bitmap, sizeof(size), &size);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ previous = memory.SelectObject(static_cast<HGDIOBJ>(m_bitmap));
    dc.StretchBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &memory, 0, 0, size.bmWidth,
                  size.bmHeight, SRCCOPY);
    memory.SelectObject(previous);
  }
  auto& self = const_cast<CKvViewPointPicture&>(*this);
  drawNeedles(dc, self.m_greyPen, m_startFromX, m_startFromXY);
  if (m_changed) drawNeedles(dc, self.m_blackPen, m_newFromX, m_newFromXY);
}

// ---- the dialog ----

IMPLEMENT_DYNAMIC(CDdvPointDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CDdvPointDlg, CKvUiDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_EN_KILLFOCUS(CDdvPointDlg::kXAngleEdit, &CDdvPointDlg::OnXAngleKillFocus)
  ON_EN_KILLFOCUS(CDdvPointDlg::kXYAngleEdit, &CDdvPointDlg::OnXYAngleKillFocus)
  ON_BN_CLICKED(CDdvPointDlg::kPlanView, &CDdvPointDlg::OnPlanView)
END_MESSAGE_MAP()

CDdvPointDlg::CDdvPointDlg() : CKvUiDialog(IDD, nullptr, getModuleResourceHandle()), m_data(new CKvViewPointData) {}

CDdvPointDlg::~CDdvPointDlg() = default;

BOOL CDdvPointDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  auto placeOf = [this](int id) {
    CRect rect;
    if (CWnd* control = GetDlgItem(id)) {
      control->GetWindowRect(&rect);
      ScreenToClient(&rect);
    }
    return rect;
  };
  const CRect absolute = placeOf(kAbsoluteToWcs);
  const CRect relative = placeOf(kRelativeToUcs);
  const CRect below = placeOf(kPictureBottom);
  m_picture.create(*this, CRect(absolute.left, absolute.top + PxUiGetCtrlDPISize(20), relative.right,
                                below.top - PxUiGetCtrlDPISize(10)));

  short worldView = 1;
  jwutads::getVar(L"WORLDVIEW", worldView, true);
  m_data->m_worldFlag = worldView;
  CheckDlgButton(kAbsoluteToWcs, worldView == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kRelativeToUcs, worldView == 1 ? BST_UNCHECKED : BST_CHECKED);

  resbuf viewDirection{};
  resbuf worldViewNow{};
  kvedGetVar(L"VIEWDIR", &viewDirection);
  kvedGetVar(L"WORLDVIEW", &worldViewNow);
  m_data->readViewpointAngles(worldViewNow.resval.rint,
                              OdGeVector3d(viewDirection.resval.rpoint[0], viewDirection.resval.rpoint[1],
                                           viewDirection.resval.rpoint[2]));
  m_picture.m_startFromX = m_picture.m_newFromX = m_data->m_angleFromX;
  m_picture.m_startFromXY = m_picture.m_newFromXY = m_data->m_angleFromXY;
  writeAngle(kXAngleEdit, L"%.1lf", m_data->m_angleFromX);
  writeAngle(kXYAngleEdit, L"%.1lf", m_data->m_angleFromXY);
  m_picture.m_changed = true;
  redraw();
  return TRUE;
}

void CDdvPointDlg::OnPaint() {
  CPaintDC dc(this);
  m_picture.draw(dc);
}

void CDdvPointDlg::redraw() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  m_picture.draw(dc);
}

void CDdvPointDlg::showMessage(const wchar_t* text) { SetDlgItemText(kMessageLine, text); }

void CDdvPointDlg::writeAngle(int edit, const wchar_t* format, double value) {
  SetDlgItemText(edit, zarnFormat(format, value).c_str());
}

bool CDdvPointDlg::readAngle(int edit, double low, double high, double& value) {
  CString text;
  GetDlgItemText(edit, text);
  double read = 0.0;
  if (kvdbDisToF(text.GetString(), 2, &read) != RTNORM || read < low || read > high) return false;
  value = read;
  return true;
}

void CDdvPointDlg::OnLButtonDown(UINT, CPoint point) {
  const double u = m_picture.unitX(point);
  const double v = m_picture.unitY(point);
  if (m_picture.inCompass(point)) {
    double angle = screenAngle(kClickX, kClickY, u, v);
    if (std::hypot(u - kClickX, v - kClickY) > kSnapBeyond) angle = snapCompass(angle);
    m_picture.m_newFromX = angle;
    writeAngle(kXAngleEdit, L"%.1lf", angle);
  } else if (m_picture.inDial(point)) {
    double angle = screenAngle(kDialX, kDialY, u, v);
    if (std::hypot(u - kDialX, v - kDialY) > kSnapBeyond)
      angle = snapDial(angle > 180.0 ? angle - 360.0 : angle);
    else if (angle > 90.0)
      angle -= 360.0;
    m_picture.m_newFromXY = angle;
    writeAngle(kXYAngleEdit, L"%.1lf", angle);
  } else {
    return;
  }
  m_picture.m_changed = true;
  redraw();
  showMessage(L"");
}

void CDdvPointDlg::OnXAngleKillFocus() {
  double angle = 0.0;
  if (!readAngle(kXAngleEdit, 0.0, kHighestXAngle, angle)) {
    m_xValid = false;
    showMessage(transform::text(transformtext::kInvalidXAngle).c_str());
    return;
  }
  m_xValid = true;
  writeAngle(kXAngleEdit, L"%1.1lf", angle);
  m_picture.m_newFromX = angle;
  m_picture.m_changed = true;
  if (m_xyValid) showMessage(L"");
  redraw();
}

void CDdvPointDlg::OnXYAngleKillFocus() {
  double angle = 0.0;
  if (!readAngle(kXYAngleEdit, -90.0, 90.0, angle)) {
    m_xyValid = false;
    showMessage(transform::text(transformtext::kInvalidXYAngle).c_str());
    return;
  }
  m_xyValid = true;
  writeAngle(kXYAngleEdit, L"%1.1lf", angle);
  m_picture.m_newFromXY = angle;
  m_picture.m_changed = true;
  if (m_xValid) showMessage(L"");
  redraw();
}

void CDdvPointDlg::OnPlanView() {
  showMessage(L"");
  SetDlgItemText(kXAngleEdit, L"270.0");
  SetDlgItemText(kXYAngleEdit, L"90.0");
  m_picture.m_newFromX = 270.0;
  m_picture.m_newFromXY = 90.0;
  m_picture.m_changed = true;
  redraw();
}

void CDdvPointDlg::OnOK() {
  if (isCurrentViewportLocked()) {
    EndDialog(IDOK);
    return;
  }
  const bool world = IsDlgButtonChecked(kAbsoluteToWcs) == BST_CHECKED;
  m_data->setWorldView(world ? 1 : 0);
  double fromX = 0.0, fromXY = 0.0;
  if (!readAngle(kXAngleEdit, 0.0, kHighestXAngle, fromX)) {
    showMessage(transform::text(transformtext::kInvalidXAngle).c_str());
    GotoDlgCtrl(GetDlgItem(kXAngleEdit));
    return;
  }
  if (!readAngle(kXYAngleEdit, -90.0, 90.0, fromXY)) {
    showMessage(transform::text(transformtext::kInvalidXYAngle).c_str());
    GotoDlgCtrl(GetDlgItem(kXYAngleEdit));
    return;
  }
  short worldUcs = 1;
  jwutads::getVar(L"WORLDUCS", worldUcs, true);
  if (worldUcs == 0 && world) {
    kvedPrompt(transform::text(transformtext::kSwitchingToWcs).c_str());
    kvedPrompt(transform::text(transformtext::kReturningToUcs).c_str());
  }
  m_data->m_angleFromX = fromX;
  m_data->m_angleFromXY = fromXY;
  m_data->applyViewpoint();
  EndDialog(IDOK);
}
