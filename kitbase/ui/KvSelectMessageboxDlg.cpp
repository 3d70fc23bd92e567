/*
 * Shows a modal message with an icon, a heading, an optional description, a list of items to
 * choose from and an optional bottom strip with a check box and a Cancel button. The caller adds
 * items and sets texts first; OnInitDialog then measures the texts and stores a rectangle for each
 * part, and both painting and mouse hit tests work from those rectangles. Mouse and arrow keys
 * move m_focusIndex, which is also the result, while m_hoverIndex follows the mouse for display.
 * Closing with OK records the check box state before its window is destroyed.
 */
#include <kitbase/ui/KvSelectMessageboxDlg.h>

#include <kitbase/utils/ResourceHandle.h>

#include <host/UiLibrary.h>
#include <moduleframe/ResText.h>

#include <mfc/Dc.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>
#include <win32/Module.h>
#include <win32/Resources.h>

#include <algorithm>

namespace {

// Shared by measuring and drawing, which must wrap alike or a text would not fit its rectangle.
// DT_EDITCONTROL leaves out a last line that is only partly visible, so a height that is too small
// loses a whole line.
constexpr UINT kWrapped = DT_WORDBREAK | DT_EDITCONTROL;

int scaledSize(int size) { return PxUiGetCtrlDPISize(size); }

// Gives the name of a system icon, to be loaded with a null instance. Null for any other type
// makes Draw leave the icon out.
LPCWSTR stockIconOf(int type) {
  switch (type) {
    case CKvSelectMessageboxDlg::IconWarning: return IDI_WARNING;
    case CKvSelectMessageboxDlg::IconInformation: return IDI_INFORMATION;
    case CKvSelectMessageboxDlg::IconQuestion: return IDI_QUESTION;
    case CKvSelectMessageboxDlg::IconError: return IDI_ERROR;
    default: return nullptr;
  }
}

// Right and bottom edges are outside, as usual for a RECT: a box from 10 to 20 holds 10 to 19.
bool holds(const RECT& rect, CPoint point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvSelectMessageboxDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvSelectMessageboxDlg, CKvUiDialog)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_ERASEBKGND()
  ON_BN_CLICKED(CKvSelectMessageboxDlg::kCheckBoxId, &CKvSelectMessageboxDlg::OnBnClickedCheck1)
  ON_BN_CLICKED(CKvSelectMessageboxDlg::kCancelButtonId, &CKvSelectMessageboxDlg::OnBnClickedCancel)
END_MESSAGE_MAP()

CKvSelectMessageboxDlg::CKvSelectMessageboxDlg(CWnd* parent, HINSTANCE)
    : CKvUiDialog(IDD, parent, getResourceHandle()),
      m_descriptionGap(scaledSize(18)),
      m_itemsGap(scaledSize(20)),
      m_marginLeft(scaledSize(10)),
      m_marginTop(scaledSize(10)),
      m_marginRight(scaledSize(15)),
      m_itemSpacing(scaledSize(10)),
      m_title(ResText(20076, L"警告").load()),
      m_windowWidth(scaledSize(320)) {
  // Both fonts start from the stock GUI font. The text font is created before weight and height
  // are changed, so only the instruction font is heavier and larger.
  LOGFONT font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  m_textFont.CreateFontIndirect(&font);
  font.lfWeight = 560;
  // A positive lfHeight asks for the height of the character cell, not of the characters alone.
  font.lfHeight = scaledSize(17);
  m_instructionFont.CreateFontIndirect(&font);
  // kitbase's own module when kitbaseres cannot be had.
  HINSTANCE resources = getResourceHandle();
  // The dialog owns the bitmap and deletes it in the destructor. If loading fails the handle is
  // null and drawItem leaves the arrow out.
  m_arrowBitmap = ::LoadBitmapW(resources ? resources : ::GetModuleHandleW(L"kitbase.dll"),
                                MAKEINTRESOURCEW(kArrowBitmapId));
}

CKvSelectMessageboxDlg::~CKvSelectMessageboxDlg() {
  ReleaseSelectedItems();
  if (m_arrowBitmap)
    ::DeleteObject(m_arrowBitmap);
}

void CKvSelectMessageboxDlg::AddSelectedItem(const CString& title, const CString& description) {
  auto* item = new SelectedItem;
  item->title = title;
  item->description = description;
  // The dialog owns the item from here on. Its position in order of adding is the index used by
  // the other methods and returned by SelectResult.
  m_items.Add(item);
}

void CKvSelectMessageboxDlg::SetItemEnable(int index, bool enable) {
  if (index >= m_items.GetSize())
    return;
  m_items[index]->enabled = enable;
}

void CKvSelectMessageboxDlg::SetItemFocus(int index) {
  // Only an index past the end is refused, so items must be added before one is focused. With -1
  // nothing is focused, and OnOK closes nothing until an item is chosen.
  if (index >= m_items.GetSize())
    return;
  m_focusIndex = index;
}

// The texts are only stored. Their rectangles are measured once, in OnInitDialog, so set them
// before the dialog is shown.
void CKvSelectMessageboxDlg::SetTitleText(const CString& text) { m_title = text; }
void CKvSelectMessageboxDlg::SetWarnningText(const CString& text) { m_warningText = text; }
void CKvSelectMessageboxDlg::SetWarnningDescription(const CString& text) { m_warningDescription = text; }
void CKvSelectMessageboxDlg::SetCheckButtonText(const CString& text) { m_checkText = text; }

void CKvSelectMessageboxDlg::SetCancelButtonText(const CString& text) {
  // An empty text asks for the default label, not for a dialog without the button.
  m_cancelText = text.IsEmpty() ? CString(ResText(20077, L"取消").load()) : text;
}

void CKvSelectMessageboxDlg::SetIconResId(IconType type) { m_iconType = type; }
// Taken as it stands, without scaledSize, unlike the default width set in the constructor.
void CKvSelectMessageboxDlg::SetWindowWidth(int width) { m_windowWidth = width; }
void CKvSelectMessageboxDlg::SetOnCheckChange(void (*callback)(CKvSelectMessageboxDlg*)) { m_onCheckChange = callback; }
// Selects the layout without items and lets OnOK close without looking at the current item.
void CKvSelectMessageboxDlg::setNoSelectItem() { m_noSelectItem = true; }

// Reads the live control while it exists and stores the answer; once the dialog has closed it
// returns the state last stored.
bool CKvSelectMessageboxDlg::IsCheck() const {
  if (m_checkBox.m_hWnd)
    m_checked = m_checkBox.GetCheck() == BST_CHECKED;
  return m_checked;
}

CString CKvSelectMessageboxDlg::GetItemTitle(int index) const {
  // Any index outside the list gives an empty string, so a result of "nothing focused" can be
  // passed in as it is.
  return index >= 0 && index < m_items.GetSize() ? m_items[index]->title : CString();
}

CString CKvSelectMessageboxDlg::GetItemDescription(int index) const {
  return index >= 0 && index < m_items.GetSize() ? m_items[index]->description : CString();
}

// Gives the focused item however the dialog ended, so check first that it was not cancelled. A
// focus of -1 comes out as 4294967295.
unsigned int CKvSelectMessageboxDlg::SelectResult() const { return static_cast<unsigned int>(m_focusIndex); }

void CKvSelectMessageboxDlg::ReleaseSelectedItems() {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
    delete m_items[i];
  m_items.RemoveAll();
}

void CKvSelectMessageboxDlg::DoDataExchange(CDataExchange* pDX) { CKvUiDialog::DoDataExchange(pDX); }

BOOL CKvSelectMessageboxDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  SetWindowText(m_title);
  CRect window;
  GetWindowRect(&window);
  // The width must be final before anything is measured, since it decides where lines wrap. The
  // height is provisional; layoutBottom replaces it with the one the content needs.
  MoveWindow(window.left, window.top, m_windowWidth, scaledSize(1000));
  // Without items only the no-item layout has a place to end.
  if (m_noSelectItem || m_items.GetSize() == 0)
    caculateNoSelectItemTextPosition();
  else
    CaculateTextPosition();
  // FALSE keeps the dialog manager from moving the focus to its first control, which would undo
  // the SetFocus on m_focusSink in layoutBottom.
  return FALSE;
}

