// Docking panes, floating mini-frames, caption buttons, the visual manager.
#include <mfc/Docking.h>

#include <algorithm>

// CreateObject makes an object only for classes declared with DYNCREATE or SERIAL. FloatPane
// creates its frames that way, so a frame class with plain IMPLEMENT_DYNAMIC could not be used
// there.
IMPLEMENT_DYNAMIC(CBasePane, CWnd)
IMPLEMENT_DYNAMIC(CPane, CBasePane)
IMPLEMENT_DYNAMIC(CDockablePane, CPane)
IMPLEMENT_DYNCREATE(CTabbedPane, CDockablePane)
IMPLEMENT_DYNAMIC(CMFCCaptionButton, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNAMIC(CMFCToolBar, CPane)
IMPLEMENT_SERIAL(CPaneFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CMultiPaneFrameWnd, CPaneFrameWnd, VERSIONABLE_SCHEMA | 2)

BOOL CPane::m_bHandleMinSize = FALSE;
BOOL CMFCToolBar::m_bCustomizeMode = FALSE;
int CMFCCaptionButton::m_nButtonMargin = 3;
int CMFCCaptionButton::m_nButtonMarginVert = 4;

namespace {

// A floating frame whose last pane went destroys itself once the pane is gone.
const UINT kDestroyIfEmpty = WM_USER + 0x7E0;

// Never freed, so windows destroyed while static objects are torn down can still be logged.
std::vector<ZarnDockingEvent>& events() {
  static auto* log = new std::vector<ZarnDockingEvent>;
  return *log;
}

}  // namespace

void zarnRecordDockingEvent(const char* call, HWND window, UINT detail) {
  events().push_back(ZarnDockingEvent{call, window, detail});
}

std::vector<ZarnDockingEvent> zarnDockingEvents() { return events(); }
void zarnClearDockingEvents() { events().clear(); }

// ---------------------------------------------------------------- panes

BEGIN_MESSAGE_MAP(CBasePane, CWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CBasePane::EnableDocking(DWORD alignment) {
  // The log gets the alignment as the caller gave it, while the field keeps just the side bits.
  zarnRecordDockingEvent("EnableDocking", m_hWnd, alignment);
  m_dwEnabledAlignment = alignment & CBRS_ALIGN_ANY;
}

BOOL CBasePane::IsFloating() const { return GetParentMiniFrame() != nullptr; }

// Worked out from the window's present parent on each call, so SetParent alone decides whether a
// pane floats. A parent without a permanent CWnd, or one of another class, gives null.
CPaneFrameWnd* CBasePane::GetParentMiniFrame() const {
  return m_hWnd ? dynamic_cast<CPaneFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

// Looks at the style bits of the pane and its mini-frame and no further, so a pane docked in a
// hidden main window still counts as visible.
BOOL CBasePane::IsVisible() const {
  if (!m_hWnd || !(GetStyle() & WS_VISIBLE)) return FALSE;
  CPaneFrameWnd* frame = GetParentMiniFrame();
  return !frame || (frame->GetStyle() & WS_VISIBLE);
}

// A floating pane takes its frame along: showing one pane shows the frame, and hiding the last
// visible one hides it. `delay` matters only to a docked pane, where it holds back the site's new
// layout.
void CBasePane::ShowPane(BOOL show, BOOL delay, BOOL) {
  zarnRecordDockingEvent("ShowPane", m_hWnd, show);
  if (!m_hWnd) return;
  ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (CPaneFrameWnd* frame = GetParentMiniFrame()) {
    if (show)
      frame->ShowWindow(SW_SHOWNOACTIVATE);
    else if (!frame->GetFirstVisiblePane())
      frame->ShowWindow(SW_HIDE);
    frame->RecalcLayout();
  } else if (!delay) {
    if (auto* site = dynamic_cast<CMDIFrameWndEx*>(m_pDockSite)) site->relayout();
  }
}

// The site and the frame keep plain pointers to the pane, so both must drop them here, while the
// window still has the parent by which the frame is found.
void CBasePane::OnDestroy() {
  if (auto* site = dynamic_cast<CMDIFrameWndEx*>(m_pDockSite)) site->forgetPane(this);
  if (CPaneFrameWnd* frame = GetParentMiniFrame()) {
    frame->RemovePane(this);
    // Posted for each pane that goes, not just the last. OnDestroyIfEmpty looks at the list when
    // the message arrives, so a pane added in between keeps the frame alive.
    frame->PostMessage(kDestroyIfEmpty);
  }
  CWnd::OnDestroy();
}

BOOL CPane::FloatPane(CRect rect, AFX_DOCK_METHOD method, bool show) {
  zarnRecordDockingEvent("FloatPane", m_hWnd, static_cast<UINT>(method));
  if (!m_hWnd) return FALSE;
  // An already floating pane moves its whole frame, with any other panes in it, and no second
  // frame is made.
  if (CPaneFrameWnd* frame = GetParentMiniFrame()) {
    frame->MoveWindow(&rect);
    if (show) frame->ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
  }
  CRuntimeClass* frameClass = m_pMiniFrameRTC ? m_pMiniFrameRTC : RUNTIME_CLASS(CMultiPaneFrameWnd);
  CObject* made = frameClass->CreateObject();
  auto* frame = dynamic_cast<CPaneFrameWnd*>(made);
  // Either the class could not create an object, and deleting null does nothing, or it made
  // something that is no pane frame.
  if (!frame) {
    delete made;
    return FALSE;
  }
  CString title;
  GetWindowText(title);
  // The dock site owns the frame; a pane without one falls back on its top-level parent.
  CWnd* owner = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetTopLevelParent();
  if (!frame->Create(title.GetString(), WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, owner)) return FALSE;
  // The site lets go only after the frame window exists, so a failed Create leaves the pane docked
  // as it was.
  if (auto* site = dynamic_cast<CMDIFrameWndEx*>(m_pDockSite)) site->forgetPane(this);
  SetParent(frame);
  frame->AddPane(this);
  if (show) {
    ShowWindow(SW_SHOWNOACTIVATE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
  }
  // Comes after the showing, because RecalcLayout gives room only to panes that have WS_VISIBLE.
  frame->RecalcLayout();
  return TRUE;
}

CDockablePane::CDockablePane() { m_pMiniFrameRTC = RUNTIME_CLASS(CMultiPaneFrameWnd); }

BOOL CDockablePane::Create(LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style,
                           DWORD tabbedStyle, DWORD controlBarStyle, CCreateContext* context) {
  return CreateEx(0, caption, parent, rect, hasGripper, id, style, tabbedStyle, controlBarStyle, context);
}

BOOL CDockablePane::CreateEx(DWORD exStyle, LPCWSTR caption, CWnd* parent, const RECT& rect, BOOL hasGripper,
                             UINT id, DWORD style, DWORD tabbedStyle, DWORD controlBarStyle, CCreateContext*) {
  // `style` mixes CBRS_ bar bits with WS_ window bits. The bar bits are kept here and masked out
  // of the window style below, where Windows would read them as something else.
  m_dwStyle = style & CBRS_ALL;
  m_dwControlBarStyle = controlBarStyle;
  m_dwTabbedStyle = tabbedStyle;
  m_bHasGripper = hasGripper;
  // A parent that is no CFrameWnd leaves the dock site null.
  m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
  const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  static LPCWSTR paneClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, ::GetSysColorBrush(COLOR_BTNFACE));
  return CWnd::CreateEx(exStyle, paneClass, caption, windowStyle, rect, parent, id);
}

// Closing only hides the pane; its window lives on, and ShowPane(TRUE) brings it back.
void CDockablePane::OnPressCloseButton() {
  zarnRecordDockingEvent("OnPressCloseButton", m_hWnd, 0);
  ShowPane(FALSE, FALSE, FALSE);
}

// ---------------------------------------------------------------- caption buttons, visual manager

CMFCCaptionButton::CMFCCaptionButton(UINT hit, BOOL leftAlign) : m_nHit(hit), m_bLeftAlign(leftAlign) {}

// The same size holds for every button, hidden or not. With no extra border, a 9 by 9 image and
// the margins of 3 and 4, it is 9 + 6 = 15 wide and 9 + 8 = 17 high.
CSize CMFCCaptionButton::GetSize() {
  const CSize extra = CMFCVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
  return CSize(extra.cx + CMenuImages::Size().cx + 2 * m_nButtonMargin,
               extra.cy + CMenuImages::Size().cy + 2 * m_nButtonMarginVert);
}

// The origin counts from the frame window's top left corner, not from its client area; OnNcHitTest
// adds the window's screen position to it.
void CMFCCaptionButton::Move(const CPoint& origin, BOOL hide) {
  m_ptOrg = origin;
  m_bHidden = hide;
}

void CMFCCaptionButton::OnDraw(CDC* dc, BOOL, BOOL, BOOL maximized, BOOL disabled) {
  // Counts the calls, including those that draw nothing because there is no DC or the button is
  // hidden.
  ++m_nDrawCount;
  if (!dc || m_bHidden) return;
  // Any hit code other than HTMAXBUTTON and HTMINBUTTON gets the close look.
  UINT look = DFCS_CAPTIONCLOSE;
  if (m_nHit == HTMAXBUTTON) look = maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
  if (m_nHit == HTMINBUTTON) look = DFCS_CAPTIONMIN;
  if (disabled) look |= DFCS_INACTIVE;
  if (m_bPushed) look |= DFCS_PUSHED;
  CRect r = GetRect();
  dc->DrawFrameControl(&r, DFC_CAPTION, look);
}

void AFX_GLOBAL_DATA::UpdateSysColors() {
  clrBarFace = clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  clrBarText = clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
  clrBarShadow = clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBarHilite = clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
  clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
  clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
  clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
  clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
  clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  clrActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
  clrInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);
  clrInfoBk = ::GetSysColor(COLOR_INFOBK);
  clrInfoText = ::GetSysColor(COLOR_INFOTEXT);
  // CreateSolidBrush needs an object that holds no handle, so the old brushes go first when the
  // colours are read again. The CBrush objects stay the same, and pointers to them remain good.
  for (CBrush* brush : {&brBarFace, &brBtnFace, &brWindow, &brHilite}) brush->DeleteObject();
  brBarFace.CreateSolidBrush(clrBarFace);
  brBtnFace.CreateSolidBrush(clrBtnFace);
  brWindow.CreateSolidBrush(clrWindow);
  brHilite.CreateSolidBrush(clrHilite);
}

AFX_GLOBAL_DATA* GetGlobalData() {
  // The colours, brushes and fonts are made on the first call and never freed. System colours that
  // change later show up only after another UpdateSysColors.
  static AFX_GLOBAL_DATA* data = [] {
    auto* made = new AFX_GLOBAL_DATA;
    made->UpdateSysColors();
    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    made->fontRegular.CreateFontIndirect(&font);
    made->fontTooltip.CreateFontIndirect(&font);
    // The bold font is the default GUI font with nothing but its weight changed.
    font.lfWeight = FW_BOLD;
    made->fontBold.CreateFontIndirect(&font);
    return made;
  }();
  return data;
}

CMFCVisualManager* CMFCVisualManager::GetInstance() {
  static CMFCVisualManager* manager = new CMFCVisualManager;
  return manager;
}

// The call is logged even without a DC or a bar; a missing bar is logged as a null window.
void CMFCVisualManager::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect client, CRect, BOOL) {
  zarnRecordDockingEvent("OnFillBarBackground", bar ? bar->m_hWnd : nullptr, 0);
  if (dc) dc->FillRect(&client, &GetGlobalData()->brBarFace);
}

void CMFCVisualManager::OnDrawFloatingToolbarBorder(CDC* dc, CBasePane* bar, CRect border, CRect) {
  zarnRecordDockingEvent("OnDrawFloatingToolbarBorder", bar ? bar->m_hWnd : nullptr, 0);
  if (dc) dc->Draw3dRect(&border, GetGlobalData()->clrBarHilite, GetGlobalData()->clrBarShadow);
}

void CMFCVisualManager::OnDrawCheckBoxEx(CDC* dc, CRect rect, int state, BOOL, BOOL, BOOL enabled) {
  zarnRecordDockingEvent("OnDrawCheckBoxEx", nullptr, state);
  if (!dc) return;
  constexpr int kSide = 13;
  // Centres the box in the rectangle: a width of 21 leaves (21 - 13) / 2 = 4 pixels on the left.
  const CPoint corner(rect.left + (rect.Width() - kSide) / 2, rect.top + (rect.Height() - kSide) / 2);
  CRect box(corner, CSize(kSide, kSide));
  dc->FillSolidRect(&box, enabled ? RGB(255, 255, 255) : ::GetSysColor(COLOR_BTNFACE));
  dc->Draw3dRect(&box, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
  // Only state 1 gets a tick; any other state leaves the box empty.
  if (state != 1) return;
  const COLORREF tick = ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // The tick is made of strips one pixel wide and two high. The short arm falls from (3,6) to
  // (5,8) inside the box, and the long arm below rises from (6,7) to (9,4).
  for (int i = 0; i < 3; ++i) {
    dc->FillSolidRect(corner.x + 3 + i, corner.y + 6 + i, 1, 2, tick);
  }
  for (int i = 0; i < 4; ++i) {
    dc->FillSolidRect(corner.x + 6 + i, corner.y + 7 - i, 1, 2, tick);
  }
}

// ---------------------------------------------------------------- floating frames

BEGIN_MESSAGE_MAP(CPaneFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
  ON_WM_NCHITTEST()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_NCACTIVATE()
  ON_WM_GETMINMAXINFO()
  ON_MESSAGE(kDestroyIfEmpty, &CPaneFrameWnd::OnDestroyIfEmpty)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMultiPaneFrameWnd, CPaneFrameWnd)
END_MESSAGE_MAP()

CPaneFrameWnd::~CPaneFrameWnd() { RemoveCaptionButtons(); }

BOOL CPaneFrameWnd::Create(LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent, CCreateContext*) {
  static LPCWSTR frameClass =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
  // WS_CHILD is dropped and WS_POPUP forced, so `parent` becomes the frame's owner: the frame
  // stays above it and is not clipped to it.
  return CWnd::CreateEx(WS_EX_TOOLWINDOW, frameClass, title, (style & ~WS_CHILD) | WS_POPUP, rect, parent, 0);
}

// The object goes with its window, since FloatPane keeps no pointer to delete. A frame must
// therefore be made with new.
void CPaneFrameWnd::PostNcDestroy() { delete this; }

int CPaneFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  SetCaptionButtons();
  RecalcCaptionHeight();
  // Windows asks for the client area before WM_CREATE, when the caption height was not yet worked
  // out. SWP_FRAMECHANGED makes it ask again, so OnNcCalcSize can leave room for the caption.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void CPaneFrameWnd::SetCaptionButtons() { AddCaptionButton(new CMFCCaptionButton(HTCLOSE)); }

// The list owns the button from here on and deletes it in RemoveCaptionButtons, so it must come
// from new and be in no other list.
void CPaneFrameWnd::AddCaptionButton(CMFCCaptionButton* button) { m_lstCaptionButtons.AddTail(button); }

void CPaneFrameWnd::RemoveCaptionButtons() {
  // GetNext moves `pos` on before the button is deleted. The list holds dead pointers until
  // RemoveAll.
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) delete m_lstCaptionButtons.GetNext(pos);
  m_lstCaptionButtons.RemoveAll();
}

// Client area, painting and minimum size all use this one height. After a change the frame needs
// SWP_FRAMECHANGED, as in OnCreate, for the client area to follow.
void CPaneFrameWnd::RecalcCaptionHeight() {
  m_nCaptionHeight =
      ::GetSystemMetrics(SM_CYSMCAPTION) + CMFCVisualManager::GetInstance()->GetCaptionButtonExtraBorder().cy;
}

void CPaneFrameWnd::AddPane(CBasePane* pane) {
  // Null and a pane already listed are ignored; a pane listed twice would be given two strips in
  // RecalcLayout.
  if (pane && std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()) m_panes.push_back(pane);
}

void CPaneFrameWnd::RemovePane(CBasePane* pane) {
  m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pane), m_panes.end());
}

