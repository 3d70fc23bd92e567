#pragma once
// Reading what users type at prompts: numbers, distances, angles, points.
// Distances and angles are read in the drawing's units (LUNITS, AUNITS) by
// the number-text readers (host/NumberText.h).
#include <string>

namespace zarn::host {

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// ANGBASE and ANGDIR: where a typed angle of 0 points and which way it grows.
struct AngleSystem {
    double base = 0.0;
    bool clockwise = false;
};

struct PointInputContext {
    Point3 lastPoint;          // LASTPOINT, the origin of "@" input
    double elevation = 0.0;    // ELEVATION, the z of a typed 2D point
    AngleSystem angles;
};

bool parseReal(const std::wstring& text, double& value);
bool parseInteger(const std::wstring& text, long long& value);
bool parseDistance(const std::wstring& text, double& value);

// A typed angle, in radians, as the user measures it (from ANGBASE, in the
// ANGDIR sense).
bool parseUserAngle(const std::wstring& text, double& radians);

// The direction east-counterclockwise of a user angle.
double absoluteAngle(double userAngle, const AngleSystem& angles);

double normalizedAngle(double radians);   // into [0, 2 pi)

// "x,y[,z]", "@dx,dy[,dz]", "@" (the last point itself), "d<a[,z]" and
// "@d<a[,dz]" (polar, angle in the user's angle system).
bool parsePoint(const std::wstring& text, const PointInputContext& context, Point3& point);

}  // namespace zarn::host
