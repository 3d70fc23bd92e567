/*
 * Holds the conditions for deleting a row or making it current, copies one column's value between
 * rows, and merges layers by sending the host a command macro. The row functions read or change
 * rows alone and write nothing to the drawing; mayDeleteLayerRow does open the layer to read its
 * in-use flag.
 */
#include "LayerRowRules.h"

#include "LayerRowWriting.h"
#include "../list/LayerListCtrl.h"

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
  // Bounds the text to 255 characters before it is read as a string below.
  target[255] = L'\0';
  CString macro = L"^P^C^C_.LAYMRG ";
  // Names A and B with target C give "^P^C^C_.LAYMRG _Name A^M_Name B^M^M_Name C^M_Yes ^P"; the
  // second ^M in a row ends the list of layers to merge.
  for (INT_PTR index = 0; index < names.GetSize(); ++index) macro += L"_Name " + names[index] + L"^M";
  macro += CString(L"^M_Name ") + target + L"^M_Yes ^P";
  kvedMenuMacro(macro, false);
}

bool copyLayerRowCell(int column, const LayerRow& from, LayerRow& to, bool namedPlotStyles, bool paperSpace) {
  switch (column) {
    case CKvLayerListCtrl::kLock:
      to.isLocked = from.isLocked;
      return true;
    case CKvLayerListCtrl::kNewVpFreeze:
      to.isNewVpFrozen = from.isNewVpFrozen;
      return true;
    case CKvLayerListCtrl::kVpFreeze:
      to.isVpFrozen = from.isVpFrozen;
      return true;
    case CKvLayerListCtrl::kColor:
      // In colour-dependent mode the plot style follows the colour.
      if (!namedPlotStyles) to.plotStyle = from.plotStyle;
      to.color = from.color;
      // The viewport value follows along, but hasVpColor stays false: the row then shows the new
      // colour in both columns without gaining an override. An override already there is left
      // alone.
      if (paperSpace && !to.hasVpColor) {
        to.vpColor = to.color;
        if (!namedPlotStyles) to.vpPlotStyle = from.plotStyle;
      }
      return true;
    case CKvLayerListCtrl::kLinetype:
      to.linetypeId = from.linetypeId;
      if (paperSpace && !to.hasVpLinetype) to.vpLinetypeId = to.linetypeId;
      return true;
    case CKvLayerListCtrl::kLineweight:
      to.lineweight = from.lineweight;
      if (paperSpace && !to.hasVpLineweight) to.vpLineweight = to.lineweight;
      return true;
    case CKvLayerListCtrl::kTransparency:
      to.transparency = from.transparency;
      if (paperSpace && !to.hasVpTransparency) to.vpTransparency = to.transparency;
      return true;
    case CKvLayerListCtrl::kVpColor:
      if (!namedPlotStyles) to.vpPlotStyle = from.vpPlotStyle;
      // Editing a viewport column makes an override in `to` even when `from` has none;
      // applyLayerRow writes the value only with this flag set.
      to.hasVpColor = true;
      to.vpColor = from.vpColor;
      return true;
    case CKvLayerListCtrl::kVpLinetype:
      to.hasVpLinetype = true;
      to.vpLinetypeId = from.vpLinetypeId;
      return true;
    case CKvLayerListCtrl::kVpLineweight:
      to.hasVpLineweight = true;
      to.vpLineweight = from.vpLineweight;
      return true;
    case CKvLayerListCtrl::kVpTransparency:
      to.hasVpTransparency = true;
      to.vpTransparency = from.vpTransparency;
      return true;
    default:
      // `to` is unchanged here, so the caller has to handle the column itself.
      return false;
  }
}
