#pragma once
// What every panel of the device and document settings tree shares: the
// edited configuration (not owned), its template, the label it reports to
// its node and the answer it gives to the editor's modified test. Panels
// write each change into the configuration at once.
#include <printcore/devices/PC3File.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>

#include <mfc/CString.h>

#include <cstdint>
#include <memory>

#pragma GCC visibility push(hidden)

class CKvSettingsPanel : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvSettingsPanel)

 public:
  CKvSettingsPanel(UINT templateId, CWnd* tab, PC3File* config);

  UINT templateId() const { return m_templateId; }
  PC3File* configuration() const { return m_config; }
  // Counts as changed for the editor's OK.
  virtual bool isChanged() const { return false; }
  // Run each time the panel's node is selected.
  virtual void refresh() {}
  CString tooltipOf(int id) const;

 protected:
  // Tells the node's label to the tree, only when the parent is the
  // device tab.
  void setNodeLabel(const CString& text, int nodeCode, bool changed);
  void addTip(int id, const CString& text);
  void addTips(std::initializer_list<int> ids, const CString& text);
  BOOL PreTranslateMessage(MSG* msg) override;
  bool isPlotterDriver() const { return m_config && m_config->get_printerType() == PC3File::HdiDriver; }
  void enable(int id, bool on);

  PC3File* m_config = nullptr;
  CKvUiCmdToolTipCtrl m_toolTip;

 private:
  UINT m_templateId;
};

// A panel's text by string id with its built-in default.
CString panelText(unsigned id, const wchar_t* fallback);

// A paper record's size less two margins. A damaged PMP file may hold any
// values: the difference is taken wide and kept within int.
int sizeLessMargins(int32_t size, int32_t first, int32_t second);

// A save dialog's path with the extension (".pc3", ".pmp") the file is
// written under, added unless the path ends in it. The dialog asked before
// replacing only the file it named: another file that the added extension
// names is refused with a message, never replaced unasked; false then.
bool withExtensionNotReplacingUnasked(CString& path, const wchar_t* extension);

#pragma GCC visibility pop

#pragma GCC visibility push(hidden)
// The panel of a slot of the tree (1 to 17, in the order the tab builds
// them); null for a slot whose panel is not made.
std::unique_ptr<CKvSettingsPanel> makeSettingsPanel(int slot, CWnd* tab, PC3File* config);
#pragma GCC visibility pop
