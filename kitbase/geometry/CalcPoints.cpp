#include "CalcPoints.h"

#include "CalcTexts.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>

#include <cmath>

namespace {

constexpr double kHalfTurn = 3.141592653589793;

double radians(double degrees)
{
  return degrees * kHalfTurn / 180.0;
}

// (d, 0, 0) turned by the angle about the Z axis.
OdGePoint3d polar(double distance, double angleDegrees)
{
  const double a = radians(angleDegrees);
  return OdGePoint3d(distance * std::cos(a), distance * std::sin(a), 0.0);
}

// (d, 0, 0) turned by alpha about Z, then raised by beta towards Z.
OdGePoint3d spherical(double distance, double alphaDegrees, double betaDegrees)
{
  const double a = radians(alphaDegrees);
  const double b = radians(betaDegrees);
  return OdGePoint3d(distance * std::cos(a) * std::cos(b), distance * std::sin(a) * std::cos(b),
                     distance * std::sin(b));
}

OdGePoint3d worldToUser(const OdGePoint3d& point)
{
  const double world[3] = {point.x, point.y, point.z};
  double user[3] = {point.x, point.y, point.z};
  if (!kvdbWcs2Ucs(world, user, false))
    return point;
  return OdGePoint3d(user[0], user[1], user[2]);
}

}  // namespace

bool calcPointFromPattern(const CString& pattern, const std::vector<double>& reals, OdGePoint3d& point,
                          CString& error)
{
  if (pattern.CompareNoCase(L"N") == 0)
    point = OdGePoint3d(reals[0], 0.0, 0.0);
  else if (pattern.CompareNoCase(L"NCN") == 0)
    point = OdGePoint3d(reals[0], reals[1], 0.0);
  else if (pattern.CompareNoCase(L"NCNCN") == 0)
    point = OdGePoint3d(reals[0], reals[1], reals[2]);
  else if (pattern.CompareNoCase(L"NLN") == 0)
    point = polar(reals[0], reals[1]);
  else if (pattern.CompareNoCase(L"NLNCN") == 0)
    point = polar(reals[0], reals[1]) + OdGeVector3d(0.0, 0.0, reals[2]);
  else if (pattern.CompareNoCase(L"NLNLN") == 0)
    point = spherical(reals[0], reals[1], reals[2]);
  else {
    error = calcText(pattern.CompareNoCase(L"NCNLN") == 0 ? kCalcPointSyntaxText : kCalcSyntaxErrorText);
    return false;
  }
  return true;
}

OdGePoint3d applyCalcPointPrefix(const CString& prefix, const OdGePoint3d& point)
{
  if (prefix.CompareNoCase(L"A") == 0)
    return point + calcLastPoint().asVector();
  if (prefix.CompareNoCase(L"W") == 0)
    return worldToUser(point);
  if (prefix.CompareNoCase(L"AW") == 0)
    return worldToUser(point + calcLastPoint().asVector());
  return point;
}

OdGePoint3d calcLastPoint()
{
  OdGePoint3d lastPoint;
  if (jwutads::getVar(L"LASTPOINT", lastPoint, true) != RTNORM)
    return OdGePoint3d(0.0, 0.0, 0.0);
  return lastPoint;
}
