/*
 * Writes sweep options to a DXF filer as a fixed run of groups: the scalars, the two matrices,
 * then the flags and the twist reference vector, with each matrix spread over 16 doubles.
 */
#include "SweepOptionsDxf.h"

namespace zmod {

// All 16 values share one code, so a reader can place them by their order alone: the fourth is
// entry (0, 3).
void writeDxfMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(groupCode, matrix(row, column));
  }
}

void writeSweepOptionsDxf(OdDbDxfFiler* filer, const OdDbSweepOptions& options) {
  filer->wrDouble(42, options.draftAngle());
  filer->wrDouble(43, options.startDraftDist());
  filer->wrDouble(44, options.endDraftDist());
  filer->wrDouble(45, options.twistAngle());
  filer->wrDouble(48, options.scaleFactor());
  filer->wrDouble(49, options.alignAngle());
  writeDxfMatrix(filer, 46, options.sweepEntityTransform());
  writeDxfMatrix(filer, 47, options.pathTransform());
  filer->wrBool(290, false);
  filer->wrInt16(70, static_cast<OdInt16>(options.align()));
  filer->wrBool(292, options.alignStart());
  filer->wrBool(293, options.bank());
  filer->wrBool(294, false);
  filer->wrBool(295, false);
  filer->wrBool(296, false);
  filer->wrVector3d(11, options.twistRefVec());
}

}  // namespace zmod
