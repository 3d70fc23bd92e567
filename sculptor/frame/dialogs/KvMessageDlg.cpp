/*
 * Shows a message box whose height follows its text. The constructor prepares font, line colour
 * and button captions, the setters and added lines fill the members, and OnInitDialog copies the
 * captions into the controls. Every paint then draws icon and lines into an off-screen bitmap,
 * learns from drawLines where the button band starts, resizes the window to the band's bottom,
 * copies the bitmap to the screen and places buttons and focus. Positions in the dialog template
 * therefore matter only where placeControls reads them back.
 */
#include <sculptor/frame/dialogs/KvMessageDlg.h>

#include <sculptor/frame/SculptorResources.h>

#include <moduleframe/ResText.h>

#include <mfc/Dc.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

namespace {

// The bitmap is created before the text has been measured, so its height is fixed instead of taken
// from the window.
constexpr int kBitmapHeight = 1000;
constexpr int kIconAt = 10;
constexpr int kRightMargin = 10;
constexpr int kSpaceBelowIcon = 30;
constexpr int kButtonBand = 35;
constexpr int kButtonInset = 5;
constexpr int kButtonGap = 2;
constexpr UINT kWrappedText = DT_WORDBREAK | DT_EDITCONTROL;

// Null for kNoIcon and for unknown values, which makes OnPaint skip the icon. The names are system
// resources, hence the null instance when they are loaded.
LPCWSTR systemIconOf(int kind) {
  switch (kind) {
    case CKvMessageDlg::kWarning: return IDI_WARNING;
    case CKvMessageDlg::kInformation: return IDI_INFORMATION;
    case CKvMessageDlg::kQuestion: return IDI_QUESTION;
    case CKvMessageDlg::kError: return IDI_ERROR;
    default: return nullptr;
  }
}

// The control's rectangle in its dialog's client coordinates.
CRect rectInParent(const CWnd& control, const CWnd& dialog) {
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
  // client coordinates.
  CRect rect;
  control.GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKvMessageDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvMessageDlg, CKvUiDialog)
  ON_WM_PAINT()
  ON_BN_CLICKED(CKvMessageDlg::kCheckBoxId, &CKvMessageDlg::toggleChecked)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CKvMessageDlg::CKvMessageDlg()
    : CKvUiDialog(IDD, nullptr, getModuleResourceHandle()),
      m_messageFont(new CFont),
      m_lineColour(RGB(0, 0, 125)),
      m_okText(ResText(6414, L"确定").load()),
      m_cancelText(ResText(6415, L"取消").load()) {
  LOGFONT font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  // Only height and weight differ from the stock GUI font. A positive lfHeight is the height of
  // the whole character cell.
  font.lfHeight = 15;
  font.lfWeight = FW_MEDIUM;
  m_messageFont->CreateFontIndirect(&font);
}

CKvMessageDlg::~CKvMessageDlg() {
  delete m_messageFont;
  // The array holds plain pointers made by addMessageLine, so the dialog has to delete each line
  // itself.
  for (MessageLine* line : m_lines) delete line;
  m_lines.clear();
}

void CKvMessageDlg::setTitle(const CString& title) { m_title = title; }
void CKvMessageDlg::setCancelText(const CString& text) { m_cancelText = text; }
void CKvMessageDlg::setCheckText(const CString& text) { m_checkText = text; }
void CKvMessageDlg::hideOkButton() { m_okVisible = 0; }
void CKvMessageDlg::showCheckBox() { m_checkVisible = 1; }

void CKvMessageDlg::setPlainLayout() {
  // The default left margin of 50 leaves room for the icon. Without an icon, drawLines also leaves
  // 10 pixels instead of 30 below the last line.
  m_leftMargin = 10;
  m_iconKind = kNoIcon;
}

void CKvMessageDlg::addMessageLine(const CString& text) {
  m_lines.push_back(new MessageLine{text, m_lineColour, 1});
}

void CKvMessageDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Control(pDX, IDCANCEL, m_cancelButton);
  DDX_Control(pDX, kCheckBoxId, m_checkBox);
}

BOOL CKvMessageDlg::OnInitDialog() {
  // The base call comes first: in MFC it runs DoDataExchange, which binds the button members used
  // below.
  CKvUiDialog::OnInitDialog();
  SetWindowText(m_title);
  m_okButton.SetWindowText(m_okText);
  m_cancelButton.SetWindowText(m_cancelText);
  m_checkBox.SetWindowText(m_checkText);
  if (CWnd* holder = GetDlgItem(kDefaultHolderId)) holder->ShowWindow(SW_HIDE);
  return FALSE;  // the focus is placed as the dialog paints
}

// The member holds the state, and placeControls writes it back to the control at each paint.
void CKvMessageDlg::toggleChecked() { m_checked = !m_checked; }

