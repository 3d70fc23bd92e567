/*
 * Paints a preview device's page into an off-screen bitmap and copies that bitmap, turned by the
 * plot's rotation, into the window. The engine hands over its devices through setUpForPrinting;
 * attachEngine then measures client and sheet and sets the zoom limits, and must run again
 * whenever the client size changes. Scale and pan are shared by the zoom functions, the wheel and
 * OnDraw: a printable-area dot d lands at pan + d * scale in the unturned bitmap. Closing or
 * plotting makes the engine destroy the view and then ends the modal loop with an id that tells
 * the two apart.
 */
#include <printcore/engine/PreviewView.h>

#include <printcore/engine/PlotEngine.h>

#include <host/PlotDeskServices.h>
#include <host/SysVars.h>

#include <mfc/Dc.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// In page dots, not pixels, so the shadow grows with the zoom: at scale 0.1 it is 3 pixels wide.
constexpr int kShadowOffset = 30;
// The two factors are not inverses: one step in and one step out leave 1.3 * 0.7 = 0.91 of the
// starting scale, when no limit intervenes.
constexpr double kWheelIn = 1.3;
constexpr double kWheelOut = 0.7;

// Fills a rectangle of the DC's logical units with a colour.
void fillLogical(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rect{left, top, right, bottom};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// White when the host gives no colours. The mask drops the top byte, leaving a plain RGB value.
COLORREF paperColour() {
  KvColorSettings colours{};
  if (kvedGetCurrentColors(&colours) != RTNORM) return RGB(255, 255, 255);
  return static_cast<COLORREF>(colours.colours[6] & 0xFFFFFF);
}

// Answers 1 when the variable cannot be read or is not a short integer.
int realTimeDisplay() {
  resbuf value{};
  if (kvedGetVar(L"RTDISPLAY", &value) != RTNORM || value.restype != RTSHORT) return 1;
  return value.resval.rint;
}

}  // namespace

IMPLEMENT_DYNAMIC(CZarnPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CZarnPreviewView, CPreviewView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(CZarnPreviewView::kClose, &CZarnPreviewView::OnClosePreview)
  ON_COMMAND(CZarnPreviewView::kCloseToo, &CZarnPreviewView::OnClosePreview)
  ON_COMMAND(CZarnPreviewView::kPlot, &CZarnPreviewView::OnPlot)
  ON_COMMAND(CZarnPreviewView::kPan, &CZarnPreviewView::OnPanMode)
  ON_COMMAND(CZarnPreviewView::kRealTimeZoom, &CZarnPreviewView::OnRealTimeZoomMode)
  ON_COMMAND(CZarnPreviewView::kZoomWindow, &CZarnPreviewView::OnZoomWindowMode)
  ON_COMMAND(CZarnPreviewView::kZoomSheet, &CZarnPreviewView::OnZoomSheet)
END_MESSAGE_MAP()

CZarnPreviewView::CZarnPreviewView() = default;

// Gives back the references setUpForPrinting took on the engine's devices.
CZarnPreviewView::~CZarnPreviewView() {
  if (m_previewDevice) m_previewDevice->Release();
  if (m_plotDevice) m_plotDevice->Release();
}

BOOL CZarnPreviewView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= 0x1080;
  return CPreviewView::PreCreateWindow(cs);
}

int CZarnPreviewView::OnCreate(LPCREATESTRUCT cs) {
  SetFocus();
  return CPreviewView::OnCreate(cs);
}

