/*
 * Shows the working drawing's layouts and views as a tree and copies the chosen one into the
 * frame. OnInitDialog fills the tree and selects the root, showInFrame selects the link's current
 * layout, and selection changes come back through OnSelectionChanged, which writes the frame's
 * members.
 */
#include "ViewPage.h"

#include "commands/CommandSteps.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"
#include "dialog/HyperlinkDialog.h"

using namespace hyperlinks;

BEGIN_MESSAGE_MAP(CHypLnkDwgViewDlg, CKvUiDialog)
  ON_NOTIFY(TVN_SELCHANGED, kLocationTree, &CHypLnkDwgViewDlg::OnSelectionChanged)
END_MESSAGE_MAP()

CHypLnkDwgViewDlg::CHypLnkDwgViewDlg(CHyperLinkFrameBaseDlg* frame)
    : CKvUiDialog(kViewTemplate, frame, hyperlinkResources()), m_frame(frame) {}

void CHypLnkDwgViewDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kLocationTree, m_tree);
}

BOOL CHypLnkDwgViewDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  m_entries.clear();
  if (m_tree.GetCount() > 0) return TRUE;
  if (!collectLayoutsAndViews(workingDatabase(), m_entries)) return TRUE;
  fillLocationTree(m_entries, m_tree);
  m_root = m_tree.GetRootItem();
  if (!m_root) return TRUE;
  // Must be set before SelectItem: the notification for the root would otherwise empty the link's
  // address, location and description. OnSelectionChanged clears the flag after the first
  // notification.
  m_initialising = true;
  m_tree.Expand(m_root, TVE_EXPAND);
  m_tree.SelectItem(m_root);
  m_selected = m_root;
  return TRUE;
}

void CHypLnkDwgViewDlg::showInFrame() {
  ShowWindow(SW_SHOW);
  SetFocus();
  // Only layouts are compared, not the views below them; without a match m_selected keeps its
  // earlier item.
  if (m_frame->address.IsEmpty() && m_root) {
    for (HTREEITEM layout = m_tree.GetChildItem(m_root); layout; layout = m_tree.GetNextSiblingItem(layout)) {
      if (locationOfItem(m_tree, layout, m_root).CompareNoCase(m_frame->subLocation) == 0) {
        m_selected = layout;
        break;
      }
    }
  }
  if (GetSafeHwnd() && m_selected) {
    m_tree.SetFocus();
    m_tree.SelectItem(m_selected);
  }
}

void CHypLnkDwgViewDlg::OnSelectionChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  m_selected = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
  if (m_selected != m_root) {
    const CString location = locationOfItem(m_tree, m_selected, m_root);
    // The link's own location shown again changes nothing, its text
    // to display included.
    const bool unchanged = m_frame->address.IsEmpty() && location.CompareNoCase(m_frame->subLocation) == 0;
    // The comparison above has to come before this line overwrites the location, and both members
    // are set before setDescription, which reads them to switch OK.
    m_frame->subLocation = location;
    m_frame->address.Empty();
    if (!unchanged) m_frame->setDescription(location, true);
  } else if (!m_initialising) {
    m_frame->subLocation.Empty();
    m_frame->address.Empty();
    // With address, location and description all empty, this call disables OK.
    m_frame->setDescription(CString(), true);
  }
  m_initialising = false;
}
