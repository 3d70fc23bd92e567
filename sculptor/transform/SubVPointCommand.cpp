#include <sculptor/transform/SubVPointCommand.h>
#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ViewPointData.h>

#include <sculptor/frame/editor/ViewZoom.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/GeAngle.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKvSubVPointCmd)

namespace {

constexpr size_t kTypedSize = 256;

void storeLastPoint(const OdGePoint3d& point) {
  OdGePoint3d value = point;
  jwutads::setVar(L"LASTPOINT", value, true);
}

int initKeywords() {
  return kvedInitGet(RSG_OTHER | RSG_NOLIM, transform::keywords(transformtext::kViewPointKeywords).c_str());
}

OdString angleText(double radians) {
  wchar_t text[100] = {};
  jwutads::FormatAngle(radians, text, 100);
  return OdString(text);
}

}  // namespace

int CKvSubVPointCmd::execute() {
  if (isCurrentViewportLocked()) return RTCAN;
  jwutads::getVar(L"LASTPOINT", m_savedLastPoint, true);

  short worldUcs = 1, worldView = 1;
  if (jwutads::getVar(L"WORLDUCS", worldUcs, true) == RTNORM &&
      jwutads::getVar(L"WORLDVIEW", worldView, true) == RTNORM && worldUcs == 0 && worldView == 1) {
    m_wcsSwitch = true;
    // The same point in the world: turning it by the UCS's angle alone
    // missed the UCS's origin and any tilt of its plane.
    const OdGePoint3d last = transform::ucsToWorld(m_savedLastPoint);
    kvedPrompt(transform::text(transformtext::kSwitchingToWcs).c_str());
    kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
    storeLastPoint(last);
  }

  printViewDirection();
  bool applied = false;
  int status = RTNORM;
  if (initKeywords() == RTNORM) {
    for (;;) {
      double point[3] = {0, 0, 0};
      const int answered = kvedGetPoint(nullptr, transform::text(transformtext::kViewPointPrompt).c_str(), point);
      if (answered == RTNONE) {
        status = 0;
        break;
      }
      if (answered == RTNORM) {
        status = viewFromPoint(OdGePoint3d(point[0], point[1], point[2]));
        applied = status == RTNORM;
        break;
      }
      if (answered != RTKWORD) {
        status = RTERROR;
        break;
      }
      wchar_t typed[kTypedSize] = {};
      kvedGetInput(typed, kTypedSize);
      if (transform::sameWord(typed, L"Rotate")) {
        status = rotateOption();
        applied = status == RTNORM;
        break;
      }
      if (transform::sameWord(typed, L"Tripod")) {
        status = 0;
        break;
      }
      double number = 0.0;
      // 0 looks from LASTPOINT; a text answer gives no point to take any
      // other distance along, so other numbers are refused.
      if (kvdbDisToF(typed, -1, &number) == RTNORM && number == 0.0) {
        OdGePoint3d last;
        jwutads::getVar(L"LASTPOINT", last, true);
        status = viewFromPoint(last);
        applied = status == RTNORM;
        break;
      }
      kvedPrompt(transform::text(transformtext::kViewPointInvalid).c_str());
      printViewDirection();
      if (initKeywords() != RTNORM) break;
    }
  }
  if (applied) zoomExtentsQuietly();
  if (m_wcsSwitch) {
    kvedPrompt(transform::text(transformtext::kReturningToUcs).c_str());
    kvedRestorePreviousUCS();
  }
  storeLastPoint(m_savedLastPoint);
  return status;
}

void CKvSubVPointCmd::printViewDirection() {
  OdGeVector3d view;
  if (jwutads::getVar(L"VIEWDIR", view, true) != RTNORM) return;
  wchar_t x[200] = {}, y[200] = {}, z[200] = {};
  jwutads::FormatReal(view.x, x, 200);
  jwutads::FormatReal(view.y, y, 200);
  jwutads::FormatReal(view.z, z, 200);
  OdString line = transform::text(transformtext::kCurrentViewDirection);
  line += x;
  line += L",";
  line += y;
  line += L",";
  line += z;
  line += L"\n";
  kvedPrompt(line.c_str());
}

