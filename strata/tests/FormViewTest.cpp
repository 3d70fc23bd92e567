// The panes' form view: each real change of its size invalidates and
// erases the whole view once.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/panes/KvUiFormView.h>

#include <mfc/ExtensionModule.h>
#include <mfc/Headless.h>
#include <mfc/WinStyles.h>

namespace {

// The view's template is stratares' message dialog: any template serves.
class CountingView : public CKvUiFormView {
 public:
  CountingView() : CKvUiFormView(21020u) {}
  int erased = 0;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) {
    ++erased;
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingView, CKvUiFormView)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class KvUiFormViewTest : public StrataSessionTest {};

TEST_F(KvUiFormViewTest, OnlyARealChangeOfSizeRepaintsTheWholeView) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(getModuleResourceHandle());
  auto* view = new CountingView;
  const BOOL made = view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &top, 0xE900);
  AfxSetResourceHandle(previous);
  ASSERT_TRUE(made);
  zarnPumpMessages();
  EXPECT_EQ(view->LastWidth(), 200);
  EXPECT_EQ(view->LastHeight(), 100);
  view->erased = 0;
  view->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  zarnPumpMessages();
  EXPECT_EQ(view->erased, 0) << "a minimised frame";
  view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100));
  zarnPumpMessages();
  EXPECT_EQ(view->erased, 0) << "the size it had";
  view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(150, 100));
  zarnPumpMessages();
  EXPECT_EQ(view->erased, 1);
  EXPECT_EQ(view->LastWidth(), 150);
  view->DestroyWindow();  // the view deletes itself
  top.DestroyWindow();
}

TEST_F(KvUiFormViewTest, MadeFromItsRunTimeClassItHasNoTemplate) {
  CObject* made = RUNTIME_CLASS(CKvUiFormView)->CreateObject();
  auto* view = dynamic_cast<CKvUiFormView*>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTemplateId(), 0u);
  EXPECT_EQ(view->LastWidth(), 0);
  delete view;
}

}  // namespace
