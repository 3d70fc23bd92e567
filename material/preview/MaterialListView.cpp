/*
 * Fills an icon list with one rendered swatch per drawing material and supplies the texts shown
 * while the cursor rests on an item. A refill reads the material listing and usage once, renders
 * the swatches, builds the tooltip texts from the same data, then inserts the items and selects
 * the current material. The image list, the names and the tooltip texts are shared state rebuilt
 * together, and item positions follow the order of the names. Size and current selection come from
 * the panel, so filling waits until the panel exists and the list is visible. Double clicks and
 * the Delete key are passed on as a command or to the panel.
 */
#include "preview/MaterialListView.h"

#include "frame/MaterialCommands.h"
#include "frame/MaterialResources.h"
#include "panel/MaterialList.h"
#include "panel/MaterialListing.h"
#include "panel/MaterialPanel.h"
#include "preview/MaterialRecord.h"
#include "preview/Render2DC.h"

#include <moduleframe/ResText.h>

#include <host/CommandProcessor.h>
#include <host/UiLibrary.h>

#include <drawing/DbMaterial.h>

#include <mfc/GdiObjects.h>
#include <mfc/MessageMap.h>

#include <vector>

// Tooltip requests are accepted for the whole id range 0 to 0xFFFF, so the handler doesn't depend
// on the id the tooltip control reports.
BEGIN_MESSAGE_MAP(CKvMaterialListView, CListCtrl)
  ON_NOTIFY_REFLECT(NM_DBLCLK, &CKvMaterialListView::OnDoubleClick)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CKvMaterialListView::OnNeedText)
END_MESSAGE_MAP()

namespace {

// The material's swatch on its shape, marked when the material is in use;
// a material that cannot be opened shows the scene's own material.
void addRenderedSwatch(CKvRender2DC& renderer, CImageList& swatches, const OdDbObjectId& id, int shape, int size,
                       bool inUse) {
  if (size <= 0) return;
  MaterialRecord* record = nullptr;
  OdDbMaterial* material = nullptr;
  if (OpenMaterialForRead(id, material) == 0) {
    record = BuildMaterialRecord(material);
    // Rendering needs only the record, so the material is closed before the slower drawing starts.
    material->close();
  }
  renderer.RenderMaterial(shape, size, size, 0, 0, inUse ? 1 : 0, record);
  CBitmap picture;
  if (HBITMAP drawn = renderer.Detach()) {
    // The CBitmap takes over the detached handle and deletes it when the function ends.
    picture.Attach(drawn);
  } else {
    // An undrawn swatch is added all the same: the preview's black ground.
    std::vector<uint32_t> black(static_cast<size_t>(size) * static_cast<size_t>(size), 0xFF000000u);
    if (!picture.CreateBitmap(size, size, 1, 32, black.data())) return;
  }
  // The image list copies the pixels, so the bitmap may go out of scope right after this.
  swatches.Add(&picture, static_cast<CBitmap*>(nullptr));
}

// The text is copied before the record is deleted. A material that can't be opened yields the
// caller's previous text.
CString descriptionOf(const OdDbObjectId& id, const CString& previous) {
  OdDbMaterial* material = nullptr;
  if (OpenMaterialForRead(id, material) != 0) return previous;
  MaterialRecord* record = BuildMaterialRecord(material);
  material->close();
  const CString description = record->description;
  delete record;
  return description;
}

}  // namespace

CKvMaterialListView::~CKvMaterialListView() {
  swatches.DeleteImageList();
  names.clear();
  tooltipTexts.clear();
}

// Any mode other than 0 to 2, such as single-swatch mode 3, gives 0, which callers must handle as
// no swatch.
int CKvMaterialListView::SwatchSize(int viewMode) {
  switch (viewMode) {
    case 0: return PxUiGetCtrlDPISize(32);
    case 1: return PxUiGetCtrlDPISize(64);
    case 2: return PxUiGetCtrlDPISize(96);
    default: return 0;
  }
}

