/*
 * Connects the modal layer manager to its two panes. The shared pane classes speak only to the
 * LayerPaneOwner interface, and the adapter here translates each request into the manager's own
 * method, often under another name. Each view's setOwner creates its own adapter, keeps it, and
 * gives the base class a plain pointer to it.
 */
#include "LayerPanes.h"

#include "../manager/LayerManage.h"

IMPLEMENT_DYNCREATE(CLeftView, CLayerTreePane)
IMPLEMENT_DYNCREATE(CRightView, CLayerListPane)

namespace {

// Leaves refuseWhileBusy, saveColumnOrder and focusListEdit at the interface's defaults, so for
// the modal manager these are never busy, no saving and no focus change.
class ManagerPaneOwner : public LayerPaneOwner {
 public:
  explicit ManagerPaneOwner(CLayerManage* manager) : m_manager(manager) {}

  // Returned whether or not the window exists yet, unlike the palette's adapter; a non-null result
  // here tells only that there is a manager.
  CWnd* ownerWindow() const override { return m_manager; }
  CColorSplitterWnd* splitter() const override { return &m_manager->splitterWindow(); }
  LayerListHost* listHost() const override { return m_manager; }
  CPxUiDialog* settingsDialog() const override { return m_manager; }
  bool isPalette() const override { return false; }

  void setTreeCollapsed(bool collapsed) override { m_manager->setTreeHidden(collapsed ? 1 : 0); }
  bool isTreeCollapsed() const override { return m_manager->isTreeHidden() != 0; }
  void alignMovableControls() override { m_manager->alignSplitterFollowers(); }
  void shiftMovableControls(int dx) override { m_manager->shiftSplitterFollowers(dx); }
  void layoutInfoLine() override { m_manager->layoutStatusLine(); }
  void togglePopTree() override { m_manager->togglePopTree(); }
  void closePopTree() override { m_manager->closePopTree(); }
  bool isPopTreeShown() const override {
    CPopTreeDialog* pop = m_manager->popTreeDialog();
    // A pop-up tree whose object exists but whose window does not counts as not shown.
    return pop && pop->m_hWnd;
  }

  void treeContextMenu(NMHDR* header, LRESULT* result) override { m_manager->onTreeRightClick(header, result); }
  void treeBeginRename(NMHDR* header, LRESULT* result) override { m_manager->onBeginLabelEdit(header, result); }
  void treeEndRename(NMHDR* header, LRESULT* result) override { m_manager->onEndLabelEdit(header, result); }
  void deleteSelectedFilters() override { m_manager->deleteSelectedFilters(); }
  void treeSelectionChanged(NMHDR* header, LRESULT* result) override {
    m_manager->onTreeSelectionChanged(header, result);
  }
  void invertFilterCommand() override { m_manager->onInvertChanged(); }
  void treeDoubleClick(NMHDR* header, LRESULT* result) override { m_manager->editPropertyFilter(header, result); }

  void listClick(NMHDR* header, LRESULT* result) override { m_manager->onListClick(header, result); }
  void listDoubleClick(NMHDR* header, LRESULT* result) override { m_manager->onListDoubleClick(header, result); }
  void listContextMenu(NMHDR* header, LRESULT* result) override { m_manager->onListRightClick(header, result); }
  void updateSelectionButtons() override { m_manager->updateRowButtons(); }

  bool validatePendingName() override { return m_manager->isNameEditValid(); }
  bool isListEditOpen() const override { return m_manager->isListEditing(); }
  bool translateAccelerator(MSG* msg) override { return m_manager->translateAccelerator(msg) != 0; }
  // Sent as a command, so it takes the same path through the message map as the dialog's Cancel
  // button, and the call returns only after it has been handled.
  void cancel() override { m_manager->SendMessage(WM_COMMAND, IDCANCEL); }

 private:
  CLayerManage* m_manager;
};

}  // namespace

std::unique_ptr<LayerPaneOwner> makeManagerPaneOwner(CLayerManage* manager) {
  // The manager is not owned and must outlive the adapter, which uses the pointer without testing
  // it.
  return manager ? std::make_unique<ManagerPaneOwner>(manager) : nullptr;
}

void CLeftView::setOwner(CLayerManage* owner) {
  // Calling this again replaces the adapter, and the base class is given the new pointer at once.
  // A null owner detaches the pane.
  m_adapter = makeManagerPaneOwner(owner);
  setPaneOwner(m_adapter.get());
}

void CRightView::setOwner(CLayerManage* owner) {
  // The right view has an adapter of its own; as neither adapter stores anything but the manager,
  // the two cannot disagree.
  m_adapter = makeManagerPaneOwner(owner);
  setPaneOwner(m_adapter.get());
}
