// Form views: a child dialog made from its template with the template's
// controls, at the place and with the id given, made also from its
// run-time class.
#include "WndTestSupport.h"

#include <mfc/FormView.h>
#include <win32/Module.h>

namespace {

// The run-time class macros let CreateObject build this view without a constructor argument, so
// the template id 500 is fixed in the constructor. OnSize only records the client size and does
// not pass the message on.
class SettingsView : public CFormView {
  DECLARE_DYNCREATE(SettingsView)

 public:
  SettingsView() : CFormView(500u) {}
  std::vector<CSize> sizes;

 protected:
  void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(SettingsView, CFormView)
BEGIN_MESSAGE_MAP(SettingsView, CFormView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

class FormViewTest : public WindowTest {
 protected:
  static void SetUpTestSuite() { resources = ::LoadLibraryW(L"mfcwndtestres.dll"); }
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NE(resources, nullptr);
    // The resource handle is shared state that decides where templates are looked up. The former
    // one is saved here and put back by TearDown, so later tests do not search this module.
    previous = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    top = makeTopLevel(500, 400);
  }
  void TearDown() override {
    ::DestroyWindow(top);
    AfxSetResourceHandle(previous);
    WindowTest::TearDown();
  }
  static HMODULE resources;
  HINSTANCE previous = nullptr;
  HWND top = nullptr;
};

HMODULE FormViewTest::resources = nullptr;

TEST_F(FormViewTest, AViewIsAChildDialogWithTheTemplatesControls) {
  CObject* made = RUNTIME_CLASS(SettingsView)->CreateObject();
  auto* view = dynamic_cast<SettingsView*>(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTemplateId(), 500u);
  ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 210, 170), CWnd::FromHandle(top),
                           AFX_IDW_PANE_FIRST));
  EXPECT_TRUE(view->GetStyle() & WS_CHILD);
  EXPECT_FALSE(view->GetStyle() & WS_CAPTION);
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  CRect place;
  view->GetWindowRect(place);
  CWnd::FromHandle(top)->ScreenToClient(place);
  EXPECT_EQ(place, CRect(10, 20, 210, 170));
  EXPECT_NE(view->GetDlgItem(1001), nullptr) << "the template's edit";
  ASSERT_FALSE(view->sizes.empty());
  // The width is 210 - 10 = 200 and the height 170 - 20 = 150. With no caption or border the
  // client area equals the window. The last entry is taken because creation may report more than
  // one size.
  EXPECT_EQ(view->sizes.back(), CSize(200, 150));
  view->OnInitialUpdate();
  view->DestroyWindow();  // the view deletes itself
}

TEST_F(FormViewTest, AMissingTemplateMakesNoView) {
  CFormView* view = new CFormView(4711u);
  EXPECT_FALSE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), CWnd::FromHandle(top), 1));
  // No window was made, so nothing triggers the view's self-deletion and the caller still owns it.
  delete view;
}

}  // namespace