// Needs the created window and its preview info, so DoPrintPreview calls it after Create. A null
// engine leaves the devices held so far as they are.
void CZarnPreviewView::setUpForPrinting(KvPlPreviewPlotEngine* engine) {
  m_engine = engine;
  SetPrintView(m_pOrigView);
  m_pPreviewInfo->m_nHelpId = 28681;
  if (!engine) return;
  // The engine's devices take the place of the view's own.
  auto take = [](auto*& held, auto* device) {
    // The new reference is taken before the old one is dropped; handing in the device already held
    // would otherwise risk releasing its last reference.
    if (device) device->AddRef();
    if (held) held->Release();
    held = device;
  };
  take(m_previewDevice, engine->previewDevice());
  take(m_plotDevice, engine->plotDevice());
  // Without a preview device nothing is painted, and closing skips the engine's teardown.
  m_ready = m_previewDevice != nullptr;
  updatePlotButton();
}

// Greys the plot button when the engine does not offer plotting. OnPlot makes the same test, as
// the command can arrive by another way than the button.
void CZarnPreviewView::updatePlotButton() {
  if (!m_pToolBar || !m_pToolBar->m_hWnd) return;
  if (CWnd* plot = m_pToolBar->GetDlgItem(kPlot)) plot->EnableWindow(m_engine && m_engine->IsShowPlot());
}

// Recomputes everything that depends on the client size, the rotation or the device, and may be
// called repeatedly. For quarter turns the bitmap has the client's sides exchanged: a client of
// 800 by 600 at rotation 1 gives a bitmap 600 wide and 800 high.
void CZarnPreviewView::attachEngine() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_rotation = m_engine ? m_engine->plotRotation() : 0;
  const bool turned = m_rotation == 1 || m_rotation == 3;
  m_width = turned ? client.Height() : client.Width();
  m_height = turned ? client.Width() : client.Height();
  const int w = m_width, h = m_height;
  // Where the buffer's upper-left, upper-right and lower-left corners land
  // in the window.
  switch (m_rotation) {
    case 1:
      // With the 800 by 600 client these are (0,600), (0,0) and (800,600): the page's top edge
      // runs up the window's left side. toBuffer must stay the inverse of this table.
      m_corners[0] = POINT{0, w};
      m_corners[1] = POINT{0, 0};
      m_corners[2] = POINT{h, w};
      break;
    case 2:
      m_corners[0] = POINT{w, h};
      m_corners[1] = POINT{0, h};
      m_corners[2] = POINT{w, 0};
      break;
    case 3:
      m_corners[0] = POINT{h, 0};
      m_corners[1] = POINT{h, w};
      m_corners[2] = POINT{0, 0};
      break;
    default:
      m_corners[0] = POINT{0, 0};
      m_corners[1] = POINT{w, 0};
      m_corners[2] = POINT{0, h};
      break;
  }
  if (m_previewDevice) {
    m_sheetWidth = m_previewDevice->GetDeviceCaps(PHYSICALWIDTH);
    m_sheetHeight = m_previewDevice->GetDeviceCaps(PHYSICALHEIGHT);
    m_printableWidth = m_previewDevice->GetDeviceCaps(HORZRES);
    m_printableHeight = m_previewDevice->GetDeviceCaps(VERTRES);
    m_offsetX = m_previewDevice->GetDeviceCaps(PHYSICALOFFSETX);
    m_offsetY = m_previewDevice->GetDeviceCaps(PHYSICALOFFSETY);
  }
  // What is left of the sheet beyond the printable area: 5100 dots of sheet, 4800 printable and an
  // offset of 150 leave 150 on the right.
  m_rightMargin = m_sheetWidth - m_printableWidth - m_offsetX;
  m_bottomMargin = m_sheetHeight - m_printableHeight - m_offsetY;
  m_realTime = realTimeDisplay();
  // A device answering no sheet size is fitted as the client: the scale
  // never becomes 0.
  const double sheetW = m_sheetWidth > 0 ? m_sheetWidth : std::max(w, 1);
  const double sheetH = m_sheetHeight > 0 ? m_sheetHeight : std::max(h, 1);
  // The smaller ratio shows the whole sheet. A client of 800 by 600 and a sheet of 8000 by 5000
  // give min(0.1, 0.12) = 0.1, so the zoom may run from 0.07 to 1.0.
  double fit = std::min(std::max(w, 1) / sheetW, std::max(h, 1) / sheetH);
  if (!(fit > 0)) fit = 1.0;
  m_maxScale = 10 * fit;
  m_minScale = 0.7 * fit;
  // Keeps the present zoom across a resize and moves it just as far as the new limits demand.
  m_scale = std::clamp(m_scale, m_minScale, m_maxScale);
  m_renderState = 0;
}

