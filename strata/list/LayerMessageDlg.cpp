/*
 * Shows a modal message whose layout is worked out while it paints. The caller sets texts, icon,
 * buttons and lines before the dialog runs; OnInitDialog copies the texts and visibility to the
 * controls once they are attached. OnPaint draws into an off-screen bitmap, measures the lines,
 * resizes the window to end at the button band, and then places the controls and picks the default
 * button. Each way of closing records its source in m_closedBy, since the dialog result alone
 * can't tell the third button from OK.
 */
#include "LayerMessageDlg.h"

#include "../frame/StrataResources.h"

#include <host/System.h>
#include <host/UiLibrary.h>
#include <mfc/Dc.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

#include <utility>

namespace {

// Pixel height of the off-screen bitmap. It doesn't follow the client height, because the text may
// need more room than the window has before it is resized.
constexpr int kBitmapHeight = 1000;
// Wraps at words, and also breaks a single word that is wider than the line.
constexpr UINT kWrappedText = DT_WORDBREAK | DT_EDITCONTROL;

LPCWSTR systemIconOf(int icon) {
  switch (icon) {
    case CLayerMessageDlg::kWarningIcon: return IDI_WARNING;
    case CLayerMessageDlg::kInformationIcon: return IDI_INFORMATION;
    case CLayerMessageDlg::kQuestionIcon: return IDI_QUESTION;
    case CLayerMessageDlg::kErrorIcon: return IDI_ERROR;
    default: return nullptr;
  }
}

// DEFAULT_GUI_FONT's face at the weight and the DPI-scaled height.
CFont* guiFont(int weight, int height) {
  LOGFONT font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfWeight = weight;
  // A positive lfHeight asks for the cell height, not the character height. The caller owns the
  // returned font; here the dialog's destructor deletes it.
  font.lfHeight = PxUiGetCtrlDPISize(height);
  auto* made = new CFont;
  made->CreateFontIndirect(&font);
  return made;
}

CRect rectInParent(const CWnd& control, const CWnd& dialog) {
  CRect rect;
  control.GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

}  // namespace

IMPLEMENT_DYNAMIC(CLayerMessageDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CLayerMessageDlg, CKvUiDialog)
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_SYSCOMMAND()
  ON_BN_CLICKED(CLayerMessageDlg::kThirdButtonId, &CLayerMessageDlg::OnThird)
  ON_BN_CLICKED(CLayerMessageDlg::kCheckBoxId, &CLayerMessageDlg::OnCheck)
END_MESSAGE_MAP()

CLayerMessageDlg::CLayerMessageDlg(CWnd* parent, HINSTANCE resources)
    : CKvUiDialog(IDD, parent, resources),
      m_pNormalFont(guiFont(FW_NORMAL, 12)),
      m_pEmphasisFont(guiFont(FW_MEDIUM, 15)),
      m_strCaption(L"Tessarix"),
      m_strOkText(strataText(208, L"OK")),
      m_strCancelText(strataText(209, L"Cancel")),
      m_nTextIndent(PxUiGetCtrlDPISize(10)) {
  // The literal caption stays only when the product gives no title; SetCaption can still replace
  // either.
  if (const wchar_t* title = CJwSystem::instance()->productInfo().productTitle())
    m_strCaption = title;
}

CLayerMessageDlg::~CLayerMessageDlg() {
  delete m_pNormalFont;
  delete m_pEmphasisFont;
  // The array holds bare pointers, so each Line made in AddLine is deleted here.
  for (Line* line : m_lines)
    delete line;
  m_lines.clear();
}

void CLayerMessageDlg::SetMessageIcon(BOOL show, int icon) {
  // A call with show unset changes nothing, so it doesn't remove an icon set earlier.
  if (!show)
    return;
  m_nIcon = icon;
  m_nTextIndent = 50;
}

void CLayerMessageDlg::AddLine(const CString& text, BOOL emphasised) {
  // The colour is fixed when the line is added; the font is chosen from the emphasis only at
  // painting.
  m_lines.push_back(new Line{text, emphasised ? RGB(0, 0, 125) : ::GetSysColor(COLOR_WINDOWTEXT), emphasised});
}

void CLayerMessageDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_okButton);
  DDX_Control(pDX, IDCANCEL, m_cancelButton);
  DDX_Control(pDX, kThirdButtonId, m_thirdButton);
  DDX_Control(pDX, kCheckBoxId, m_checkBox);
}

