/*
 * Runs the material palette, a dialog with the list or one large swatch above and the editor
 * below. Clicks, arrow buttons and list notifications set the shared currentMaterialName and the
 * swatch shape, and LoadEditor then brings the menu, the button strip and the editor in line with
 * them. OnInitDialog builds the windows but reads no materials; RefreshPanel must run before the
 * list shows a drawing. upperHeight and topFrameHeight hold the layout, and placeSections derives
 * the child windows' places from them, so a method that changes either height calls it afterwards.
 */
#include "panel/MaterialPanel.h"

#include "editor/MatEditor.h"
#include "frame/ButtonStrip.h"
#include "frame/MaterialCommands.h"
#include "frame/MaterialResources.h"
#include "frame/SmallControls.h"
#include "panel/MaterialList.h"
#include "preview/MaterialListView.h"
#include "preview/Render2DC.h"

#include <host/CommandProcessor.h>
#include <host/DbObjectUtils.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>

#include <mfc/MessageMap.h>

#include <host/UiLibrary.h>

#include <win32/Resources.h>

#include <algorithm>
#include <cstdlib>

// Set by OnInitDialog and cleared by the destructor; the upper section's window checks it before
// use, as messages can arrive while it is null.
CKvMaterialDialog* materialPanel = nullptr;
// -1 until OnInitDialog has run, 0 while the panel is enabled, 1 while it is disabled.
int panelEnableState = -1;

BEGIN_MESSAGE_MAP(CKvMaterialDialog, CDialog)
  ON_MESSAGE(WM_USER + 2, &CKvMaterialDialog::OnRefreshMessage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CHAR()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvAvailableMaterialWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
// Heights of the section's title row and of the button strip below the list.
constexpr int kTitleHeight = 20;
constexpr int kStripHeight = 24;
// The width of an arrow of single-swatch mode, and the swatch's side margin.
constexpr int kArrowWidth = 20;
// The information line's height and the splitter gap between the sections.
constexpr int kInfoHeight = 56;
constexpr int kGap = 4;
}  // namespace

// The arrows and the context menu's commands reach the panel.
BOOL CKvAvailableMaterialWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!materialPanel) return CWnd::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  // A button click carries the button's handle in lParam and a menu command carries 0, which keeps
  // arrow ids 107 and 108 apart from menu ids.
  if (lParam && HIWORD(wParam) == BN_CLICKED && (id == 107 || id == 108)) {
    if (id == 107)
      materialPanel->ShowPreviousMaterial();
    else
      materialPanel->ShowNextMaterial();
    return TRUE;
  }
  if (!lParam && id >= 8002 && id <= 8013) {
    materialPanel->OnPanelCommand(id);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CKvAvailableMaterialWnd::OnPaint() {
  // Made before the early returns: CPaintDC validates the window, and without it WM_PAINT would
  // come again and again.
  CPaintDC dc(this);
  if (!materialPanel) return;
  materialPanel->PaintUpperTitle(dc.GetSafeHdc());
  if (materialPanel->viewMode != 3) return;
  const CRect area = materialPanel->SingleSwatchArea();
  if (area.IsRectEmpty()) return;
  int position = -1, shape = kSwatchSphere;
  CString text;
  ReadMaterialTag(currentMaterialName, position, shape, text);
  OdDbObjectId id;
  GetMaterialIdByName(currentMaterialName, id);
  CKvRender2DC renderer;
  renderer.RenderMaterial(shape, area.Width(), area.Height(), 0, 0, IsMaterialInUse(currentMaterialName) ? 1 : 0,
                          GetMaterial(id));
  // Detach hands the bitmap over, so it is deleted below, after the old object is back in the
  // source DC.
  HBITMAP picture = renderer.Detach();
  if (!picture) return;
  HDC source = ::CreateCompatibleDC(dc.GetSafeHdc());
  HGDIOBJ old = ::SelectObject(source, picture);
  ::BitBlt(dc.GetSafeHdc(), area.left, area.top, area.Width(), area.Height(), source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
  ::DeleteObject(picture);
}

// A double click on the large swatch gives its material to objects.
void CKvAvailableMaterialWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  if (materialPanel && materialPanel->viewMode == 3 && materialPanel->SingleSwatchArea().PtInRect(point)) {
    Invalidate();
    assignFromPalette = 1;
    kvedMenuMacro(L"MATERIALASSIGN", false);
    return;
  }
  CWnd::OnLButtonDblClk(flags, point);
}

void CKvAvailableMaterialWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (materialPanel) {
    if (materialPanel->ViewToggleRect().PtInRect(point))
      materialPanel->ToggleViewMode();
    else if (materialPanel->UpperToggleRect().PtInRect(point))
      materialPanel->ToggleUpperSection();
  }
  CWnd::OnLButtonDown(flags, point);
}

