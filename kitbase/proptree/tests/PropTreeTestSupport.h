#pragma once
// A host with one drawing, a parent window that logs the tree's
// notifications (and answers them as a test says), and a notifying tree
// of kTreeWidth x kTreeHeight at its corner (small: every paint is blitted
// pixel by pixel).
#include <kitbase/proptree/PropTree.h>
#include <kitbase/proptree/PropTreeItemCombo.h>
#include <kitbase/proptree/PropTreeItemEdit.h>

#include <host/Host.h>

#include <mfc/Headless.h>
#include <mfc/UserInput.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class TreeParent : public CWnd {
 public:
  using Note = std::pair<UINT, CPropTreeItem*>;
  std::vector<Note> notes;
  std::map<UINT, LRESULT> replies;
  std::vector<UINT> messages;  // other messages the test listens for

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* info = reinterpret_cast<PropTreeNotifyInfo*>(lParam);
    if (info && wParam == 500 && info->hdr.idFrom == 500) {
      notes.emplace_back(info->hdr.code, info->item);
      const auto reply = replies.find(info->hdr.code);
      *result = reply == replies.end() ? 0 : reply->second;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
  }
  // The notes with this code.
  std::vector<CPropTreeItem*> itemsOf(UINT code) const {
    std::vector<CPropTreeItem*> items;
    for (const Note& note : notes)
      if (note.first == code) items.push_back(note.second);
    return items;
  }
  std::vector<UINT> codes() const {
    std::vector<UINT> all;
    for (const Note& note : notes) all.push_back(note.first);
    return all;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPropTreeMulComboCommitMessage) messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

constexpr int kTreeWidth = 240;
constexpr int kTreeHeight = 200;

class PropTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 500), nullptr, 0));
    tree = std::make_unique<CPropTree>();
    ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | kPropTreeNotify, CRect(0, 0, kTreeWidth, kTreeHeight), &parent, 500));
  }
  void TearDown() override {
    tree.reset();
    parent.DestroyWindow();
    zarnPumpMessages();
    session.reset();
  }

  template <class Item = CPropTreeItem>
  Item* add(const wchar_t* label, CPropTreeItem* under = nullptr) {
    auto* item = new Item;
    item->SetLabelText(label);
    tree->InsertItem(item, under);
    return item;
  }
  // A category with `count` plain property rows, expanded.
  CPropTreeItem* category(const wchar_t* label, int count, std::vector<CPropTreeItem*>* rows = nullptr) {
    CPropTreeItem* head = add(label);
    head->Expand();
    for (int i = 0; i < count; ++i) {
      CPropTreeItem* row = add(L"Row", head);
      if (rows) rows->push_back(row);
    }
    tree->UpdatedItems();
    return head;
  }
  CPropTreeList& list() { return tree->GetList(); }
  void paint() {
    list().Invalidate();
    zarnPumpMessages();
  }
  // The middle of an item's row at this x, in list client coordinates.
  POINT at(CPropTreeItem* item, int x) const {
    return POINT{x, static_cast<int>(item->GetLocation().y - tree->GetOrigin().y + 10)};
  }
  // The x of a category's expand glyph: the last 20 pixels of its title.
  static int glyphX() { return kTreeWidth - 2 - 2 - 3 - 10; }
  void press(POINT point) { zarnMouse(list().m_hWnd, WM_LBUTTONDOWN, point, MK_LBUTTON); }
  void click(POINT point) {
    press(point);
    zarnMouse(list().m_hWnd, WM_LBUTTONUP, point, 0);
  }
  void key(UINT vk, HWND window = nullptr) { zarnPressKey(vk, window ? window : list().m_hWnd); }

  std::unique_ptr<ZarnSession> session;
  TreeParent parent;
  std::unique_ptr<CPropTree> tree;
};
