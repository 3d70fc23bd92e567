#pragma once
// The base of every docked palette of the system. A plug-in derives its
// palette from it, hands it to CKvRxPaletteSetManager::Append (which owns
// it from then on) and overrides only the notifications it needs: the
// manager's reactors call them, so a palette installs no reactor itself.
// Object, system-variable, pick-first and idle notifications reach a
// palette only while IsWindowVisibleEx() answers true.
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiPaletteSet.h>

class KvApDocument;
class OdDbDatabase;
class OdDbObject;

class KITBASE_API CKvRxPaletteSet : public CPxUiPaletteSet {
 public:
  CKvRxPaletteSet();
  ~CKvRxPaletteSet() override;

  // 150 x 200 pixels; the host's minimum instead while MFC handles minimum
  // sizes (CPane::m_bHandleMinSize) and the palette is docked.
  void GetMinSize(CSize& size) const override;

  // Makes the pane window as a palette that may float in a
  // CHorizontalPaneFrameWndEx: the rectangle is widened to the minimum
  // size, WS_CHILD is added when there is a parent. 1, or 0 when the
  // window cannot be made.
  int CreateFloat(const wchar_t* name, unsigned long style, const RECT& rect, CWnd* parent,
                  unsigned long paletteSetStyle);

  virtual void sysVarChanged(const wchar_t* name, int flag) {}
  virtual void pickfirstModified() {}
  virtual void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectModified(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) {}
  virtual void objectAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) {}
  virtual void documentActivated(KvApDocument* document) {}
  virtual void documentDestroyed(const wchar_t* fileName) {}
  virtual void documentToBeDestroyed(KvApDocument* document) {}
  virtual void documentToBeDeactivated(KvApDocument* document) {}
  // The idle refresh of a visible palette.
  virtual void Refurbish() {}
  virtual void SetSysState(bool state) {}
  // Whether the host counts the palette as shown.
  virtual bool IsWindowVisibleEx() { return isVisible(); }

  DECLARE_MESSAGE_MAP()
};
