#pragma once
// What the in-process EXTRUDE tests share: a host session with kitbase and
// sculptor loaded that checks every object is closed after each test, and
// the sizes of what a command made.
#include "../../frame/tests/SculptorCommandFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <testing/TestLanguage.h>
#include <drawing/GeAngle.h>

namespace extrudetest {

using namespace boxtest;


class ExtrudeCommand : public SculptorCommandFixture {
 protected:
  void SetUp() override {
    SculptorCommandFixture::SetUp();
    if (HasFatalFailure()) return;
    orthoBefore = readShort(L"ORTHOMODE");
  }
  void TearDown() override {
    SculptorCommandFixture::TearDown();
    EXPECT_EQ(readShort(L"ORTHOMODE"), orthoBefore);
  }

  // The texts checked are the Chinese ones; the language before is put back after.
  ScopedLanguage chinese{"zh-CN"};
  short orthoBefore = 0;
};

// The volume of a square frustum: side a at the base, height h, each side
// face drawn in by the taper.
inline double frustum(double a, double h, double taper) {
  const double top = a - 2 * h * std::tan(taper);
  return h / 3 * (a * a + top * top + a * top);
}

// The volume of a cone's frustum: radius r at the base, height h, the side
// drawn in by the taper.
inline double coneFrustum(double r, double h, double taper) {
  const double top = r - h * std::tan(taper);
  return kPi * h / 3 * (r * r + top * top + r * top);
}

}  // namespace extrudetest
