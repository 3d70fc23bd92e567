#pragma once
// The two panes of the modal layer manager's splitter: CLeftView with the
// filter tree and CRightView with the layer list. They follow the system
// colours, not the host theme, and reach the manager through an adapter.
#include "LayerListPane.h"
#include "LayerTreePane.h"

#include <memory>

#pragma GCC visibility push(hidden)

class CLayerManage;

// The modal manager's operations as the panes ask for them.
std::unique_ptr<LayerPaneOwner> makeManagerPaneOwner(CLayerManage* manager);

class CLeftView : public CLayerTreePane {
  DECLARE_DYNCREATE(CLeftView)

 public:
  CLeftView() : CLayerTreePane(false) {}

  void setOwner(CLayerManage* owner);

 private:
  std::unique_ptr<LayerPaneOwner> m_adapter;
};

class CRightView : public CLayerListPane {
  DECLARE_DYNCREATE(CRightView)

 public:
  CRightView() : CLayerListPane(false) {}

  void setOwner(CLayerManage* owner);

 private:
  std::unique_ptr<LayerPaneOwner> m_adapter;
};

#pragma GCC visibility pop
