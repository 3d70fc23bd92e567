// BCMenu's tree: loading a menu template with owner-drawn popups, adding,
// changing and taking out items with their records and images, lookups by
// command and text, re-synchronising with the Windows menu, mnemonics.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/BCMenuHost.h>

#include <mfc/ExtensionModule.h>
#include <win32/Module.h>
#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Null and empty text both come out as an empty string here, so callers that must tell them apart
// need WideArgument.
std::wstring bcMenuWide(const char* text) { return text ? zarnFromUtf8(text) : std::wstring(); }

// The wide text of an 8-bit one, or null for null.
class WideArgument {
 public:
  // Null is remembered apart from empty text, because the modifying methods read null as "keep the
  // present text" and the lookups by text answer null with a failure result.
  explicit WideArgument(const char* text) : m_null(text == nullptr), m_text(bcMenuWide(text)) {}
  // The pointer belongs to this object. As a temporary argument it lives until the end of the
  // calling expression, which covers the whole wide call but nothing after it.
  operator const wchar_t*() const { return m_null ? nullptr : m_text.c_str(); }

 private:
  bool m_null;
  std::wstring m_text;
};

// Flags of an item added: a command id of 0 makes an owner-drawn separator.
UINT itemFlags(UINT flags, UINT_PTR id) {
  // Only MF_BYPOSITION survives from the caller's flags, since InsertMenuW still needs it to read
  // its position. MF_POPUP is dropped, so an item with id 0 never reaches the submenu branches of
  // the callers.
  if (id == 0) return MF_SEPARATOR | MF_OWNERDRAW | (flags & MF_BYPOSITION);
  return flags | MF_OWNERDRAW;
}

// For an owner-drawn item Windows takes this argument as item data, not as text, and hands it back
// when the item is measured or drawn. The record must therefore live as long as the item refers to
// it.
LPCWSTR asItemData(BCMenuData* record) { return reinterpret_cast<LPCWSTR>(record); }

void forgetHandle(CTypedPtrArray<CPtrArray, HMENU>& handles, HMENU menu) {
  // Running backwards keeps the remaining indexes valid after each RemoveAt, so repeated entries
  // of the same handle all go.
  for (INT_PTR i = handles.GetSize() - 1; i >= 0; --i)
    if (handles[i] == menu) handles.RemoveAt(i);
}

// Looks only in MFC's permanent map. A popup that no CMenu object is attached to, or one attached
// to some other class, gives null, and the callers then pass over it.
BCMenu* bcMenuOf(HMENU menu) { return dynamic_cast<BCMenu*>(CMenu::FromHandlePermanent(menu)); }

CString positionText(HMENU menu, int position) {
  CString text;
  CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
  return text;
}

}  // namespace

// The popup is allocated on the heap and stays reachable through its handle and MFC's permanent
// map; takeOut deletes it together with its item. It borrows this menu's check images and is
// marked as sharing them.
BCMenu* BCMenu::newPopup() {
  auto* popup = new BCMenu;
  popup->m_unselectCheckId = m_unselectCheckId;
  popup->m_selectCheckId = m_selectCheckId;
  popup->m_checkImages = m_checkImages;
  popup->m_checkImagesShared = true;
  popup->CreatePopupMenu();
  return popup;
}

void BCMenu::takeBitmapImage(BCMenuData* record, UINT_PTR id, int bitmapId) {
  // Without a bitmap of its own, the item uses whatever the global image list already holds for
  // this command.
  if (bitmapId < 0) {
    record->sharedImageIndex = GlobalImageListOffset(static_cast<int>(id));
    return;
  }
  // LoadFromToolBar reports through index which picture of the strip belongs to the command. If
  // the bitmap can't be added to the local list, sharedImageIndex keeps its former value.
  int index = 0;
  LoadFromToolBar(static_cast<UINT>(id), static_cast<UINT>(bitmapId), index);
  CImageList bitmaps;
  bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  if (AddBitmapToImageList(&bitmaps, static_cast<UINT>(bitmapId)))
    record->sharedImageIndex = AddToGlobalImageList(&bitmaps, index, static_cast<int>(id));
}

// ---------------------------------------------------------------- adding

BOOL BCMenu::AppendODMenuW(const wchar_t* text, UINT flags, UINT_PTR id, int bitmapId) {
  flags = itemFlags(flags, id);
  if (flags & MF_POPUP) {
    // With MF_POPUP the id is the submenu's handle. It goes into both handle lists, and takeOut
    // removes it from both again.
    m_AllSubMenus.Add(reinterpret_cast<HMENU>(id));
    m_subMenuHandles.Add(reinterpret_cast<HMENU>(id));
  }
  auto* record = new BCMenuData;
  // The record goes to the end of the list just as the item goes to the end of the menu. Other
  // methods use an item's position as a record index, so the two orders must stay in step.
  m_itemRecords.Add(record);
  record->SetWideString(text);
  record->imageIndex = record->ownBitmapId = -1;
  takeBitmapImage(record, id, bitmapId);
  record->menuFlags = flags;
  record->commandId = id;
  const BOOL added = CMenu::AppendMenuW(flags, id, asItemData(record));
  // The top level of a loaded menu is a bar of plain strings, so a popup just added as owner-drawn
  // is turned back into text.
  if (m_loadedFromResource) RemoveTopLevelOwnerDraw();
  return added;
}

