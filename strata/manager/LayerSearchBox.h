#pragma once
// CKvLayerSearchBox: the layer name search box of the manager and the
// palette. Every change of its text is told to its parent as EN_CHANGE of
// its control id; its edit field's loss of the focus as EN_KILLFOCUS.
#include <host/ui/PxUiSearchBox.h>

#pragma GCC visibility push(hidden)

class CKvLayerSearchBox : public CPxUiSearchBox {
  DECLARE_DYNAMIC(CKvLayerSearchBox)

 public:
  void EditChanged() override;
  void clear() { Clear(); }
};

#pragma GCC visibility pop
