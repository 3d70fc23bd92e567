// A click on a property cell of the manager's list: the clicked row's
// property changes by toggle, picker or the transparency dialog, and the
// other selected rows take the value asked for. Only the rows change;
// Apply or OK writes them.
#include "LayerManage.h"

#include "../dialogs/DlgLayerTransparency.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerPickers.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"

#include <host/PickerDialogs.h>

#include <vector>

namespace {

// Works on a copy, so a cancelled dialog leaves colour untouched. editCell passes the same row
// field as both colour and current, and the copy keeps current steady while the dialog is open.
// Only a result of 1 counts as a choice.
bool cellChooseColour(OdCmColor& colour, const OdCmColor& current) {
  OdCmColor chosen = colour;
  if (kvedSetColorDialogTrueColor(chosen, false, current, 7) != 1) return false;
  colour = chosen;
  return true;
}

// lineweight goes in as the present value and the choice comes back in a separate variable, so the
// row field changes only when the dialog reports success.
bool cellChooseLineweight(OdInt32& lineweight) {
  int chosen = lineweight;
  if (!kvedLineWeightDialog(lineweight, false, chosen)) return false;
  lineweight = chosen;
  return true;
}

// False means the user left without OK, and editCell then returns before it touches any other row.
// The value is read from the dialog object after DoModal has returned, so it has to come from a
// member that outlives the window.
bool cellChooseTransparency(CWnd* parent, OdUInt8& percent) {
  CDlgLayerTransparency dialog(parent, getModuleResourceHandle());
  dialog.setValue(percent);
  if (dialog.DoModal() != IDOK) return false;
  percent = static_cast<OdUInt8>(dialog.value() & 0xFF);
  return true;
}

}  // namespace

void CLayerManage::onListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (!click || !layerList || click->iItem < 0) return;
  // iSubItem is a position in the list as laid out. LayoutColumn turns it into the column type
  // that editCell switches on.
  const int type = layerList->LayoutColumn(click->iSubItem);
  // The range test relies on the order of the column constants: the clickable property types lie
  // between kOn and kVpPlotStyle. A type in that range without a case in editCell falls to its
  // default and changes nothing.
  if (type >= CKvLayerListCtrl::kOn && type <= CKvLayerListCtrl::kVpPlotStyle) editCell(click->iItem, type);
}

// The status column makes the row current, while the name and description columns open the cell
// for typing. The toggles and pickers belong to the single click, so a double click on those cells
// only enables Apply here.
void CLayerManage::onListDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (!click || !layerList || !layerList->m_hWnd) return;
  CKvLayerListCtrl& list = *layerList;
  // A double click beside the rows carries no item, so the selection is reduced to the focused
  // row, if there is one.
  if (click->iItem < 0) {
    const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0) list.SelectOnly(focused);
    return;
  }
  LayerRow* row = list.GetItemRow(click->iItem);
  if (!row) return;
  const int column = click->iSubItem;
  if (column != CKvLayerListCtrl::kStatus) {
    if (list.LayoutColumn(column) == CKvLayerListCtrl::kDescription) {
      list.BeginEdit(click->iItem, column);
    } else if (column == CKvLayerListCtrl::kName) {
      const bool keys = layerListNavigationKeysDown();
      // With a navigation key held down the double click does not start a rename.
      if (!keys) {
        // Layer 0 and dependent layers keep their names. The refusal returns before Apply is
        // enabled, since nothing was changed.
        if (row->name == L"0" || row->dependent) {
          msgCannotRenameLayer();
          return;
        }
        list.BeginEdit(click->iItem, CKvLayerListCtrl::kName);
      }
    }
    enableApply(true);
    return;
  }
  // Tested before the question below, so the user is not asked to turn on a layer that cannot
  // become current anyway.
  if (!mayMakeLayerRowCurrent(*row)) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  // Declining leaves the layer off, but it still becomes current.
  if (row->isOff && askTurnCurrentLayerOn(this)) row->isOff = false;
  makeRowCurrent(row);
  enableApply(true);
}