// The host base's step after initialisation is not wanted here.
void CKvSelectMessageboxDlg::OnInitDialogFinish() {}

// Draws the text into a scratch bitmap and takes the height that DrawText returns. Left and right
// of the rectangle decide the wrapping; callers pass a bottom of 0 and set it from the result.
int CKvSelectMessageboxDlg::textHeight(const CString& text, CFont& font, const RECT& rect) {
  CClientDC window(this);
  CDC memory;
  memory.CreateCompatibleDC(&window);
  CRect client;
  GetClientRect(&client);
  CBitmap bitmap;
  // A bitmap of zero width or height is of no use for drawing, hence at least 1 by 1.
  bitmap.CreateCompatibleBitmap(&window, std::max(1, client.Width()), std::max(1, client.Height()));
  CBitmap* previousBitmap = memory.SelectObject(&bitmap);
  CFont* previousFont = memory.SelectObject(&font);
  RECT measured = rect;
  const int height = memory.DrawText(text, &measured, kWrapped);
  // Font and bitmap are selected out again before the bitmap and the memory DC are destroyed,
  // because GDI does not delete a bitmap that is still selected.
  memory.SelectObject(previousFont);
  memory.SelectObject(previousBitmap);
  return height;
}

void CKvSelectMessageboxDlg::layoutTexts() {
  CRect client;
  GetClientRect(&client);
  // Makes room for the icon that Draw puts at 10: unscaled, the margin goes from 10 to 50. The sum
  // is kept in the member, so this method is meant to run once per dialog.
  if (m_iconType != IconNone)
    m_marginLeft += scaledSize(40);
  m_instructionRect = {client.left + m_marginLeft, client.top + m_marginTop, client.right - m_marginRight, 0};
  m_instructionRect.bottom = m_instructionRect.top + textHeight(m_warningText, m_instructionFont, m_instructionRect);
  if (m_warningDescription.IsEmpty()) {
    // Reusing the heading's rectangle lets the callers continue from m_descriptionRect.bottom in
    // both cases, with no gap for a missing description.
    m_descriptionRect = m_instructionRect;
  } else {
    m_descriptionRect = {m_instructionRect.left, m_instructionRect.bottom + m_descriptionGap, m_instructionRect.right,
                         0};
    m_descriptionRect.bottom =
        m_descriptionRect.top + textHeight(m_warningDescription, m_textFont, m_descriptionRect);
  }
}