BOOL BCMenu::AppendODMenuW(const wchar_t* text, UINT flags, UINT_PTR id, CImageList* list, int index) {
  flags = itemFlags(flags, id);
  if (flags & MF_POPUP) {
    m_AllSubMenus.Add(reinterpret_cast<HMENU>(id));
    m_subMenuHandles.Add(reinterpret_cast<HMENU>(id));
  }
  auto* record = new BCMenuData;
  m_itemRecords.Add(record);
  record->SetWideString(text);
  if (list) {
    // ImageListDuplicate fills a list that belongs to this record, and the item's picture is
    // number 0 in it, whatever index it had in the caller's list.
    record->ownBitmapId = record->imageIndex = 0;
    record->imageList = new CImageList;
    ImageListDuplicate(list, index, record->imageList);
  } else {
    record->ownBitmapId = record->imageIndex = -1;
    record->sharedImageIndex = GlobalImageListOffset(static_cast<int>(id));
  }
  record->menuFlags = flags;
  record->commandId = id;
  return CMenu::AppendMenuW(flags, id, asItemData(record));
}

BOOL BCMenu::AppendODMenuA(const char* text, UINT flags, UINT_PTR id, int bitmapId) {
  return AppendODMenuW(WideArgument(text), flags, id, bitmapId);
}

BOOL BCMenu::AppendODMenuA(const char* text, UINT flags, UINT_PTR id, CImageList* list, int index) {
  return AppendODMenuW(WideArgument(text), flags, id, list, index);
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const wchar_t* text, int bitmapId) {
  return AppendODMenuW(text, flags, id, bitmapId);
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const wchar_t* text, CBitmap* bitmap) {
  if (!bitmap) return AppendODMenuW(text, flags, id, nullptr, 0);
  // The list is local and dies on return. That works because the called overload builds a list of
  // the record's own from it.
  CImageList bitmaps;
  bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  bitmaps.Add(bitmap, maskColour());
  return AppendODMenuW(text, flags, id, &bitmaps, 0);
}

BOOL BCMenu::AppendMenuW(UINT flags, UINT_PTR id, const wchar_t* text, CImageList* list, int index) {
  return AppendODMenuW(text, flags, id, list, index);
}

BOOL BCMenu::AppendMenuA(UINT flags, UINT_PTR id, const char* text, int bitmapId) {
  return AppendODMenuW(WideArgument(text), flags, id, bitmapId);
}

BCMenu* BCMenu::AppendODPopupMenuW(const wchar_t* text) {
  BCMenu* popup = newPopup();
  // The popup is attached while still empty, and the caller fills it through the returned pointer.
  // Its handle travels as the item id, as Windows expects with MF_POPUP.
  AppendODMenuW(text, MF_POPUP, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1);
  return popup;
}

BCMenu* BCMenu::AppendODPopupMenuA(const char* text) { return AppendODPopupMenuW(WideArgument(text)); }

BOOL BCMenu::InsertODMenuW(UINT position, const wchar_t* text, UINT flags, UINT_PTR id, int bitmapId) {
  // Without MF_BYPOSITION the position is a command id, which may sit in a nested popup. The call
  // is repeated by position on the menu that holds it, so the new record lands in that menu's
  // list.
  if (!(flags & MF_BYPOSITION)) {
    int found = -1;
    BCMenu* menu = FindMenuOption(static_cast<int>(position), found);
    if (!menu) return FALSE;
    return menu->InsertODMenuW(static_cast<UINT>(found), text, flags | MF_BYPOSITION, id, bitmapId);
  }
  flags = itemFlags(flags, id);
  int offset = 0;
  if (flags & MF_POPUP) {
    if (m_loadedFromResource) {
      // A loaded bar can have items in front that have no record. With one such item, menu
      // position 3 belongs to record 2, so start is subtracted when the record's place is worked
      // out below.
      const int start = GetMenuStart();
      offset = static_cast<int>(position) < start ? 0 : start;
    }
    m_subMenuHandles.InsertAt(static_cast<int>(position), reinterpret_cast<HMENU>(id));  // -1 throws
    m_AllSubMenus.Add(reinterpret_cast<HMENU>(id));
  }
  auto* record = new BCMenuData;
  // A record position past the list appends, so no empty records appear.
  const INT_PTR at = static_cast<int>(position) == -1 ? m_itemRecords.GetSize()
                                                      : std::min<INT_PTR>(static_cast<int>(position) - offset,
                                                                          m_itemRecords.GetSize());
  // With 4 records, position 10 becomes index 4 and position -1 also means the end. A result below
  // zero is raised to 0 before InsertAt.
  m_itemRecords.InsertAt(std::max<INT_PTR>(at, 0), record);
  record->SetWideString(text);
  record->ownBitmapId = record->imageIndex = -1;
  takeBitmapImage(record, id, bitmapId);
  record->menuFlags = flags;
  record->commandId = id;
  const BOOL inserted = CMenu::InsertMenuW(position, flags, id, asItemData(record));
  if (m_loadedFromResource) RemoveTopLevelOwnerDraw();
  return inserted;
}

