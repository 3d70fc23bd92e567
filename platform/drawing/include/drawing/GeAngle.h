#pragma once
// Angle constants and helpers of the geometry library; angles are radians.

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;

// The same direction as an angle in [0, 2pi).
double odgeNormalizeAngle(double angle);

// Whether two angles name the same direction, within tolerance radians.
bool odgeIsAngleEqual(double first, double second, double tolerance = 1e-10);