// Chooses scale and pan so that the area with the sheet's margins around it is centred in the
// bitmap. An area of 7800 by 5800 with margins of 100 spans 8000 by 6000; in a bitmap of 800 by
// 600 that gives scale 0.1, limits permitting.
void CZarnPreviewView::zoomTo(RECT area) {
  if (area.left >= area.right || area.top >= area.bottom) area = RECT{0, 0, m_width, m_height};
  const double spanX = (area.right + m_rightMargin) - (area.left - m_offsetX);
  const double spanY = (area.bottom + m_bottomMargin) - (area.top - m_offsetY);
  if (spanX > 0 && spanY > 0)
    m_scale = std::clamp(std::min(m_width / spanX, m_height / spanY), m_minScale, m_maxScale);
  const int middleX = static_cast<int>((area.right + m_rightMargin) + (area.left - m_offsetX)) / 2;
  const int middleY = static_cast<int>((area.bottom + m_bottomMargin) + (area.top - m_offsetY)) / 2;
  // In that example the middle is dot 3900, so the pan is 400 - 390 = 10, and the left edge at dot
  // -100 falls on pixel 0.
  m_panX = m_width / 2 - middleX * m_scale;
  m_panY = m_height / 2 - middleY * m_scale;
  // Tells OnDraw that a view has been chosen, so it does not fit the sheet again.
  m_zoomSet = true;
}

void CZarnPreviewView::zoomToSheet() {
  CRect client;
  GetClientRect(&client);
  // A client this small, as while minimised, is ignored here and in OnDraw; the zoom in force
  // survives.
  if (client.Width() < 5 || client.Height() < 5) return;
  zoomTo(RECT{0, 0, m_sheetWidth, m_sheetHeight});
  m_renderState = 0;
  Invalidate(FALSE);
}

// Undoes the turn OnDraw makes with m_corners. At rotation 1 with a bitmap 600 wide, the window
// point (0,600) becomes (0,0), the page's upper-left corner.
POINT CZarnPreviewView::toBuffer(POINT p) const {
  const int w = m_width, h = m_height;
  switch (m_rotation) {
    case 1: return POINT{w - p.y, p.x};
    case 2: return POINT{w - p.x, h - p.y};
    case 3: return POINT{p.y, h - p.x};
    default: return p;
  }
}

// Called back through the render record; 1 reports a break by the user, 2 none.
int CZarnPreviewView::breakTest(void*) { return kvedUsrBrk() ? 1 : 2; }