int CKvSubVPointCmd::viewFromPoint(const OdGePoint3d& point) {
  if (point.isEqualTo(OdGePoint3d::kOrigin, OdGeTol(1e-10))) return setViewFromDirection(OdGeVector3d::kZAxis);
  // Only the direction counts: brought to a size whose length can be
  // taken, a point far out (1e308,1e308,1e308) looks from where it lies.
  const OdGeVector3d direction = point.asVector();
  const double largest = std::max({std::abs(direction.x), std::abs(direction.y), std::abs(direction.z)});
  return setViewFromDirection(direction / largest);
}

int CKvSubVPointCmd::setViewFromDirection(const OdGeVector3d& direction) {
  OdGeVector3d z = direction;
  OdGeVector3d x = z.perpVector();
  OdGeVector3d y = z.crossProduct(x);
  if (!m_wcsSwitch) {
    z = transform::ucsToWorld(z);
    x = transform::ucsToWorld(x);
    y = transform::ucsToWorld(y);
  }
  OdGeMatrix3d view;
  view.setCoordSystem(OdGePoint3d::kOrigin, x, y, z);
  short tilemode = 1;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  if (!kitbase::currentDocumentDatabase() || tilemode == 1)
    zoomViewToExtents(view);
  else
    zoomViewportToExtents(view);
  return RTNORM;
}

void CKvSubVPointCmd::currentViewAngles(double& inPlane, double& fromPlane) {
  OdGeVector3d view = OdGeVector3d::kZAxis;
  jwutads::getVar(L"VIEWDIR", view, true);
  if (view.isParallelTo(OdGeVector3d::kZAxis)) {
    const bool above = view.z > 0.0;
    inPlane = above ? 3 * kPi / 2 : kPi / 2;
    fromPlane = above ? kPi / 2 : -kPi / 2;
    return;
  }
  const OdGeVector3d flat(view.x, view.y, 0.0);
  inPlane = OdGeVector3d::kXAxis.angleTo(flat, OdGeVector3d::kZAxis);
  fromPlane = flat.angleTo(view);
  if (view.z <= 0.0) fromPlane = -fromPlane;
}

int CKvSubVPointCmd::rotateOption() {
  // The angle prompts take their base point in the UCS, as LASTPOINT is.
  OdGePoint3d last;
  jwutads::getVar(L"LASTPOINT", last, true);
  const double from[3] = {last.x, last.y, last.z};
  double inPlane = 0.0, fromPlane = 0.0;
  currentViewAngles(inPlane, fromPlane);

  short angdir = 0;
  double angbase = 0.0;
  jwutads::getVar(L"ANGDIR", angdir, true);
  jwutads::getVar(L"ANGBASE", angbase, true);
  jwutads::setVar(L"ANGDIR", static_cast<short>(0), true);
  jwutads::setVar(L"ANGBASE", 0.0, true);
  OdString first;
  first.format(L"%s<%s>: ", transform::text(transformtext::kAngleInXYPlane).c_str(), angleText(inPlane).c_str());
  const bool below = fromPlane - 0.0 < 1e-8;
  const OdString shown = angleText(below ? -fromPlane : fromPlane);
  const bool showsZero = std::wcspbrk(shown.c_str(), L"123456789") == nullptr;
  OdString second;
  second.format(below && !showsZero ? L"%s<-%s>: " : L"%s<%s>: ",
                transform::text(transformtext::kAngleFromXYPlane).c_str(), shown.c_str());
  jwutads::setVar(L"ANGDIR", angdir, true);
  jwutads::setVar(L"ANGBASE", angbase, true);

  double a = 0.0, b = 0.0;
  const int firstStatus = kvedGetAngle(from, first.c_str(), &a);
  if (firstStatus != RTNORM && firstStatus != RTNONE) return RTCAN;
  const int secondStatus = kvedGetAngle(from, second.c_str(), &b);
  if (secondStatus != RTNORM && secondStatus != RTNONE) return RTCAN;
  if (firstStatus == RTNONE && secondStatus == RTNONE) return RTCAN;
  if (firstStatus == RTNONE) a = inPlane;
  if (secondStatus == RTNONE) b = fromPlane;

  OdGeVector3d v = OdGeVector3d::kXAxis;
  v.rotateBy(a, OdGeVector3d::kZAxis);
  const OdGeVector3d across = v.crossProduct(OdGeVector3d::kZAxis);
  if (!across.isZeroLength()) v.rotateBy(b, across.normal());
  scaleToViewDistance(v);
  return setViewFromDirection(v);
}
