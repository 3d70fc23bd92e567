// The host's main frame, drawing view and application object.
#include "UiTestSupport.h"

namespace {

class MainFrameTest : public UiTest {};

TEST_F(MainFrameTest, TheSessionHasAShownFrameWithTheViewInside)
{
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    CView* view = kvedGetZarnDwgView();
    ASSERT_NE(view, nullptr);
    // Asking again must return the same frame and not build a second one.
    EXPECT_EQ(kvedGetZarnFrame(), frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(view->GetParent(), frame);
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    CRect client, area;
    frame->GetClientRect(&client);
    view->GetClientRect(&area);
    // Equal sizes mean the view fills the whole client area, with no bars taking space.
    EXPECT_EQ(area.Size(), client.Size());
    EXPECT_EQ(kvedGetZarnWinApp()->m_pMainWnd, frame);
    EXPECT_EQ(AfxGetMainWnd(), frame);
    EXPECT_STREQ(kvedGetZarnWinApp()->m_pszAppName, L"Tessarix");
}

TEST_F(MainFrameTest, EndingTheSessionGivesANewFrameNextTime)
{
    // The handle is kept rather than the frame pointer, since it can still be tested with IsWindow
    // after the session has ended.
    const HWND first = kvedGetZarnFrame()->m_hWnd;
    const size_t windows = zarnWindowCount();
    zarnEndUiSession();
    EXPECT_FALSE(::IsWindow(first));
    // The two windows that go are the frame and the view inside it.
    EXPECT_EQ(zarnWindowCount(), windows - 2);
    EXPECT_FALSE(zarnUiSessionActive());
    // While sessions are not allowed, the getters return null instead of starting one. It is
    // allowed again below, where the next request builds a new frame.
    zarnAllowUiSession(false);
    EXPECT_EQ(kvedGetZarnFrame(), nullptr);
    EXPECT_EQ(kvedGetZarnDwgView(), nullptr);
    zarnAllowUiSession(true);
    ASSERT_NE(kvedGetZarnFrame(), nullptr);
    EXPECT_NE(kvedGetZarnFrame()->m_hWnd, first);
}

}  // namespace
