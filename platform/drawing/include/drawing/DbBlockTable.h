#pragma once
// The block table. A block added under a name beginning with "*U" (or
// "*D", "*X", "*T", "*E", "*A") alone gets the next free number after it.
#include <drawing/DbBlockTableRecord.h>

class OdDbBlockTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbBlockTableRecord)

 protected:
  void nameOnAdd(OdDbSymbolTableRecord* record) override;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;
