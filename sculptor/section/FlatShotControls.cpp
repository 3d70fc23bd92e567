/*
 * Keeps a combo box in step with a drawing's linetypes, and a button owner-drawn while it can be
 * the default. Entries and m_ids are filled in the same order, so one index serves both; a box
 * that sorted its entries would break this.
 */
#include <sculptor/section/FlatShotControls.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbSymbolTable.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

void CKvUiFSLineTypeComboBox::reload() {
  if (!GetSafeHwnd())
    return;
  // Read before the list is emptied, since the selection is lost with the entries.
  const OdDbObjectId kept = currentLinetype();
  ResetContent();
  m_ids.clear();
  if (!m_database)
    return;
  const OdDbObjectId byLayer = m_database->getLinetypeByLayerId();
  const OdDbObjectId byBlock = m_database->getLinetypeByBlockId();
  m_ids.push_back(byLayer);
  AddString(L"ByLayer");
  m_ids.push_back(byBlock);
  AddString(L"ByBlock");
  OdDbLinetypeTablePtr table = m_database->getLinetypeTableId().openObject();
  if (!table.isNull()) {
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId id = it->getRecordId();
      if (id == byLayer || id == byBlock)
        continue;
      OdDbSymbolTableRecordPtr record = it->getRecord();
      m_ids.push_back(id);
      AddString(record->getName().c_str());
    }
  }
  if (!kept.isNull())
    selectLinetype(kept);
}

bool CKvUiFSLineTypeComboBox::selectLinetype(const OdDbObjectId& id) {
  // Fills the list on first use. The two functions cannot call each other endlessly: reload()
  // selects only after adding at least two ids.
  if (m_ids.empty())
    reload();
  for (size_t i = 0; i < m_ids.size(); ++i) {
    if (m_ids[i] == id) {
      SetCurSel(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

OdDbObjectId CKvUiFSLineTypeComboBox::currentLinetype() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  if (selected < 0 || selected >= static_cast<int>(m_ids.size()))
    return OdDbObjectId();
  return m_ids[static_cast<size_t>(selected)];
}

void CKvUiFSLineTypeComboBox::choiceMade() {
  if (m_partner)
    m_partner->reload();
}

LRESULT CKvFSSelectButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETSTYLE) {
    // The low four bits hold the button's type. BS_DEFPUSHBUTTON (1) is remembered in m_default
    // and passed on as BS_OWNERDRAW (0x0B), or the button would lose its own drawing.
    const UINT style = static_cast<UINT>(wParam) & 0x0F;
    if (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON) {
      m_default = style == BS_DEFPUSHBUTTON;
      wParam = (wParam & ~WPARAM(0x0F)) | BS_OWNERDRAW;
    }
  } else if (message == WM_GETDLGCODE) {
    return m_default ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
