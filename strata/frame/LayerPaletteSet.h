#pragma once
// CKvLayerPalette: the dockable palette set that holds the layer palette's
// dialog and keeps it in step with the drawing. Drawing events only mark it
// dirty; the idle refresh compares and rebuilds. LayerPaletteReactor holds
// refreshes back while a command that reshapes layers runs and rebuilds the
// dialog once when it ends.
#include <kitbase/ui/KvRxPaletteSet.h>
#include <host/EditorReactor.h>
#include <mfc/ArrayClasses.h>

#pragma GCC visibility push(hidden)

class CLayerPaletteDlg;

class CKvLayerPalette : public CKvRxPaletteSet {
 public:
  static constexpr UINT kPaneId = 59598;
  static constexpr UINT kTitleId = 21039;

  CKvLayerPalette();
  ~CKvLayerPalette() override;

  void ShowPane(BOOL show, BOOL delay, BOOL activate) override;
  void GetMinSize(CSize& size) const override;
  void OnPressCloseButton() override;
  void sysVarChanged(const wchar_t* name, int success) override;
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) override;
  void documentActivated(KvApDocument* document) override;
  void documentDestroyed(const wchar_t* fileName) override;
  void documentToBeDestroyed(KvApDocument* document) override;
  void Refurbish() override;
  virtual void markDirty() { m_bDirty = true; }

  // The dialog may be rebuilt: the palette is shown and no tracked
  // command, merge or xref operation runs.
  bool canRefresh();
  // The width the dialog saved, applied once floating and once docked.
  void applySavedWidth();
  CLayerPaletteDlg* dialog() const { return m_pDialog; }

  CLayerPaletteDlg* m_pDialog = nullptr;
  bool m_bXrefBusy = false;
  bool m_bCommandBusy = false;
  bool m_bMergeBusy = false;
  bool m_bDirty = false;
  bool m_bDockedWidthApplied = false;
  bool m_bFloatWidthApplied = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* previous);
  afx_msg void OnWindowPosChanged(WINDOWPOS* position);
  DECLARE_MESSAGE_MAP()
};

// Whether the drawing object bears on what the palette shows.
bool isLayerRelatedObject(const OdDbObject* object);

class LayerPaletteReactor : public OdEditorReactor {
 public:
  LayerPaletteReactor();
  // One instance per process, held by the module; the editor holds it
  // without references.
  void addRef() override {}
  void release() override {}

  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;

  void commandWillStart(const wchar_t* globalName) override;
  void commandEnded(const wchar_t* globalName) override;
  void commandCancelled(const wchar_t* globalName) override;
  void commandFailed(const wchar_t* globalName) override;

  CStringArray m_trackedCommands;
  CStringArray m_mergeCommands;
};

// The run-time class "LayerPaletteReactor", made once and deleted again.
void registerLayerPaletteReactorClass();
void unregisterLayerPaletteReactorClass();
OdRxClass* layerPaletteReactorClass();
// The reactor added to the host editor; null without an editor.
LayerPaletteReactor* attachLayerPaletteReactor();
void detachLayerPaletteReactor();

// "key_SetXrefDoing": an xref operation begins (true) or ends.
void onXrefDoing(bool doing);

// The palette made at the module's start and released at its unload.
void createLayerPalette();
void releaseLayerPalette();
// LAYER with LAYERDLGMODE 1: the palette shown, docked and rebuilt.
void showLayerPalette();

#pragma GCC visibility pop
