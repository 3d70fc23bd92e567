#pragma once
// Result-buffer chains (extended data, xrecord data) in both filing forms.
// Values go by the class of their group code (oddbGroupCodeToType); ids are
// entity names in a chain and object ids in DXF.
#include <drawing/DbFiler.h>
#include <drawing/ResBuf.h>

namespace oddb {

void writeResbufChain(OdDbDwgFiler* filer, const resbuf* chain);
resbuf* readResbufChain(OdDbDwgFiler* filer);

void writeResbufChain(OdDbDxfFiler* filer, const resbuf* chain);
// Reads items while accept(groupCode) holds; the first other item stays
// next. Null for no items.
resbuf* readResbufChain(OdDbDxfFiler* filer, bool (*accept)(int groupCode));

// Whether the buffer's type is a group code whose value class is known.
bool isGroupCodeItem(const resbuf* item);

}  // namespace oddb
