// The palette dialog's operations that bring the drawing and the palette
// into step: a new layer, the busy guard, re-reading the layers after the
// current layer or the drawing changed, making a layer current, redrawing.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerRowWriting.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"

#include <host/ModelessOperations.h>
#include <drawing/DbDatabase.h>
#include <kitbase/utils/SystemVariables.h>

#include <algorithm>

namespace {

// A fresh copy of the drawing's layers, sorted by name; freed by its owner.
struct FreshRecords {
  // The list belongs to this object and is freed by its destructor on whichever return is taken,
  // so nothing may keep a pointer into it.
  LayerRecord* head = new LayerRecord;
  ~FreshRecords() { freeLayerRows(&head); }
};

}  // namespace

void CLayerPaletteDlg::newLayer(bool frozenInAllViewports) {
  if (m_hWnd) SetFocus();
  m_bAutoSelect = TRUE;
  if (m_toolTip.m_hWnd) m_toolTip.Pop();
  if (!m_pLayers) return;
  const bool hasList = m_pLayerList && m_pLayerList->m_hWnd;
  const int firstSelected = hasList ? m_pLayerList->GetNextItem(-1, LVNI_SELECTED) : -1;
  const LayerRecord* model = firstSelected >= 0 ? m_pLayerList->GetItemRow(firstSelected) : nullptr;
  // Without a selected row the current layer, state 1, is the model; if there is none either, the
  // record keeps its initial values.
  for (const LayerRecord* record = m_pLayers->next; record && !model; record = record->next)
    if (record->state == 1) model = record;

  auto* record = new LayerRecord;
  initLayerRow(record);
  if (model) copyLayerRow(record, model);
  // From here on the fields that must not come from the model are set, so this has to follow
  // copyLayerRow: the copy is not current, not in use, not dependent and has no layer id yet.
  record->state = 0;
  record->isInUse = false;
  makeUniqueLayerName(record->name);
  record->dependent = 0;
  // Counting down gives each new layer a key of its own while it has no layer id.
  record->key = static_cast<OdInt32>(--m_nNextNewId);
  record->layerId = OdDbObjectId();
  record->mark = 1;
  record->newKind = 1;
  record->isReconciled = false;
  if (g_bNamedPlotStyles) {
    if (record->plotStyle.IsEmpty()) record->plotStyle = L"Normal";
  } else {
    colorPlotStyleName(record->color, record->plotStyle);
  }
  if (frozenInAllViewports) {
    record->isNewVpFrozen = true;
    record->newKind = 2;
    record->isVpFrozen = m_bPaperSpace != 0;
  }
  HTREEITEM selected = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
  // The record joins the group and the layer list before the filter is tested below, because
  // collectFilterLayers finds it only there.
  if (selected && itemKind(selected) == kGroupNode) addRecordToGroupBranch(selected, record);
  appendLayerRow(&m_pLayers, record);

  bool listed = true;
  if (!isModalLayerDialogMode()) {
    bool passes = true;
    if (OdLyLayerFilter* filter = itemFilter(selected)) {
      LayerSet passing;
      collectFilterLayers(filter, passing);
      passes = std::find(passing.begin(), passing.end(), record) != passing.end();
    }
    // Without a filter the layer passes. Inverting turns the answer round, so a layer that passes
    // is then the one not listed, and the notice is given.
    listed = isInvertChecked() ? !passes : passes;
    if (!listed) noticeNewLayerOutsideFilter();
  }
  if (listed && hasList) {
    int lastSelected = -1;
    for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
         item = m_pLayerList->GetNextItem(item, LVNI_SELECTED))
      lastSelected = item;
    // The row goes below the last selected one: with rows 2 and 4 selected it becomes row 5.
    // Without a selection it goes to the end.
    const int at = lastSelected >= 0 ? lastSelected + 1 : m_pLayerList->GetItemCount();
    insertListRow(at, record);
    m_pLayerList->SetItemEditable(at, 1);
    // The old selection is cleared so that the new row alone is selected when its name is edited.
    for (int item = 0; item < m_pLayerList->GetItemCount(); ++item)
      m_pLayerList->SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_pLayerList->SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pLayerList->EnsureVisible(at, FALSE);
    m_pLayerList->BeginEdit(at, CKvLayerListCtrl::kName);
    updateUnreconciledNode();
  }
  updateInfoLine();
  applyChanges();
}