void CKvAvailableMaterialWnd::OnRButtonDown(UINT flags, CPoint point) {
  // In the list modes the menu comes through NM_RCLICK in OnListNotify instead.
  if (materialPanel && materialPanel->viewMode == 3 && materialPanel->SingleSwatchArea().PtInRect(point)) {
    CPoint screen = point;
    ClientToScreen(&screen);
    materialPanel->ShowContextMenu(screen);
    return;
  }
  CWnd::OnRButtonDown(flags, point);
}

BOOL CKvAvailableMaterialWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The list is a child of this window, so its notifications arrive here and are passed to the
  // panel; those it answers with FALSE go on to the base class.
  if (materialPanel && header && header->idFrom == CKvMaterialListView::kControlId &&
      materialPanel->OnListNotify(header, result))
    return TRUE;
  return CWnd::OnNotify(wParam, lParam, result);
}

namespace {

// The drawing's list is what the palette shows: the regapp of the tags,
// the dictionary, the fixed materials and every material's position.
void prepareDrawing() {
  kvdbRegApp(L"ACAD");
  // The order matters: the dictionary must exist before the fixed materials go in, and positions
  // come last, when the materials to number are all there.
  EnsureMaterialDictionary();
  EnsureFixedMaterials();
  AssignMissingPositions();
}

bool materialExists(const wchar_t* name) {
  OdDbObjectId id;
  GetMaterialIdByName(name, id);
  return !id.isNull();
}

}  // namespace

CKvMaterialDialog::CKvMaterialDialog(CWnd* parent) : CDialog(kTemplateId, parent) {}

CKvMaterialDialog::~CKvMaterialDialog() {
  if (materialPanel == this) materialPanel = nullptr;
}

BOOL CKvMaterialDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  panelDatabase = oddbHostApplicationServices()->workingDatabase();
  currentMaterialName = L"Global";
  // The panel is made hidden, at start-up: the drawing is prepared (fixed
  // materials, list positions) and "Global" read when the palette comes up
  // (RefreshPanel), so that opening a drawing neither walks its materials
  // nor changes them.
  currentSwatchShape = kSwatchSphere;
  materialPanel = this;
  panelEnableState = 0;
  if (!toolTip.Create(this)) return -1;
  toolTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 400);
  CRect client;
  GetClientRect(&client);
  availableWnd = std::make_unique<CKvAvailableMaterialWnd>();
  // The windows are created over the whole client area; layOut gives them their real places once
  // they exist.
  if (!availableWnd->Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this,
                            CKvAvailableMaterialWnd::kControlId))
    return -1;
  swatchList = std::make_unique<CKvMaterialListView>();
  if (!swatchList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_SINGLESEL | LVS_AUTOARRANGE | LVS_ICON, client,
                          availableWnd.get(), CKvMaterialListView::kControlId))
    return -1;
  for (UINT tool : {1009u, 1010u}) toolTip.AddTool(availableWnd.get(), materialText(tool), nullptr, tool);
  toolTip.AddTool(this, materialText(1011), nullptr, 1011);
  // Kept until OnDestroy because the arrows are given its popup; ShowContextMenu loads a menu of
  // its own for each display.
  contextMenu = LoadContextMenu();
  HMENU arrowMenu = contextMenu ? ::GetSubMenu(contextMenu, 0) : nullptr;
  prevButton = std::make_unique<CKvLeftRightButton>(availableWnd.get(), arrowMenu);
  nextButton = std::make_unique<CKvLeftRightButton>(availableWnd.get(), arrowMenu);
  // Created without WS_VISIBLE: the arrows appear when SetViewMode switches to mode 3.
  if (!prevButton->Create(L"<", WS_CHILD | WS_BORDER, client, availableWnd.get(), 107) ||
      !nextButton->Create(L">", WS_CHILD | WS_BORDER, client, availableWnd.get(), 108))
    return -1;
  buttonStrip = std::make_unique<CKvMaterialBtnsChildDialog>(this);
  if (!buttonStrip->Create(CKvMaterialBtnsChildDialog::kTemplateId, this)) return -1;
  buttonStrip->SetDlgCtrlID(110);
  buttonStrip->ShowWindow(SW_SHOW);
  editorPanel = std::make_unique<CKvMatEditorChildDialog>(this);
  if (!editorPanel->Create(CKvMatEditorChildDialog::kTemplateId, this)) return -1;
  editorPanel->ShowWindow(SW_SHOW);
  layOut(client.Width(), client.Height());
  swatchList->OnInitialUpdate();
  return TRUE;
}