BOOL BCMenu::InsertODMenuW(UINT position, const wchar_t* text, UINT flags, UINT_PTR id, CImageList* list,
                           int index) {
  if (!(flags & MF_BYPOSITION)) {
    int found = -1;
    BCMenu* menu = FindMenuOption(static_cast<int>(position), found);
    if (!menu) return FALSE;
    return menu->InsertODMenuW(static_cast<UINT>(found), text, flags | MF_BYPOSITION, id, list, index);
  }
  flags = itemFlags(flags, id);
  if (flags & MF_POPUP) {
    m_subMenuHandles.InsertAt(static_cast<int>(position), reinterpret_cast<HMENU>(id));
    m_AllSubMenus.Add(reinterpret_cast<HMENU>(id));
  }
  auto* record = new BCMenuData;
  const INT_PTR at = static_cast<int>(position) == -1
                         ? m_itemRecords.GetSize()
                         : std::min<INT_PTR>(static_cast<int>(position), m_itemRecords.GetSize());
  // Position -1 appends, and a position past the list is cut to its size, so the list never grows
  // by null entries that later loops would dereference.
  m_itemRecords.InsertAt(std::max<INT_PTR>(at, 0), record);
  record->SetWideString(text);
  record->ownBitmapId = record->imageIndex = -1;
  // Unlike the append from an image list, the picture goes into the global list under the command
  // id and the record gets no list of its own.
  record->sharedImageIndex = list ? AddToGlobalImageList(list, index, static_cast<int>(id))
                                  : GlobalImageListOffset(static_cast<int>(id));
  record->menuFlags = flags;
  record->commandId = id;
  return CMenu::InsertMenuW(position, flags, id, asItemData(record));
}

BOOL BCMenu::InsertODMenuA(UINT position, const char* text, UINT flags, UINT_PTR id, int bitmapId) {
  return InsertODMenuW(position, WideArgument(text), flags, id, bitmapId);
}

BOOL BCMenu::InsertMenuW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text, int bitmapId) {
  return InsertODMenuW(position, text, flags, id, bitmapId);
}

BOOL BCMenu::InsertMenuW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text, CBitmap* bitmap) {
  if (!bitmap) return InsertODMenuW(position, text, flags, id, nullptr, 0);
  CImageList bitmaps;
  bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  bitmaps.Add(bitmap, maskColour());
  return InsertODMenuW(position, text, flags, id, &bitmaps, 0);
}

BOOL BCMenu::InsertMenuW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text, CImageList* list, int index) {
  return InsertODMenuW(position, text, flags, id, list, index);
}

BOOL BCMenu::InsertMenuA(UINT position, UINT flags, UINT_PTR id, const char* text, int bitmapId) {
  return InsertODMenuW(position, WideArgument(text), flags, id, bitmapId);
}

// ---------------------------------------------------------------- changing

BOOL BCMenu::modifyByCommand(const wchar_t* text, UINT id, int bitmapId, CImageList* list, int index,
                             bool withList) {
  // Applied to each record that carries the command, so an item present in several popups changes
  // everywhere. Null text leaves the text alone, which is how LoadToolbar changes only images.
  auto apply = [&](BCMenuData* record) {
    if (text) record->SetWideString(text);
    record->ownBitmapId = record->imageIndex = -1;
    if (withList) {
      // The record owns its list, so it is freed before the image moves to the global list.
      // Deleting a null pointer is harmless.
      delete record->imageList;
      record->imageList = nullptr;
      record->sharedImageIndex =
          list ? AddToGlobalImageList(list, index, static_cast<int>(id)) : GlobalImageListOffset(static_cast<int>(id));
    } else {
      if (bitmapId >= 0) {
        delete record->imageList;
        record->imageList = nullptr;
      }
      takeBitmapImage(record, id, bitmapId);
    }
    record->commandId = id;
    // MF_BYPOSITION may have stayed in the record from its insertion. With it set, a call by
    // command would read id 300 as position 300.
    record->menuFlags = (record->menuFlags & ~static_cast<UINT>(MF_BYPOSITION)) | MF_OWNERDRAW;
  };
  CArray<BCMenu*, BCMenu*> menus;
  CArray<int, int> positions;
  int position = -1;
  BCMenu* menu = FindMenuOption(static_cast<int>(id), position);
  BCMenuData* last = nullptr;
  // No item has the command, so a new record joins this menu's list. It also makes sure that last
  // isn't null at the call to ModifyMenuW.
  if (!menu) {
    last = new BCMenuData;
    m_itemRecords.Add(last);
    apply(last);
  }
  while (menu) {
    // The position found in the Windows menu serves as the record index, which needs records in
    // the same order as the items.
    last = menu->m_itemRecords[position];
    apply(last);
    // The pair must be noted before the next search. FindAnotherMenuOption skips only noted pairs,
    // so without this it would return the same item forever.
    menus.Add(menu);
    positions.Add(position);
    menu = FindAnotherMenuOption(static_cast<int>(id), position, menus, positions);
  }
  return CMenu::ModifyMenuW(id, last->menuFlags & ~static_cast<UINT>(MF_BYPOSITION), id, asItemData(last));
}

BOOL BCMenu::ModifyODMenuW(const wchar_t* text, UINT id, int bitmapId) {
  return modifyByCommand(text, id, bitmapId, nullptr, 0, false);
}

BOOL BCMenu::ModifyODMenuW(const wchar_t* text, UINT id, CImageList* list, int index) {
  return modifyByCommand(text, id, -1, list, index, true);
}

BOOL BCMenu::ModifyODMenuW(const wchar_t* text, UINT id, CBitmap* bitmap) {
  if (!bitmap) return ModifyODMenuW(text, id, static_cast<CImageList*>(nullptr), 0);
  CImageList bitmaps;
  bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  bitmaps.Add(bitmap, maskColour());
  return ModifyODMenuW(text, id, &bitmaps, 0);
}

