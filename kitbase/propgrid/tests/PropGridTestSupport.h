#pragma once
// A host with one drawing, a parent window that keeps what the property
// list tells it, and a list box at (10, 10)-(310, 210) in it.
#include <kitbase/propgrid/PropGrid.h>

#include <host/Host.h>

#include <mfc/Headless.h>
#include <mfc/MessageMap.h>
#include <mfc/UserInput.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GridParent : public CWnd {
 public:
  std::vector<_CKvDisplayProperty*> changes;
  std::vector<WPARAM> headPaints;
  std::vector<CPoint> rightClicks;
  std::vector<CPoint> presses;
  std::vector<UINT> clicks;  // ids of buttons that told of a click

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED && lParam) clicks.push_back(LOWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }

 protected:
  LRESULT OnChange(WPARAM record, LPARAM) {
    changes.push_back(reinterpret_cast<_CKvDisplayProperty*>(record));
    return 0;
  }
  LRESULT OnHeadPaint(WPARAM row, LPARAM) {
    headPaints.push_back(row);
    return 0;
  }
  LRESULT OnRightPress(WPARAM, LPARAM at) {
    rightClicks.emplace_back(GET_X_LPARAM(at), GET_Y_LPARAM(at));
    return 0;
  }
  LRESULT OnPress(WPARAM, LPARAM at) {
    presses.emplace_back(GET_X_LPARAM(at), GET_Y_LPARAM(at));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

class PropGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    list = std::make_unique<CPropListBox>();
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             CRect(10, 10, 310, 210), &parent, 2000));
    CPropListItem::setFirstColWidth(80);
  }
  void TearDown() override {
    list.reset();
    parent.DestroyWindow();
    zarnPumpMessages();
    for (_CKvDisplayProperty* record : records) delete record;
    session.reset();
  }

  _CKvDisplayProperty* record(int id, const wchar_t* name, const OdGiVariant& value, bool readOnly = false) {
    auto* made = new _CKvDisplayProperty;
    made->id = id;
    made->readOnly = readOnly;
    made->addValue(name, value);
    records.push_back(made);
    return made;
  }
  // A text cell bound to its own record, entry 0.
  template <class Cell = CKvPropertyEditTButton>
  Cell* cell(int id, const wchar_t* name, const OdGiVariant& value, bool readOnly = false) {
    auto* made = new Cell(list.get());
    made->setPropertyValueIndex(0);
    made->setPropertyValue(record(id, name, value, readOnly));
    return made;
  }
  // A head item holding the cells, handed to the list.
  CPropListItem* group(const wchar_t* title, const std::vector<CPropListSubItem*>& cells, bool collapsed = false) {
    auto* head = new CPropListItem(1);
    OdArray<CPropListSubItem*> all;
    for (CPropListSubItem* c : cells) all.push_back(c);
    head->generateSubItem(title, all);
    head->setCollapsed(collapsed ? 1 : 0);
    list->addItem(head);
    return head;
  }
  void paint() {
    list->Invalidate();
    zarnPumpMessages();
  }
  // A person's click at a client point of the list: it lands on the child under it.
  void clickList(int x, int y) {
    POINT at{x, y};
    HWND target = ::ChildWindowFromPoint(list->m_hWnd, at);
    if (!target || !::IsWindowVisible(target)) target = list->m_hWnd;
    ::MapWindowPoints(list->m_hWnd, target, &at, 1);
    zarnMouse(target, WM_LBUTTONDOWN, at, MK_LBUTTON);
    zarnMouse(target, WM_LBUTTONUP, at, 0);
    zarnPumpMessages();
  }

  std::unique_ptr<ZarnSession> session;
  GridParent parent;
  std::unique_ptr<CPropListBox> list;
  std::vector<_CKvDisplayProperty*> records;
};
