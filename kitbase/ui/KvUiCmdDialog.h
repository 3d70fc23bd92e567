#pragma once
// The base of the plug-ins' command dialogs that remember their controls
// and let chosen controls follow the dialog's size.
//
// The derived dialog drives it; the base never decides by itself when to
// load or save:
//   OnInitDialog: the base's, then setRegKey(name), setControlid(id, flags)
//                 for each remembered control, then LoadControlStatus();
//   OnOK:         SaveControlStatus(), then the base's OnOK;
//   resizing:     clearLayouts(), setDialogLayout(axes), then
//                 setControlLayout(id, rules) per control that follows.
// The registry format is in kitbase/ui/RememberedControls.h; the layout
// rules in kitbase/ui/ControlLayout.h.
#include <kitbase/ui/ControlLayout.h>
#include <kitbase/ui/ControlStateFlags.h>
#include <kitbase/utils/KitbaseApi.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <host/ui/PxUiDialog.h>

#include <map>
#include <string>

class KITBASE_API CKvUiCmdDialog : public CKvUiDialog {
  DECLARE_DYNCREATE(CKvUiCmdDialog)

 public:
  explicit CKvUiCmdDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKvUiCmdDialog() override;

  afx_msg void OnSize(UINT type, int cx, int cy);
  // Holds the axes the layout does not let the user resize.
  afx_msg void OnSizing(UINT side, LPRECT rect);

 protected:
  // Opens (or creates) the dialog's settings key and keeps it open until the
  // next call or the dialog's end. 1 when open, else 0 (also for a missing name).
  int setRegKey(const wchar_t* name);
  // Flags are KvControlStateFlag bits; a second call for an id changes nothing.
  void setControlid(int controlId, int flags);
  // Restore and store every registered control that exists; nothing happens
  // before a successful setRegKey. Both return 1.
  virtual int LoadControlStatus();
  virtual int SaveControlStatus();

  // Axes the user may resize (KvDialogResizeAxis); the size the controls'
  // layout starts from is the client size now.
  void setDialogLayout(int flags);
  // Rule and fraction bits (KvLayoutRule, KvLayoutFraction). A control named
  // again keeps its first rectangle and gains the new rules.
  void setControlLayout(int controlId, int flags);
  void clearLayouts();

 private:
  int loadControlStatus(CKvEdRegistry& key, int controlId, int flags);
  int saveControlStatus(CKvEdRegistry& key, int controlId, int flags);
  static int getChangeFlag(int& flags);

  std::wstring m_regKeyName;
  std::map<int, int> m_controlFlags;
  int m_dialogLayoutFlags = 0;
  RECT m_orgClientRect{};
  int m_lastWidth = 0;
  int m_lastHeight = 0;
  std::map<int, ControlLayout> m_layouts;
  CKvEdRegistry m_registry;

  DECLARE_MESSAGE_MAP()
};