void CKvMaterialListView::OnInitialUpdate() {
  SendMessage(LVM_SETICONSPACING, 0, MAKELONG(65, 100));
  SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0x1C400, 0x1C400);
  // Keeps the selected material marked while the focus is in another control.
  ModifyStyle(0, LVS_SHOWSELALWAYS);
  Refill();
}

void CKvMaterialListView::Refill() {
  if (!materialPanel || !GetSafeHwnd()) return;
  // Redraw stays off while items are replaced; each way out below must switch it on again.
  SetRedraw(FALSE);
  DeleteAllItems();
  // A hidden list is left empty, which spares rendering every swatch; FillIfPending does the work
  // later.
  fillPending = !IsWindowVisible();
  if (fillPending) {
    swatches.DeleteImageList();
    names.clear();
    tooltipTexts.clear();
    SetRedraw(TRUE);
    return;
  }
  const MaterialListing listing;
  const MaterialUsage usage;
  rebuildSwatches(listing, usage);
  // Must follow the rebuild, which destroys the old image list and creates a new one.
  SetImageList(&swatches, LVSIL_NORMAL);
  // Another program may key two materials apart by letter case alone: the
  // exact spelling is the current one, any case only when none matches.
  int exact = -1, anyCase = -1;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const CString& name = names[static_cast<size_t>(i)];
    InsertItem(i, name, i);
    if (exact < 0 && name == currentMaterialName) exact = i;
    if (anyCase < 0 && name.CompareNoCase(currentMaterialName) == 0) anyCase = i;
  }
  // With items Oak and oak and current name oak, exact is 1 and anyCase is 0, so item 1 is
  // selected. For OAK exact stays -1 and item 0 is taken.
  const int current = exact >= 0 ? exact : anyCase;
  if (current >= 0) SetItemState(current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetRedraw(TRUE);
  Invalidate();
  UpdateWindow();
}

// Refill checks visibility again, so a call while the list is still hidden leaves the fill
// pending.
void CKvMaterialListView::FillIfPending() {
  if (fillPending) Refill();
}

void CKvMaterialListView::RebuildSwatches() { rebuildSwatches(MaterialListing(), MaterialUsage()); }

void CKvMaterialListView::RebuildTooltipTexts() { rebuildTooltipTexts(MaterialListing(), MaterialUsage()); }

void CKvMaterialListView::rebuildSwatches(const MaterialListing& listing, const MaterialUsage& usage) {
  if (!materialPanel) return;
  swatches.DeleteImageList();
  names.clear();
  const int size = SwatchSize(materialPanel->viewMode);
  // Spacing leaves room under the swatch for the name: a size of 64 gives cells 65 wide and 89
  // high.
  if (GetSafeHwnd()) SendMessage(LVM_SETICONSPACING, 0, MAKELONG(size + 1, size + 25));
  // Single-swatch mode has size 0, but an image list needs at least one pixel each way.
  swatches.Create(std::max(size, 1), std::max(size, 1), ILC_COLOR24, 0, 1);
  CKvRender2DC renderer;  // one context for every swatch
  for (int index = 0; index < listing.count(); ++index) {
    const MaterialListing::Entry* entry = listing.at(index);
    if (!entry) continue;
    addRenderedSwatch(renderer, swatches, entry->id, entry->shape, size, usage.uses(entry->id, entry->name));
    // Added in the same pass as its swatch, because Refill uses one index for both the name and
    // the image.
    names.push_back(entry->name);
  }
  rebuildTooltipTexts(listing, usage);
}

