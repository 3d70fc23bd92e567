/*
 * Shows the layouts and views of a drawing in a tree and remembers the location picked. One of the
 * two read methods has to fill m_entries before DoModal, because OnInitDialog builds the tree from
 * them. The caller asks for chosenLocation after the dialog closes.
 */
#include "DrawingBrowser.h"

#include "commands/CommandSteps.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/OdError.h>

using namespace hyperlinks;

BEGIN_MESSAGE_MAP(CHyplnkBrowerDwgDlg, CKvUiDialog)
  ON_NOTIFY(TVN_SELCHANGED, kBrowserTree, &CHyplnkBrowerDwgDlg::OnSelectionChanged)
END_MESSAGE_MAP()

CHyplnkBrowerDwgDlg::CHyplnkBrowerDwgDlg() : CKvUiDialog(kBrowserTemplate, nullptr, hyperlinkResources()) {}

bool CHyplnkBrowerDwgDlg::readDrawingEntries(const CString& path) {
  // Emptied first, so a failed read leaves no entries of an earlier drawing.
  m_entries.clear();
  try {
    OdDbDatabasePtr database = oddbHostApplicationServices()->readFile(OdString(path));
    return !database.isNull() && collectLayoutsAndViews(database.get(), m_entries);
  } catch (const OdError&) {
    return false;
  }
}

bool CHyplnkBrowerDwgDlg::readCurrentDrawingEntries() {
  m_entries.clear();
  return collectLayoutsAndViews(workingDatabase(), m_entries);
}

void CHyplnkBrowerDwgDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kBrowserTree, m_tree);
}

BOOL CHyplnkBrowerDwgDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  const LocationEntries entries = m_entries;
  fillLocationTree(entries, m_tree);
  m_root = m_tree.GetRootItem();
  if (m_root) m_tree.Expand(m_root, TVE_EXPAND);
  return TRUE;
}

void CHyplnkBrowerDwgDlg::OnSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
  // The top item names no location, so choosing it leaves the last pick in place. The test for a
  // parent also holds while the tree is being filled and m_root is still null.
  if (item && item != m_root && m_tree.GetParentItem(item))
    m_chosenLocation = locationOfItem(m_tree, item, m_root);
}
