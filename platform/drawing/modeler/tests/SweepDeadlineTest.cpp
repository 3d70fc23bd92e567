// A scaled sweep joins its stretches at the path's corners with booleans
// that can grind for a minute on hard cases; past the modeler's time budget
// the sweep fails and leaves the solid as it was.
#include "KernelDeadline.h"
#include "ProfileTestSupport.h"

#include <chrono>

namespace {

class KernelBudgetFor {
 public:
  explicit KernelBudgetFor(std::chrono::milliseconds budget) : m_saved(zmod::kernelBudget()) {
    zmod::setKernelBudget(budget);
  }
  ~KernelBudgetFor() { zmod::setKernelBudget(m_saved); }

 private:
  std::chrono::milliseconds m_saved;
};

TEST(SweepDeadline, CornersJoinedOnlyWithinTheBudget) {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  options.setScaleFactor(0.5);
  OdDbPolylinePtr bent = polylineOf({{0, 0}, {0, 20}, {20, 20}}, false);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(1, 2, 3), eOk);
  {
    KernelBudgetFor none(std::chrono::milliseconds(0));
    EXPECT_EQ(solid->createSweptSolid(squareOf(10).get(), bent.get(), options), eGeneralModelingFailure);
    EXPECT_NEAR(volumeOf(*solid), 6, 1e-9);
  }
  EXPECT_EQ(solid->createSweptSolid(squareOf(10).get(), bent.get(), options), eOk);
  EXPECT_GT(volumeOf(*solid), 6);
}

}  // namespace
