#pragma once
// BCMenu: an owner-drawn menu with a column of command images (from
// toolbars, bitmap resources or image lists), check marks, embossed images
// for disabled items, and a classic and an XP drawing style. This part
// holds the item record, the class-wide switches, the system test that
// picks the style, and the image operations.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>
#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/ImageList.h>
#include <mfc/Menu.h>
#include <mfc/ToolBar.h>

// One owner-drawn item: the item data Windows hands back when it is drawn.
class KITBASE_API BCMenuData {
 public:
  BCMenuData() = default;
  ~BCMenuData();
  // Copies every field; the text and image list are then shared with the
  // source, and only one of the two may be destroyed.
  BCMenuData& operator=(const BCMenuData& other);

  void SetWideString(const wchar_t* text);  // a copy; null leaves no text
  void SetAnsiString(const char* text);
  const wchar_t* GetWideString() const { return text; }
  CString GetString() const { return text ? CString(text) : CString(); }

  wchar_t* text = nullptr;
  int imageIndex = -1;
  int sharedImageIndex = -1;
  int ownBitmapId = -1;
  UINT menuFlags = 0;
  bool syncMark = false;
  UINT_PTR commandId = 0;
  CImageList* imageList = nullptr;
};

// An off-screen context over a rectangle of another: drawing lands in a
// bitmap of the rectangle's size and is copied to the target when it goes.
class KITBASE_API BCMenuMemDC : public CDC {
 public:
  BCMenuMemDC(CDC* target, const CRect& rect);
  ~BCMenuMemDC() override;
  BCMenuMemDC(const BCMenuMemDC&) = delete;
  BCMenuMemDC& operator=(const BCMenuMemDC&) = delete;

 private:
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
  CDC* m_target;
  CRect m_rect;
  BOOL m_memDC = FALSE;
};

// A toolbar read from its resource, keeping the image size it states.
class KITBASE_API BCMenuToolBar : public CToolBar {
 public:
  BOOL LoadToolBar(LPCWSTR name);
  BOOL LoadToolBar(UINT id) { return LoadToolBar(MAKEINTRESOURCEW(id)); }
  BOOL LoadBitmap(LPCWSTR name);
  int m_iconX = 0;
  int m_iconY = 0;
};

class KITBASE_API BCMenu : public CMenu {
  DECLARE_DYNAMIC(BCMenu)

 public:
  BCMenu();
  ~BCMenu() override;

  // Class-wide switches, one set per module.
  static UINT original_drawmode;
  static UINT xp_drawmode;
  static BOOL original_select_disabled;
  static BOOL xp_select_disabled;
  static BOOL xp_draw_3D_bitmaps;
  static CImageList m_AllImages;
  static CArray<int, int> m_AllImagesID;
  static CTypedPtrArray<CPtrArray, HMENU> m_AllSubMenus;
  static int os_generation;

  static void SetMenuDrawMode(UINT mode);
  static void SetSelectDisableMode(BOOL selectable);
  static void SetXPBitmap3D(BOOL on) { xp_draw_3D_bitmaps = on; }
  static BOOL GetXPBitmap3D() { return xp_draw_3D_bitmaps; }
  static UINT GetMenuDrawMode();
  static BOOL GetSelectDisableMode();
  static BOOL IsNewShell() { return os_generation > 1; }
  static BOOL IsWinXPLuna();
  static BOOL IsLunaMenuStyle() { return GetMenuDrawMode() == 1; }
  static BOOL IsWindowsClassicTheme();
  static COLORREF LightenColor(COLORREF colour, double factor);
  static COLORREF DarkenColor(COLORREF colour, double factor);
  static HBITMAP LoadSysColorBitmap(int id);
  static WORD NumBitmapColors(const BITMAPINFOHEADER* header);
  static BOOL IsMenu(HMENU menu);
  static BOOL IsMenu(CMenu* menu);