// Draws desk, shadow, paper and page into a bitmap the size of the unturned client, then copies it
// to the window in one step. The drawing itself therefore knows nothing of the rotation, and
// half-finished pages do not show.
void CZarnPreviewView::OnDraw(CDC* dc) {
  if (!dc || !m_ready || !m_previewDevice) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() < 5 || client.Height() < 5 || m_width <= 0 || m_height <= 0) return;
  HDC window = dc->GetSafeHdc();
  HDC memory = CreateCompatibleDC(window);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), m_width, -m_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP buffer = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Either object may have failed alone, so each is released by itself.
  if (!memory || !buffer) {
    if (buffer) DeleteObject(buffer);
    if (memory) DeleteDC(memory);
    return;
  }
  HGDIOBJ before = SelectObject(memory, buffer);
  const int quality = m_renderState == 1 ? 2 : 1;
  m_renderState = 2;
  // The first painting, and one after a resize the user has not zoomed before, fits the sheet.
  if (!m_zoomSet) zoomTo(RECT{0, 0, m_sheetWidth, m_sheetHeight});
  // Filled before the mapping mode changes, while units are still pixels.
  fillLogical(memory, 0, 0, m_width, m_height, kDeskColour);

  // Has to come before the extents, which GDI ignores in its fixed mapping modes. From here one
  // logical unit is one printable-area dot: 4800 dots at scale 0.1 take 480 pixels.
  SetMapMode(memory, MM_ANISOTROPIC);
  SetWindowOrgEx(memory, 0, 0, nullptr);
  SetWindowExtEx(memory, std::max(m_printableWidth, 1), std::max(m_printableHeight, 1), nullptr);
  SetViewportOrgEx(memory, static_cast<int>(m_panX + 0.5), static_cast<int>(m_panY + 0.5), nullptr);
  SetViewportExtEx(memory, std::max(1, static_cast<int>(m_printableWidth * m_scale)),
                   std::max(1, static_cast<int>(m_printableHeight * m_scale)), nullptr);
  fillLogical(memory, kShadowOffset - m_offsetX, kShadowOffset - m_offsetY,
              kShadowOffset - m_offsetX + m_sheetWidth, kShadowOffset - m_offsetY + m_sheetHeight, RGB(0, 0, 0));
  // Painted over the shadow, which stays visible along the right and bottom. The origin is the
  // printable area's corner, so the sheet begins at minus the offset.
  fillLogical(memory, -m_offsetX, -m_offsetY, m_sheetWidth - m_offsetX, m_sheetHeight - m_offsetY, paperColour());
  RECT clip{};
  // The clip box comes back in logical units, that is in page dots, and can be cut to the
  // printable area directly.
  GetClipBox(memory, &clip);
  RECT visible = clip;
  visible.left = std::max<LONG>(0, clip.left);
  visible.top = std::max<LONG>(0, clip.top);
  visible.right = std::min<LONG>(m_printableWidth, clip.right);
  visible.bottom = std::min<LONG>(m_printableHeight, clip.bottom);
  ZarnPreviewEscape record;
  record.command = kZarnPreviewMemoryDC;
  record.value = reinterpret_cast<intptr_t>(memory);
  // The device receives the target, then the visible area, then the order to render. The pointers
  // are to locals of this call.
  m_previewDevice->Escape(kZarnEscapePreview, static_cast<int>(sizeof record), &record, 0, nullptr);
  record.command = kZarnPreviewVisibleArea;
  record.value = reinterpret_cast<intptr_t>(&visible);
  m_previewDevice->Escape(kZarnEscapePreview, static_cast<int>(sizeof record), &record, 0, nullptr);
  ZarnPreviewRender render;
  render.breakTest = &CZarnPreviewView::breakTest;
  render.context = this;
  render.quality = quality;
  record.command = kZarnPreviewRenderPage;
  record.value = reinterpret_cast<intptr_t>(&render);
  m_previewDevice->Escape(kZarnEscapePreview, static_cast<int>(sizeof record), &record, 0, nullptr);
  // PlgBlt reads its source in logical units, so the bitmap's DC must be back in pixels before the
  // copy.
  SetMapMode(memory, MM_TEXT);
  SetViewportOrgEx(memory, 0, 0, nullptr);

  const int saved = SaveDC(window);
  // Three corners define the target and GDI derives the fourth; this is where the page is turned.
  PlgBlt(window, m_corners, memory, 0, 0, m_width, m_height, nullptr, 0, 0);
  RestoreDC(window, saved);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, before);
  DeleteObject(buffer);
  DeleteDC(memory);
}

void CZarnPreviewView::OnSize(UINT type, int cx, int cy) {
  CPreviewView::OnSize(type, cx, cy);
  attachEngine();
  // A sheet the user has not zoomed yet is fitted again to the new size.
  if (!m_userZoomed) m_zoomSet = false;
  Invalidate(FALSE);
}