void CKvMaterialDialog::layOut(int cx, int cy) {
  m_clientWidth = cx;
  m_clientHeight = cy;
  // Every resize gives the upper section a third of the top frame again.
  topFrameHeight = std::max(0, cy - PxUiGetCtrlDPISize(kInfoHeight) - PxUiGetCtrlDPISize(kGap));
  // With unscaled sizes and a client height of 660, the top frame is 660 - 56 - 4 = 600, the upper
  // section 200 and the lower one 600 - 200 - 4 = 396.
  upperHeight = topFrameHeight / 3;
  if (CWnd* info = GetDlgItem(103)) {
    const int top = topFrameHeight + PxUiGetCtrlDPISize(kGap);
    info->MoveWindow(0, top, cx, std::max(0, cy - top));
  }
  placeSections();
}

int CKvMaterialDialog::LowerHeight() const {
  // The title row is included, so a collapsed editor gives exactly one title height, and the
  // toggles test for that value. Dragging the splitter to its lower limit gives the same value and
  // counts as collapsed.
  return std::max(0, topFrameHeight - upperHeight - PxUiGetCtrlDPISize(kGap));
}

void CKvMaterialDialog::placeSections() {
  const int cx = m_clientWidth;
  const int title = PxUiGetCtrlDPISize(kTitleHeight);
  const int strip = PxUiGetCtrlDPISize(kStripHeight);
  const int gap = PxUiGetCtrlDPISize(kGap);
  // The window checks here are needed because WM_SIZE can arrive while OnInitDialog is still
  // creating the children.
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->MoveWindow(0, 0, cx, upperHeight);
  // The list leaves room for the strip; a collapsed section shows neither.
  const int listHeight =
      std::max(0, std::min(upperHeight - title - strip, topFrameHeight - 2 * title - strip - gap));
  // In the coordinates of availableWnd; SingleSwatchArea uses it too. For an upper section of 200
  // the list gets 200 - 20 - 24 = 156 and the strip starts at 176. Collapsed to 20, the difference
  // is negative and the list height is 0.
  m_listRect = CRect(0, title, cx, title + listHeight);
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->MoveWindow(0, title, cx, listHeight);
  const int arrow = PxUiGetCtrlDPISize(kArrowWidth);
  if (prevButton && prevButton->GetSafeHwnd()) prevButton->MoveWindow(0, title, arrow, listHeight);
  if (nextButton && nextButton->GetSafeHwnd())
    nextButton->MoveWindow(std::max(0, cx - arrow - gap), title, arrow, listHeight);
  // The strip gets what is left: 24 at a section height of 200, 10 at a height of 30, and 0 when
  // collapsed, which hides it.
  const int stripHeight = std::max(0, std::min(strip, upperHeight - title - listHeight));
  if (buttonStrip && buttonStrip->GetSafeHwnd()) {
    buttonStrip->MoveWindow(0, title + listHeight, cx, stripHeight);
    buttonStrip->ShowWindow(stripHeight > 0 ? SW_SHOW : SW_HIDE);
  }
  // The title rows' tools follow their spots.
  if (toolTip.GetSafeHwnd() && availableWnd && availableWnd->GetSafeHwnd()) {
    const CRect view = ViewToggleRect(), upper = UpperToggleRect(), lower = LowerToggleRect();
    toolTip.SetToolRect(availableWnd.get(), 1009, &view);
    toolTip.SetToolRect(availableWnd.get(), 1010, &upper);
    toolTip.SetToolRect(this, 1011, &lower);
  }
  const int lowerTop = upperHeight + gap;
  const int editorHeight = std::max(0, LowerHeight() - title);
  if (editorPanel && editorPanel->GetSafeHwnd()) {
    editorPanel->MoveWindow(0, lowerTop + title, std::max(0, cx - gap), editorHeight);
    editorPanel->ShowWindow(editorHeight > 0 ? SW_SHOW : SW_HIDE);
    editorPanel->FitControlsToWidth();
  }
  Invalidate();
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->Invalidate();
}

