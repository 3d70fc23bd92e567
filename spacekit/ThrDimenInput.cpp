// Input aids of CJwThrDimenComnFun: ortho and polar tracking around a drag,
// the object snap of the last point, expression input, the mesh limit.
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/geometry/KvCalcEngine.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/ObjectSnap.h>

namespace {

constexpr short kPolarTracking = 8;  // the AUTOSNAP bit
// The two codes closeOrthoOrSnap hands out and resumeOrthoOrSnap takes back; 0 stands for nothing
// switched off.
constexpr int kOrthoWasOn = 1;
constexpr int kPolarWasOn = 8;
constexpr size_t kExpressionSize = 256;

// Compass letters that the calculator would take for something else.
bool isCompassLetter(const CString& text) {
  // The whole answer must be one of these capitals: calExpress upper-cases the text first, so "e"
  // is caught and "E+1" is not.
  return text == L"E" || text == L"S" || text == L"N" || text == L"W";
}

}  // namespace

// The point passed in is not looked at: the answer is the host's own record of the last object
// snap, and the other outputs are dropped.
bool CJwThrDimenComnFun::isPointFromSnap(const OdGePoint3d&) {
  KvEdOsnapMode mode = kOsnapNone;
  OdGePoint3d snapped;
  OdArray<OdDbObjectId> objects;
  OdArray<OdArray<OdDbObjectId>> containers;
  OdArray<int> markers;
  OdArray<OdGeMatrix3d> transforms;
  return kvedOsnapPointRef(mode, snapped, objects, containers, markers, transforms);
}

// Polar tracking is looked at only if ortho is off, so one call switches off at most one of the
// two. The caller keeps the code and gives it to resumeOrthoOrSnap after the drag.
int CJwThrDimenComnFun::closeOrthoOrSnap() {
  short ortho = 0;
  if (jwutads::getVar(L"ORTHOMODE", ortho, true) != RTNORM) return 0;
  if (ortho == 1) {
    jwutads::setVar(L"ORTHOMODE", static_cast<short>(0), true);
    return kOrthoWasOn;
  }
  short autosnap = 0;
  if (jwutads::getVar(L"AUTOSNAP", autosnap, true) != RTNORM) return 0;
  if (autosnap & kPolarTracking) {
    // Clears the one bit and keeps the other AUTOSNAP settings: 63 becomes 55.
    jwutads::setVar(L"AUTOSNAP", static_cast<short>(autosnap & ~kPolarTracking), true);
    return kPolarWasOn;
  }
  return 0;
}

int CJwThrDimenComnFun::resumeOrthoOrSnap(int code) {
  if (code == kOrthoWasOn) return jwutads::setVar(L"ORTHOMODE", static_cast<short>(1), true);
  if (code == kPolarWasOn) {
    // Reads AUTOSNAP again rather than using a remembered value, so other bits changed during the
    // drag survive.
    short autosnap = 0;
    const int read = jwutads::getVar(L"AUTOSNAP", autosnap, true);
    if (read != RTNORM) return read;
    return jwutads::setVar(L"AUTOSNAP", static_cast<short>(autosnap | kPolarTracking), true);
  }
  return RTNORM;
}

// Asks until an expression gives a distance; value is written on that success alone, and a
// cancelled prompt returns the host's status.
int CJwThrDimenComnFun::calExpress(double& value) {
  CKvCalcEngine* calculator = CKvCalcEngine::instancePtr();
  if (!calculator) return RTERROR;
  for (;;) {
    // Set anew on each pass, since the host applies it to the next prompt only.
    kvedInitGet(1, L"");
    wchar_t answer[kExpressionSize] = {};
    const int status = kvedGetString(1, ResText(6700, L"\n输入表达式: ").load(), answer, kExpressionSize);
    if (status != RTNORM) return status;
    if (answer[0] == L'\0' || answer[0] == L'\n') return RTNONE;

    CString expression(answer);
    expression.MakeUpper();
    CString result;
    double distance = 0.0;
    // A feet operand makes the calculator answer in engineering units,
    // which the drawing's own units may not read.
    if (!isCompassLetter(expression) && calculator->execute(expression, result) &&
        (kvdbDisToF(result, -1, &distance) == RTNORM || kvdbDisToF(result, 3, &distance) == RTNORM)) {
      value = distance;
      return RTNORM;
    }
    kvutPrintf(L"%s", ResText(6701, L"\n语法不正确或变量未定义。请重新输入表达式或值。").load());
  }
}

bool CJwThrDimenComnFun::isRightMeshSmoothLevel(short level, bool report) {
  // Stays 0 if the variable cannot be read, and then level 0 alone passes.
  short maximum = 0;
  jwutads::getVar(L"SMOOTHMESHMAXLEV", maximum, true);
  if (level >= 0 && level <= maximum) return true;
  if (report) kvutPrintf(L"%s", ResText(3534, L"\n无法创建 SUBDMESH 对象。").load());
  return false;
}