  void SetIconSize(int width, int height);
  void SetBitmapBackground(COLORREF colour);
  void UnSetBitmapBackground() { m_bitmapBackgroundSet = false; }
  void SetDisableOldStyle() { m_disableOldStyle = true; }
  void UnSetDisableOldStyle() { m_disableOldStyle = false; }
  BOOL GetDisableOldStyle() const { return m_disableOldStyle; }
  void LoadCheckmarkBitmap(int unselectedId, int selectedId);
  BOOL AddBitmapToImageList(CImageList* list, UINT id);
  int AddToGlobalImageList(CImageList* list, int index, int commandId);
  int GlobalImageListOffset(int commandId);
  BOOL CanDraw3DImageList(int offset);
  BOOL ImageListDuplicate(CImageList* source, int index, CImageList* target);
  BOOL LoadFromToolBar(UINT commandId, UINT toolbarId, int& imageIndex);
  BOOL GetBitmapFromImageList(CDC* dc, CImageList* list, int index, CBitmap& bitmap);
  void GetFadedBitmap(CBitmap& bitmap);
  void GetShadowBitmap(CBitmap& bitmap);
  void ColorBitmap(CDC* dc, CBitmap& bitmap, CSize shape, CSize size, COLORREF fill, COLORREF border,
                   int hatch = -1);