// Goes by the pane's own style and not by IsVisible, so the answer does not depend on whether the
// frame is shown.
CWnd* CPaneFrameWnd::GetFirstVisiblePane() const {
  for (CBasePane* pane : m_panes)
    if (pane->m_hWnd && (pane->GetStyle() & WS_VISIBLE)) return pane;
  return nullptr;
}

// Stacks the visible panes from top to bottom in list order, in nearly equal strips over the full
// width. With none visible the loop does not run, so nothing is divided by zero.
void CPaneFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  std::vector<CBasePane*> shown;
  for (CBasePane* pane : m_panes)
    if (pane->m_hWnd && (pane->GetStyle() & WS_VISIBLE)) shown.push_back(pane);
  const int count = static_cast<int>(shown.size());
  for (int i = 0; i < count; ++i) {
    // Each strip's bottom is computed just like the next one's top, so rounding leaves no gap. A
    // height of 100 with three panes gives 0 to 33, 33 to 66 and 66 to 100.
    const int top = client.top + client.Height() * i / count;
    const int bottom = client.top + client.Height() * (i + 1) / count;
    shown[static_cast<size_t>(i)]->MoveWindow(client.left, top, client.Width(), bottom - top);
  }
  AdjustPaneFrames();
}

void CPaneFrameWnd::AdjustPaneFrames() {
  zarnRecordDockingEvent("AdjustPaneFrames", m_hWnd, 0);
  // RDW_FRAME has the border and caption painted again, and it works only together with
  // RDW_INVALIDATE.
  RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The result is four thicknesses, one for each side, and not a rectangle on the screen.
void CPaneFrameWnd::CalcBorderSize(CRect& border) const {
  const int frame = ::GetSystemMetrics(SM_CXDLGFRAME);
  border.SetRect(frame, frame, frame, frame);
}

void CPaneFrameWnd::OnDrawBorder(CDC* dc) {
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  dc->DrawEdge(&window, EDGE_RAISED, BF_RECT);
}

// Places the buttons as well as drawing them; OnNcHitTest relies on the positions left here.
void CPaneFrameWnd::OnDrawCaptionButtons(CDC* dc) {
  CRect window;
  GetWindowRect(&window);
  CRect border;
  CalcBorderSize(border);
  const CSize size = CMFCCaptionButton::GetSize();
  // The head of the list sits at the far right and the others follow leftwards. In a window 200
  // wide with a border of 3 and buttons 15 wide, the first is at 182 and the next at 167.
  int x = window.Width() - border.right - size.cx;
  const int y = border.top + (m_nCaptionHeight - size.cy) / 2;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    CMFCCaptionButton* button = m_lstCaptionButtons.GetNext(pos);
    button->Move(CPoint(x, y), button->m_bHidden);
    button->OnDraw(dc, m_bActive, FALSE, TRUE, !button->m_bEnabled);
    // A hidden button takes no room, so the next one gets its place.
    if (!button->m_bHidden) x -= size.cx;
  }
}

