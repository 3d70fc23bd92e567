#pragma once
// Printing and near-comparison of geometry values for the tests.
#include <drawing/GeMatrix2d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const OdGePoint3d& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const OdGeVector3d& v, std::ostream* os) {
  *os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}
inline void PrintTo(const OdGePoint2d& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const OdGeVector2d& v, std::ostream* os) {
  *os << "<" << v.x << ", " << v.y << ">";
}
inline void PrintTo(const OdGeMatrix3d& m, std::ostream* os) {
  for (const auto& row : m.entry)
    *os << "[" << row[0] << " " << row[1] << " " << row[2] << " " << row[3] << "]";
}

// Equal within 1e-9: tight enough to catch a wrong formula, loose enough
// for the rounding of a few chained transforms.
constexpr double kNear = 1e-9;

template <class T>
::testing::AssertionResult areNear(const char* expectedText, const char* actualText,
                                   const T& expected, const T& actual) {
  if (expected.isEqualTo(actual, OdGeTol(kNear)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualText << " is " << ::testing::PrintToString(actual) << ", expected "
         << expectedText << " = " << ::testing::PrintToString(expected);
}

#define EXPECT_GE_NEAR(expected, actual) EXPECT_PRED_FORMAT2(areNear, expected, actual)
