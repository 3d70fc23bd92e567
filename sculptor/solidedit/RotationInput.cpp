/*
 * Asks at the command line for a rotation, first its axis and then its angle. The axis prompt
 * takes a point or a keyword and passes on to a helper for two points, for a picked curve, or for
 * the origin that goes with a view direction or UCS axis. Points are read in UCS coordinates and
 * converted before they are stored as world points. Statuses of failed prompts travel back to the
 * caller, who has to test for RTNORM first, since some outputs may already be written when a later
 * step fails. The angle prompt can branch into a reference and an end angle, changing two system
 * variables meanwhile.
 */
#include <sculptor/solidedit/RotationInput.h>

#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/GeMatrix3d.h>

#include <cwctype>
#include <string>

using namespace solidedittext;

namespace solidedit {

namespace {

bool ucsToWorld(const double ucs[3], OdGePoint3d& world) {
  double out[3];
  if (!kvdbUcs2Wcs(ucs, out, false))
    return false;
  world.set(out[0], out[1], out[2]);
  return true;
}

// Ignores case but wants the whole word: "xaxis" matches "Xaxis", while "X" does not, because the
// loop stops with one string at its end and the other still at 'a'.
bool sameAxisWord(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::towlower(*a) != std::towlower(*b))
      return false;
  }
  return *a == *b;
}

// The first point comes from the caller in UCS coordinates, or is asked for when firstGiven is
// null. The axis keeps the length between the points, and the second point is both origin and
// base: in the world UCS, (0,0,0) and (0,0,5) give axis (0,0,5) and origin (0,0,5).
int twoPointAxis(const double* firstGiven, OdGeVector3d& axis, OdGePoint3d& origin, OdGePoint3d& basePoint) {
  double first[3] = {0, 0, 0};
  int status = RTNORM;
  if (firstGiven) {
    first[0] = firstGiven[0];
    first[1] = firstGiven[1];
    first[2] = firstGiven[2];
  } else {
    kvedInitGet(1, nullptr);
    ResText prompt(kFirstAxisPoint.id, kFirstAxisPoint.builtIn);
    status = kvedGetPoint(nullptr, prompt.load(), first);
    if (status != RTNORM)
      return status;
  }
  kvedInitGet(1, nullptr);
  double second[3] = {0, 0, 0};
  ResText prompt(kSecondAxisPoint.id, kSecondAxisPoint.builtIn);
  status = kvedGetPoint(first, prompt.load(), second);
  if (status != RTNORM)
    return status;
  OdGePoint3d from, to;
  // Both ends are converted before they are subtracted, so the offset of the UCS origin cancels
  // out of the axis. No output is written when a conversion fails.
  if (!ucsToWorld(first, from) || !ucsToWorld(second, to))
    return RTERROR;
  origin = to;
  axis = to - from;
  basePoint = origin;
  return RTNORM;
}

int originPrompt(OdGePoint3d& origin, OdGePoint3d& basePoint) {
  kvedInitGet(0, nullptr);
  double point[3] = {0, 0, 0};
  ResText prompt(kRotationOrigin.id, kRotationOrigin.builtIn);
  const int status = kvedGetPoint(nullptr, prompt.load(), point);
  // Enter means the UCS origin: zeros go through the same conversion, so with a UCS placed at
  // world (10,0,0) the origin becomes (10,0,0).
  if (status == RTNONE)
    point[0] = point[1] = point[2] = 0.0;
  else if (status != RTNORM)
    return status;
  if (!ucsToWorld(point, origin))
    return RTERROR;
  basePoint = origin;
  return RTNORM;
}

// The base point is where the user picked, while origin and direction come from the curve. Once
// the object has proved to be a curve, the branches set status instead of returning, so that the
// single close at the end serves them all.
int curveAxis(OdGeVector3d& axis, OdGePoint3d& origin, OdGePoint3d& basePoint) {
  kvedInitGet(0, nullptr);
  AdsName name = {0, 0};
  double pick[3] = {0, 0, 0};
  for (;;) {
    ResText prompt(kAxisCurve.id, kAxisCurve.builtIn);
    const int status = kvedEntSel(prompt.load(), name, pick);
    if (status == RTNONE || status == RTCAN)
      return RTCAN;
    if (status == RTERROR) {
      short errorNumber = 0;
      jwutads::getVar(L"ERRNO", errorNumber, true);
      // ERRNO 52 gives the prompt up as a cancel; after another value the curve is asked for
      // again.
      if (errorNumber == 52)
        return RTCAN;
      continue;
    }
    if (status == RTNORM)
      break;
  }
  if (!ucsToWorld(pick, basePoint))
    return RTERROR;
  OdDbObjectId id;
  if (oddbGetObjectId(id, name) != eOk)
    return RTERROR;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object)
    return RTERROR;
  if (!OdDbCurve::cast(object).get()) {
    object->close();
    ResText text(kNotAnAxis.id, kNotAnAxis.builtIn);
    kvutPrintf(L"%s", text.load());
    return RTNONE;
  }
  int status = RTNORM;
  if (OdDbLine* line = OdDbLine::cast(object).get()) {
    origin = line->startPoint();
    axis = line->endPoint() - line->startPoint();
  } else if (OdDbCircle* circle = OdDbCircle::cast(object).get()) {
    origin = circle->center();
    axis = circle->normal();
  } else if (OdDbArc* arc = OdDbArc::cast(object).get()) {
    origin = arc->center();
    axis = arc->normal();
  } else if (OdDbEllipse* ellipse = OdDbEllipse::cast(object).get()) {
    origin = ellipse->center();
    axis = ellipse->normal();
  } else if (OdDbLeader* leader = OdDbLeader::cast(object).get()) {
    // A direction needs two vertices. Only the first and last count: (0,0,0), (2,0,0), (2,3,0)
    // give the axis (2,3,0).
    if (leader->numVertices() < 2) {
      status = RTERROR;
    } else {
      origin = leader->vertexAt(0);
      axis = leader->vertexAt(leader->numVertices() - 1) - origin;
    }
  } else if (OdDbPolyline::cast(object).get() || OdDb2dPolyline::cast(object).get() ||
             OdDb3dPolyline::cast(object).get() || OdDbSpline::cast(object).get()) {
    OdDbCurve* curve = OdDbCurve::cast(object).get();
    OdGePoint3d start, end;
    // The chord from start to end is the axis, whatever path the curve takes between them.
    if (curve->getStartPoint(start) != eOk || curve->getEndPoint(end) != eOk) {
      status = RTERROR;
    } else {
      origin = start;
      axis = end - start;
    }
  } else {
    // A curve of a kind not listed above yields no axis, and no message is printed here for it.
    status = -5003;
  }
  object->close();
  return status;
}

}  // namespace