BOOL BCMenu::ModifyODMenuW(const wchar_t* text, UINT id, COLORREF fill, COLORREF border, int hatch, CSize* size) {
  CWnd* window = bcMenuHostWindow();
  CDC* dc = window->GetDC();
  // A null size falls back to the icon's dimensions. The device context is needed only while the
  // swatch is drawn and goes back to the window right after.
  const CSize image(m_iconWidth, m_iconHeight);
  CBitmap swatch;
  ColorBitmap(dc, swatch, size ? *size : image, image, fill, border, hatch);
  window->ReleaseDC(dc);
  CImageList bitmaps;
  bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
  bitmaps.Add(&swatch, maskColour());
  return ModifyODMenuW(text, id, &bitmaps, 0);
}

BOOL BCMenu::ModifyODMenuW(const wchar_t* text, const wchar_t* find, int bitmapId) {
  // Only the first record with this text changes, and no call to ModifyMenuW follows. A null
  // search text finds nothing and gives FALSE.
  BCMenuData* record = FindMenuOption(find);
  if (!record) return FALSE;
  if (text) record->SetWideString(text);
  record->ownBitmapId = bitmapId;
  record->imageIndex = -1;
  if (bitmapId >= 0) {
    record->imageIndex = 0;
    if (record->imageList) {
      // Remove(-1) empties the list, so the bitmap added next starts at picture 0, the imageIndex
      // set above.
      record->imageList->Remove(-1);
    } else {
      record->imageList = new CImageList;
      record->imageList->Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
    }
    if (!AddBitmapToImageList(record->imageList, static_cast<UINT>(bitmapId))) {
      // A bitmap that can't be loaded leaves the record with no list and both numbers at -1, so no
      // index points into an empty list.
      delete record->imageList;
      record->imageList = nullptr;
      record->ownBitmapId = record->imageIndex = -1;
    }
  }
  return TRUE;
}

BOOL BCMenu::ModifyODMenuA(const char* text, UINT id, int bitmapId) {
  return ModifyODMenuW(WideArgument(text), id, bitmapId);
}

BOOL BCMenu::ModifyODMenuA(const char* text, const char* find, int bitmapId) {
  return ModifyODMenuW(WideArgument(text), WideArgument(find), bitmapId);
}

// ---------------------------------------------------------------- loading

BOOL BCMenu::LoadMenuW(LPCWSTR name) {
  // The resource search starts with the module MFC finds for the name and falls back to the
  // program's own. The present menu is destroyed only once a template is in hand, so a missing
  // resource leaves it as it was.
  HINSTANCE module = AfxFindResourceHandle(name, RT_MENU);
  HRSRC found = ::FindResourceW(module, name, RT_MENU);
  if (!found) {
    module = ::GetModuleHandleW(nullptr);
    found = ::FindResourceW(module, name, RT_MENU);
  }
  if (!found) return FALSE;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
  const size_t count = ::SizeofResource(module, found) / sizeof(WORD);
  if (!words || count < 2) return FALSE;
  DestroyMenu();
  if (!Attach(::CreateMenu())) return FALSE;

  // The second header word is the count of further header bytes before the first item. With 0 the
  // items begin at the third word, with 4 at the fifth.
  const WORD* at = words + 2 + words[1] / sizeof(WORD);
  const WORD* end = words + count;
  // Two stacks of equal height: the menus now being filled, outermost first, and for each whether
  // its last item has been seen. The loop is done when both are empty.
  std::vector<BCMenu*> menus{this};
  std::vector<bool> levelEnds{false};
  while (!menus.empty()) {
    if (at >= end) break;
    const WORD option = *at++;
    WORD id = 0;
    // A popup entry in the template has no id word; its text follows the option word directly.
    // Reading an id here would swallow the first character.
    if (!(option & MF_POPUP)) {
      if (at >= end) break;
      id = *at++;
    }
    std::wstring text;
    while (at < end && *at) text.push_back(static_cast<wchar_t>(*at++));
    if (at >= end) break;
    ++at;
    // MF_END shares its bit with MF_HILITE, so left in place it would make the last item of a
    // level look highlighted.
    const UINT flags = option & ~static_cast<UINT>(MF_END);
    if (option & MF_POPUP) {
      // The parent's level is marked as ended now but closed only after the popup's own items,
      // which come next in the template.
      if (option & MF_END) levelEnds.back() = true;
      BCMenu* popup = newPopup();
      menus.back()->AppendODMenuW(text.c_str(), flags, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1);
      menus.push_back(popup);
      levelEnds.push_back(false);
    } else {
      menus.back()->AppendODMenuW(text.c_str(), flags, id, -1);
      if (option & MF_END) levelEnds.back() = true;
      // One last item can close several levels. If File is the bar's last popup and Exit is File's
      // last item, File was marked on the bar earlier; Exit marks File, and both are popped here,
      // which ends the load.
      while (!menus.empty() && levelEnds.back()) {
        menus.pop_back();
        levelEnds.pop_back();
      }
    }
  }
  if (!menus.empty()) {
    // The template ended inside a level: nothing half-loaded is kept.
    DestroyMenu();
    return FALSE;
  }
  // The top level is a menu bar: its items are plain strings again.
  const int items = GetMenuItemCount();
  // The menu was built from nothing just now, so item i and record i belong together and no start
  // offset is needed.
  for (int i = 0; i < items && i < m_itemRecords.GetSize(); ++i) {
    BCMenuData* record = m_itemRecords[i];
    if (HMENU sub = ::GetSubMenu(m_hMenu, i)) {
      record->menuFlags = MF_BYPOSITION | MF_POPUP;
      CMenu::ModifyMenuW(static_cast<UINT>(i), record->menuFlags, reinterpret_cast<UINT_PTR>(sub),
                         record->GetWideString());
    } else {
      record->menuFlags = MF_BYPOSITION;
      CMenu::ModifyMenuW(static_cast<UINT>(i), record->menuFlags, record->commandId, record->GetWideString());
    }
  }
  // From here on GetMenuStart looks for items without records, and additions by bitmap id turn
  // top-level popups back into text.
  m_loadedFromResource = true;
  return TRUE;
}

