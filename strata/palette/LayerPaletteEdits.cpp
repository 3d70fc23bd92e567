// A click on a property cell of the palette's list: the clicked layer's
// property changes by toggle or picker, the other selected layers take
// the same value, and the records are written at once.
#include "LayerPaletteDlg.h"

#include "../dialogs/DlgLayerTransparency.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"

#include <host/DrawingView.h>
#include <host/PickerDialogs.h>
#include <host/Selection.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/ResBuf.h>

namespace {

void palClearPickFirst() { kvedSSSetFirst(nullptr, nullptr); }

bool palIsDefpoints(const LayerRecord& record) { return record.name.CompareNoCase(L"DEFPOINTS") == 0; }

bool palKeepCurrentOn() {
  return KvUiMessageBox(strataText(185), nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void palRefuseDefpoints() {
  KvUiMessageBox(strataText(20012, L"无法打印 DEFPOINTS 图层。"), strataText(20013, L"图层 - 无法调整打印设置"), MB_OK);
}

CString palColourPlotStyle(const OdCmColor& colour) {
  CString name;
  colorPlotStyleName(colour, name);
  return name;
}

// The chosen plot style name, or the old one when the answer is empty;
// false when cancelled.
bool palChoosePlotStyle(CString& plotStyle) {
  OdChar* chosen = nullptr;
  if (!kvedPlotstyleDialog(plotStyle.GetString(), false, chosen)) return false;
  const CString name = chosen ? CString(chosen) : CString();
  odutDelString(chosen);
  if (!name.IsEmpty()) plotStyle = name;
  return true;
}

bool palChooseLinetype(OdDbObjectId& linetype) {
  OdChar* name = nullptr;
  OdDbObjectId chosen;
  if (!kvedLinetypeDialog(linetype, false, name, chosen)) return false;
  odutDelString(name);
  linetype = chosen;
  return true;
}

// The transparency dialog on the value; false when cancelled.
bool palChooseTransparency(CWnd* owner, int& percent) {
  StrataResourceScope resources;
  CDlgLayerTransparency dialog(owner, getModuleResourceHandle());
  dialog.setValue(percent);
  if (dialog.DoModal() != IDOK) return false;
  percent = dialog.value();
  return true;
}

}  // namespace

LayerRecord* CLayerPaletteDlg::editLayerProperty(int row, int column) {
  LayerRecord* clicked = m_pLayerList && m_pLayerList->m_hWnd ? m_pLayerList->GetItemRow(row) : nullptr;
  if (!clicked) return nullptr;
  bool applied = true;
  bool lockChanged = false;
  const bool paper = m_bPaperSpace != FALSE;
  const bool named = g_bNamedPlotStyles != FALSE;
  switch (column) {
    case CKvLayerListCtrl::kOn:
      if (clicked->state == 1 && !clicked->isOff && palKeepCurrentOn()) {
        applied = false;
      } else {
        clicked->isOff = !clicked->isOff;
        if (clicked->isOff) palClearPickFirst();
      }
      break;
    case CKvLayerListCtrl::kFreeze:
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
      if (!named) clicked->plotStyle = palColourPlotStyle(chosen);
      if (paper && !clicked->hasVpColor) {
        clicked->vpColor = chosen;
        if (!named) clicked->vpPlotStyle = clicked->plotStyle;
      }
      break;
    }
    case CKvLayerListCtrl::kLinetype: {
      OdDbObjectId chosen = clicked->linetypeId;
      if (!palChooseLinetype(chosen)) return clicked;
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
      if (!named || !palChoosePlotStyle(clicked->plotStyle)) return clicked;
      if (paper && !clicked->hasVpPlotStyle) clicked->vpPlotStyle = clicked->plotStyle;
      break;
    case CKvLayerListCtrl::kPlot:
      if (palIsDefpoints(*clicked)) {
        palRefuseDefpoints();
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
      clicked->hasVpColor = true;
      if (!named) clicked->vpPlotStyle = palColourPlotStyle(chosen);
      palClearPickFirst();
      break;
    }
    case CKvLayerListCtrl::kVpLinetype:
      if (!palChooseLinetype(clicked->vpLinetypeId)) return clicked;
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
      if (!named || !palChoosePlotStyle(clicked->vpPlotStyle)) return clicked;
      clicked->hasVpPlotStyle = true;
      break;
    case CKvLayerListCtrl::kTransparency: {
      int chosen = clicked->transparency;
      if (!palChooseTransparency(this, chosen)) return clicked;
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

  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED)) {
    LayerRecord* other = m_pLayerList->GetItemRow(item);
    if (!other || other->key == clicked->key) continue;
    if (copyLayerRowCell(column, *clicked, *other, named, paper)) continue;
    switch (column) {
      case CKvLayerListCtrl::kOn: {
        const bool off = applied ? clicked->isOff : !clicked->isOff;
        if (off && other->state == 1 && !other->isOff && palKeepCurrentOn()) break;
        other->isOff = off;
        if (off) palClearPickFirst();
        break;
      }
      case CKvLayerListCtrl::kFreeze: {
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
        if (palIsDefpoints(*other))
          palRefuseDefpoints();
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
  applyChanges();
  if (lockChanged)
    if (CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView()) view->updateDisplay();
  return clicked;
}
