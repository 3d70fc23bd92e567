#pragma once
// The point cloud manager palette, as far as sculptor's start and unload
// need it: an empty palette set with its window id. Its content comes with
// the point cloud commands.
#include <kitbase/ui/KvRxPaletteSet.h>

#pragma GCC visibility push(hidden)

class CJwPointCloudManagerPanel : public CKvRxPaletteSet {
 public:
  static constexpr UINT kWindowId = 59692;

  CJwPointCloudManagerPanel() { SetControlBarId(kWindowId); }
};

#pragma GCC visibility pop
