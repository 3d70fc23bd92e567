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

  virtual BOOL DestroyMenu();

 protected:
  COLORREF maskColour() const;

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