bool CLayerPaletteDlg::refuseWhileBusy() {
  if (!m_bPicking) return false;
  msgLayersBusy();
  // Read again after the message: if the picking has ended meanwhile, the caller may go on.
  return m_bPicking != 0;
}

bool CLayerPaletteDlg::reloadLayerData() {
  short usage = 0;
  // Set before loading, so that the usage can be part of the records read next.
  if (jwutads::getVar(L"SHOWLAYERUSAGE", usage, true) == RTNORM && usage == 1) setGenerateUsageData(1);
  FreshRecords fresh;
  loadLayerRecords(fresh.head);
  if (!fresh.head || !m_pLayers) return false;
  const LayerRowIndex freshRows(fresh.head);
  // Values are copied into the existing records, so pointers held by rows and groups stay good.
  // Records without a fresh match keep their values, and layers new in the drawing are not added
  // here.
  for (LayerRecord* record = m_pLayers->next; record; record = record->next)
    if (const LayerRecord* again = freshRows.byKey(record->key)) copyLayerRow(record, again);
  return true;
}

int CLayerPaletteDlg::refreshIfChanged() {
  // Tracking is off while makeCurrentLayerEffective sets the current layer, so the palette's own
  // change does not cause a refresh.
  if (!m_bTrackCurrent || !m_pLayers) return 0;
  FreshRecords fresh;
  // Compared by key and dropped: unsorted.
  loadLayerRecords(fresh.head);
  const bool withVpFreeze = m_bPaperSpace != 0;
  // A switch between model and paper space changes the columns even when
  // the layers read the same.
  short tilemode = 1;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  // TILEMODE 0 means paper space: if it reads 0 while the palette still shows the model space
  // columns, that alone calls for a refresh.
  bool differ = (tilemode == 0) != withVpFreeze;
  differ = differ || countLayerRows(fresh.head) != countLayerRows(m_pLayers);
  if (!differ) {
    // Runs at every idle moment while the palette is shown: rows found by
    // key through an index, not a walk per row.
    const LayerRowIndex shownRows(m_pLayers);
    const LayerRowIndex freshRows(fresh.head);
    // Compared from both sides, since equal counts do not prove equal keys: a layer may have gone
    // while another came. Both loops stop at the first difference.
    for (LayerRecord* again = fresh.head->next; again && !differ; again = again->next)
      differ = !layerRowsEqual(again, shownRows.byKey(again->key), withVpFreeze);
    for (LayerRecord* record = m_pLayers->next; record && !differ; record = record->next)
      differ = !layerRowsEqual(record, freshRows.byKey(record->key), withVpFreeze);
  }
  return differ ? (refresh() ? 1 : 0) : 0;
}

// Needs a record marked current that already has a layer id, which is why the commands here call
// applyChanges first. A marked layer without an id is passed over and the drawing keeps its
// current layer.
void CLayerPaletteDlg::makeCurrentLayerEffective() {
  if (m_bRefreshing) return;
  m_bTrackCurrent = FALSE;
  kvedSendModelessOperationStart(L"");
  OdDbDatabase* database = workingDatabase();
  for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record && database; record = record->next)
    if (record->state == 1 && !record->layerId.isNull()) {
      database->setCLAYER(record->layerId);
      break;
    }
  // Sent even when no layer was set, so that each start has its end; only then is tracking turned
  // on again.
  kvedSendModelessOperationEnded(L"");
  m_bTrackCurrent = TRUE;
}

void CLayerPaletteDlg::redrawControls() {
  if (!m_hWnd) return;
  for (int id : {21028, 21029, 21030, 21031, 21024, 21036, 21032, 21033, 21035, 21034, 21038})
    if (CWnd* control = GetDlgItem(id))
      control->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CLayerPaletteDlg::focusListEdit() {
  // The check also guards the pointers: the list and its editor are touched only while an edit is
  // open.
  if (isListEditOpen()) m_pLayerList->Editor()->SetFocus();
}
