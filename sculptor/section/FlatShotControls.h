#pragma once
// The two kinds of control FLATSHOT's dialog adds to the host's: the
// linetype list of the visible and of the obscured lines, each telling its
// partner when the drawing's linetypes may have changed, and the button
// that picks the block to replace, which keeps owner-drawn while the
// dialog moves the default push button to it and away.
#include <drawing/DbObjectId.h>
#include <mfc/Controls.h>

#include <vector>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

// ByLayer, ByBlock, then the drawing's other linetypes by name.
class CKvUiFSLineTypeComboBox : public CComboBox {
 public:
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  void setPartner(CKvUiFSLineTypeComboBox* partner) { m_partner = partner; }
  CKvUiFSLineTypeComboBox* partner() const { return m_partner; }
  // Lists the drawing's linetypes again, keeping the selected one.
  void reload();
  // Selects the linetype; false when the list lacks it.
  bool selectLinetype(const OdDbObjectId& id);
  // The selected linetype; null without a selection.
  OdDbObjectId currentLinetype() const;
  // After a choice (which may have loaded linetypes into the drawing) the
  // partner lists them too.
  void choiceMade();

 private:
  OdDbDatabase* m_database = nullptr;
  CKvUiFSLineTypeComboBox* m_partner = nullptr;
  std::vector<OdDbObjectId> m_ids;  // by entry
};

class CKvFSSelectButton : public CButton {
 public:
  bool isDefault() const { return m_default; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool m_default = false;
};

#pragma GCC visibility pop
