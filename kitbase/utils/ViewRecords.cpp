#include <kitbase/utils/ViewRecords.h>

#include <drawing/DbViewTable.h>
#include <drawing/DbViewportTable.h>
#include <drawing/OdError.h>

namespace jwutads {

void ViewPortRecord2viewRecord(const OdDbViewportTableRecord* from, OdDbViewTableRecord* to) {
  if (!from || !to) return;
  try {
    to->copyFrom(from);
  } catch (const OdError&) {
    // Records of two classes do not copy; the view is set below all the same.
  }
  to->setTarget(from->target());
  to->setViewTwist(from->viewTwist());
  to->setCenterPoint(from->centerPoint());
  to->setHeight(from->height());
  to->setWidth(from->width());
  to->setViewDirection(from->viewDirection());
}

}  // namespace jwutads
