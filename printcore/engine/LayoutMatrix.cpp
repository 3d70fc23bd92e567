/*
 * Picks the viewport that represents a block's layout, the active one for model space and the
 * overall one otherwise, and takes the matrix from it.
 */
#include <printcore/publish/PlotUtility.h>

#include <host/ViewportMatrix.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>

void getLayoutWcsToDcsMatrix(const OdDbObjectId& blockId, OdGeMatrix3d& matrix) {
  // On this and the other early returns the caller's matrix keeps its value, so initialize it
  // beforehand.
  if (blockId.isNull()) return;
  OdDbBlockTableRecordPtr block = blockId.openObject(OdDb::kForRead);
  if (block.isNull()) return;
  OdDbDatabase* database = block->database();
  OdDbObjectId viewportId;
  if (database && blockId == database->getModelSpaceId()) {
    viewportId = database->getActiveViewportId();
  } else {
    OdDbLayoutPtr layout = block->getLayoutId().openObject(OdDb::kForRead);
    if (layout.isNull()) return;
    viewportId = layout->overallVportId();
  }
  matrix = jwtfWcs2DcsUseVp(viewportId);
}
