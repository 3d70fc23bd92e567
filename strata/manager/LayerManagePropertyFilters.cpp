// Property filters of the manager's filter tree: made new and edited in
// the layer filter dialog. The filter objects change at once in the filter
// hierarchy, which Apply and OK write to the drawing with the rows.
#include "LayerManage.h"

#include "../dialogs/LayerFilterDialog.h"
#include "../frame/StrataResources.h"
#include "../layers/FilterExpression.h"
#include "../panes/PopTreeDialog.h"

#include <mfc/TreeCtrl.h>

namespace {

// Tests a name against the built-in filters, ignoring case. The localized and the English names
// are both checked, since either may be stored in a drawing. Empty texts are skipped, or a missing
// resource string would match a filter without a name.
bool isFixedManagerFilterName(const CString& name) {
  for (const CString& fixed : {strataText(192, L"All"), CString(L"All"), strataText(178, L"All Used Layers"),
                               CString(L"All Used Layers"), strataText(187), strataText(188)})
    if (!fixed.IsEmpty() && name.CompareNoCase(fixed) == 0) return true;
  return false;
}

// While the filter dialog is up the pop-up tree is hidden; it comes back
// shown, enabled and focused.
class PopTreeHiddenWhileEditing {
 public:
  // Keeps the pointer only if the pop-up is visible now; a pop-up that was already hidden is
  // therefore not brought up by the destructor.
  explicit PopTreeHiddenWhileEditing(CPopTreeDialog* pop) : m_pop(pop && pop->m_hWnd && pop->IsWindowVisible() ? pop : nullptr) {
    if (m_pop) m_pop->ShowWindow(SW_HIDE);
  }
  ~PopTreeHiddenWhileEditing() {
    // The window may have been destroyed while the dialog ran, so its handle is tested again. The
    // CPopTreeDialog object itself must outlive this guard.
    if (!m_pop || !m_pop->m_hWnd) return;
    m_pop->ShowWindow(SW_SHOW);
    m_pop->EnableWindow(TRUE);
    m_pop->SetFocus();
  }
  PopTreeHiddenWhileEditing(const PopTreeHiddenWhileEditing&) = delete;
  PopTreeHiddenWhileEditing& operator=(const PopTreeHiddenWhileEditing&) = delete;

 private:
  CPopTreeDialog* m_pop;
};

}  // namespace

// Counts up from 1 until a name is free. The number follows the stem directly: with "Group
// Filter1" and "Group Filter2" taken, the result is "Group Filter3".
CString CLayerManage::uniqueFilterName(bool propertyFilter) const {
  const CString stem = propertyFilter ? strataText(189, L"Properties Filter") : strataText(190, L"Group Filter");
  for (int number = 1;; ++number) {
    CString name;
    name.Format(L"%s%d", stem.GetString(), number);
    if (!filterNameExists(name)) return name;
  }
}

void CLayerManage::OnNewPropertyFilter() {
  newPropertyFilter(true);
  updateStatusLine();
}

// Inserts the tree item first, then asks in the dialog, and creates the filter only after OK. Each
// way out after the insertion that does not end with a nested filter must delete the item again,
// since it would otherwise stay in the tree without filter data.
void CLayerManage::newPropertyFilter(bool underRoot) {
  if (!filterTree || !filterTree->m_hWnd) return;
  PopTreeHiddenWhileEditing hidden(popTree);
  if (toolTip.m_hWnd) toolTip.Pop();
  HTREEITEM parent = underRoot ? filterTree->GetRootItem() : filterTree->GetSelectedItem();
  if (!parent) return;
  if (underRoot) filterTree->SelectItem(parent);
  OdLyLayerFilter* parentFilter = itemFilter(parent);

  const CString name = uniqueFilterName(true);
  HTREEITEM item = filterTree->InsertItem(name, kPropertyKind, kPropertyKind, parent, kindInsertPosition(parent, kPropertyKind));
  if (!item) return;
  filterTree->Expand(parent, TVE_EXPAND);

  CKvLayerFilterDialog dialog(this, getModuleResourceHandle());
  dialog.filterName = name;
  dialog.columnTable = columnTable;
  // A nested filter narrows its parent, so the dialog gets the parent's rows as candidates.
  filterRows(parentFilter, dialog.candidateRows);
  dialog.paperSpace = paperSpace;
  if (dialog.DoModal() != IDOK) {
    filterTree->DeleteItem(item);
    return;
  }
  filterTree->SetItemText(item, dialog.filterName);
  OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
  filter->setFilterExpression(OdString(buildFilterExpression(dialog.filterTokens).GetString()));
  filter->setName(OdString(dialog.filterName.GetString()));
  // The hierarchy keeps the filter alive; a parent that takes none (an
  // xref node) would leave the item pointing at a freed filter.
  if (!parentFilter || parentFilter->addNested(filter.get()) != eOk) {
    filterTree->DeleteItem(item);
    return;
  }
  // The item holds a plain pointer without a reference of its own. It is set before SelectItem,
  // because selecting sends its notification at once and a handler may ask for the item's filter.
  filterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(filter.get()));
  filterTree->SelectItem(item);
}

// Finds the item from the cursor position, as the notification header is not used. Xref items,
// group filters and the built-in filters are turned away before the dialog.
void CLayerManage::editPropertyFilter(NMHDR*, LRESULT* result) {
  *result = 0;
  if (!filterTree || !filterTree->m_hWnd) return;
  CPoint point;
  ::GetCursorPos(&point);
  filterTree->ScreenToClient(&point);
  UINT flags = 0;
  HTREEITEM item = filterTree->HitTest(point, &flags);
  if (!item) return;
  selectedKind = itemKind(item);
  if (selectedKind == kXrefNodeKind || selectedKind == kXrefKind) return;
  if (!selectedFilter || selectedFilter->isIdFilter()) return;
  if (isFixedManagerFilterName(selectedFilter->name().c_str())) return;
  // editFilterProperties works on menuTreeItem, which is otherwise set by the context menu, so it
  // must be set before the call.
  menuTreeItem = item;
  editFilterProperties();
}

void CLayerManage::editFilterProperties() {
  OdLyLayerFilter* filter = filterTree ? itemFilter(menuTreeItem) : nullptr;
  if (!filter || filter->isIdFilter()) return;
  PopTreeHiddenWhileEditing hidden(popTree);
  const CString oldText = filterTree->GetItemText(menuTreeItem);
  CKvLayerFilterDialog dialog(this, getModuleResourceHandle());
  dialog.filterName = oldText;
  dialog.columnTable = columnTable;
  // Candidates come from the parent, not from the filter itself; otherwise an edit could never
  // bring back a layer that the old expression excludes.
  filterRows(filter->parent(), dialog.candidateRows);
  dialog.paperSpace = paperSpace;
  dialog.existingFilter = filter;
  // Cancel leaves the filter and its item untouched, because nothing is written to either before
  // this point.
  if (dialog.DoModal() != IDOK) return;
  if (dialog.filterName != oldText) filterTree->SetItemText(menuTreeItem, dialog.filterName);
  filter->setFilterExpression(OdString(buildFilterExpression(dialog.filterTokens).GetString()));
  filter->setName(OdString(dialog.filterName.GetString()));
  // The expression may now match other layers, so the list is filled again before the status line
  // is updated.
  showFilterRows(filter);
  updateStatusLine();
}