// TRUE lets OnClose go on to hide the frame; FALSE would leave frame and panes as they are.
BOOL CPaneFrameWnd::OnCloseMiniFrame() { return TRUE; }

void CPaneFrameWnd::CalcMinSize(CSize& base, MINMAXINFO* info) {
  if (!info) return;
  CRect border;
  CalcBorderSize(border);
  // `base` is the room the pane needs, so the borders and the caption are added. A base of 100 by
  // 50 with borders of 3 and a caption of 20 gives 106 by 76, unless m_sizeMinSize is larger.
  info->ptMinTrackSize.x = std::max<LONG>(m_sizeMinSize.cx, base.cx + border.left + border.right);
  info->ptMinTrackSize.y = std::max<LONG>(m_sizeMinSize.cy, base.cy + m_nCaptionHeight + border.top + border.bottom);
}

int CPaneFrameWnd::GetCaptionButtonTotalWidth() const {
  int total = 0;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    const CMFCCaptionButton* button = const_cast<CPaneFrameWnd*>(this)->m_lstCaptionButtons.GetNext(pos);
    if (!button->m_bHidden) total += CMFCCaptionButton::GetSize().cx;
  }
  return total;
}

// The first pane speaks for the whole frame, and a frame without panes counts as no toolbar.
BOOL CPaneFrameWnd::IsCustModeAndNotFloatingToolbar() const {
  if (!CMFCToolBar::m_bCustomizeMode) return FALSE;
  return m_panes.empty() || dynamic_cast<CMFCToolBar*>(m_panes.front()) == nullptr;
}

void CPaneFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
  if (!params) return;
  CRect border;
  CalcBorderSize(border);
  // Comes in as the window rectangle and goes out as the client area. The message's other form
  // passes a single RECT at the same address, so the BOOL need not be looked at.
  RECT& r = params->rgrc[0];
  r.left += border.left;
  r.right -= border.right;
  r.top += border.top + m_nCaptionHeight;
  r.bottom -= border.bottom;
}

void CPaneFrameWnd::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  // A window DC has its origin at the window's top left corner, so each rectangle is moved from
  // screen coordinates to that corner.
  window.OffsetRect(-window.left, -window.top);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  CRect placed;
  GetWindowRect(&placed);
  client.OffsetRect(-placed.left, -placed.top);
  // Keeps the fill below off the client area, where the panes are.
  dc.ExcludeClipRect(&client);
  AFX_GLOBAL_DATA* data = GetGlobalData();
  dc.FillRect(&window, &data->brBarFace);
  OnDrawBorder(&dc);
  CRect border;
  CalcBorderSize(border);
  CRect caption(border.left, border.top, window.right - border.right, border.top + m_nCaptionHeight);
  dc.FillSolidRect(&caption, m_bActive ? data->clrActiveCaption : data->clrInactiveCaption);
  CString title;
  GetWindowText(title);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_bActive ? data->clrCaptionText : data->clrInactiveCaptionText);
  CFont* old = dc.SelectObject(&data->fontRegular);
  caption.left += 4;
  dc.DrawText(title, &caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The font is shared through GetGlobalData, so it must not stay selected when the DC goes.
  dc.SelectObject(old);
  dc.SelectClipRgn(nullptr);
  OnDrawCaptionButtons(&dc);
}

