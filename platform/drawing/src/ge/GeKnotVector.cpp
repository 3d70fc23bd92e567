#include <drawing/GeKnotVector.h>

#include <algorithm>
#include <cmath>

OdGeKnotVector::OdGeKnotVector(int size, const double source[], double tol) : m_tolerance(tol) {
  for (int i = 0; i < size; ++i)
    m_knots.append(source[i]);
}

int OdGeKnotVector::multiplicityAt(int index) const {
  if (index < 0 || index >= length())
    return 0;
  return multiplicityAt((*this)[index]);
}

int OdGeKnotVector::multiplicityAt(double param) const {
  int count = 0;
  for (double knot : m_knots) {
    if (std::fabs(knot - param) <= m_tolerance)
      ++count;
  }
  return count;
}

void OdGeKnotVector::getDistinctKnots(OdGeDoubleArray& knots) const {
  knots.clear();
  for (double knot : m_knots) {
    if (knots.isEmpty() || knot - knots.last() > m_tolerance)
      knots.append(knot);
  }
}

int OdGeKnotVector::numIntervals() const {
  OdGeDoubleArray distinct;
  getDistinctKnots(distinct);
  return distinct.isEmpty() ? 0 : static_cast<int>(distinct.length()) - 1;
}

OdGeKnotVector& OdGeKnotVector::append(double knot) {
  m_knots.append(knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::insert(double knot, int multiplicity) {
  int index = 0;
  while (index < length() && (*this)[index] <= knot)
    ++index;
  return insertAt(index, knot, multiplicity);
}

OdGeKnotVector& OdGeKnotVector::insertAt(int index, double knot, int multiplicity) {
  for (int i = 0; i < multiplicity; ++i)
    m_knots.insertAt(static_cast<unsigned>(index), knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::removeAt(int index) {
  m_knots.removeAt(static_cast<unsigned>(index));
  return *this;
}

OdGeKnotVector& OdGeKnotVector::reverse() {
  const double sum = startParam() + endParam();
  OdGeDoubleArray reversed;
  for (int i = length() - 1; i >= 0; --i)
    reversed.append(sum - (*this)[i]);
  m_knots = reversed;
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setRange(double lower, double upper) {
  const double from = startParam();
  const double span = endParam() - from;
  for (int i = 0; i < length(); ++i)
    (*this)[i] = span > 0.0 ? lower + ((*this)[i] - from) * (upper - lower) / span : lower;
  return *this;
}