// Counts the items in front of the recorded ones by finding the first item whose text equals a
// record's. If item 1 matches record 0, the start is 1. No match, or a record index above the
// item's, gives 0.
int BCMenu::GetMenuStart() {
  if (!m_loadedFromResource) return 0;
  const int items = GetMenuItemCount();
  for (int n = 0; n < items; ++n) {
    const CString text = positionText(m_hMenu, n);
    for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i)
      if (m_itemRecords[i]->GetString() == text) return n >= i ? n - static_cast<int>(i) : 0;
  }
  return 0;
}

void BCMenu::RemoveTopLevelOwnerDraw() {
  const int start = GetMenuStart();
  const int items = GetMenuItemCount();
  // Item k pairs with record k - start, and the second condition stops at the end of the records.
  // Only popups are changed back to strings; plain items keep their state.
  for (int k = start; k < items && k - start < m_itemRecords.GetSize(); ++k) {
    if (HMENU sub = ::GetSubMenu(m_hMenu, k)) {
      BCMenuData* record = m_itemRecords[k - start];
      record->menuFlags = MF_BYPOSITION | MF_POPUP;
      CMenu::ModifyMenuW(static_cast<UINT>(k), record->menuFlags, reinterpret_cast<UINT_PTR>(sub),
                         record->GetWideString());
    }
  }
}