// `point` is in screen coordinates, and the order of the tests decides. Client area and buttons
// come before the borders, and whatever remains is caption, by which Windows lets the frame be
// dragged.
LRESULT CPaneFrameWnd::OnNcHitTest(CPoint point) {
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(point)) return HTNOWHERE;
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  if (client.PtInRect(point)) return HTCLIENT;
  for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos;) {
    CMFCCaptionButton* button = m_lstCaptionButtons.GetNext(pos);
    CRect r = button->GetRect();
    r.OffsetRect(window.TopLeft());
    if (!button->m_bHidden && r.PtInRect(point)) return button->GetHit();
  }
  CRect border;
  CalcBorderSize(border);
  const bool left = point.x < window.left + border.left;
  // The right and bottom edges of a rectangle lie just outside it, hence >= here and < on the
  // other sides. With a right edge of 200 and a border of 3, the points 197 to 199 count.
  const bool right = point.x >= window.right - border.right;
  const bool top = point.y < window.top + border.top;
  const bool bottom = point.y >= window.bottom - border.bottom;
  // The corners go before the sides; otherwise a corner would size the frame in one direction
  // only.
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return HTCAPTION;
}

void CPaneFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}

// Hides the frame and its panes and does not call the base class, whose default would destroy the
// window. ShowPane(TRUE) on a pane shows it and the frame again.
void CPaneFrameWnd::OnClose() {
  if (!OnCloseMiniFrame()) return;
  // Works on a copy, since ShowWindow sends messages whose handlers could change m_panes.
  const std::vector<CBasePane*> panes = m_panes;
  for (CBasePane* pane : panes)
    if (pane->m_hWnd) pane->ShowWindow(SW_HIDE);
  ShowWindow(SW_HIDE);
}

BOOL CPaneFrameWnd::OnNcActivate(BOOL active) {
  m_bActive = active;
  RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  // TRUE lets the activation change go ahead. The base class is not called, because the default
  // handling would draw a standard caption over this one.
  return TRUE;
}

void CPaneFrameWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  CWnd::OnGetMinMaxInfo(info);
  CSize base(0, 0);
  if (!m_panes.empty()) {
    // Only the first pane is asked; if there is none, or it is no CPane, the base stays 0 by 0.
    if (auto* pane = dynamic_cast<CPane*>(m_panes.front())) pane->GetMinSize(base);
  }
  CalcMinSize(base, info);
}

LRESULT CPaneFrameWnd::OnDestroyIfEmpty(WPARAM, LPARAM) {
  // DestroyWindow ends in PostNcDestroy, which deletes this object, so no member may be used after
  // it.
  if (m_panes.empty()) DestroyWindow();
  return 0;
}
