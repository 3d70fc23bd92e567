/*
 * Runs the host's modal pickers and writes the caller's value only after the user accepts.
 */
#include "LayerPickers.h"

#include <host/PickerDialogs.h>
#include <drawing/ResBuf.h>

bool chooseLayerLinetype(OdDbObjectId& linetype) {
  OdChar* name = nullptr;
  OdDbObjectId chosen;
  if (!kvedLinetypeDialog(linetype, false, name, chosen)) return false;
  odutDelString(name);
  linetype = chosen;
  return true;
}

bool chooseLayerPlotStyle(CString& plotStyle) {
  OdChar* chosen = nullptr;
  if (!kvedPlotstyleDialog(plotStyle.GetString(), false, chosen)) return false;
  // Copied before the picker's buffer is freed; a null answer becomes an empty name.
  const CString name = chosen ? CString(chosen) : CString();
  odutDelString(chosen);
  if (!name.IsEmpty()) plotStyle = name;
  return true;
}
