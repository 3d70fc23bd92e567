/*
 * Ties a heap record to each row of the list and to each column added through
 * InsertColumnWithKind, and draws cells in the colours of the row's record. A row's record is its
 * item data: the insert notification makes it, the delete notification or OnDestroy frees it.
 * Column records sit in an array indexed like the columns, so a column that has a kind must come
 * and go through the two WithKind methods.
 */
#include "LayerListBase.h"

#include "../frame/StrataResources.h"

IMPLEMENT_DYNAMIC(CKvLayerListBase, CKvListCtrlBase)

BEGIN_MESSAGE_MAP(CKvLayerListBase, CKvListCtrlBase)
  ON_NOTIFY_REFLECT(LVN_INSERTITEM, &CKvLayerListBase::OnInsertItem)
  ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CKvLayerListBase::OnDeleteItem)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CKvLayerListBase::OnCustomDraw)
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKvLayerListBase::CKvLayerListBase() : m_resourceModule(getModuleResourceHandle()) {}

CKvLayerListBase::~CKvLayerListBase() {
  for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
    delete m_subItems[i];
  m_subItems.RemoveAll();
}

int CKvLayerListBase::InsertColumnWithKind(int index, const wchar_t* title, int format, int width, int kind,
                                           int secondValue, int subItem) {
  const int at = InsertColumn(index, title, format, width, subItem);
  if (at < 0)
    return -1;
  auto* info = new tagSUBITEMINFO;
  info->kind = kind;
  info->second = secondValue;
  // InsertAt shifts the later records just as the list shifts its later columns: inserting at 1
  // moves records 1 and 2 to 2 and 3.
  m_subItems.InsertAt(at, info);
  return at;
}

BOOL CKvLayerListBase::DeleteColumnWithKind(int index) {
  const BOOL deleted = DeleteColumn(index);
  if (deleted && index >= 0 && index < m_subItems.GetSize()) {
    delete m_subItems[index];
    m_subItems.RemoveAt(index);
  }
  return deleted;
}

const tagSUBITEMINFO* CKvLayerListBase::SubItemInfo(int column) const {
  return column >= 0 && column < m_subItems.GetSize() ? m_subItems[column] : nullptr;
}

int CKvLayerListBase::SubItemFromPoint(POINT point) {
  LVHITTESTINFO info{};
  info.pt = point;
  SubItemHitTest(&info);
  return info.iSubItem;
}

RowItemData* CKvLayerListBase::ItemRecord(int item) const {
  return reinterpret_cast<RowItemData*>(GetItemData(item));
}

LayerRow* CKvLayerListBase::GetItemRow(int item) const {
  const RowItemData* record = ItemRecord(item);
  return record ? record->row : nullptr;
}

int CKvLayerListBase::SetItemRow(int item, LayerRow* row) {
  if (RowItemData* record = ItemRecord(item))
    record->row = row;
  return 1;
}

void CKvLayerListBase::SetItemEditable(int item, int value) {
  if (RowItemData* record = ItemRecord(item))
    record->editable = value;
}

int CKvLayerListBase::IsItemEditable(int item) const {
  const RowItemData* record = ItemRecord(item);
  return record ? record->editable : 0;
}

void CKvLayerListBase::SetResourceModule(HINSTANCE module) {
  if (m_paletteMode)
    m_resourceModule = module;
}

// The record replaces whatever item data the caller inserted the row with, so a LayerRow has to be
// attached afterwards with SetItemRow. The colours are read once here; a later change of the
// list's colours does not reach this row.
void CKvLayerListBase::OnInsertItem(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  auto* record = new RowItemData;
  record->background = GetBkColor();
  record->text = GetTextColor();
  SetItemData(change->iItem, reinterpret_cast<DWORD_PTR>(record));
  *result = 0;
}

void CKvLayerListBase::OnDeleteItem(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  delete reinterpret_cast<RowItemData*>(change->lParam);
  SetItemData(change->iItem, 0);
  *result = 0;
}

void CKvLayerListBase::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    // At the item stage this value equals CDRF_NOTIFYSUBITEMDRAW, so the sub-item stage below is
    // reached.
    case CDDS_ITEMPREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      if (const auto* record = reinterpret_cast<const RowItemData*>(draw->nmcd.lItemlParam)) {
        draw->clrText = record->text;
        draw->clrTextBk = record->background;
      }
      *result = 0;
      break;
    default:
      *result = 0;
      break;
  }
}

BOOL CKvLayerListBase::OnEraseBkgnd(CDC*) {
  return FALSE;
}

// The rows' records go with the list, also when nobody hears its last
// deletions.
void CKvLayerListBase::OnDestroy() {
  for (int item = 0; item < GetItemCount(); ++item) {
    // Clearing the item data afterwards makes a deletion notice that still arrives delete a null
    // pointer, not the record a second time.
    delete ItemRecord(item);
    SetItemData(item, 0);
  }
  CKvListCtrlBase::OnDestroy();
}
