#include <host/ui/MainFrame.h>

#include <host/System.h>
#include <host/ui/IdleCallbacks.h>
#include <host/ui/UiServices.h>

#include <memory>

namespace {

unsigned& viewMouseMoves()
{
    static unsigned moves = 0;
    return moves;
}

void noteMouseMove(HWND window);

class CZarnWinApp : public CWinApp {
public:
    CZarnWinApp() : CWinApp(CJwSystem::instance()->productInfo().productTitle()) {}

    // The frame's observers see the messages of the frame and its windows first.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg && CJwUiServices::instance()->filterMessage(msg))
            return TRUE;
        if (msg && msg->message == WM_MOUSEMOVE)
            noteMouseMove(msg->hwnd);
        if (msg && m_pMainWnd && m_pMainWnd->m_hWnd &&
            (msg->hwnd == m_pMainWnd->m_hWnd || ::IsChild(m_pMainWnd->m_hWnd, msg->hwnd)) &&
            zarnMainFramePreTranslate(msg))
            return TRUE;
        return CWinApp::PreTranslateMessage(msg);
    }
};

// The drawing view: the area the drawing is shown in; nothing paints it here.
class CZarnDwgView : public CView {
};

struct UiSession {
    bool allowed = true;
    std::unique_ptr<CZarnWinApp> app;
    CMDIFrameWndEx* frame = nullptr;  // deletes itself with its window
    CZarnDwgView* view = nullptr;     // likewise
    HWND frameWindow = nullptr;
};

UiSession& session()
{
    static UiSession* s = new UiSession;
    return *s;
}

void startSession()
{
    UiSession& s = session();
    if (s.frame && !::IsWindow(s.frameWindow)) {
        // Someone destroyed the frame: the next one is a new session's.
        s.frame = nullptr;
        s.view = nullptr;
    }
    if (!s.allowed || s.frame)
        return;
    if (!s.app)
        s.app = std::make_unique<CZarnWinApp>();
    auto* frame = new CMDIFrameWndEx;
    const CRect area(0, 0, 1280, 800);
    if (!frame->Create(nullptr, s.app->m_pszAppName, WS_OVERLAPPEDWINDOW | WS_VISIBLE, area))
        return;  // the frame deleted itself
    auto* view = new CZarnDwgView;
    if (!view->Create(nullptr, L"Drawing", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST)) {
        frame->DestroyWindow();
        return;
    }
    s.frame = frame;
    s.view = view;
    s.frameWindow = frame->m_hWnd;
    frame->SetActiveView(view);
    frame->RecalcLayout();
    zarnClearDockingEvents();  // the session's own layout is not a call of the system's code
    s.app->m_pMainWnd = frame;
}

void noteMouseMove(HWND window)
{
    const UiSession& s = session();
    if (s.view && window == s.view->GetSafeHwnd())
        ++viewMouseMoves();
}

}  // namespace

unsigned zarnDwgViewMouseMoves()
{
    return viewMouseMoves();
}

CMDIFrameWndEx* kvedGetZarnFrame()
{
    startSession();
    return session().frame;
}

CView* kvedGetZarnDwgView()
{
    startSession();
    return session().view;
}

CWinApp* kvedGetZarnWinApp()
{
    startSession();
    return session().app.get();
}

HWND vds_getmainhwnd()
{
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    return frame ? frame->GetSafeHwnd() : nullptr;
}

void zarnEndUiSession()
{
    UiSession& s = session();
    if (s.frame && ::IsWindow(s.frameWindow))
        s.frame->DestroyWindow();
    s.frame = nullptr;
    s.view = nullptr;
    s.app.reset();
}

void zarnAllowUiSession(bool allowed)
{
    session().allowed = allowed;
    if (!allowed)
        zarnEndUiSession();
}

bool zarnUiSessionActive()
{
    return session().frame != nullptr;
}