CRect CKvMaterialDialog::ViewToggleRect() const {
  const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
  // At width 300 the view toggle spans 256 to 276 and the upper toggle 278 to 300, so a point
  // cannot hit both.
  return CRect(m_clientWidth - 2 * title - gap, 0, m_clientWidth - title - gap, title);
}

CRect CKvMaterialDialog::UpperToggleRect() const {
  const int title = PxUiGetCtrlDPISize(kTitleHeight);
  return CRect(m_clientWidth - title - 2, 0, m_clientWidth, title);
}

CRect CKvMaterialDialog::LowerToggleRect() const {
  const int title = PxUiGetCtrlDPISize(kTitleHeight);
  const int top = upperHeight + PxUiGetCtrlDPISize(kGap);
  return CRect(m_clientWidth - title - 2, top, m_clientWidth, top + title);
}

void CKvMaterialDialog::ToggleUpperSection() {
  const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
  const int fullFrame = std::max(0, m_clientHeight - PxUiGetCtrlDPISize(kInfoHeight) - gap);
  // Read before upperHeight changes, since LowerHeight is computed from it.
  const bool lowerCollapsed = LowerHeight() == title;
  // A first click at height 200 saves 200 and goes to 20; the next one restores 200. Without a
  // saved height the section stays at the title row.
  if (upperHeight == title && m_savedUpperHeight > 0) {
    upperHeight = m_savedUpperHeight;
  } else {
    m_savedUpperHeight = upperHeight;
    upperHeight = title;
  }
  // A collapsed editor stays collapsed right under the upper section.
  topFrameHeight = lowerCollapsed ? upperHeight + gap + title : fullFrame;
  placeSections();
}

void CKvMaterialDialog::ToggleLowerSection() {
  const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
  // The upper section keeps its height either way. With it at 200, collapsing sets the frame to
  // 200 + 4 + 20 = 224, and opening gives back the full frame.
  if (LowerHeight() == title)
    topFrameHeight = std::max(0, m_clientHeight - PxUiGetCtrlDPISize(kInfoHeight) - gap);
  else
    topFrameHeight = upperHeight + gap + title;
  placeSections();
}

void CKvMaterialDialog::ToggleViewMode() {
  if (viewMode == 3) {
    SetViewMode(savedViewMode);
    // The list is refilled because it was hidden in mode 3, and RefreshPanel skips the refill in
    // that mode.
    if (swatchList && swatchList->GetSafeHwnd()) swatchList->Refill();
  } else {
    SetViewMode(3);
  }
}

void CKvMaterialDialog::OnLButtonDown(UINT flags, CPoint point) {
  const int gap = PxUiGetCtrlDPISize(kGap);
  if (LowerToggleRect().PtInRect(point)) {
    ToggleLowerSection();
  } else if (point.y >= upperHeight && point.y < upperHeight + gap) {
    // With the mouse captured, moves and the button release reach the panel even outside the gap,
    // over the child windows.
    splitterDragging = true;
    SetCapture();
  }
  CDialog::OnLButtonDown(flags, point);
}

