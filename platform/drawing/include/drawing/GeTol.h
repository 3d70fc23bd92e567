#pragma once
// Tolerances of the geometry library: two points are equal within
// equalPoint of each other, two vectors when their difference is within
// equalVector. The global tolerance is 1e-10 for both.
class OdGeTol {
 public:
  constexpr OdGeTol(double tolerance = 1e-10) : m_equalPoint(tolerance), m_equalVector(tolerance) {}
  constexpr OdGeTol(double equalPoint, double equalVector)
      : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double tolerance) { m_equalPoint = tolerance; }
  void setEqualVector(double tolerance) { m_equalVector = tolerance; }

 private:
  double m_equalPoint;
  double m_equalVector;
};

struct OdGeContext {
  // What every comparison uses unless it is given another tolerance.
  static OdGeTol gTol;
  static OdGeTol gZeroTol;
};