BOOL CLayerMessageDlg::PreTranslateMessage(MSG* msg) {
  // Escape is swallowed before dialog handling can turn it into a Cancel.
  if (!m_bClosable && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
    return TRUE;
  return CKvUiDialog::PreTranslateMessage(msg);
}

BOOL CLayerMessageDlg::OnInitDialog() {
  // Has to come first: the control members are attached through DoDataExchange, and the calls
  // below need their windows.
  CKvUiDialog::OnInitDialog();
  SetWindowText(m_strCaption);
  m_thirdButton.SetWindowText(m_strThirdText);
  m_okButton.SetWindowText(m_strOkText);
  m_cancelButton.SetWindowText(m_strCancelText);
  m_okButton.ShowWindow(m_bShowOk ? SW_SHOW : SW_HIDE);
  m_cancelButton.ShowWindow(m_bShowCancel ? SW_SHOW : SW_HIDE);
  m_thirdButton.ShowWindow(m_bShowThird ? SW_SHOW : SW_HIDE);
  m_checkBox.ShowWindow(m_bShowCheck ? SW_SHOW : SW_HIDE);
  return FALSE;  // the painting places the focus
}

void CLayerMessageDlg::OnOK() {
  m_closedBy = IDOK;
  CKvUiDialog::OnOK();
}

void CLayerMessageDlg::OnCancel() {
  m_closedBy = IDCANCEL;
  CKvUiDialog::OnCancel();
}

void CLayerMessageDlg::OnThird() {
  m_closedBy = kThirdButtonId;
  // The result is IDOK, as for the OK button; ClosedBy tells the two apart.
  EndDialog(IDOK);
}

void CLayerMessageDlg::OnCheck() {
  m_bChecked = !m_bChecked;
}

void CLayerMessageDlg::OnClose() {
  // Closing the window gives the result IDCANCEL like the Cancel button, but leaves 0 in ClosedBy.
  m_closedBy = 0;
  EndDialog(IDCANCEL);
}

void CLayerMessageDlg::OnSysCommand(UINT command, LPARAM lParam) {
  // The system uses the low four bits of the command itself, so they are masked off before the
  // comparison.
  if ((command & 0xFFF0) == SC_CLOSE && !m_bClosable)
    return;  // the system menu's Close is greyed
  CKvUiDialog::OnSysCommand(command, lParam);
}

void CLayerMessageDlg::OnPaint() {
  CRect client;
  GetClientRect(&client);
  CPaintDC paintDc(this);
  CDC memoryDc;
  memoryDc.CreateCompatibleDC(&paintDc);
  CBitmap bitmap;
  // Made from the paint DC: a new memory DC holds a monochrome bitmap, and one compatible with it
  // would lose the colours.
  bitmap.CreateCompatibleBitmap(&paintDc, client.Width(), kBitmapHeight);
  CBitmap* previousBitmap = memoryDc.SelectObject(&bitmap);
  memoryDc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  memoryDc.SetBkMode(TRANSPARENT);
  const int margin = PxUiGetCtrlDPISize(10);

  if (LPCWSTR iconName = systemIconOf(m_nIcon)) {
    HICON icon = ::LoadIconW(nullptr, iconName);
    memoryDc.DrawIcon(margin, margin, icon);
    ::DestroyIcon(icon);
  }

  CRect text(m_nTextIndent, client.top + margin, client.right - margin, client.top + margin + PxUiGetCtrlDPISize(1000));
  for (unsigned i = 0; i < m_lines.length(); ++i) {
    const Line& line = *m_lines[i];
    CFont* previous = memoryDc.SelectObject(line.emphasised ? m_pEmphasisFont : m_pNormalFont);
    memoryDc.SetTextColor(line.colour);
    // DrawText returns the height it used, which moves the top down for the next line.
    text.top += memoryDc.DrawText(line.text, &text, kWrappedText);
    memoryDc.SelectObject(previous);
    const bool last = i + 1 == m_lines.length();
    text.top += last && m_nIcon != kNoIcon ? PxUiGetCtrlDPISize(30) : margin;
  }
  const int textEnd = m_lines.isEmpty() ? text.top + margin : static_cast<int>(text.top);
  const CRect band(0, textEnd, client.right, textEnd + PxUiGetCtrlDPISize(35));
  memoryDc.FillSolidRect(&band, ::GetSysColor(COLOR_BTNFACE));

  // The window ends where the button band ends.
  if (client.bottom != band.bottom) {
    CRect window;
    GetWindowRect(&window);
    // The frame height is window minus client. With a band bottom of 91, a window of 110 and a
    // client of 80, the new height is 121.
    SetWindowPos(nullptr, 0, 0, window.Width(), band.bottom + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CRect after;
  // Read again because the resize above may have changed the client area that has to be filled.
  GetClientRect(&after);
  paintDc.BitBlt(0, 0, after.Width(), after.Height(), &memoryDc, 0, 0, SRCCOPY);
  memoryDc.SelectObject(previousBitmap);

  placeControls(client, band.bottom);
  chooseDefaultButton();
}

void CLayerMessageDlg::placeControls(const CRect& client, int bandBottom) {
  const int inset = PxUiGetCtrlDPISize(5);
  const int gap = PxUiGetCtrlDPISize(2);
  const CRect check = rectInParent(m_checkBox, *this);
  m_checkBox.MoveWindow(check.left, bandBottom - inset - check.Height(), check.Width(), check.Height());
  const CRect cancel = rectInParent(m_cancelButton, *this);
  // Cancel's size is used for all three buttons, even when Cancel is hidden.
  const int width = cancel.Width();
  const int height = cancel.Height();
  const int top = bandBottom - inset - height;
  // Buttons are laid from right to left. Unscaled, with a client width of 400 and buttons 75 wide,
  // Cancel starts at 320, OK at 243 and the third at 166; without Cancel, OK starts at 320.
  int right = client.right - inset;
  if (m_bShowCancel) {
    m_cancelButton.MoveWindow(right - width, top, width, height);
    right -= width + gap;
  }
  m_okButton.MoveWindow(right - width, top, width, height);
  right -= width + gap;
  m_thirdButton.MoveWindow(right - width, top, width, height);
}

void CLayerMessageDlg::chooseDefaultButton() {
  CButton* order[3] = {&m_thirdButton, &m_okButton, &m_cancelButton};
  if (!m_bDefaultLeft)
    std::swap(order[0], order[2]);
  CButton* chosen = nullptr;
  for (CButton* button : order) {
    // IsWindowVisible also requires the dialog itself to be visible, so this choice works during
    // painting but would find no button in OnInitDialog.
    if (!chosen && button->IsWindowVisible())
      chosen = button;
  }
  if (!chosen)
    return;
  for (CButton* button : order)
    button->SetButtonStyle(button == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  chosen->SetFocus();
}
