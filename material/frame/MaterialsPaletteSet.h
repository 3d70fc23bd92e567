#pragma once
// The dockable palette set that holds the materials panel, and the plain
// child window between the set and the panel. The set hears the drawing's
// material changes and refreshes the panel once at the next idle moment.
#include <kitbase/ui/KvRxPaletteSet.h>

#include <memory>

#pragma GCC visibility push(hidden)

class CKvMaterialDialog;
class CStMaterialInputContextReactor;

class CKvMaterialsPalette : public CWnd {
 public:
  static constexpr UINT kControlId = 59892;
  CKvMaterialsPalette();
  ~CKvMaterialsPalette() override;

  CKvMaterialDialog& panel() { return *m_panel; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* window, CPoint point) {}
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CKvMaterialDialog> m_panel;
};

class CKvMaterialsPaletteSet : public CKvRxPaletteSet {
 public:
  static constexpr UINT kSetId = 59693;
  CKvMaterialsPaletteSet();
  ~CKvMaterialsPaletteSet() override;

  BOOL PreTranslateMessage(MSG* msg) override;
  void GetMinSize(CSize& size) const override;
  void sysVarChanged(const wchar_t* name, int success) override;
  void pickfirstModified() override {}
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) override;
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void documentActivated(KvApDocument* document) override;
  void documentDestroyed(const wchar_t* fileName) override {}
  void documentToBeDestroyed(KvApDocument* document) override;
  void Refurbish() override;
  void SetSysState(bool shown) override;
  // Shown (by MATERIALS or the host): the swatches left undrawn while the
  // palette was hidden are drawn, or, when another drawing became current
  // meanwhile, the panel lists that one.
  void ShowPane(BOOL show, BOOL delay, BOOL activate) override;

  CKvMaterialsPalette* materialsPalette = nullptr;
  bool refreshPending = false;
  CStMaterialInputContextReactor* inputContextReactor = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* window, CPoint point) {}
  DECLARE_MESSAGE_MAP()

 private:
  void markIfMaterial(const OdDbObject* object);
};

#pragma GCC visibility pop