// Enter asks for both points, a point given at once serves as the first of the two, and a status
// not handled here repeats the prompt. The words are compared with fixed spellings, so the keyword
// list has to yield exactly these, or the prompt just comes round again.
int askRotationAxis(OdGeVector3d& axis, OdGePoint3d& origin, OdGePoint3d& basePoint) {
  for (;;) {
    ResText keywords(kAxisKeywords.id, kAxisKeywords.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    double first[3] = {0, 0, 0};
    ResText prompt(kAxisPoint.id, kAxisPoint.builtIn);
    const int status = kvedGetPoint(nullptr, prompt.load(), first);
    if (status == RTCAN)
      return RTCAN;
    if (status == RTNONE)
      return twoPointAxis(nullptr, axis, origin, basePoint);
    if (status == RTNORM)
      return twoPointAxis(first, axis, origin, basePoint);
    if (status != RTKWORD)
      continue;
    wchar_t word[132] = {};
    kvedGetInput(word, 132);
    if (sameAxisWord(word, L"Axis"))
      return curveAxis(axis, origin, basePoint);
    if (sameAxisWord(word, L"2points"))
      return twoPointAxis(nullptr, axis, origin, basePoint);
    if (sameAxisWord(word, L"View")) {
      const int viewStatus = jwutads::getCurViewDirection(axis);
      if (viewStatus != RTNORM)
        return viewStatus;
      return originPrompt(origin, basePoint);
    }
    const OdGeMatrix3d ucs = jwtfUcs2Wcs();
    if (sameAxisWord(word, L"Xaxis"))
      axis = OdGeVector3d::kXAxis;
    else if (sameAxisWord(word, L"Yaxis"))
      axis = OdGeVector3d::kYAxis;
    else if (sameAxisWord(word, L"Zaxis"))
      axis = OdGeVector3d::kZAxis;
    else
      continue;
    // A vector takes the turn of the matrix but not its shift: in a UCS turned 90 degrees about Z,
    // Xaxis becomes world (0,1,0).
    axis.transformBy(ucs);
    return originPrompt(origin, basePoint);
  }
}

int askRotationAngle(const OdGePoint3d& basePoint, double& angle) {
  const double base[3] = {basePoint.x, basePoint.y, basePoint.z};
  ResText keywords(kReferenceKeywords.id, kReferenceKeywords.builtIn);
  int status = kvedInitGet(41, keywords.loadKeyword());
  if (status != RTNORM)
    return status;
  ResText prompt(kRotationAngle.id, kRotationAngle.builtIn);
  status = kvedGetAngle(base, prompt.load(), &angle);
  if (status != RTKWORD)
    return status;

  double angbase = 0.0;
  short angdir = 0;
  jwutads::getVar(L"ANGBASE", angbase, true);
  jwutads::getVar(L"ANGDIR", angdir, true);
  // Each way out between the changes below and the regular restore has to call this, or the user's
  // angle settings stay altered.
  const auto restore = [&] {
    jwutads::setVar(L"ANGBASE", angbase, true);
    jwutads::setVar(L"ANGDIR", angdir, true);
  };
  jwutads::setVar(L"ANGBASE", 0.0, true);
  jwutads::setVar(L"ANGDIR", static_cast<short>(angdir == 0 ? 1 : 0), true);
  wchar_t shown[260] = {};
  kvdbAngToS(angbase, 0, -1, shown);
  ResText referenceFormat(kReferenceAngle.id, kReferenceAngle.builtIn);
  OdString referencePrompt;
  referencePrompt.format(OdString(referenceFormat.load()).c_str(), shown);
  status = kvedInitGet(8, nullptr);
  if (status != RTNORM) {
    restore();
    return status;
  }
  double reference = 0.0;
  status = kvedGetOrient(nullptr, referencePrompt.c_str(), &reference);
  if (status == RTNONE) {
    // Enter takes the saved ANGBASE, the value shown in the prompt, with its sign as it is.
    reference = angbase;
  } else if (status == RTNORM) {
    // Read with ANGDIR reversed: back to the sense the end angle is read in.
    reference = -reference;
  } else {
    restore();
    return status;
  }
  // Comes before the end angle is asked for, which is therefore read under the user's own
  // settings.
  restore();
  status = kvedInitGet(41, nullptr);
  if (status != RTNORM)
    return status;
  double end = 0.0;
  ResText endPrompt(kEndAngle.id, kEndAngle.builtIn);
  status = kvedGetAngle(base, endPrompt.load(), &end);
  if (status != RTNORM)
    return status;
  // In radians: an end angle of pi/2 against a reference of pi/6 gives pi/3, and an end below the
  // reference gives a negative angle.
  angle = end - reference;
  return RTNORM;
}

}  // namespace solidedit