int CKvMessageDlg::drawLines(CDC& dc, CRect text) {
  for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
    const MessageLine& line = *m_lines[i];
    CFont* previous = dc.SelectObject(m_messageFont);
    dc.SetTextColor(line.colour);
    text.top += dc.DrawText(line.text, &text, kWrappedText);
    // The font must not stay selected in the DC, because the destructor deletes it.
    dc.SelectObject(previous);
    const bool last = i + 1 == static_cast<int>(m_lines.size());
    if (!last)
      text.top += 2 * m_lineGap;
    else
      text.top += m_iconKind != kNoIcon ? kSpaceBelowIcon : 2 * m_lineGap;
  }
  return text.top;
}

void CKvMessageDlg::OnPaint() {
  CRect client;
  GetClientRect(&client);
  CPaintDC paintDc(this);
  CDC memoryDc;
  memoryDc.CreateCompatibleDC(&paintDc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paintDc, client.Width(), kBitmapHeight);
  CBitmap* previousBitmap = memoryDc.SelectObject(&bitmap);
  memoryDc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  memoryDc.SetBkMode(TRANSPARENT);

  if (LPCWSTR iconName = systemIconOf(m_iconKind)) {
    HICON icon = ::LoadIconW(nullptr, iconName);
    memoryDc.DrawIcon(kIconAt, kIconAt, icon);
    ::DestroyIcon(icon);
  }

  // The bottom lies far below the window so that long text is not clipped at the current height;
  // the right edge sets where words wrap.
  const CRect text(client.left + m_leftMargin, client.top + m_topMargin, client.right - kRightMargin,
                   client.top + client.bottom + kBitmapHeight);
  const int bandTop = drawLines(memoryDc, text);
  const CRect band(0, bandTop, client.right, bandTop + kButtonBand);
  memoryDc.FillSolidRect(&band, ::GetSysColor(COLOR_BTNFACE));

  // The window grows or shrinks to the band's bottom.
  CRect window;
  GetWindowRect(&window);
  CRect before;
  GetClientRect(&before);
  // Window height minus client height is the frame and caption, which the new height has to
  // include. With a window of 230, a client area of 200 and a band bottom at 90, the window
  // becomes 120 high.
  SetWindowPos(nullptr, 0, 0, window.Width(), band.bottom + window.Height() - before.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect after;
  GetClientRect(&after);
  paintDc.BitBlt(0, 0, after.Width(), after.Height(), &memoryDc, 0, 0, SRCCOPY);

  // The client rectangle from before the resize still serves, since the width was kept; vertical
  // positions come from the band.
  placeControls(client, band.bottom);
  chooseDefaultButton();

  // The bitmap is destroyed before the memory DC, so it has to be deselected first.
  memoryDc.SelectObject(previousBitmap);
}

void CKvMessageDlg::placeControls(const CRect& client, int bandBottom) {
  const CRect check = rectInParent(m_checkBox, *this);
  m_checkBox.MoveWindow(check.left, bandBottom - kButtonInset - check.Height(), check.Width(), check.Height());

  const CRect cancel = rectInParent(m_cancelButton, *this);
  // Cancel sits in the band's lower right corner and OK to its left in the same size. With a
  // client width of 300, a band bottom at 90 and a button of 75 by 23, Cancel spans 220 to 295 and
  // 62 to 85, and OK starts at 143.
  const CRect placedCancel(client.right - kButtonInset - cancel.Width(), bandBottom - kButtonInset - cancel.Height(),
                           client.right - kButtonInset, bandBottom - kButtonInset);
  m_cancelButton.MoveWindow(&placedCancel);
  m_okButton.MoveWindow(placedCancel.left - kButtonGap - placedCancel.Width(), placedCancel.top, placedCancel.Width(),
                        placedCancel.Height());

  m_okButton.ShowWindow(m_okVisible ? SW_SHOW : SW_HIDE);
  if (!m_checkVisible) {
    m_checkBox.ShowWindow(SW_HIDE);
  } else {
    m_checkBox.SetCheck(m_checked);
    if (m_checked) m_checkBox.SetFocus();
  }
}

void CKvMessageDlg::chooseDefaultButton() {
  CButton* chosen = nullptr;
  // IsWindowVisible is also false while the dialog itself is hidden; then nothing is chosen. The
  // test relies on placeControls having shown or hidden OK already.
  if (m_okButton.IsWindowVisible())
    chosen = &m_okButton;
  else if (m_cancelButton.IsWindowVisible())
    chosen = &m_cancelButton;
  if (!chosen) return;
  CWnd* holder = GetDlgItem(kDefaultHolderId);
  if (holder) holder->ModifyStyle(BS_DEFPUSHBUTTON, 0);
  chosen->SetButtonStyle(BS_DEFPUSHBUTTON, TRUE);
  chosen->SetFocus();
  if (holder) holder->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}