BOOL BCMenu::LoadToolbar(UINT id) {
  // Declared before the toolbar so that the parent outlives it. The toolbar is never shown to the
  // user here: it serves to read the command ids and image numbers from the resource.
  BCMenuToolbarParent parent;
  BCMenuToolBar bar;
  if (!parent.window() || !bar.CreateEx(parent.window(), TBSTYLE_FLAT, 0x50002800, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
    return FALSE;
  BOOL loaded = FALSE;
  if (bar.LoadToolBar(id)) {
    // The icon size only grows here, so images taken from a larger toolbar loaded earlier still
    // fit.
    m_iconWidth = std::max(m_iconWidth, bar.m_iconX);
    m_iconHeight = std::max(m_iconHeight, bar.m_iconY);
    CImageList bitmaps;
    bitmaps.Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
    // The toolbar and its bitmap strip are looked up under the same resource id.
    if (AddBitmapToImageList(&bitmaps, id)) {
      loaded = TRUE;
      for (int i = 0; i < bar.GetCount(); ++i) {
        UINT command = 0;
        UINT style = 0;
        int image = 0;
        bar.GetButtonInfo(i, command, style, image);
        // Toolbar separators have command 0, and GetMenuState answers 0xFFFFFFFF for a command the
        // menu lacks. Without this test ModifyODMenuW would add a record for each of them.
        if (command == 0 || ::GetMenuState(m_hMenu, command, MF_BYCOMMAND) == 0xFFFFFFFFu) continue;
        ModifyODMenuW(nullptr, command, &bitmaps, image > 0 ? image : i);
      }
    }
  }
  bar.DestroyWindow();
  return loaded;
}

BOOL BCMenu::LoadToolbars(const UINT* ids, int count) {
  BOOL all = TRUE;
  // A failed toolbar doesn't stop the rest; it only turns the result to FALSE. A null array or a
  // count of 0 gives TRUE.
  for (int i = 0; ids && i < count; ++i)
    if (!LoadToolbar(ids[i])) all = FALSE;
  return all;
}

void BCMenu::AddFromToolBar(CToolBar* bar, int bitmapId) {
  if (!bar) return;
  for (int i = 0; i < bar->GetCount(); ++i) {
    UINT command = 0;
    UINT style = 0;
    int image = 0;
    bar->GetButtonInfo(i, command, style, image);
    if (command == 0 || ::GetMenuState(m_hMenu, command, MF_BYCOMMAND) == 0xFFFFFFFFu) continue;
    int position = -1;
    BCMenu* menu = FindMenuOption(static_cast<int>(command), position);
    BCMenuData* record = menu ? menu->m_itemRecords[position] : nullptr;
    if (!record) {
      record = new BCMenuData;
      m_itemRecords.Add(record);
    }
    record->ownBitmapId = bitmapId;
    record->commandId = command;
    record->menuFlags = MF_OWNERDRAW;
    // The record's own list gets the whole strip below, so the index is the button's picture in
    // that strip and not 0.
    record->imageIndex = image;
    if (record->imageList) {
      record->imageList->Remove(-1);
    } else {
      record->imageList = new CImageList;
      record->imageList->Create(m_iconWidth, m_iconHeight, ILC_COLORDDB | ILC_MASK, 1, 1);
    }
    if (!AddBitmapToImageList(record->imageList, static_cast<UINT>(bitmapId))) {
      delete record->imageList;
      record->imageList = nullptr;
      record->ownBitmapId = record->imageIndex = -1;
    }
    // Makes the item owner-drawn with this record as its data, which also covers an item that had
    // no record until now.
    CMenu::ModifyMenuW(command, MF_BYCOMMAND | MF_OWNERDRAW, command, asItemData(record));
  }
}

// ---------------------------------------------------------------- taking out

BOOL BCMenu::takeOut(UINT position, UINT flags, bool remove) {
  if (!(flags & MF_BYPOSITION)) {
    int found = -1;
    if (BCMenu* menu = FindMenuOption(static_cast<int>(position), found))
      return menu->takeOut(static_cast<UINT>(found), MF_BYPOSITION, remove);
    // No BCMenu in the tree has the command, so there is no record to free and Windows handles the
    // request alone.
    return remove ? CMenu::RemoveMenu(position, flags) : CMenu::DeleteMenu(position, flags);
  }
  const UINT state = ::GetMenuState(m_hMenu, position, MF_BYPOSITION);
  if (state != 0xFFFFFFFFu) {
    // For a popup, GetMenuState puts the item count in the high byte. Eight items give 0x800, the
    // very bit of MF_SEPARATOR, so MF_POPUP has to be ruled out as well.
    if ((state & MF_SEPARATOR) && !(state & MF_POPUP)) {
      if (remove) {
        delete m_itemRecords[position];  // beyond the records: the invalid-argument exception
        m_itemRecords.RemoveAt(position);
      } else if (position < static_cast<UINT>(m_itemRecords.GetSize()) && m_itemRecords[position]->GetString().IsEmpty()) {
        delete m_itemRecords[position];
        m_itemRecords.RemoveAt(position);
      }
    } else if (state & MF_POPUP) {
      HMENU sub = ::GetSubMenu(m_hMenu, static_cast<int>(position));
      // The handle leaves both lists while it can still be read from the item, before the popup
      // object behind it is deleted.
      forgetHandle(m_subMenuHandles, sub);
      forgetHandle(m_AllSubMenus, sub);
      BCMenu* popup = bcMenuOf(sub);
      // Children go from last to first, because taking one out shifts those after it. Nested
      // popups are cleared the same way through the recursion.
      if (popup)
        for (int i = popup->GetMenuItemCount() - 1; i >= 0; --i) popup->takeOut(static_cast<UINT>(i), MF_BYPOSITION, remove);
      for (INT_PTR i = m_itemRecords.GetSize() - 1; i >= 0; --i)
        if (m_itemRecords[i]->commandId == reinterpret_cast<UINT_PTR>(sub)) {
          delete m_itemRecords[i];
          m_itemRecords.RemoveAt(i);
          break;
        }
      // Deleting the object also destroys its menu handle. For a submenu that isn't a BCMenu the
      // pointer is null and this does nothing.
      delete popup;
    } else {
      const UINT id = ::GetMenuItemID(m_hMenu, static_cast<int>(position));
      // The record is found by command id and not by position, and only the first match goes, one
      // record for one item.
      for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i)
        if (m_itemRecords[i]->commandId == id) {
          delete m_itemRecords[i];
          m_itemRecords.RemoveAt(i);
          break;
        }
    }
  }
  // The Windows item goes last, since its state, submenu and id had to be read from it above.
  return remove ? CMenu::RemoveMenu(position, MF_BYPOSITION) : CMenu::DeleteMenu(position, MF_BYPOSITION);
}

BOOL BCMenu::DeleteMenu(UINT position, UINT flags) { return takeOut(position, flags, false); }

BOOL BCMenu::RemoveMenu(UINT position, UINT flags) { return takeOut(position, flags, true); }

int BCMenu::takeOutByText(const wchar_t* text, BC_Seperator kind, bool remove) {
  const int position = GetMenuPosition(text);
  if (position == -1) return -1;
  takeOut(static_cast<UINT>(position), MF_BYPOSITION, remove);
  // The separators before it; a first item has none.
  const int before = kind == BCMENU_HEAD || kind == BCMENU_TAIL ? 1 : kind == BCMENU_BOTH ? 2 : 0;
  // The same place is used each time because the items move up. In A, separator, X, separator, B
  // with X at 2, taking out X and then position 1 twice leaves A, B, so both neighbours go.
  for (int i = 0; i < before && position >= 1; ++i) takeOut(static_cast<UINT>(position - 1), MF_BYPOSITION, remove);
  return position;
}

int BCMenu::DeleteMenu(const wchar_t* text, BC_Seperator kind) { return takeOutByText(text, kind, false); }

int BCMenu::RemoveMenu(const wchar_t* text, BC_Seperator kind) { return takeOutByText(text, kind, true); }

int BCMenu::DeleteMenu(const char* text, BC_Seperator kind) { return DeleteMenu(WideArgument(text), kind); }

int BCMenu::RemoveMenu(const char* text, BC_Seperator kind) { return RemoveMenu(WideArgument(text), kind); }

// ---------------------------------------------------------------- lookups

BCMenu* BCMenu::findOption(int id, int& position, CArray<BCMenu*, BCMenu*>* menus, CArray<int, int>* positions) {
  // Depth-first search in menu order. The result is the menu that directly holds the command, with
  // the position inside that menu; a failure gives null and position -1.
  const int items = GetMenuItemCount();
  for (int i = 0; i < items; ++i) {
    if (HMENU sub = ::GetSubMenu(m_hMenu, i)) {
      if (BCMenu* popup = bcMenuOf(sub))
        if (BCMenu* found = popup->findOption(id, position, menus, positions)) return found;
      // An item that opens a submenu never matches itself, and a submenu without a BCMenu object
      // is passed over whole.
      continue;
    }
    if (static_cast<int>(::GetMenuItemID(m_hMenu, i)) != id) continue;
    bool visited = false;
    // The two arrays are read as pairs: an item counts as visited only if both its menu and its
    // position match the same entry. With null arrays nothing is skipped and the first hit is
    // returned.
    for (INT_PTR v = 0; menus && positions && v < menus->GetSize() && v < positions->GetSize(); ++v)
      if ((*menus)[v] == this && (*positions)[v] == i) visited = true;
    if (visited) continue;
    position = i;
    return this;
  }
  position = -1;
  return nullptr;
}

BCMenu* BCMenu::FindMenuOption(int id, int& position) { return findOption(id, position, nullptr, nullptr); }

BCMenu* BCMenu::FindAnotherMenuOption(int id, int& position, CArray<BCMenu*, BCMenu*>& menus,
                                      CArray<int, int>& positions) {
  return findOption(id, position, &menus, &positions);
}

BCMenuData* BCMenu::FindMenuOption(const wchar_t* text) {
  if (!text) return nullptr;
  const int items = GetMenuItemCount();
  for (int i = 0; i < items; ++i) {
    if (HMENU sub = ::GetSubMenu(m_hMenu, i)) {
      if (BCMenu* popup = bcMenuOf(sub))
        if (BCMenuData* found = popup->FindMenuOption(text)) return found;
      continue;
    }
    // The whole record list is compared, not just the record of item i, so the match may be a
    // popup's record. GetSubBCMenu depends on that.
    for (INT_PTR r = 0; r < m_itemRecords.GetSize(); ++r)
      if (m_itemRecords[r]->GetString() == text) return m_itemRecords[r];
  }
  return nullptr;
}

BCMenuData* BCMenu::FindMenuOption(const char* text) { return FindMenuOption(WideArgument(text)); }

BCMenuData* BCMenu::FindMenuItem(UINT id) {
  for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i)
    if (m_itemRecords[i]->commandId == id) return m_itemRecords[i];
  int position = -1;
  BCMenu* menu = FindMenuOption(static_cast<int>(id), position);
  // When the search ends in this very menu, its records have already been tried above without
  // success, and calling again would recurse without end.
  if (!menu || menu == this) return nullptr;
  return menu->FindMenuItem(id);
}

