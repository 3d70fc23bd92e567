// The palette's commands: its buttons, the list's Enter and Delete keys,
// the end of a cell edit, the search box and the invert check box. Each
// changes records or the filter tree and writes them at once.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerRowRules.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerPaletteViews.h"
#include "../panes/LayerSetting.h"
#include "../panes/PopTreeDialog.h"

#include <host/LayerCombo.h>
#include <host/PlotDeskServices.h>
#include <host/ui/KvUiMessageBox.h>
#include <kitbase/utils/SystemVariables.h>
#include <win32/Module.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kPalCmdPopTreeButton = 21038;

}  // namespace

// Reads into a copy of the fallback and hands the value out only on RTNORM, so a failed read
// always yields the fallback.
short CLayerPaletteDlg::shortSystemVariable(const wchar_t* name, short fallback) {
  short value = fallback;
  return jwutads::getVar(name, value, true) == RTNORM ? value : fallback;
}

// Clears the selected rows before selecting the new one, which also takes the focus and is
// scrolled into view. A negative row leaves the selection as it is.
void CLayerPaletteDlg::selectOnlyRow(int row) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || row < 0) return;
  // The search goes on after the item just cleared, so changing its state does not upset the walk.
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED))
    m_pLayerList->SetItemState(item, 0, LVIS_SELECTED);
  m_pLayerList->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_pLayerList->EnsureVisible(row, FALSE);
}

// Filters ----------------------------------------------------------------------------------

void CLayerPaletteDlg::newPropertyFilterCommand() {
  newPropertyFilter(true);
  updateInfoLine();
}

void CLayerPaletteDlg::newGroupFilterCommand() {
  if (isListEditOpen()) endListEdit();
  if (m_bTreeCollapsed) {
    // With the pane collapsed, the group is made only if this toggle opened the popup tree. If the
    // popup was already up, the toggle closes it and no group is made.
    const bool wasShown = isPopTreeShown();
    togglePopTree();
    if (!wasShown && isPopTreeShown()) newGroupFilter(true);
  } else {
    newGroupFilter(true);
  }
  updateInfoLine();
}

// The popup works on a copy of the left pane's tree. Once it is open, m_pFilterTree points at the
// copy, so the methods that ask for the selected filter read it from the popup.
void CLayerPaletteDlg::togglePopTree() {
  if (isPopTreeShown()) {
    closePopTree();
    return;
  }
  CWnd* left = m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr;
  auto* leftTree = left ? static_cast<CTreeCtrl*>(left->GetDlgItem(1014)) : nullptr;
  if (!m_hWnd || !leftTree) return;
  StrataResourceScope resources;
  // The dialog object and its owner adapter are made once and kept in members. Later openings
  // reuse them and create the window again only when it has no handle.
  if (!m_popTreeDlg) {
    auto* popTree = new CLayerPalettePopTreeDialog;
    m_popTreeOwned.reset(popTree);
    m_popTreeAdapter = makePalettePaneOwner(this);
    popTree->setPaneOwner(m_popTreeAdapter.get());
    m_popTreeDlg = popTree;
  }
  if (!m_popTreeDlg->m_hWnd && !m_popTreeDlg->Create(CPopTreeDialog::kTemplateId, this)) return;
  auto* popTree = static_cast<CTreeCtrl*>(m_popTreeDlg->GetDlgItem(1014));
  if (!popTree) return;
  copyTreeItems(leftTree, popTree, nullptr, nullptr, nullptr);
  m_pFilterTree = popTree;
  CRect button;
  if (CWnd* pop = GetDlgItem(kPalCmdPopTreeButton)) {
    pop->GetWindowRect(&button);
    ScreenToClient(&button);
  }
  // Only the position comes from the button: the popup hangs from its lower left corner and keeps
  // its own width and height.
  CRect own;
  m_popTreeDlg->GetWindowRect(&own);
  m_popTreeDlg->SetWindowPos(&CWnd::wndTop, button.left, button.bottom, own.Width(), own.Height(), 0);
  m_popTreeDlg->ShowWindow(SW_SHOW);
  m_popTreeDlg->SetFocus();
}

// Layer states ---------------------------------------------------------------------------------

