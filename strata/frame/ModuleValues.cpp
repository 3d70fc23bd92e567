#include "ModuleValues.h"

CKvLayerPalette* g_pLayerPalette = nullptr;

KvApDataManager<int>& docData() {
  // Made by the first use, which strata's static initialisers make.
  static KvApDataManager<int> data;
  return data;
}
