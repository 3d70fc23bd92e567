// Imprints on a surface.
#include <drawing/DbSurface.h>

#include "BodyEdits.h"
#include "Sheet.h"

OdResult OdDbSurface::imprintEntity(const OdDbEntity* entity) {
  assertWriteEnabled();
  if (!entity || entity == this || m_sheet->isNull())
    return eInvalidInput;
  TopoDS_Shape tool, split;
  OdResult status = zmod::imprintTool(m_sheet->shape(), entity, tool);
  if (status == eOk)
    status = zmod::imprintSheet(m_sheet->shape(), tool, split);
  zmod::Sheet sheet;
  if (status == eOk)
    status = zmod::Sheet::fromShape(split, sheet);
  if (status == eOk)
    *m_sheet = sheet;
  return status;
}