// Erasing would flicker, and OnDraw's bitmap covers the whole client.
BOOL CZarnPreviewView::OnEraseBkgnd(CDC*) { return FALSE; }

// Zooms by one step per message, whatever the size of delta; its sign picks the direction. While a
// pan drag holds a button the wheel is swallowed.
BOOL CZarnPreviewView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (m_mode == kPan && (flags & (MK_LBUTTON | MK_MBUTTON))) return TRUE;
  ScreenToClient(&point);
  // Scale and pan belong to the unturned bitmap, so the pointer is brought there before the
  // arithmetic.
  const POINT at = toBuffer(POINT{point.x, point.y});
  const double before = m_scale > 0 ? m_scale : std::max(m_minScale, 1e-6);
  const double after = std::clamp(before * (delta > 0 ? kWheelIn : kWheelOut), m_minScale, m_maxScale);
  // The point under the pointer stays where it is.
  m_panX = (at.x * (before - after) + after * m_panX) / before;
  // Pointer at 400, pan 100, scale 0.1 to 0.13: the new pan is (400 * -0.03 + 13) / 0.1 = 10. Dot
  // 3000 was under the pointer and still is, as (400 - 10) / 0.13 = 3000.
  m_panY = (at.y * (before - after) + after * m_panY) / before;
  m_scale = after;
  m_zoomSet = true;
  m_userZoomed = true;
  m_renderState = 0;
  Invalidate(FALSE);
  return TRUE;
}

BOOL CZarnPreviewView::PreTranslateMessage(MSG* msg) {
  // Enter, Escape and Space close, as characters or as the keys that make them.
  const bool key = msg->message == WM_CHAR || msg->message == WM_KEYDOWN;
  if (key && (msg->wParam == 13 || msg->wParam == 27 || msg->wParam == 32)) {
    OnClosePreview();
    // The view may be gone by now, so no member is read after closing.
    return TRUE;
  }
  return CPreviewView::PreTranslateMessage(msg);
}

void CZarnPreviewView::setMode(int mode) { m_mode = mode; }

void CZarnPreviewView::OnPanMode() { setMode(kPan); }
void CZarnPreviewView::OnRealTimeZoomMode() { setMode(kRealTimeZoom); }
void CZarnPreviewView::OnZoomWindowMode() { setMode(kZoomWindow); }
void CZarnPreviewView::OnZoomSheet() {
  zoomToSheet();
  // Counts as the user's own zoom: a later resize keeps this scale within the new limits.
  m_userZoomed = true;
}

// Copies what it still needs into locals first, because OnEndPrintPreview destroys this view. The
// parent, too, has to be asked for while the window exists. The loop ends last, once the frame is
// back in its normal state.
void CZarnPreviewView::OnClosePreview() {
  if (m_pToolBar && m_pToolBar->m_hWnd) m_pToolBar->DestroyWindow();
  m_pToolBar = nullptr;
  KvPlPreviewPlotEngine* engine = m_engine;
  const bool ready = m_ready;
  CWnd* main = AfxGetMainWnd();
  if (!main) main = GetParent();
  if (ready && engine) engine->OnEndPrintPreview(this);  // destroys this view
  if (main) main->EndModalLoop(CZarnPreviewView::kClose);
}

// Takes the same way out as closing, but ends the loop with the print id, which endPlot stores as
// the preview's result.
void CZarnPreviewView::OnPlot() {
  if (!m_engine || !m_engine->IsShowPlot()) return;
  if (m_pToolBar && m_pToolBar->m_hWnd) m_pToolBar->DestroyWindow();
  m_pToolBar = nullptr;
  KvPlPreviewPlotEngine* engine = m_engine;
  CWnd* main = AfxGetMainWnd();
  if (!main) main = GetParent();
  if (m_ready) engine->OnEndPrintPreview(this);
  if (main) main->EndModalLoop(AFX_ID_PREVIEW_PRINT);
}
