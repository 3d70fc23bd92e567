#pragma once
// The light list: a docked palette that lists the lights of model space,
// one row per light with its type icon and name. Clicks select the rows'
// lights in the drawing, a right click offers erase, properties and the
// glyph display, Delete erases; LightList and LightListClose show and hide
// it and LIGHTLISTSTATE tells whether it is shown.
#include <kitbase/ui/KvRxPaletteSet.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/ui/PxUiDialog.h>
#include <host/ui/PxUiListCtrl.h>

#include <drawing/DbLight.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <mfc/Controls.h>
#include <mfc/ImageList.h>

#include <map>
#include <memory>

#pragma GCC visibility push(hidden)

// The info panel and the caption: their background is the theme's.
class CKvLightListButton : public CButton {
 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
};

class CKvLightListStatic : public CStatic {
 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
};

class CKvlightListDlg : public CKvUiDialog {
 public:
  enum { IDD = 7503, kList = 7504, kInfoPanel = 7505, kCaption = 7506 };
  CKvlightListDlg();

  void refreshList();
  void updateLightRow(const OdDbLight* light);
  void removeLightRow(const OdDbObjectId& id);
  // Empties the list when it shows the drawing that goes; true then.
  bool forgetDrawing(const OdDbDatabase* database);
  void selectRows(OdArray<OdDbObjectId> ids);
  void layoutControls();
  void setupList();
  void toggleInfoPanel();
  int markedLightGlyphDisplay();
  void setMarkedLightGlyph(int value);
  void sortRows(int column);
  int rowAtPoint(CPoint point);

  // The light of a row; null out of range.
  OdDbObjectId rowLight(int row) const;
  // Whether a row shows the light.
  bool listsLight(const OdDbObjectId& id) const;
  // The list's tip becomes the name of the row under the point (list
  // coordinates) when that name is not empty and differs from the tip.
  void showRowTip(CPoint point);

  CPxUiListCtrl list;
  CKvLightListButton infoPanel;
  CKvLightListStatic caption;
  CKvUiCmdToolTipCtrl tooltip;
  bool infoPanelVisible = true;
  bool listPending = false;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnHeaderEndTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnContextMenu(CWnd*, CPoint) {}
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnErase();
  afx_msg void OnProperties();
  afx_msg void OnGlyphAuto();
  afx_msg void OnGlyphOn();
  afx_msg void OnGlyphOff();
  afx_msg void OnInfoPanel();
  DECLARE_MESSAGE_MAP()

 private:
  struct Row {
    OdDbObjectId id;
    CString name;
    int image = 0;
  };
  static int CALLBACK compareRows(LPARAM a, LPARAM b, LPARAM self);
  int appendRow(const OdDbObjectId& id, const CString& name, int image);
  int rowOfLight(const OdDbObjectId& id) const;
  void selectRowLights();
  // ERASE on the lights of the selected rows; nothing without a row.
  void eraseSelectedLights();

  CImageList m_images;
  // Each row's own light, by the row's item data: rows of lights with the
  // same name keep their own lights.
  std::map<DWORD_PTR, Row> m_rows;
  DWORD_PTR m_nextKey = 1;
  int m_mark = -1;
  // The drawing whose lights the rows show.
  const OdDbDatabase* m_listedDatabase = nullptr;
};

class CKvLightList : public CKvRxPaletteSet {
 public:
  static constexpr UINT kSetId = 59596;
  CKvLightList();
  ~CKvLightList() override;

  void GetMinSize(CSize& size) const override;
  void pickfirstModified() override;
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) override;
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void documentActivated(KvApDocument* document) override;
  void documentDestroyed(const wchar_t*) override {}
  void documentToBeDestroyed(KvApDocument* document) override;
  void Refurbish() override;
  void SetSysState(bool shown) override;

  void hidePalette();
  void showPalette();

  OdArray<OdDbObjectId> modifiedLightIds;
  OdDbObjectId lastLightId;
  CKvlightListDlg* dialog = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnContextMenu(CWnd*, CPoint) {}
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnHidePalette() { hidePalette(); }
  afx_msg void OnToggleInfoPanel();
  DECLARE_MESSAGE_MAP()
};

// True for a light on the light layer in model space.
bool isListedLight(const OdDbObject* object);

// The palette set, made at load; null before and after.
extern CKvLightList* lightListPalette;

struct resbuf* getLightListState();

class CKvLightListCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"LightListCmd"; }
  long commandFlags() const override { return 6; }
  int execute() override;
};

class CKvLightListCloseCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"LightListCloseCmd"; }
  int execute() override;
};

RxCommand* lightListCmdFactory();
RxCommand* lightListCloseCmdFactory();
void lightListCmdEntry();
void lightListCloseCmdEntry();

#pragma GCC visibility pop