void CKvMaterialDialog::OnMouseMove(UINT flags, CPoint point) {
  if (splitterDragging) {
    const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
    // Both title rows stay visible: in a frame of 600 the height runs from 20 to 576. In a frame
    // too short for both, the lower bound of one title row wins.
    upperHeight = std::max(title, std::min(static_cast<int>(point.y), topFrameHeight - gap - title));
    placeSections();
  }
  CDialog::OnMouseMove(flags, point);
}

// Button release and Escape both come here. The capture is released just when this window still
// holds it, and the height reached is kept.
void CKvMaterialDialog::endSplitterDrag() {
  if (!splitterDragging) return;
  splitterDragging = false;
  if (GetCapture() == this) ReleaseCapture();
  Invalidate();
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->Invalidate();
}

void CKvMaterialDialog::OnLButtonUp(UINT flags, CPoint point) {
  endSplitterDrag();
  CDialog::OnLButtonUp(flags, point);
}

void CKvMaterialDialog::OnChar(UINT character, UINT repeats, UINT flags) {
  if (character == 27 && splitterDragging) {
    endSplitterDrag();
    return;
  }
  CDialog::OnChar(character, repeats, flags);
}

namespace {

// A collapse toggle: bitmap 32821 while open, 32822 while collapsed, white
// transparent, in a 21 x 21 box.
void drawToggle(HDC dc, const CRect& spot, bool collapsed) {
  HBITMAP picture = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(collapsed ? 32822 : 32821));
  if (!picture) return;
  BITMAP size{};
  ::GetObjectW(picture, sizeof(size), &size);
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, picture);
  const int side = PxUiGetCtrlDPISize(21);
  ::TransparentBlt(dc, spot.left, spot.top, side, side, source, 0, 0, size.bmWidth, std::abs(size.bmHeight),
                   RGB(255, 255, 255));
  ::SelectObject(source, old);
  ::DeleteDC(source);
  ::DeleteObject(picture);
}

// A title in bold on the row, cut with an ellipsis before the right end.
void drawTitle(HDC dc, const CString& text, CRect row) {
  HFONT base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW description{};
  ::GetObjectW(base, sizeof(description), &description);
  description.lfWeight = FW_BOLD;
  HFONT bold = ::CreateFontIndirectW(&description);
  // When the bold font cannot be made the stock font serves, and that one is not ours to delete,
  // hence the test before DeleteObject.
  HGDIOBJ old = ::SelectObject(dc, bold ? bold : base);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  ::DrawTextW(dc, text.GetString(), text.GetLength(), &row, DT_SINGLELINE | DT_WORD_ELLIPSIS);
  ::SelectObject(dc, old);
  if (bold) ::DeleteObject(bold);
}

}  // namespace

// Called from the upper window's OnPaint with its DC, so coordinates are those of availableWnd,
// which is as wide as the dialog's client area.
void CKvMaterialDialog::PaintUpperTitle(HDC dc) {
  const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
  CRect row(0, 0, m_clientWidth, title);
  ::FillRect(dc, &row, ::GetSysColorBrush(COLOR_BTNFACE));
  const CString text = materialText(1001).IsEmpty() ? CString(L"图形中可用的材质") : materialText(1001);
  drawTitle(dc, text, CRect(2, 2, m_clientWidth - 2 * title - gap, title - 2));
  // The view toggle: a black box with a white edge.
  const CRect toggle = ViewToggleRect();
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
  ::Rectangle(dc, toggle.left, 2, toggle.right, title - 2);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  drawToggle(dc, UpperToggleRect(), upperHeight == title);
}