void CLayerPaletteDlg::layerStatesCommand() {
  // Records marked for deletion go with a good write, so that no later
  // write tries to erase their layers again.
  if (writeLayerRecords()) dropDeletedRecords();
  // Remembered by name, because the records are freed and read anew below and a pointer would not
  // survive that.
  CString remembered;
  if (m_pLayerList && m_pLayerList->m_hWnd && m_pLayerList->GetItemCount() > 0) {
    const int first = m_pLayerList->GetNextItem(-1, LVNI_SELECTED);
    if (const LayerRecord* record = first >= 0 ? m_pLayerList->GetItemRow(first) : nullptr) remembered = record->name;
  }
  HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx");
  if (!toolhub) return;
  // Switched off only after the last early return, so every path that clears it also reaches the
  // line that sets it again.
  m_bTrackCurrent = FALSE;
  using LayerStateCommand = int (*)();
  // GetProcAddress gives null when the module has no such export. The rows are then left alone, as
  // they are when the command answers 0.
  auto command = reinterpret_cast<LayerStateCommand>(::GetProcAddress(toolhub, "kvStartLayerStateCmd"));
  if (command && command() != 0) {
    // The manager may have restored states: the rows read the layers again.
    if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->DeleteAllItems();
    m_groupMembers.clear();
    m_pShownFilter = nullptr;
    // The list hands out pointers to these records, so it is emptied before they are freed.
    freeLayerRows(&m_pLayers);
    m_pLayers = new LayerRecord;
    loadLayerRecords(m_pLayers);
    sortLayerRowsByName(m_pLayers);
    updateCurrentLayerLine(currentLayerName());
    buildFilterTree(m_pFilterTree);
    showSelectedFilterLayers();
    if (m_pLayerList && m_pLayerList->m_hWnd)
      for (int item = 0; item < m_pLayerList->GetItemCount(); ++item) {
        const LayerRecord* record = m_pLayerList->GetItemRow(item);
        if (record && record->name.CompareNoCase(remembered) == 0) {
          m_pLayerList->SelectOnly(item);
          break;
        }
      }
  }
  m_bTrackCurrent = TRUE;
}

// Layers ---------------------------------------------------------------------------------------

void CLayerPaletteDlg::newLayerCommand() { newLayer(false); }

void CLayerPaletteDlg::newFrozenLayerCommand() {
  if (m_toolTip.m_hWnd) m_toolTip.Pop();
  // While this is set, Enter in the list makes another layer instead of moving down; see
  // listEnterKey.
  m_bAutoSelect = TRUE;
  newLayer(true);
}

// Works in three passes: note the selected names, renew those rows from the drawing, then mark the
// rows that may go. Nothing is erased here; applyChanges writes the marks and drops the records.
void CLayerPaletteDlg::deleteSelectedLayers() {
  if (isListEditOpen()) endListEdit();
  if (m_toolTip.m_hWnd) m_toolTip.Pop();
  m_bAutoSelect = FALSE;
  if (!m_pLayerList || !m_pLayerList->m_hWnd || m_pLayerList->GetSelectedCount() == 0) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  std::vector<CString> names;
  // Ends up as the first selected row that has a record, or -1 if there is none.
  m_nEditItem = -1;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
    if (const LayerRecord* record = list.GetItemRow(item)) {
      names.push_back(record->name);
      if (m_nEditItem < 0) m_nEditItem = item;
    }

  // The rows take what the drawing holds now: another command may have put
  // objects on a layer since the palette read it.
  setGenerateUsageData(1);
  // The drawing is read into a second chain, so the list's record pointers stay valid while their
  // contents are renewed.
  LayerRecord* fresh = new LayerRecord;
  loadLayerRecords(fresh);
  for (int item = 0; item < list.GetItemCount(); ++item) list.SetItemState(item, 0, LVIS_SELECTED);
  // Every layer may be selected: names and rows found through indexes.
  const std::unordered_set<std::wstring> selectedNames = [&names] {
    std::unordered_set<std::wstring> folded;
    for (const CString& name : names) folded.insert(LayerRowIndex::foldedName(name));
    return folded;
  }();
  const LayerRowIndex freshRows(fresh);
  for (int item = 0; item < list.GetItemCount(); ++item) {
    LayerRecord* record = list.GetItemRow(item);
    if (!record) continue;
    if (!selectedNames.count(LayerRowIndex::foldedName(record->name))) continue;
    // A row whose name the drawing no longer holds keeps its old data and is selected again all
    // the same.
    if (const LayerRecord* again = freshRows.byName(record->name)) copyLayerRow(record, again);
    list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(item, FALSE);
  }
  // The needed data has been copied into the list's own records. Neither the index nor a pointer
  // it gave out is used after this.
  freeLayerRows(&fresh);

  int selected = 0;
  int deleted = 0;
  for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED)) {
    ++selected;
    LayerRecord* record = list.GetItemRow(item);
    if (!record || !mayDeleteLayerRow(*record)) continue;
    // Deleting a marked row again takes its mark off. Both directions count as done.
    record->state = record->state == kRecordDeleted ? 0 : kRecordDeleted;
    list.Invalidate();
    ++deleted;
  }
  // With 5 rows selected and 3 changed, the message gets 2 and 5. A single refused row has a
  // message of its own.
  if (selected == 1 && deleted == 0)
    msgLayerNotDeleted();
  else if (deleted < selected)
    msgLayersNotDeleted(selected - deleted, selected);
  list.UpdateWindow();
  applyChanges();
  list.SetFocus();
}

