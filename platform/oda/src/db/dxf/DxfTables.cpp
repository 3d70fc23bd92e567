/*
 * Ties each DXF table name to its table class, its record class and the member that holds the
 * table's id, so that code can walk the tables or look one up by name.
 */
#include "DxfTables.h"

#include <oda/DbAbstractViewTable.h>
#include <oda/DbBlockTable.h>
#include <oda/DbBlockTableRecord.h>
#include <oda/DbDimStyleTable.h>
#include <oda/DbLayerTable.h>
#include <oda/DbLinetypeTable.h>
#include <oda/DbRegAppTable.h>
#include <oda/DbTextStyleTable.h>
#include <oda/DbUCSTable.h>
#include <oda/DbViewTable.h>
#include <oda/DbViewportTable.h>

namespace oddb::dxf {

// The row order is the order DrawingWriter files the tables in. The size must match the rows: with
// fewer rows the rest would be filled with null pointers, which the loops would then use.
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

// The result points into the constant array, so callers neither own nor free it; an unknown name
// gives null.
const DxfTable* dxfTable(const OdString& name) {
  for (const DxfTable& table : kDxfTables) {
    if (name == table.name)
      return &table;
  }
  return nullptr;
}

}  // namespace oddb::dxf
