#include "LayerRowRules.h"

#include "LayerRowWriting.h"

#include <host/CommandProcessor.h>
#include <win32/Module.h>

bool isDefpointsLayerName(const CString& name) { return name.CompareNoCase(L"Defpoints") == 0; }

bool mayDeleteLayerRow(const LayerRow& row) {
  if (row.state == 1) return false;
  // A layer made in the dialog has no id yet and so holds nothing.
  if (isLayerInUse(row.layerId)) return false;
  return row.name != L"0" && row.dependent == 0 && !isDefpointsLayerName(row.name);
}

bool mayMakeLayerRowCurrent(const LayerRow& row) {
  return row.dependent == 0 && !row.isFrozen && row.state != -1;
}

void mergeLayers(const CStringArray& names) {
  if (names.GetSize() == 0) return;
  HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx");
  using MergeTarget = int (*)(CStringArray*, wchar_t*);
  auto ask = toolhub ? reinterpret_cast<MergeTarget>(::GetProcAddress(toolhub, "getMergeDstLayer")) : nullptr;
  if (!ask) return;
  wchar_t target[256] = {};
  if (ask(const_cast<CStringArray*>(&names), target) != 1) return;
  target[255] = L'\0';
  CString macro = L"^P^C^C_.LAYMRG ";
  for (INT_PTR index = 0; index < names.GetSize(); ++index) macro += L"_Name " + names[index] + L"^M";
  macro += CString(L"^M_Name ") + target + L"^M_Yes ^P";
  kvedMenuMacro(macro, false);
}
