/*
 * Hosts the layer list and passes its events to the pane's owner. setPaneOwner connects list and
 * owner, the notification handlers forward only what canForward allows, and resizing keeps the
 * list over the whole pane. PreTranslateMessage sees input before the controls do and works in a
 * fixed order: busy guard, tooltip, pop-up tree, Escape, accelerators, base class.
 */
#include "LayerListPane.h"

#include "../frame/StrataResources.h"

#include <mfc/DataExchange.h>

IMPLEMENT_DYNAMIC(CLayerListPane, CKvUiFormView)

BEGIN_MESSAGE_MAP(CLayerListPane, CKvUiFormView)
  ON_WM_SIZE()
  ON_NOTIFY(LVN_ITEMCHANGED, CLayerListPane::kList, &CLayerListPane::OnItemChanged)
  ON_NOTIFY(NM_CLICK, CLayerListPane::kList, &CLayerListPane::OnListClick)
  ON_NOTIFY(NM_DBLCLK, CLayerListPane::kList, &CLayerListPane::OnListDoubleClick)
  ON_NOTIFY(NM_RCLICK, CLayerListPane::kList, &CLayerListPane::OnListRightClick)
END_MESSAGE_MAP()

namespace {
constexpr UINT kPaneTipList = 140;
}

CLayerListPane::CLayerListPane(bool palette) : CKvUiFormView(kTemplateId), m_bPalette(palette) {}

void CLayerListPane::DoDataExchange(CDataExchange* exchange) {
  CKvUiFormView::DoDataExchange(exchange);
  DDX_Control(exchange, kList, m_list);
}

void CLayerListPane::setPaneOwner(LayerPaneOwner* owner) {
  m_pOwner = owner;
  // A null owner also clears the list's host and settings dialog, so the list keeps no pointer to
  // a dialog it was detached from.
  m_list.SetHost(owner ? owner->listHost() : nullptr, owner ? owner->ownerWindow() : nullptr);
  m_list.SetSettingsDialog(owner ? owner->settingsDialog() : nullptr);
}

void CLayerListPane::OnInitialUpdate() {
  CKvUiFormView::OnInitialUpdate();
  if (m_toolTip.Create(this)) {
    if (m_list.m_hWnd) m_toolTip.AddTool(&m_list, strataText(kPaneTipList));
    m_toolTip.Activate(TRUE);
  }
}

void CLayerListPane::OnSize(UINT type, int cx, int cy) {
  CKvUiFormView::OnSize(type, cx, cy);
  // WM_SIZE already arrives while the view is being created, before DoDataExchange has attached
  // the list.
  if (m_list.m_hWnd) {
    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_list.MoveWindow(&rect);
  }
  if (m_pOwner && m_pOwner->ownerWindow() && cx != 0 && !m_pOwner->isTreeCollapsed()) m_pOwner->alignMovableControls();
}

void CLayerListPane::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  // An index of -1 reports a change to all items at once and does not update the buttons.
  if (canForward() && reinterpret_cast<NMLISTVIEW*>(header)->iItem != -1) m_pOwner->updateSelectionButtons();
}

void CLayerListPane::OnListClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (canForward()) m_pOwner->listClick(header, result);
}

void CLayerListPane::OnListDoubleClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (canForward()) m_pOwner->listDoubleClick(header, result);
}

void CLayerListPane::OnListRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (canForward()) m_pOwner->listContextMenu(header, result);
}

BOOL CLayerListPane::PreTranslateMessage(MSG* msg) {
  const bool press = msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN;
  // Returning TRUE swallows the press before the list can change its selection. The modal pane
  // never asks, because m_bPalette is tested first.
  if (m_bPalette && press && m_pOwner && m_pOwner->refuseWhileBusy()) return TRUE;
  if (msg->message == WM_MOUSEMOVE && m_toolTip.m_hWnd && m_list.m_hWnd && msg->hwnd == m_list.m_hWnd) {
    CString text;
    CString current;
    m_toolTip.GetText(current, &m_list);
    const bool overCell = m_list.GetCellToolTip(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)), text) != 0;
    if (!overCell) text = strataText(kPaneTipList);
    // The tip is taken down only when its text changes; otherwise each mouse move inside one cell
    // would hide it.
    if (text != current) {
      m_toolTip.Pop();
      m_toolTip.UpdateTipText(text, &m_list);
    }
    m_toolTip.RelayEvent(msg);
  }
  if (msg->message == WM_LBUTTONDOWN && m_pOwner) m_pOwner->closePopTree();
  // While a cell editor is open Escape is not taken as a cancel of the dialog; it goes on to the
  // accelerators and the base class.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_pOwner && !m_list.Editor()) {
    m_pOwner->cancel();
    return TRUE;
  }
  if (m_pOwner && m_pOwner->translateAccelerator(msg)) return TRUE;
  return CKvUiFormView::PreTranslateMessage(msg);
}
