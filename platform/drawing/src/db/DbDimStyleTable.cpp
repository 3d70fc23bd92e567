#include <drawing/DbDimStyleTable.h>
#include <drawing/DbFiler.h>

#include "DimVarFiling.h"
#include "ObjectAccess.h"
#include "dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, "DIMSTYLE")
ODDB_DEFINE_MEMBERS(OdDbDimStyleTable, OdDbSymbolTable, "TABLE")

#define ODDB_DEFINE_STYLE_ACCESS(name, Name, kind, code, initial)                  \
  oddb::dimvar::kind::type OdDbDimStyleTableRecord::name() const {                 \
    assertReadEnabled();                                                          \
    return m_values.name;                                                         \
  }                                                                               \
  void OdDbDimStyleTableRecord::set##Name(const oddb::dimvar::kind::type& value) { \
    assertWriteEnabled();                                                         \
    m_values.name = value;                                                        \
    if (isDBRO())                                                                 \
      m_modifiedForRecompute = true;                                              \
  }
ODDB_DIMENSION_VARIABLES(ODDB_DEFINE_STYLE_ACCESS)
#undef ODDB_DEFINE_STYLE_ACCESS

const OdDbDimVarValues& OdDbDimStyleTableRecord::values() const {
  assertReadEnabled();
  return m_values;
}

bool OdDbDimStyleTableRecord::isModifiedForRecompute() const {
  assertReadEnabled();
  return m_modifiedForRecompute;
}

bool OdDbDimStyleTableRecord::isRequiredRecord() const {
  return m_name.iCompare(L"Standard") == 0;
}

OdResult OdDbDimStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  oddb::dwgInDimVars(filer, m_values);
  m_modifiedForRecompute = filer->rdBool();
  return filer->filerStatus();
}

void OdDbDimStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  oddb::dwgOutDimVars(filer, m_values);
  filer->wrBool(m_modifiedForRecompute);
}

OdResult OdDbDimStyleTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  m_values = OdDbDimVarValues();
  return dxfInRecordData(filer, L"AcDbDimStyleTableRecord", [&](int groupCode) {
    if (groupCode >= 5 && groupCode <= 7)
      oddb::dxfInArrowheadName(filer, groupCode - 5, m_values);
    else if (!oddb::dxfInDimVar(filer, groupCode, m_values))
      keepOtherGroup(filer);
  });
}

void OdDbDimStyleTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbDimStyleTableRecord");
  oddb::dxfOutDimVars(filer, m_values);
  dxfOutOtherGroups(filer);
}

void OdDbObjectAccess::setArrowheadAsRead(OdDbDimStyleTableRecord* style, int which, const OdDbObjectId& blockId) {
  oddb::arrowheadSlot(style->m_values, which) = blockId;
}
