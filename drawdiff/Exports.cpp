// The two exports the host looks up by name.
#include "DwgCompareImpl.h"

#include <new>

ICompare* GetDwgCompareJet() {
  return new (std::nothrow) CDwgCompareImpl();
}

void FreeDwgCompareJet(ICompare* object) {
  delete static_cast<CDwgCompareImpl*>(object);
}
