// A click on a property cell of the palette's list: the clicked layer's
// property changes by toggle or picker, the other selected layers take
// the same value, and the records are written at once.
#include "LayerPaletteDlg.h"

#include "../dialogs/DlgLayerTransparency.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerPickers.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"

#include <host/DrawingView.h>
#include <host/PickerDialogs.h>
#include <host/Selection.h>
#include <host/System.h>

namespace {

// Empties the pick-first selection. The edits below call it after a layer is turned off or frozen,
// and after most viewport edits.
void palClearPickFirst() { kvedSSSetFirst(nullptr, nullptr); }

// The transparency dialog on the value; false when cancelled.
bool palChooseTransparency(CWnd* owner, int& percent) {
  // Declared before the dialog, so it is still in place while the dialog is built, run and
  // destroyed.
  StrataResourceScope resources;
  CDlgLayerTransparency dialog(owner, getModuleResourceHandle());
  dialog.setValue(percent);
  if (dialog.DoModal() != IDOK) return false;
  percent = dialog.value();
  return true;
}

}  // namespace

// Works in two passes: the clicked record is changed first, then it serves as the source for the
// other selected rows, and applyChanges writes the result. Returns null only when there is no list
// window or no record at the row. A cancelled picker returns the clicked record early, so neither
// the other rows nor the drawing are touched.
LayerRecord* CLayerPaletteDlg::editLayerProperty(int row, int column) {
  LayerRecord* clicked = m_pLayerList && m_pLayerList->m_hWnd ? m_pLayerList->GetItemRow(row) : nullptr;
  if (!clicked) return nullptr;
  // Goes false when the clicked layer refuses the change and keeps its old value. The On and
  // Freeze cases of the second pass need it to work out which value was asked for.
  bool applied = true;
  bool lockChanged = false;
  const bool paper = m_bPaperSpace != FALSE;
  const bool named = g_bNamedPlotStyles != FALSE;
  switch (column) {
    case CKvLayerListCtrl::kOn:
      // State 1 marks the current layer. The question comes up only when that layer is about to go
      // off; turning it back on needs no answer.
      if (clicked->state == 1 && !clicked->isOff && askKeepCurrentLayerOn()) {
        applied = false;
      } else {
        clicked->isOff = !clicked->isOff;
        if (clicked->isOff) palClearPickFirst();
      }
      break;
    case CKvLayerListCtrl::kFreeze:
      // Only freezing is refused for the current layer; thawing it goes through.
      if (clicked->state == 1 && !clicked->isFrozen) {
        msgCannotFreezeCurrentLayer();
        applied = false;
      } else {
        clicked->isFrozen = !clicked->isFrozen;
        if (clicked->isFrozen) palClearPickFirst();
      }
      break;
    case CKvLayerListCtrl::kLock:
      clicked->isLocked = !clicked->isLocked;
      lockChanged = true;
      break;
    case CKvLayerListCtrl::kColor: {
      OdCmColor chosen = clicked->color;
      if (kvedSetColorDialogTrueColor(chosen, false, clicked->color, 7) != 1) return clicked;
      clicked->color = chosen;
      // Without named plot styles the plot style follows the colour, so both must change together.
      if (!named) clicked->plotStyle = colorPlotStyleName(chosen);
      // In a paper space layout, a viewport value without an override mirrors the layer's own
      // value. One with an override stays as it is.
      if (paper && !clicked->hasVpColor) {
        clicked->vpColor = chosen;
        if (!named) clicked->vpPlotStyle = clicked->plotStyle;
      }
      break;
    }
    case CKvLayerListCtrl::kLinetype: {
      OdDbObjectId chosen = clicked->linetypeId;
      if (!chooseLayerLinetype(chosen)) return clicked;
      if (chosen != clicked->linetypeId) {
        clicked->linetypeId = chosen;
        if (paper && !clicked->hasVpLinetype) clicked->vpLinetypeId = chosen;
      }
      applyChanges();
      break;
    }
    case CKvLayerListCtrl::kLineweight: {
      int chosen = clicked->lineweight;
      if (!kvedLineWeightDialog(clicked->lineweight, false, chosen)) return clicked;
      clicked->lineweight = chosen;
      if (paper && !clicked->hasVpLineweight) clicked->vpLineweight = chosen;
      break;
    }
    case CKvLayerListCtrl::kPlotStyle:
      // With colour-dependent plot styles there is nothing to pick, because the colour cases set
      // the style.
      if (!named || !chooseLayerPlotStyle(clicked->plotStyle)) return clicked;
      if (paper && !clicked->hasVpPlotStyle) clicked->vpPlotStyle = clicked->plotStyle;
      break;
    case CKvLayerListCtrl::kPlot:
      if (isDefpointsLayerName(clicked->name)) {
        msgCannotPlotDefpoints();
        applied = false;
      } else {
        clicked->isPlottable = !clicked->isPlottable;
      }
      break;
    case CKvLayerListCtrl::kNewVpFreeze:
      clicked->isNewVpFrozen = !clicked->isNewVpFrozen;
      palClearPickFirst();
      break;
    case CKvLayerListCtrl::kVpFreeze:
      if (!paper) return clicked;
      clicked->isVpFrozen = !clicked->isVpFrozen;
      palClearPickFirst();
      break;
    case CKvLayerListCtrl::kVpColor: {
      OdCmColor chosen = clicked->vpColor;
      if (kvedSetColorDialogTrueColor(chosen, false, clicked->color, 7) != 1) return clicked;
      clicked->vpColor = chosen;
      // Marks an override even if the chosen colour equals the layer's. From then on, a change in
      // the colour column no longer carries over to the viewport colour.
      clicked->hasVpColor = true;
      if (!named) clicked->vpPlotStyle = colorPlotStyleName(chosen);
      palClearPickFirst();
      break;
    }
    case CKvLayerListCtrl::kVpLinetype:
      if (!chooseLayerLinetype(clicked->vpLinetypeId)) return clicked;
      clicked->hasVpLinetype = true;
      palClearPickFirst();
      break;
    case CKvLayerListCtrl::kVpLineweight: {
      int chosen = clicked->vpLineweight;
      if (!kvedLineWeightDialog(clicked->vpLineweight, false, chosen)) return clicked;
      clicked->vpLineweight = chosen;
      clicked->hasVpLineweight = true;
      palClearPickFirst();
      break;
    }
    case CKvLayerListCtrl::kVpPlotStyle:
      if (!named || !chooseLayerPlotStyle(clicked->vpPlotStyle)) return clicked;
      clicked->hasVpPlotStyle = true;
      break;
    case CKvLayerListCtrl::kTransparency: {
      int chosen = clicked->transparency;
      if (!palChooseTransparency(this, chosen)) return clicked;
      // The dialog works on an int, while the record keeps the percentage in one byte.
      clicked->transparency = static_cast<OdUInt8>(chosen);
      if (paper && !clicked->hasVpTransparency) clicked->vpTransparency = clicked->transparency;
      break;
    }
    case CKvLayerListCtrl::kVpTransparency: {
      int chosen = clicked->vpTransparency;
      if (!palChooseTransparency(this, chosen)) return clicked;
      clicked->vpTransparency = static_cast<OdUInt8>(chosen);
      clicked->hasVpTransparency = true;
      palClearPickFirst();
      break;
    }
    default:
      // The name, status and description are not edited here.
      return clicked;
  }

  // Visits the selected rows whether or not the clicked row is among them.
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED)) {
    LayerRecord* other = m_pLayerList->GetItemRow(item);
    // The clicked record is already settled. Handling it again after a refusal would repeat the
    // question or message.
    if (!other || other->key == clicked->key) continue;
    // True means the shared row rules have dealt with this column; the switch below handles the
    // columns they leave over.
    if (copyLayerRowCell(column, *clicked, *other, named, paper)) continue;
    switch (column) {
      case CKvLayerListCtrl::kOn: {
        // Recovers the requested value. If the current layer is on and the user keeps it on, isOff
        // stays false and applied is false, so off becomes true and the other rows still turn off.
        // After an accepted click isOff is already true, giving the same result.
        const bool off = applied ? clicked->isOff : !clicked->isOff;
        // This break leaves the switch only, so the remaining selected rows are still processed.
        if (off && other->state == 1 && !other->isOff && askKeepCurrentLayerOn()) break;
        other->isOff = off;
        if (off) palClearPickFirst();
        break;
      }
      case CKvLayerListCtrl::kFreeze: {
        // Same derivation as for On: a refused freeze leaves isFrozen false, which is inverted to
        // true for the other layers.
        const bool frozen = applied ? clicked->isFrozen : !clicked->isFrozen;
        if (frozen && other->state == 1) {
          msgCannotFreezeCurrentLayer();
          break;
        }
        other->isFrozen = frozen;
        if (frozen) palClearPickFirst();
        break;
      }
      case CKvLayerListCtrl::kPlotStyle:
        if (named) other->plotStyle = clicked->plotStyle;
        break;
      case CKvLayerListCtrl::kPlot:
        // Checked per row, since Defpoints may be among the other selected layers even when the
        // clicked one is plottable.
        if (isDefpointsLayerName(other->name))
          msgCannotPlotDefpoints();
        else
          other->isPlottable = clicked->isPlottable;
        break;
      case CKvLayerListCtrl::kVpPlotStyle:
        if (named) {
          other->vpPlotStyle = clicked->vpPlotStyle;
          other->hasVpPlotStyle = true;
        }
        break;
      default:
        break;
    }
  }
  // Also reached when the clicked layer refused, because other rows may have changed.
  applyChanges();
  // Comes after the write, so the view redraws with the new lock state. There may be no drawing
  // view.
  if (lockChanged)
    if (CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView()) view->updateDisplay();
  return clicked;
}