// Works in two stages: first the clicked row, then the other selected rows with the same column
// type. A cancelled picker returns the clicked row at once, so neither the others nor Apply are
// touched. Null comes back only when the item has no row.
LayerRow* CLayerManage::editCell(int item, int type) {
  LayerRow* clicked = layerList ? layerList->GetItemRow(item) : nullptr;
  if (!clicked) return nullptr;
  // In paper space the viewport fields of a row without an override follow its layer fields, so
  // the cases below copy each new layer value across while the matching hasVp flag is false.
  const bool paper = paperSpace != 0;
  // Without named plot styles a plot style name is derived from the colour. The plot style cells
  // then cannot be edited, and each colour change has to renew the name.
  const bool named = namedPlotStyles != 0;
  // False means the clicked row refused its change. The loop over the other rows needs this to
  // work out which value was asked for, because the clicked row then still holds the old one.
  bool applied = true;
  switch (type) {
    case CKvLayerListCtrl::kOn:
      // State 1 marks the current layer. The question comes only when it is on and would be turned
      // off; turning it on needs no consent.
      if (clicked->state == 1 && !clicked->isOff && askKeepCurrentLayerOn())
        applied = false;
      else
        clicked->isOff = !clicked->isOff;
      break;
    case CKvLayerListCtrl::kFreeze:
      if (clicked->state == 1 && !clicked->isFrozen) {
        msgCannotFreezeCurrentLayer();
        applied = false;
      } else {
        clicked->isFrozen = !clicked->isFrozen;
      }
      break;
    case CKvLayerListCtrl::kLock:
      clicked->isLocked = !clicked->isLocked;
      break;
    case CKvLayerListCtrl::kNewVpFreeze:
      clicked->isNewVpFrozen = !clicked->isNewVpFrozen;
      break;
    case CKvLayerListCtrl::kVpFreeze:
      clicked->isVpFrozen = !clicked->isVpFrozen;
      break;
    case CKvLayerListCtrl::kPlot:
      if (isDefpointsLayerName(clicked->name)) {
        msgCannotPlotDefpoints();
        applied = false;
      } else {
        clicked->isPlottable = !clicked->isPlottable;
      }
      break;
    case CKvLayerListCtrl::kColor:
      if (!cellChooseColour(clicked->color, clicked->color)) return clicked;
      if (!named) clicked->plotStyle = colorPlotStyleName(clicked->color);
      // The viewport colour is a mirror here, not an override, so hasVpColor stays false and the
      // next layer colour will be copied again. With hasVpColor already true, the override keeps
      // its own colour.
      if (paper && !clicked->hasVpColor) {
        clicked->vpColor = clicked->color;
        if (!named) clicked->vpPlotStyle = clicked->plotStyle;
      }
      break;
    case CKvLayerListCtrl::kLinetype: {
      // A local copy keeps the old id for the comparison below. Choosing the linetype the row
      // already has leaves this row alone but still goes on to the other selected rows.
      OdDbObjectId chosen = clicked->linetypeId;
      if (!chooseLayerLinetype(chosen)) return clicked;
      if (chosen != clicked->linetypeId) {
        clicked->linetypeId = chosen;
        if (paper && !clicked->hasVpLinetype) clicked->vpLinetypeId = chosen;
      }
      break;
    }
    case CKvLayerListCtrl::kLineweight:
      if (!cellChooseLineweight(clicked->lineweight)) return clicked;
      if (paper && !clicked->hasVpLineweight) clicked->vpLineweight = clicked->lineweight;
      break;
    case CKvLayerListCtrl::kTransparency:
      if (!cellChooseTransparency(this, clicked->transparency)) return clicked;
      if (paper && !clicked->hasVpTransparency) clicked->vpTransparency = clicked->transparency;
      break;
    case CKvLayerListCtrl::kPlotStyle:
      // The style picker opens only with named plot styles; otherwise the click ends here without
      // enabling Apply.
      if (!named || !chooseLayerPlotStyle(clicked->plotStyle)) return clicked;
      if (paper && !clicked->hasVpPlotStyle) clicked->vpPlotStyle = clicked->plotStyle;
      break;
    case CKvLayerListCtrl::kVpColor:
      if (!cellChooseColour(clicked->vpColor, clicked->vpColor)) return clicked;
      // Any confirmed choice counts as an override, even one equal to the layer's own colour. From
      // then on a change of the layer colour no longer reaches vpColor.
      clicked->hasVpColor = true;
      if (!named) clicked->vpPlotStyle = colorPlotStyleName(clicked->vpColor);
      break;
    case CKvLayerListCtrl::kVpLinetype:
      if (!chooseLayerLinetype(clicked->vpLinetypeId)) return clicked;
      clicked->hasVpLinetype = true;
      break;
    case CKvLayerListCtrl::kVpLineweight:
      if (!cellChooseLineweight(clicked->vpLineweight)) return clicked;
      clicked->hasVpLineweight = true;
      break;
    case CKvLayerListCtrl::kVpTransparency:
      if (!cellChooseTransparency(this, clicked->vpTransparency)) return clicked;
      clicked->hasVpTransparency = true;
      break;
    case CKvLayerListCtrl::kVpPlotStyle:
      if (!named || !chooseLayerPlotStyle(clicked->vpPlotStyle)) return clicked;
      clicked->hasVpPlotStyle = true;
      break;
    default:
      return clicked;
  }

  // The other selected rows take the value asked for, also where the
  // clicked row refused it.
  std::vector<LayerRow*> others;
  // The rows are gathered before any is changed, so a message box opened in the loop below cannot
  // disturb the walk over the selection. The clicked row is left out by key. If it is not itself
  // selected, the selected rows still take its value.
  for (int line = layerList->GetNextItem(-1, LVNI_SELECTED); line >= 0;
       line = layerList->GetNextItem(line, LVNI_SELECTED))
    if (LayerRow* other = layerList->GetItemRow(line); other && other->key != clicked->key) others.push_back(other);
  for (LayerRow* other : others) {
    // True means the shared rule has dealt with this column type. The switch below handles the
    // types it leaves over, among them those that need a question or a refusal for certain rows.
    if (copyLayerRowCell(type, *clicked, *other, named, paper)) continue;
    switch (type) {
      case CKvLayerListCtrl::kOn: {
        // Example: the clicked current layer is on and the user keeps it on. Then applied is false
        // and isOff is still false, so off becomes true and the other rows are turned off as
        // asked.
        const bool off = applied ? clicked->isOff : !clicked->isOff;
        // Keeping the current layer on leaves only this row out; the break ends the switch, not
        // the loop over the rows.
        if (off && other->state == 1 && askKeepCurrentLayerOn()) break;
        other->isOff = off;
        break;
      }
      case CKvLayerListCtrl::kFreeze: {
        // The same reversal as for on and off: a refused freeze leaves isFrozen false on the
        // clicked row, so the others receive true.
        const bool frozen = applied ? clicked->isFrozen : !clicked->isFrozen;
        if (frozen && other->state == 1) {
          msgCannotFreezeCurrentLayer();
          break;
        }
        other->isFrozen = frozen;
        break;
      }
      case CKvLayerListCtrl::kPlot:
        if (isDefpointsLayerName(other->name))
          msgCannotPlotDefpoints();
        else
          other->isPlottable = clicked->isPlottable;
        break;
      case CKvLayerListCtrl::kPlotStyle:
        other->plotStyle = clicked->plotStyle;
        break;
      case CKvLayerListCtrl::kVpPlotStyle:
        other->vpPlotStyle = clicked->vpPlotStyle;
        // Without the flag the copied style would count as a mirror of the layer's style and be
        // overwritten by the next layer edit in paper space.
        other->hasVpPlotStyle = true;
        break;
      default:
        break;
    }
  }
  layerList->Invalidate();
  enableApply(true);
  return clicked;
}