void CKvSelectMessageboxDlg::CaculateTextPosition() {
  layoutTexts();
  int y = m_descriptionRect.bottom + m_itemsGap;
  const int left = m_instructionRect.left;
  const int right = m_instructionRect.right;
  int yEnd = y;
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    SelectedItem* item = m_items[i];
    if (!item)
      continue;
    // Unscaled example with y = 100, a title 17 high and a description 14 high: the arrow spans
    // 105 to 129, the title 110 to 127, the description 129 to 143, and the item ends at 153. The
    // next item starts at 155; if this is the last, the content ends at 163.
    item->itemRect = {left, y, right, 0};
    const int top = y + m_marginTop;
    item->arrowRect = {left, top - scaledSize(5), left + scaledSize(24), top + scaledSize(24) - scaledSize(5)};
    item->titleRect = {left + scaledSize(24), top, right, 0};
    item->titleRect.bottom = top + textHeight(item->title, m_instructionFont, item->titleRect);
    item->descriptionRect = {left + scaledSize(24), item->titleRect.bottom + scaledSize(2), right, 0};
    item->descriptionRect.bottom =
        item->descriptionRect.top + textHeight(item->description, m_textFont, item->descriptionRect);
    item->itemRect.bottom = item->descriptionRect.bottom + m_itemSpacing;
    y = item->itemRect.bottom + scaledSize(2);
    yEnd = item->itemRect.bottom + m_itemSpacing;
  }
  layoutBottom(yEnd);
}

void CKvSelectMessageboxDlg::caculateNoSelectItemTextPosition() {
  layoutTexts();
  layoutBottom(m_descriptionRect.bottom + m_itemSpacing);
}

