#include <kitbase/utils/VoidPtrArrays.h>

#include <drawing/DbObject.h>
#include <drawing/GeEntity3d.h>

namespace jwutads {

void releaseAcGeVoidPtrArray(OdArray<void*>& items) {
  for (void* item : items)
    delete static_cast<OdGeEntity3d*>(item);
  items.clear();
}

void releaseAcdbVoidPtrArray(OdArray<void*>& items) {
  for (void* item : items)
    delete static_cast<OdDbObject*>(item);
  items.clear();
}

}  // namespace jwutads