BCMenu* BCMenu::GetSubBCMenu(const wchar_t* text) {
  BCMenuData* record = FindMenuOption(text);
  // A popup's record has the submenu handle as its command id. For a plain command the number is
  // no handle in MFC's map, so the result is null.
  return record ? bcMenuOf(reinterpret_cast<HMENU>(record->commandId)) : nullptr;
}

BCMenu* BCMenu::GetSubBCMenu(const char* text) { return GetSubBCMenu(WideArgument(text)); }

int BCMenu::GetMenuPosition(const wchar_t* text) {
  if (!text) return -1;
  const int items = GetMenuItemCount();
  bool plainPosition = false;
  for (int i = 0; i < items; ++i)
    if (!::GetSubMenu(m_hMenu, i)) plainPosition = true;
  // A menu whose items all open submenus gives -1 without its records being compared, as does an
  // empty menu.
  if (!plainPosition) return -1;
  for (INT_PTR r = 0; r < m_itemRecords.GetSize(); ++r)
    if (m_itemRecords[r]->GetString() == text) return static_cast<int>(r);
  return -1;
}

int BCMenu::GetMenuPosition(const char* text) { return GetMenuPosition(WideArgument(text)); }

// Returns the BCMenu attached to the handle if there is one, otherwise a temporary MFC object that
// must not be stored. A position without a submenu gives null.
CMenu* BCMenu::GetSubMenu(int position) { return CMenu::FromHandle(::GetSubMenu(m_hMenu, position)); }

CMenu* BCMenu::GetSubMenu(const wchar_t* text) {
  if (!text) return nullptr;
  const int items = GetMenuItemCount();
  for (int i = 0; i < items; ++i)
    if (positionText(m_hMenu, i) == text) return CMenu::FromHandle(::GetSubMenu(m_hMenu, i));
  return nullptr;
}

CMenu* BCMenu::GetSubMenu(const char* text) { return GetSubMenu(WideArgument(text)); }

BOOL BCMenu::GetMenuText(UINT id, CString& text, UINT flags) {
  if (flags & MF_BYPOSITION) {
    // The comparison is unsigned, so -1 arrives as a huge number and is refused. On FALSE the
    // caller's text is left as it was.
    if (id >= static_cast<UINT>(m_itemRecords.GetSize())) return FALSE;
    text = m_itemRecords[id]->GetString();
    return TRUE;
  }
  int position = -1;
  BCMenu* menu = FindMenuOption(static_cast<int>(id), position);
  return menu ? menu->GetMenuText(static_cast<UINT>(position), text, MF_BYPOSITION) : FALSE;
}

BOOL BCMenu::SetMenuText(UINT id, CString text, UINT flags) {
  if (flags & MF_BYPOSITION) {
    if (id >= static_cast<UINT>(m_itemRecords.GetSize())) return FALSE;
    // Only the record's text changes; the string in the Windows menu isn't touched here.
    m_itemRecords[id]->SetWideString(text.GetString());
    return TRUE;
  }
  int position = -1;
  BCMenu* menu = FindMenuOption(static_cast<int>(id), position);
  return menu ? menu->SetMenuText(static_cast<UINT>(position), text, MF_BYPOSITION) : FALSE;
}

// ---------------------------------------------------------------- synchronising