void CKvSelectMessageboxDlg::layoutBottom(int yEnd) {
  int height = yEnd;
  // Either text alone is enough for the strip; with neither, no control is created and the window
  // ends at yEnd.
  if (!m_checkText.IsEmpty() || !m_cancelText.IsEmpty()) {
    m_buttonAreaRect = {scaledSize(10), yEnd, m_windowWidth - scaledSize(110), yEnd + scaledSize(50)};
    CFont* dialogFont = GetFont();
    if (!m_checkText.IsEmpty()) {
      m_checkBox.Create(m_checkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, m_buttonAreaRect, this,
                        kCheckBoxId);
      m_checkBox.SetFont(dialogFont);
    }
    if (!m_cancelText.IsEmpty()) {
      // Unscaled, with a width of 320 and yEnd = 163, the button spans 220 to 293 across and 175
      // to 199 down. The check box ends at 210, so the two do not overlap.
      const RECT cancel = {m_windowWidth - scaledSize(100), yEnd + scaledSize(12), m_windowWidth - scaledSize(27), yEnd + scaledSize(36)};
      m_cancelButton.Create(m_cancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER, cancel, this,
                            kCancelButtonId);
      m_cancelButton.SetFont(dialogFont);
    }
    // Created without WS_VISIBLE. It takes the keyboard focus so that neither the check box nor
    // the Cancel button starts with it.
    m_focusSink.Create(m_cancelText, WS_CHILD | WS_TABSTOP | SS_NOTIFY | SS_CENTERIMAGE, m_buttonAreaRect, this,
                       kFocusSinkId);
    m_focusSink.SetFocus();
    height = yEnd + scaledSize(50);
  }
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  // Adds the frame and caption, which is window height minus client height, to the content height.
  // With a window of 1000, a client area of 970 and content of 213, the new height is 243.
  SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height() + height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // From here on the stored rectangles are valid and OnPaint may use them.
  m_layoutDone = 1;
}

void CKvSelectMessageboxDlg::OnPaint() {
  // A paint message that arrives before the layout is done gets default handling, because there
  // are no rectangles to draw into yet.
  if (!m_layoutDone) {
    CKvUiDialog::Default();
    return;
  }
  CPaintDC paint(this);
  Draw(paint);
}

// Draw fills the whole client area itself, so erasing first would only cause flicker.
BOOL CKvSelectMessageboxDlg::OnEraseBkgnd(CDC*) { return 0; }

// Paints into a memory bitmap and copies it over in one step, so the frequent redraws while the
// mouse moves do not flicker.
void CKvSelectMessageboxDlg::Draw(CDC& target) {
  CRect client;
  GetClientRect(&client);
  CDC dc;
  dc.CreateCompatibleDC(&target);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&target, std::max(1, client.Width()), std::max(1, client.Height()));
  CBitmap* previousBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  dc.SetBkMode(TRANSPARENT);

  if (LPCWSTR iconName = stockIconOf(m_iconType)) {
    HICON icon = ::LoadIconW(nullptr, iconName);
    dc.DrawIcon(scaledSize(10), scaledSize(10), icon);
    ::DestroyIcon(icon);
  }
  CFont* previousFont = dc.SelectObject(&m_instructionFont);
  dc.SetTextColor(::GetSysColor(COLOR_HOTLIGHT));
  RECT rect = m_instructionRect;
  dc.DrawText(m_warningText, &rect, kWrapped);
  if (!m_warningDescription.IsEmpty()) {
    dc.SelectObject(&m_textFont);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    rect = m_descriptionRect;
    dc.DrawText(m_warningDescription, &rect, kWrapped);
  }
  dc.SelectObject(previousFont);
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
    drawItem(dc, static_cast<int>(i));
  if (!m_checkText.IsEmpty() || !m_cancelText.IsEmpty())
    dc.FillSolidRect(0, m_buttonAreaRect.top, m_windowWidth - scaledSize(2), client.bottom - m_buttonAreaRect.top,
                     ::GetSysColor(COLOR_BTNFACE));
  target.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  // The bitmap must be out of the DC before both are destroyed at the end of the method.
  dc.SelectObject(previousBitmap);
}

