#pragma once
// The knots of a spline, in ascending order. Knots closer than the
// tolerance count as one knot of higher multiplicity.
#include <drawing/GeDoubleArray.h>

class OdGeKnotVector {
 public:
  explicit OdGeKnotVector(double tol = 1e-9) : m_tolerance(tol) {}
  OdGeKnotVector(int size, const double source[], double tol = 1e-9);
  explicit OdGeKnotVector(const OdGeDoubleArray& knots, double tol = 1e-9)
      : m_knots(knots), m_tolerance(tol) {}

  double operator[](int index) const { return m_knots[static_cast<unsigned>(index)]; }
  double& operator[](int index) { return m_knots[static_cast<unsigned>(index)]; }

  int length() const { return static_cast<int>(m_knots.length()); }
  bool isEmpty() const { return m_knots.isEmpty(); }
  double startParam() const { return m_knots.isEmpty() ? 0.0 : m_knots.first(); }
  double endParam() const { return m_knots.isEmpty() ? 0.0 : m_knots.last(); }
  double tolerance() const { return m_tolerance; }
  OdGeKnotVector& setTolerance(double tol) {
    m_tolerance = tol;
    return *this;
  }
  const OdGeDoubleArray& getArray() const { return m_knots; }
  const double* getPtr() const { return m_knots.getPtr(); }

  // How many knots equal the knot at index (within the tolerance).
  int multiplicityAt(int index) const;
  // How many knots equal the value.
  int multiplicityAt(double param) const;
  // Whether the value is one of the knots.
  bool isOn(double knot) const { return multiplicityAt(knot) > 0; }
  // The number of distinct knots less one: the spans of the vector.
  int numIntervals() const;
  // The distinct knot values in order.
  void getDistinctKnots(OdGeDoubleArray& knots) const;

  OdGeKnotVector& append(double knot);
  // The knot added multiplicity times at its place in the order.
  OdGeKnotVector& insert(double knot, int multiplicity = 1);
  OdGeKnotVector& insertAt(int index, double knot, int multiplicity = 1);
  OdGeKnotVector& removeAt(int index);
  // Mirrors the knots in the middle of their range, as a reversed curve needs.
  OdGeKnotVector& reverse();
  // Shifted and scaled linearly onto [lower, upper].
  OdGeKnotVector& setRange(double lower, double upper);

 private:
  OdGeDoubleArray m_knots;
  double m_tolerance;
};