// The gap and the lower title row; the editor covers the rest.
void CKvMaterialDialog::OnPaint() {
  CPaintDC dc(this);
  HDC hdc = dc.GetSafeHdc();
  const int title = PxUiGetCtrlDPISize(kTitleHeight), gap = PxUiGetCtrlDPISize(kGap);
  CRect frame(0, upperHeight, m_clientWidth, upperHeight + gap);
  ::FillRect(hdc, &frame, ::GetSysColorBrush(COLOR_BTNSHADOW));
  const int lowerTop = upperHeight + gap;
  CRect row(0, lowerTop, m_clientWidth, lowerTop + title);
  ::FillRect(hdc, &row, ::GetSysColorBrush(COLOR_BTNFACE));
  CString text;
  text.Format(materialText(1002).IsEmpty() ? L"材质编辑器 - %s" : materialText(1002).GetString(),
              currentMaterialName.GetString());
  drawTitle(hdc, text, CRect(2, lowerTop + 2, m_clientWidth - title - 2, lowerTop + title - 2));
  drawToggle(hdc, LowerToggleRect(), LowerHeight() == title);
}

void CKvMaterialDialog::SetButtonIcon(CWnd* button, UINT iconId) {
  if (!button || !button->GetSafeHwnd()) return;
  const int cx = PxUiGetImageDPICx() / 2, cy = PxUiGetImageDPICy() / 2;
  auto* icon = static_cast<HICON>(
      ::LoadImageW(getModuleResourceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
  // BM_SETIMAGE returns the icon shown before. The button does not own its icons, so the replaced
  // one is destroyed here; a failed load leaves the button without an icon.
  auto* shown = reinterpret_cast<HICON>(button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
  if (shown && shown != icon) ::DestroyIcon(shown);
}

void CKvMaterialDialog::ReleaseButtonIcon(CWnd* button) {
  // To be called before the button's window goes, since without a window the icon can no longer be
  // fetched.
  if (!button || !button->GetSafeHwnd()) return;
  auto* shown = reinterpret_cast<HICON>(button->SendMessage(BM_SETIMAGE, IMAGE_ICON, 0));
  if (shown) ::DestroyIcon(shown);
}

CRect CKvMaterialDialog::SingleSwatchArea() const {
  const int margin = PxUiGetCtrlDPISize(kArrowWidth);
  CRect area(m_listRect.left + margin, m_listRect.top, m_listRect.right - margin, m_listRect.bottom);
  // A collapsed section or a very narrow panel gives an empty rectangle, which OnPaint skips and
  // which no click can hit.
  if (area.Width() <= 0 || area.Height() <= 0) return CRect();
  return area;
}

void CKvMaterialDialog::SetViewMode(int mode) {
  // Asking for the current mode changes nothing; this also keeps savedViewMode from becoming 3,
  // which would trap ToggleViewMode in single-swatch mode.
  if (mode == viewMode || mode < 0 || mode > 3) return;
  const bool single = mode == 3;
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->ShowWindow(single ? SW_HIDE : SW_SHOW);
  for (CKvLeftRightButton* arrow : {prevButton.get(), nextButton.get()})
    if (arrow && arrow->GetSafeHwnd()) arrow->ShowWindow(single ? SW_SHOW : SW_HIDE);
  if (single) savedViewMode = viewMode;
  viewMode = mode;
  // Follows the assignment, because the radio mark is taken from viewMode.
  applyContextMenuStates(contextMenu ? ::GetSubMenu(contextMenu, 0) : nullptr);
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->Invalidate();
}

void CKvMaterialDialog::showMaterialAt(int index) {
  const int count = CountListedMaterials();
  if (index < 0 || index >= count) return;
  CString name;
  int shape = kSwatchSphere;
  if (!FindMaterialAtPosition(index, name, shape)) return;
  currentMaterialName = name;
  currentSwatchShape = shape;
  if (viewMode == 3 && availableWnd && availableWnd->GetSafeHwnd()) availableWnd->Invalidate();
  LoadEditor();
}

void CKvMaterialDialog::ShowPreviousMaterial() {
  int position = -1, shape = kSwatchSphere;
  CString text;
  ReadMaterialTag(currentMaterialName, position, shape, text);
  // Wraps around: with 4 listed, "Global" (-1) gives -2 and so index 3, position 1 gives 0, which
  // is "Global", and position 3 gives 2.
  showMaterialAt(position - 1 < 0 ? CountListedMaterials() - 1 : position - 1);
}

void CKvMaterialDialog::ShowNextMaterial() {
  int position = -1, shape = kSwatchSphere;
  CString text;
  ReadMaterialTag(currentMaterialName, position, shape, text);
  // The -1 of "Global" stands for index 0, so its successor is 1, not 0. With 4 listed, position 3
  // gives 4, which wraps to 0; with "Global" alone, 1 wraps to 0 as well.
  const int target = position == -1 ? 1 : position + 1;
  showMaterialAt(target < CountListedMaterials() ? target : 0);
}

void CKvMaterialDialog::LoadEditor() {
  // currentMaterialName and currentSwatchShape must be set before, as the menu states and the
  // strip's icon are taken from them.
  applyContextMenuStates(contextMenu ? ::GetSubMenu(contextMenu, 0) : nullptr);
  if (buttonStrip && buttonStrip->GetSafeHwnd()) buttonStrip->ShowSwatchShapeIcon(currentSwatchShape);
  showDeleteButtonState();
  if (editorPanel && editorPanel->GetSafeHwnd()) editorPanel->LoadCurrentMaterial();
}

// The strip's Delete follows the current material. While the panel is
// disabled the state it gets back on enabling is the one set.
void CKvMaterialDialog::showDeleteButtonState() {
  CWnd* button = buttonStrip && buttonStrip->GetSafeHwnd() ? buttonStrip->GetDlgItem(5004) : nullptr;
  if (!button) return;
  const BOOL offered = deleteOffered() ? TRUE : FALSE;
  if (panelEnableState == 1)
    m_enabledStates[button->GetSafeHwnd()] = offered;
  else
    button->EnableWindow(offered);
}

void CKvMaterialDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  layOut(cx, cy);
}

void CKvMaterialDialog::OnDestroy() {
  if (toolTip.GetSafeHwnd()) toolTip.DestroyWindow();
  // Each window is destroyed while its object still exists, then the object is reset. The list and
  // arrows go before availableWnd, their parent, and the menu after the arrows that were given its
  // popup.
  if (editorPanel && editorPanel->GetSafeHwnd()) editorPanel->DestroyWindow();
  editorPanel.reset();
  if (buttonStrip && buttonStrip->GetSafeHwnd()) buttonStrip->DestroyWindow();
  buttonStrip.reset();
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->DestroyWindow();
  for (CKvLeftRightButton* arrow : {prevButton.get(), nextButton.get()})
    if (arrow && arrow->GetSafeHwnd()) arrow->DestroyWindow();
  prevButton.reset();
  nextButton.reset();
  if (contextMenu) ::DestroyMenu(contextMenu);
  contextMenu = nullptr;
  if (availableWnd && availableWnd->GetSafeHwnd()) availableWnd->DestroyWindow();
  swatchList.reset();
  availableWnd.reset();
  currentSwatchShape = kSwatchSphere;
  viewMode = 1;
  savedViewMode = 1;
  CDialog::OnDestroy();
}

BOOL CKvMaterialDialog::OnListNotify(NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      // Only the change from unselected to selected counts; deselection and other state changes
      // are ignored.
      if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
          !(change->uOldState & LVIS_SELECTED))
        SelectMaterialAt(change->iItem);
      return FALSE;
    }
    case NM_CLICK:
    case NM_RCLICK: {
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
      LVHITTESTINFO hit{};
      hit.pt = click->ptAction;
      // The item is found from the click point; a click beside the items gives -1 and keeps the
      // current material.
      const int item = swatchList ? swatchList->HitTest(&hit) : -1;
      if (item >= 0) {
        currentMaterialIndex = item;
        SelectMaterialAt(item);
      }
      // Selects again after a click on empty space, where the list control drops its selection.
      if (swatchList) swatchList->SelectItem(currentMaterialIndex);
      if (header->code == NM_RCLICK && swatchList) {
        CPoint point = click->ptAction;
        swatchList->ClientToScreen(&point);
        ShowContextMenu(point);
      }
      *result = 0;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void CKvMaterialDialog::RefreshPanel() {
  panelDatabase = oddbHostApplicationServices()->workingDatabase();
  // panelDatabase has to be set first, and the positions must be assigned before materials are
  // counted or looked up by index.
  prepareDrawing();
  // Only the drawing copied from tells whether the copy is gone.
  if (hasCopiedMaterial && copiedMaterialDrawing == panelDatabase && !materialExists(copiedMaterialName))
    hasCopiedMaterial = false;
  const int count = CountListedMaterials();
  // The current material stays current while the drawing holds it; else
  // the one at its list index, or "Global".
  if (!materialExists(currentMaterialName)) {
    int index = currentMaterialIndex;
    // Index 5 in a drawing that lists 3 materials becomes -1 and thus "Global"; index 2 picks the
    // material now shown there.
    if (index < 0 || index >= count) index = -1;
    CString name;
    int shape = kSwatchSphere;
    if (FindMaterialAtPosition(index < 0 ? 0 : index, name, shape)) {
      currentMaterialName = name;
      currentSwatchShape = shape;
    }
  }
  int position = -1;
  CString text;
  // Reads the shape into currentSwatchShape too, so a material that stayed current gets the shape
  // its tag holds now.
  ReadMaterialTag(currentMaterialName, position, currentSwatchShape, text);
  if (swatchList && swatchList->GetSafeHwnd() && viewMode != 3) swatchList->Refill();
  if (viewMode == 3 && availableWnd && availableWnd->GetSafeHwnd()) availableWnd->Invalidate();
  // The current material stays current: its own item is selected, not the
  // one at an index that another material may hold by now.
  currentMaterialIndex = position < 0 ? 0 : position;
  if (swatchList && swatchList->GetSafeHwnd()) swatchList->SelectItem(currentMaterialIndex);
  LoadEditor();
}

void CKvMaterialDialog::SelectMaterialAt(int index) {
  CString name;
  int shape = kSwatchSphere;
  if (!FindMaterialAtPosition(index, name, shape)) return;
  // Compared before the assignment. The SelectItem call below can bring a notification back into
  // this method; the name is then the same, so the editor is not loaded twice.
  const bool changed = currentMaterialName != name;
  currentMaterialName = name;
  currentSwatchShape = shape;
  if (index != 0 && swatchList && swatchList->GetSafeHwnd()) swatchList->SelectItem(index);
  if (changed) LoadEditor();
}

// The panel's children and theirs.
std::vector<CWnd*> CKvMaterialDialog::panelWindows() const {
  std::vector<CWnd*> windows;
  if (!GetSafeHwnd()) return windows;
  // Two levels are gathered: direct children such as the strip and the editor, and the windows
  // inside them, such as the list in availableWnd and the strip's buttons.
  for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow()) {
    windows.push_back(child);
    for (CWnd* inner = child->GetTopWindow(); inner; inner = inner->GetNextWindow()) windows.push_back(inner);
  }
  return windows;
}

void CKvMaterialDialog::rememberEnabledStates() {
  m_enabledStates.clear();
  for (CWnd* window : panelWindows()) m_enabledStates.emplace(window->GetSafeHwnd(), window->IsWindowEnabled());
}

void CKvMaterialDialog::EnablePanel(bool enable) {
  if (!enable) {
    // A second disable must stop here: remembering the states again would record the windows as
    // disabled, and enabling could not bring them back.
    if (panelEnableState == 1) return;
    if (panelEnableState == 0) rememberEnabledStates();
  } else if (panelEnableState == 0) {
    return;
  }
  if (GetSafeHwnd()) {
    for (CWnd* child : panelWindows()) {
      BOOL state = enable;
      if (enable) {
        // A window that was disabled before stays so, such as the Delete button for "Global"; one
        // without a record, created in the meantime, is enabled.
        auto before = m_enabledStates.find(child->GetSafeHwnd());
        if (before != m_enabledStates.end() && !before->second) state = FALSE;
      }
      child->EnableWindow(state);
    }
    Invalidate();
  }
  panelEnableState = enable ? 0 : 1;
}

LRESULT CKvMaterialDialog::OnRefreshMessage(WPARAM, LPARAM) {
  RefreshPanel();
  return 1;
}
