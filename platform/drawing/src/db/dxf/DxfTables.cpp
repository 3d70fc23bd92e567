#include "DxfTables.h"

#include <drawing/DbAbstractViewTable.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/DbUCSTable.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewportTable.h>

namespace oddb::dxf {

const DxfTable kDxfTables[9] = {
    {L"VPORT", &OdDbViewportTable::desc, &OdDbViewportTableRecord::desc, &OdDbWellKnownIds::viewportTable},
    {L"LTYPE", &OdDbLinetypeTable::desc, &OdDbLinetypeTableRecord::desc, &OdDbWellKnownIds::linetypeTable},
    {L"LAYER", &OdDbLayerTable::desc, &OdDbLayerTableRecord::desc, &OdDbWellKnownIds::layerTable},
    {L"STYLE", &OdDbTextStyleTable::desc, &OdDbTextStyleTableRecord::desc, &OdDbWellKnownIds::textStyleTable},
    {L"VIEW", &OdDbViewTable::desc, &OdDbViewTableRecord::desc, &OdDbWellKnownIds::viewTable},
    {L"UCS", &OdDbUCSTable::desc, &OdDbUCSTableRecord::desc, &OdDbWellKnownIds::ucsTable},
    {L"APPID", &OdDbRegAppTable::desc, &OdDbRegAppTableRecord::desc, &OdDbWellKnownIds::regAppTable},
    {L"DIMSTYLE", &OdDbDimStyleTable::desc, &OdDbDimStyleTableRecord::desc, &OdDbWellKnownIds::dimStyleTable},
    {L"BLOCK_RECORD", &OdDbBlockTable::desc, &OdDbBlockTableRecord::desc, &OdDbWellKnownIds::blockTable},
};

const DxfTable* dxfTable(const OdString& name) {
  for (const DxfTable& table : kDxfTables) {
    if (name == table.name)
      return &table;
  }
  return nullptr;
}

}  // namespace oddb::dxf
