#pragma once
// Records by name and names of records, read without opens: what the DXF
// filing of entities and objects needs to turn names into ids and back.
#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

class OdDbDatabase;
class OdDbSymbolTableRecord;

// A new record (in no table yet) takes the name a drawing file gave, as a
// record read from its table does, even one setName refuses (too long, a
// vertical bar): nothing the file named is lost. A vertical bar makes it
// dependent.
void oddbSetReadRecordName(OdDbSymbolTableRecord* record, const OdString& name);
// The record's name without a copy (no open asked for).
const OdString& oddbRecordNameHeld(const OdDbSymbolTableRecord* record);

namespace oddb {

// The record of that name in the table; null when there is none.
OdDbObjectId recordNamed(const OdDbObjectId& tableId, const OdString& name);
// The record's name, as the record holds it while it keeps it; empty for
// no record. Filing asks for a name or two of every entity.
const OdString& recordName(const OdDbObjectId& id);

}  // namespace oddb