void BCMenu::InitializeMenuList(int value) {
  // With 0 every record counts as unclaimed, which is how SynchronizeMenu must start before
  // FindMenuList hands any out.
  for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i) m_itemRecords[i]->syncMark = value != 0;
}

void BCMenu::DeleteMenuList() {
  // Frees the unclaimed records but leaves their pointers in the list, so the caller must empty
  // the list straight after, as SynchronizeMenu does.
  for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i)
    if (!m_itemRecords[i]->syncMark) delete m_itemRecords[i];
}

BCMenuData* BCMenu::FindMenuList(UINT_PTR id) {
  for (INT_PTR i = 0; i < m_itemRecords.GetSize(); ++i)
    if (m_itemRecords[i]->commandId == id && !m_itemRecords[i]->syncMark) {
      // Marking the record as claimed means it is handed out once per run. Two separators, both
      // with id 0, thus get two different records, in list order.
      m_itemRecords[i]->syncMark = true;
      return m_itemRecords[i];
    }
  return nullptr;
}

BCMenuData* BCMenu::NewODMenu(UINT position, UINT flags, UINT_PTR id, CString text) {
  auto* record = new BCMenuData;
  record->menuFlags = flags;
  record->commandId = id;
  record->SetWideString(text.GetString());
  // The record starts out claimed, and it isn't in the list yet: SynchronizeMenu collects it and
  // adds it at the end.
  record->syncMark = true;
  CMenu::ModifyMenuW(position, flags, id, (flags & MF_OWNERDRAW) ? asItemData(record) : text.GetString());
  return record;
}

void BCMenu::SynchronizeMenu() {
  // The Windows menu decides and the records follow. With records for 10, 0 and 30 and items 30, 0
  // and 40, the new list is the record of 30, the separator's and a fresh one for 40, while that
  // of 10 is freed.
  InitializeMenuList(0);
  CTypedPtrArray<CPtrArray, BCMenuData*> collected;
  const int items = GetMenuItemCount();
  for (int i = 0; i < items; ++i) {
    const UINT position = static_cast<UINT>(i);
    const UINT state = ::GetMenuState(m_hMenu, position, MF_BYPOSITION);
    const CString text = positionText(m_hMenu, i);
    BCMenuData* record = nullptr;
    if (state & MF_POPUP) {
      const auto sub = reinterpret_cast<UINT_PTR>(::GetSubMenu(m_hMenu, i));
      record = FindMenuList(sub);
      if (record) {
        if (!text.IsEmpty()) record->SetWideString(text.GetString());
      } else {
        // The mask drops the submenu's item count from the high byte of the state; otherwise it
        // would be taken for flags such as MF_SEPARATOR.
        record = NewODMenu(position, ((state & 0xFFu) & ~static_cast<UINT>(MF_POPUP)) | MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW,
                           sub, text);
      }
    } else if (state & MF_SEPARATOR) {
      record = FindMenuList(0);
      if (record)  // by position, whatever flags the record kept
        CMenu::ModifyMenuW(position, record->menuFlags | MF_BYPOSITION, 0, asItemData(record));
      else
        record = NewODMenu(position, state | MF_BYPOSITION | MF_OWNERDRAW | MF_SEPARATOR, 0, CString());
    } else {
      const UINT id = ::GetMenuItemID(m_hMenu, i);
      record = FindMenuList(id);
      if (record) {
        record->menuFlags = state | MF_BYPOSITION | MF_OWNERDRAW;
        // An owner-drawn item may have no string in Windows, so an empty text doesn't overwrite
        // the one kept in the record.
        if (!text.IsEmpty()) record->SetWideString(text.GetString());
        CMenu::ModifyMenuW(position, record->menuFlags, id, asItemData(record));
      } else {
        record = NewODMenu(position, state | MF_BYPOSITION | MF_OWNERDRAW, id, text);
      }
    }
    collected.Add(record);
  }
  // The unclaimed records must be freed while the old list still holds them. The claimed ones are
  // also in collected and go back in menu order, which restores record i to item i.
  DeleteMenuList();
  m_itemRecords.RemoveAll();
  for (INT_PTR i = 0; i < collected.GetSize(); ++i) m_itemRecords.Add(collected[i]);
}

void BCMenu::UpdateMenu(CMenu* menu) {
  // A null pointer or a menu of another class is ignored.
  if (auto* bcMenu = dynamic_cast<BCMenu*>(menu)) bcMenu->SynchronizeMenu();
}

LRESULT BCMenu::FindKeyboardShortcut(UINT character, UINT flags, CMenu* menu) {
  auto* bcMenu = dynamic_cast<BCMenu*>(menu);
  if (!bcMenu || !(flags & MF_POPUP)) return 0;
  std::wstring key = L"&";
  key.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character))));
  // The result is a record index used as the item's position, so the records are first brought
  // into step if their number differs from the items'.
  if (bcMenu->GetMenuItemCount() != bcMenu->m_itemRecords.GetSize()) bcMenu->SynchronizeMenu();
  for (INT_PTR i = 0; i < bcMenu->m_itemRecords.GetSize(); ++i) {
    std::wstring text = bcMenu->m_itemRecords[i]->GetString().GetString();
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    // Both sides are in lower case, so S finds "&Save" and "Save &selection" alike. The first
    // match wins: the fifth record gives 4 in the low word and 2 in the high word.
    if (text.find(key) != std::wstring::npos) return MAKELRESULT(static_cast<WORD>(i), 2);
  }
  return 0;
}