void CKvMaterialListView::rebuildTooltipTexts(const MaterialListing& listing, const MaterialUsage& usage) {
  tooltipTexts.clear();
  // Both notes are static: loaded on the first call and reused afterwards.
  static const CString inUseNote = materialText(32824);
  static const CString globalText = materialText(32826);
  ResText labelText(32828, L"说明:");
  const CString label = labelText.load();
  CString description;
  for (int index = 0; index < listing.count(); ++index) {
    const MaterialListing::Entry* entry = listing.at(index);
    if (!entry) continue;
    const CString& name = entry->name;
    const bool inUse = usage.uses(entry->id, name);
    description = descriptionOf(entry->id, description);
    CString text;
    // Global gets the in-use note whatever the usage says; without a description, its own resource
    // text replaces the name.
    if (name.CompareNoCase(L"Global") == 0) {
      if (description.IsEmpty())
        text.Format(L"%s\r\n%s", (const wchar_t*)globalText, (const wchar_t*)inUseNote);
      else
        text.Format(L"%s\r\n%s%s\r\n%s", (const wchar_t*)name, (const wchar_t*)label, (const wchar_t*)description,
                    (const wchar_t*)inUseNote);
    } else if (inUse) {
      if (description.IsEmpty())
        text.Format(L"%s\r\n%s", (const wchar_t*)name, (const wchar_t*)inUseNote);
      else
        text.Format(L"%s\r\n%s%s\r\n%s", (const wchar_t*)name, (const wchar_t*)label, (const wchar_t*)description,
                    (const wchar_t*)inUseNote);
    } else if (description.IsEmpty()) {
      text = name;
    } else {
      text.Format(L"%s\r\n%s%s", (const wchar_t*)name, (const wchar_t*)label, (const wchar_t*)description);
    }
    tooltipTexts.emplace(name, text);
  }
}

// Before any texts are built the plain name is returned; once they exist, a name not among them
// gives an empty text.
CString CKvMaterialListView::TooltipText(int item) const {
  if (item < 0 || item >= GetItemCount()) return CString();
  const CString name = GetItemText(item, 0);
  CString text;
  if (tooltipTexts.empty() || name.IsEmpty()) {
    text = name;
  } else {
    const auto found = tooltipTexts.find(name);
    if (found != tooltipTexts.end()) text = found->second;
  }
  return text.GetLength() > kTooltipLimit ? text.Left(kTooltipLimit) : text;
}

void CKvMaterialListView::SelectItem(int index) {
  if (index < 0 || index >= GetItemCount()) return;
  SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Invalidate();
  UpdateWindow();
}

void CKvMaterialListView::OnDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  // A double click on empty space reports item -1 and assigns nothing.
  if (!click || click->iItem < 0) return;
  // Set before the macro is issued, so the flag already stands when the command runs.
  assignFromPalette = 1;
  kvedMenuMacro(L"MATERIALASSIGN", false);
}

BOOL CKvMaterialListView::PreTranslateMessage(MSG* msg) {
  // Caught before dispatch and consumed even without a panel, so the list control never sees the
  // key.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
    if (materialPanel) materialPanel->DeleteCurrentMaterial();
    return TRUE;
  }
  return CListCtrl::PreTranslateMessage(msg);
}

BOOL CKvMaterialListView::OnNeedText(UINT, NMHDR* header, LRESULT* result) {
  const DWORD position = ::GetMessagePos();
  // The casts to short keep the sign on monitors left of or above the primary one: 0xFFF6 becomes
  // -10, not 65526.
  CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  ScreenToClient(&point);
  const int item = HitTest(point);
  if (item < 0 || !header) return FALSE;
  auto* request = reinterpret_cast<NMTTDISPINFOW*>(header);
  // The panel's information line names the material under the cursor and
  // its description.
  if (CWnd* line = materialPanel ? materialPanel->GetDlgItem(103) : nullptr) {
    const CString name = GetItemText(item, 0);
    OdDbObjectId id;
    GetMaterialIdByName(name, id);
    const CString description = descriptionOf(id, CString());
    CString info;
    if (description.IsEmpty())
      info = name;
    else
      info.Format(L"%s\r\n%s", name.GetString(), description.GetString());
    line->SetWindowText(info);
  }
  wcsncpy(request->szText, TooltipText(item).GetString(), kTooltipLimit);
  // wcsncpy writes no terminator when the text fills the whole limit.
  request->szText[kTooltipLimit] = L'\0';
  *result = 0;
  return TRUE;
}