void CLayerPaletteDlg::makeSelectedCurrent() {
  if (m_toolTip.m_hWnd) m_toolTip.Pop();
  m_bAutoSelect = TRUE;
  if (!m_pLayerList || !m_pLayerList->m_hWnd || m_pLayerList->GetSelectedCount() != 1) return;
  LayerRecord* record = m_pLayerList->GetItemRow(m_pLayerList->GetNextItem(-1, LVNI_SELECTED));
  if (!record) return;
  // Tested before the question below, so that nobody is asked about a layer that cannot become
  // current anyway.
  if (!mayMakeLayerRowCurrent(*record)) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  if (record->isOff && askKeepCurrentLayerOn())
    record->isOff = false;
  markCurrentLayer(record);
  // The record reaches the drawing first: a layer made in the palette has
  // no id to make current before it is written.
  applyChanges();
  makeCurrentLayerEffective();
  m_pLayerList->UpdateWindow();
  m_pLayerList->SetFocus();
}

void CLayerPaletteDlg::refreshCommand() { refresh(); }

void CLayerPaletteDlg::layerSettingsCommand() {
  // Taken before the dialog opens, so that the OK branch can recognise a switch from off to on.
  const bool usageBefore = shortSystemVariable(L"SHOWLAYERUSAGE", 0) == 1;
  INT_PTR answer = IDCANCEL;
  {
    // The inner block ends the resource scope as soon as the dialog has closed, before the drawing
    // and the list are updated.
    StrataResourceScope resources;
    CLayerSetting settings(this, getModuleResourceHandle());
    answer = settings.DoModal();
  }
  if (answer == IDOK) {
    if (m_pLayerList && m_pLayerList->m_hWnd && m_pLayerList->GetItemCount() > 0)
      m_pLayerList->Invalidate();
    kvedUpdateDisplay();
    updateUnreconciledNode();
    HTREEITEM selected = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
    if (itemKind(selected) == kUnreconciledNode) {
      showUnreconciledLayers();
      updateInfoLine();
    }
    // Only going from off to on reads the layers again: the records were then loaded while usage
    // was not being shown.
    if (!usageBefore && shortSystemVariable(L"SHOWLAYERUSAGE", 0) == 1) {
      setGenerateUsageData(1);
      LayerRecord* fresh = new LayerRecord;
      loadLayerRecords(fresh);
      const LayerRowIndex freshRows(fresh);
      // Walks the whole chain and not the list, so that rows the present filter hides are renewed
      // too. The match is by key, which does not depend on the name.
      for (LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record; record = record->next)
        if (const LayerRecord* again = freshRows.byKey(record->key)) copyLayerRow(record, again);
      freeLayerRows(&fresh);
    }
    if (selected) zarnUpdateLayerComb();
  }
  if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->Invalidate();
}

void CLayerPaletteDlg::applyCommand() {
  updateVpOverridesNode();
  updateUnreconciledNode();
  if (m_pFilterTree && m_pFilterTree->m_hWnd && itemKind(m_pFilterTree->GetSelectedItem()) == kUnreconciledNode)
    showUnreconciledLayers();
  // After a failed write the records marked for deletion stay, since dropping them would lose
  // deletions not yet written.
  if (!writeLayerRecords()) {
    KvUiMessageBox(layersNotSavedText(), nullptr, MB_OK);
    return;
  }
  dropDeletedRecords();
  updateInfoLine();
  kvedUpdateDisplay();
}

// The list is filled first with the new check state. applyChanges then stores that state through
// docData, where refresh reads it back.
void CLayerPaletteDlg::invertCommand() {
  if (isListEditOpen()) endListEdit();
  showSelectedFilterLayers();
  applyChanges();
}

void CLayerPaletteDlg::searchChanged() {
  // refresh clears the search box while m_bRefreshing is set. Without this test a change notice
  // from that would fill the list in the middle of the rebuild.
  if (!m_bRefreshing) showSelectedFilterLayers();
}

// Works from the last selected row: either a new layer is made or the selection moves one row
// down. With 10 rows and row 9 selected, 9 + 1 is not below 10 and the selection stays.
void CLayerPaletteDlg::listEnterKey() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  int last = -1;
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED))
    last = item;
  if (last < 0) return;
  if (m_bAutoSelect) {
    newLayer(false);
    return;
  }
  if (last + 1 < m_pLayerList->GetItemCount()) selectOnlyRow(last + 1);
}

// Takes the edited text into the record and writes it at once. The result is 1 when the message
// cannot be tied to a record, otherwise 0, even for a column whose text is not used.
LRESULT CLayerPaletteDlg::onCellEdited(WPARAM, LPARAM editRecord) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(editRecord);
  if (!info || !m_pLayerList || !m_pLayerList->m_hWnd) return 1;
  LayerRecord* record = m_pLayerList->GetItemRow(info->item.iItem);
  if (!record) return 1;
  const CString text = info->item.pszText ? info->item.pszText : L"";
  const int column = info->item.iSubItem;
  if (column == CKvLayerListCtrl::kName) {
    record->name = text;
    if (record->state == 1) updateCurrentLayerLine(record->name);
  } else if ((column == CKvLayerListCtrl::kVpFreeze && !m_bPaperSpace) || column == CKvLayerListCtrl::kDescription) {
    // In model space setupColumns puts the description straight after the first twelve columns,
    // where paper space has a viewport column. Hence the test of both the column and the space.
    record->description = text;
  }
  m_pLayerList->Invalidate();
  applyChanges();
  return 0;
}