void CKvSelectMessageboxDlg::drawItem(CDC& dc, int index) {
  const SelectedItem* item = m_items[index];
  if (!item)
    return;
  const RECT& box = item->itemRect;
  // A disabled item gets no frame or pressed look, but its arrow and its greyed texts are still
  // drawn below.
  if (item->enabled) {
    // The pressed look needs the button held down on an item that has both focus and hover.
    if (index == m_focusIndex && index == m_hoverIndex && m_mouseDown) {
      const int h = box.bottom - box.top;
      for (int k = 0; k < h; ++k) {
        // A vertical gradient from darker to lighter. For h = 50, row 0 gives -106, which wraps to
        // 150; row 25 gives 200 and row 49 gives 248. Adding 256 before the second remainder is
        // needed because % keeps the sign of a negative number.
        const int grey = ((::MulDiv(k, 100, h) - 106) % 256 + 256) % 256;
        // Narrows the first two and the last two rows to suggest rounded corners: row 0 is pulled
        // in by 2 pixels on each side and row 1 by 1.
        const int inset = k < 2 ? 2 - k : (k + 2 >= h ? h - k + 1 : 0);
        dc.FillSolidRect(box.left + inset, box.top + k, box.right - box.left - 2 * inset, 1,
                         RGB(grey, grey, grey));
      }
    }
    // With no brush RoundRect draws just its outline and leaves the gradient and background
    // visible.
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
    // Focus wins over hover. The two differ after an arrow key, which moves the focus while the
    // mouse stays on another item; that item then gets the plain outline.
    if (index == m_focusIndex) {
      RECT focus = {box.left + scaledSize(3), box.top + scaledSize(3), box.right - scaledSize(3), box.bottom - scaledSize(3)};
      dc.DrawFocusRect(&focus);
      CPen blue;
      blue.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
      CPen* previousPen = dc.SelectObject(&blue);
      dc.RoundRect(box.left, box.top, box.right, box.bottom, scaledSize(5), scaledSize(5));
      // The pen is a local object and has to be out of the DC before it is destroyed.
      dc.SelectObject(previousPen);
    } else if (index == m_hoverIndex) {
      dc.RoundRect(box.left, box.top, box.right, box.bottom, scaledSize(5), scaledSize(5));
    }
    dc.SelectObject(previousBrush);
  }
  if (m_arrowBitmap) {
    CDC arrow;
    arrow.CreateCompatibleDC(&dc);
    HGDIOBJ previous = arrow.SelectObject(static_cast<HGDIOBJ>(m_arrowBitmap));
    // Stretches the 24 by 24 source to the scaled arrow rectangle and leaves white pixels out, so
    // the background shows through.
    dc.TransparentBlt(item->arrowRect.left, item->arrowRect.top, item->arrowRect.right - item->arrowRect.left,
                      item->arrowRect.bottom - item->arrowRect.top, &arrow, 0, 0, 24, 24, RGB(255, 255, 255));
    arrow.SelectObject(previous);
  }
  COLORREF colour = ::GetSysColor(COLOR_GRAYTEXT);
  if (item->enabled)
    colour = ::GetSysColor(index == m_hoverIndex ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
  dc.SetTextColor(colour);
  CFont* previousFont = dc.SelectObject(&m_instructionFont);
  RECT rect = item->titleRect;
  dc.DrawText(item->title, &rect, kWrapped);
  dc.SelectObject(&m_textFont);
  rect = item->descriptionRect;
  dc.DrawText(item->description, &rect, kWrapped);
  dc.SelectObject(previousFont);
}

void CKvSelectMessageboxDlg::redrawNow() {
  // RDW_UPDATENOW paints before the call returns, so mouse and key feedback appears at once.
  // Without a window nothing is done.
  if (m_hWnd)
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Returns the index of the item under the point, or -1 for the gaps between items and, with
// enabledOnly, for disabled items.
int CKvSelectMessageboxDlg::itemAt(CPoint point, bool enabledOnly) const {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    const SelectedItem* item = m_items[i];
    if (item && (!enabledOnly || item->enabled) && holds(item->itemRect, point))
      return static_cast<int>(i);
  }
  return -1;
}

// Steps through the list with wrap-around and tries each position at most once. With three items
// and item 1 disabled, going down from 0 gives 2, and from 2 gives 0. From -1, down starts at the
// first item and up at the last. If none is enabled, the old index comes back.
int CKvSelectMessageboxDlg::nextEnabled(int from, int step) const {
  const int count = static_cast<int>(m_items.GetSize());
  if (count == 0)
    return from;
  int at = from;
  for (int tried = 0; tried < count; ++tried) {
    at = step < 0 ? (at <= 0 || at > count ? count - 1 : at - 1) : (at >= count - 1 || at < 0 ? 0 : at + 1);
    if (m_items[at] && m_items[at]->enabled)
      return at;
  }
  return from;
}

void CKvSelectMessageboxDlg::OnMouseMove(UINT, CPoint point) {
  const int under = itemAt(point, true);
  if (under >= 0) {
    // Still on the same item: no redraw for every small mouse movement.
    if (under == m_hoverIndex)
      return;
    m_hoverIndex = under;
    m_focusIndex = under;
    redrawNow();
  } else if (m_hoverIndex != -1) {
    // Only the hover is cleared; the focus, and with it the result, stays on the last item.
    m_hoverIndex = -1;
    redrawNow();
  }
}

void CKvSelectMessageboxDlg::OnLButtonDown(UINT, CPoint point) {
  // With the capture the button release arrives here even when the mouse has left the window, so
  // m_mouseDown is reset.
  SetCapture();
  m_mouseDown = 1;
  // Cleared first, so that a press between items leaves no item hovered.
  m_hoverIndex = -1;
  const int under = itemAt(point, true);
  if (under >= 0) {
    m_focusIndex = under;
    m_hoverIndex = under;
    redrawNow();
  }
  if (m_focusSink.m_hWnd)
    m_focusSink.SetFocus();
}

void CKvSelectMessageboxDlg::OnLButtonUp(UINT, CPoint point) {
  ::ReleaseCapture();
  m_mouseDown = 0;
  const int under = itemAt(point, true);
  // Dragging moves the focus along, so the item under the mouse at release counts: press on item
  // 0, drag to item 2, and the dialog closes with 2.
  if (under >= 0 && under == m_focusIndex) {
    recordCheck();
    // Calls the base directly; the check in this class's OnOK is not needed, as itemAt has found
    // an enabled item.
    CKvUiDialog::OnOK();
  }
}

// Catches the keys before the focused control gets them, so choosing an item works wherever the
// focus is.
BOOL CKvSelectMessageboxDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    switch (msg->wParam) {
      case VK_UP:
        m_focusIndex = nextEnabled(m_focusIndex, -1);
        redrawNow();
        return TRUE;
      case VK_DOWN:
        m_focusIndex = nextEnabled(m_focusIndex, +1);
        redrawNow();
        return TRUE;
      case VK_SPACE:
        // Space typed in the check box is left to the control, which toggles itself; elsewhere it
        // confirms the current item.
        if (m_checkBox.m_hWnd && msg->hwnd == m_checkBox.m_hWnd)
          break;
        OnOK();
        return TRUE;
      default:
        break;
    }
  }
  return CPxUiBaseDialog::PreTranslateMessage(msg);
}

// Has to run before the base OnOK, since the control cannot be read once the dialog's window is
// gone.
void CKvSelectMessageboxDlg::recordCheck() {
  if (m_checkBox.m_hWnd)
    m_checked = m_checkBox.GetCheck() == BST_CHECKED;
}

void CKvSelectMessageboxDlg::OnOK() {
  // No item to choose: an unavailable current item closes nothing.
  if (!m_noSelectItem && m_items.GetSize() > 0 &&
      (m_focusIndex < 0 || m_focusIndex >= m_items.GetSize() || !m_items[m_focusIndex]->enabled))
    return;
  recordCheck();
  CKvUiDialog::OnOK();
}

void CKvSelectMessageboxDlg::OnBnClickedCancel() { OnCancel(); }

void CKvSelectMessageboxDlg::OnBnClickedCheck1() {
  // The callback runs before the redraw, so items it enables or disables show their new state at
  // once. The box has toggled itself by then, and IsCheck gives the callback the new value.
  DoWhenCheckButtonClicked();
  redrawNow();
}

void CKvSelectMessageboxDlg::DoWhenCheckButtonClicked() {
  if (m_onCheckChange)
    m_onCheckChange(this);
}
