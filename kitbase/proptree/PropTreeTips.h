#pragma once
// The property tree's two small windows: the title tip, a top-most pop-up
// with the full value text of a row whose value did not fit (gone after
// five seconds, a key or a click, which it passes on to the list), and the
// description pane that paints the focused item's label and info text.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/Controls.h>
#include <mfc/Wnd.h>

class CPropTree;
class CPropTreeItem;
class IColorProvider;

class KITBASE_API CPropTreeTitleTip : public CWnd {
 public:
  static constexpr UINT_PTR kHideTimer = 1;
  static constexpr UINT kShowTime = 5000;
  static constexpr COLORREF kTextColour = 0x414141;

  // Throws CResourceException when the window class cannot be registered.
  CPropTreeTitleTip();
  ~CPropTreeTitleTip() override;

  virtual BOOL Create(CPropTree* owner);
  void Show(CPropTreeItem* item);
  void Hide();
  CPropTreeItem* GetCurrentItem() const { return m_item; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void forward(const MSG& msg, UINT message);

  CPropTreeItem* m_item = nullptr;
  CPropTree* m_owner = nullptr;
  CRect m_rect{0, 0, 0, 0};
  DWORD m_lastClick = static_cast<DWORD>(-1);
  UINT m_doubleClickTime = 0;
  CString m_text;
};

class KITBASE_API CPropTreeInfo : public CStatic {
 public:
  void SetPropOwner(CPropTree* owner) { m_owner = owner; }
  void SetColorProvider(IColorProvider* provider) { m_colorProvider = provider; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CPropTree* m_owner = nullptr;
  IColorProvider* m_colorProvider = nullptr;
};
