#include <oda/GeAngle.h>

#include <cmath>

double odgeNormalizeAngle(double angle) {
  double normalized = std::fmod(angle, Oda2PI);
  if (normalized < 0.0)
    normalized += Oda2PI;
  // A tiny negative angle rounds up to exactly 2pi, which is 0 again.
  return normalized >= Oda2PI ? 0.0 : normalized;
}

bool odgeIsAngleEqual(double first, double second, double tolerance) {
  double difference = odgeNormalizeAngle(first - second);
  return difference <= tolerance || Oda2PI - difference <= tolerance;
}
