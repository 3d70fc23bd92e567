#include <drawing/GeAngle.h>

#include <cmath>

double odgeNormalizeAngle(double angle) {
  double normalized = std::fmod(angle, kTwoPi);
  if (normalized < 0.0)
    normalized += kTwoPi;
  // A tiny negative angle rounds up to exactly 2pi, which is 0 again.
  return normalized >= kTwoPi ? 0.0 : normalized;
}

bool odgeIsAngleEqual(double first, double second, double tolerance) {
  double difference = odgeNormalizeAngle(first - second);
  return difference <= tolerance || kTwoPi - difference <= tolerance;
}
