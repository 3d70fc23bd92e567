#pragma once
// What the panes of a layer manager's splitter ask of the dialog that owns
// them (the palette's dialog or the modal manager). The panes hold no layer
// logic: they lay out their controls and hand every notification and key
// to the owner through this interface. Each owner answers through an
// adapter over its own operations; an operation an owner lacks does nothing.
#include <mfc/Wnd.h>

class CPxUiDialog;
struct tagNMHDR;

#pragma GCC visibility push(hidden)

class CColorSplitterWnd;
class CLayerTreePane;
class LayerListHost;

class LayerPaneOwner {
 public:
  virtual ~LayerPaneOwner() = default;

  // The owner's window; the panes do nothing without it.
  virtual CWnd* ownerWindow() const = 0;
  virtual CColorSplitterWnd* splitter() const = 0;
  // The left view in pane (0, 0) of the splitter; null when none.
  CLayerTreePane* treePane() const;
  // The list's host and the dialog whose key roots the list's registry values.
  virtual LayerListHost* listHost() const { return nullptr; }
  virtual CPxUiDialog* settingsDialog() const { return nullptr; }
  // The palette's panes follow the host theme and test the busy guard.
  virtual bool isPalette() const = 0;

  virtual void setTreeCollapsed(bool) {}
  virtual bool isTreeCollapsed() const { return false; }
  virtual void alignMovableControls() {}
  virtual void shiftMovableControls(int) {}
  virtual void layoutInfoLine() {}
  virtual void togglePopTree() {}
  virtual void closePopTree() {}
  virtual bool isPopTreeShown() const { return false; }

  virtual void treeBeginRename(NMHDR*, LRESULT*) {}
  virtual void treeEndRename(NMHDR*, LRESULT*) {}
  virtual void treeDoubleClick(NMHDR*, LRESULT*) {}
  virtual void treeContextMenu(NMHDR*, LRESULT*) {}
  virtual void treeSelectionChanged(NMHDR*, LRESULT*) {}
  virtual void invertFilterCommand() {}
  virtual void deleteSelectedFilters() {}

  virtual void listClick(NMHDR*, LRESULT*) {}
  virtual void listDoubleClick(NMHDR*, LRESULT*) {}
  virtual void listContextMenu(NMHDR*, LRESULT*) {}
  virtual void updateSelectionButtons() {}
  virtual void saveColumnOrder() {}

  // False when the layer list holds a pending name that may not be committed.
  virtual bool validatePendingName() { return true; }
  virtual bool isListEditOpen() const { return false; }
  virtual void focusListEdit() {}
  // True when another command is active (the warning is shown first).
  virtual bool refuseWhileBusy() { return false; }
  virtual bool translateAccelerator(MSG*) { return false; }
  // Escape.
  virtual void cancel() {}
};

#pragma GCC visibility pop
