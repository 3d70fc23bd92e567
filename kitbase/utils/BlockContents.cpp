#include <kitbase/utils/BlockContents.h>

namespace jwutads {

int getBlockTableRecordEntitysCount(const OdDbObjectId& blockId) {
  OdRxClass* objectClass = blockId.objectClass();
  if (!objectClass || !objectClass->isDerivedFrom(OdDbBlockTableRecord::desc()))
    return 0;
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk)
    return 0;
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ++count;
  block->close();
  return count;
}

OdResult travelBlockTableRecord(const OdDbObjectId& blockId, BlockEntityCallback callback, void* data) {
  if (!callback)
    return eOk;
  OdDbBlockTableRecord* block = nullptr;
  OdResult opened = oddbOpenObject(block, blockId, OdDb::kForRead);
  if (opened != eOk)
    return opened;
  OdResult walked = travelBlockTableRecord(block, callback, data);
  block->close();
  return walked;
}

OdResult travelBlockTableRecord(OdDbBlockTableRecord* block, BlockEntityCallback callback, void* data) {
  if (!callback)
    return eOk;
  if (!block)
    return eNullObjectPointer;
  OdDbObjectIteratorPtr it = block->newIterator();
  if (it.isNull())
    return eOutOfMemory;
  for (; !it->done(); it->step()) {
    if (callback(it->objectId(), data))
      break;
  }
  return eOk;
}

}  // namespace jwutads