  // The tree: building, editing and lookup. Every item added keeps a
  // record, which is the Windows item's data; a popup's record holds its
  // handle as command id. The A forms take 8-bit text.
  BOOL AppendODMenuW(const wchar_t* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int bitmapId = -1);
  BOOL AppendODMenuW(const wchar_t* text, UINT flags, UINT_PTR id, CImageList* list, int index);
  BOOL AppendODMenuA(const char* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int bitmapId = -1);
  BOOL AppendODMenuA(const char* text, UINT flags, UINT_PTR id, CImageList* list, int index);
  BOOL AppendMenuW(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr, int bitmapId = -1);
  BOOL AppendMenuW(UINT flags, UINT_PTR id, const wchar_t* text, CBitmap* bitmap);
  BOOL AppendMenuW(UINT flags, UINT_PTR id, const wchar_t* text, CImageList* list, int index);
  BOOL AppendMenuA(UINT flags, UINT_PTR id = 0, const char* text = nullptr, int bitmapId = -1);
  BCMenu* AppendODPopupMenuW(const wchar_t* text);
  BCMenu* AppendODPopupMenuA(const char* text);
  BOOL InsertODMenuW(UINT position, const wchar_t* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0,
                     int bitmapId = -1);
  BOOL InsertODMenuW(UINT position, const wchar_t* text, UINT flags, UINT_PTR id, CImageList* list, int index);
  BOOL InsertODMenuA(UINT position, const char* text, UINT flags = MF_OWNERDRAW, UINT_PTR id = 0, int bitmapId = -1);
  BOOL InsertMenuW(UINT position, UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr, int bitmapId = -1);
  BOOL InsertMenuW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text, CBitmap* bitmap);
  BOOL InsertMenuW(UINT position, UINT flags, UINT_PTR id, const wchar_t* text, CImageList* list, int index);
  BOOL InsertMenuA(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr, int bitmapId = -1);
  BOOL ModifyODMenuW(const wchar_t* text, UINT id, int bitmapId = -1);
  BOOL ModifyODMenuW(const wchar_t* text, UINT id, CImageList* list, int index);
  BOOL ModifyODMenuW(const wchar_t* text, UINT id, CBitmap* bitmap);
  BOOL ModifyODMenuW(const wchar_t* text, UINT id, COLORREF fill, COLORREF border, int hatch = -1,
                     CSize* size = nullptr);
  BOOL ModifyODMenuW(const wchar_t* text, const wchar_t* find, int bitmapId);
  BOOL ModifyODMenuA(const char* text, UINT id, int bitmapId = -1);
  BOOL ModifyODMenuA(const char* text, const char* find, int bitmapId);

  virtual BOOL LoadMenuW(UINT id) { return LoadMenuW(MAKEINTRESOURCEW(id)); }
  virtual BOOL LoadMenuW(LPCWSTR name);
  BOOL LoadToolbar(UINT id);
  BOOL LoadToolbars(const UINT* ids, int count);
  void AddFromToolBar(CToolBar* bar, int bitmapId);

  enum BC_Seperator { BCMENU_NONE, BCMENU_HEAD, BCMENU_TAIL, BCMENU_BOTH };
  BOOL DeleteMenu(UINT position, UINT flags);
  BOOL RemoveMenu(UINT position, UINT flags);
  int DeleteMenu(const wchar_t* text, BC_Seperator kind);
  int RemoveMenu(const wchar_t* text, BC_Seperator kind);
  int DeleteMenu(const char* text, BC_Seperator kind);
  int RemoveMenu(const char* text, BC_Seperator kind);
  virtual BOOL DestroyMenu();

  BOOL GetMenuText(UINT id, CString& text, UINT flags = MF_BYPOSITION);
  BOOL SetMenuText(UINT id, CString text, UINT flags = MF_BYPOSITION);
  CMenu* GetSubMenu(int position);
  CMenu* GetSubMenu(const wchar_t* text);
  CMenu* GetSubMenu(const char* text);
  BCMenu* GetSubBCMenu(const wchar_t* text);
  BCMenu* GetSubBCMenu(const char* text);
  int GetMenuPosition(const wchar_t* text);
  int GetMenuPosition(const char* text);
  BCMenu* FindMenuOption(int id, int& position);
  BCMenu* FindAnotherMenuOption(int id, int& position, CArray<BCMenu*, BCMenu*>& menus, CArray<int, int>& positions);
  BCMenuData* FindMenuOption(const wchar_t* text);
  BCMenuData* FindMenuOption(const char* text);
  BCMenuData* FindMenuItem(UINT id);
  void SynchronizeMenu();
  static void UpdateMenu(CMenu* menu);
  static LRESULT FindKeyboardShortcut(UINT character, UINT flags, CMenu* menu);

  // Measuring and drawing the items, from their records.
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void DrawItem_Win9xNT2000(LPDRAWITEMSTRUCT item);
  void DrawItem_WinXP(LPDRAWITEMSTRUCT item);
  BOOL DrawXPCheckmark(CDC* dc, const CRect& rect, HBITMAP checkedMark, COLORREF& selection);
  BOOL Draw3DCheckmark(CDC* dc, const CRect& rect, BOOL selected, HBITMAP checkedMark);
  void DrawCheckMark(CDC* dc, int x, int y, COLORREF colour);
  void DrawRadioDot(CDC* dc, int x, int y, COLORREF colour);
  // A bitmap drawn embossed, as for a disabled item: the highlight one
  // pixel right and down, the shadow over it.
  void DitherBlt(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY,
                 COLORREF background);
  void DitherBlt2(CDC* target, int x, int y, int width, int height, CBitmap& bitmap, int sourceX, int sourceY,
                  COLORREF background);

 protected:
  COLORREF maskColour() const;
  int GetMenuStart();
  void RemoveTopLevelOwnerDraw();
  BCMenuData* NewODMenu(UINT position, UINT flags, UINT_PTR id, CString text);
  BCMenuData* FindMenuList(UINT_PTR id);
  void InitializeMenuList(int value);
  void DeleteMenuList();
  void InsertSpaces() {}

 private:
  // The image step of appending and modifying with a bitmap id.
  void takeBitmapImage(BCMenuData* record, UINT_PTR id, int bitmapId);
  BOOL modifyByCommand(const wchar_t* text, UINT id, int bitmapId, CImageList* list, int index, bool withList);
  BOOL takeOut(UINT position, UINT flags, bool remove);
  int takeOutByText(const wchar_t* text, BC_Seperator kind, bool remove);
  BCMenu* findOption(int id, int& position, CArray<BCMenu*, BCMenu*>* menus, CArray<int, int>* positions);
  BCMenu* newPopup();

 protected:
  CTypedPtrArray<CPtrArray, BCMenuData*> m_itemRecords;
  CTypedPtrArray<CPtrArray, HMENU> m_subMenuHandles;
  int m_iconWidth = 16;
  int m_iconHeight = 15;
  COLORREF m_bitmapBackgroundColour = RGB(192, 192, 192);
  bool m_bitmapBackgroundSet = false;
  bool m_disableOldStyle = false;
  CImageList* m_checkImages = nullptr;
  bool m_checkImagesShared = false;
  int m_selectCheckId = -1;
  int m_unselectCheckId = -1;
  bool m_loadedFromResource = false;
};
