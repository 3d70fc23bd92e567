#include "PortSettingDlgs.h"

#include "SettingsPanel.h"

#include "../PrintdeskResources.h"

#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <cwchar>
#include <cwctype>

namespace {

constexpr int kRates[] = {75, 110, 200, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400};
constexpr const wchar_t* kProtocols[] = {L"8N2", L"8N1", L"7N2", L"7O2", L"7E2", L"7N1", L"7O1", L"7E1"};
constexpr unsigned kWarningIcon = 48;

CString plotterCaption() { return panelText(20362, L"绘图仪"); }

}  // namespace

// ---------------------------------------------------------------- serial

BEGIN_MESSAGE_MAP(CKvPortSetting, CKvUiDialog)
  ON_BN_CLICKED(CKvPortSetting::kAdvanced, &CKvPortSetting::openAdvanced)
END_MESSAGE_MAP()

CKvPortSetting::CKvPortSetting() : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()) {}

void CKvPortSetting::setPortSettings(const PortSettings& settings) {
  m_settings = settings;
  m_inputTimeout = static_cast<UINT>(settings.inputTimeout);
  m_outputTimeout = static_cast<UINT>(settings.outputTimeout);
}

void CKvPortSetting::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kInputTimeout, m_inputTimeout);
  DDX_Text(pDX, kOutputTimeout, m_outputTimeout);
}

BOOL CKvPortSetting::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  CString title;
  title.Format(panelText(20359, L"设置 %s 端口"), m_settings.port.GetString());
  SetWindowText(title);
  int selected = static_cast<int>(std::size(kRates)) - 1;
  for (int i = 0; i < static_cast<int>(std::size(kRates)); ++i) {
    CString rate;
    rate.Format(L"%d", kRates[i]);
    SendDlgItemMessage(kRate, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rate.GetString()));
    if (kRates[i] == m_settings.rate) selected = i;
  }
  SendDlgItemMessage(kRate, CB_SETCURSEL, selected, 0);
  selected = static_cast<int>(std::size(kProtocols)) - 1;
  for (int i = 0; i < static_cast<int>(std::size(kProtocols)); ++i) {
    SendDlgItemMessage(kProtocol, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kProtocols[i]));
    if (m_settings.protocol == kProtocols[i]) selected = i;
  }
  SendDlgItemMessage(kProtocol, CB_SETCURSEL, selected, 0);
  const CString none = panelText(20349, L"无");
  const CString flows[] = {none, L"Xon/Xoff", panelText(20360, L"硬件")};
  for (const CString& flow : flows)
    SendDlgItemMessage(kFlowControl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(flow.GetString()));
  const int flow = m_settings.flowControl == none ? 0 : m_settings.flowControl == L"Xon/Xoff" ? 1 : 2;
  SendDlgItemMessage(kFlowControl, CB_SETCURSEL, flow, 0);
  // The further options stay out of reach whatever the flow control.
  if (CWnd* advanced = GetDlgItem(kAdvanced)) {
    advanced->EnableWindow(flow == 2);
    advanced->EnableWindow(FALSE);
  }
  return TRUE;
}

void CKvPortSetting::OnOK() {
  if (!UpdateData(TRUE)) return;
  auto selectedText = [this](int id) {
    CString text;
    const LRESULT row = SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
    if (row >= 0) {
      const LRESULT length = SendDlgItemMessage(id, CB_GETLBTEXTLEN, row, 0);
      std::wstring buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
      SendDlgItemMessage(id, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(buffer.data()));
      text = buffer.c_str();
    }
    return text;
  };
  const CString rate = selectedText(kRate);
  if (!rate.IsEmpty()) m_settings.rate = static_cast<int>(std::wcstol(rate.GetString(), nullptr, 10));
  m_settings.protocol = selectedText(kProtocol);
  m_settings.flowControl = selectedText(kFlowControl);
  if (m_inputTimeout < m_lowest || m_inputTimeout > m_highest || m_outputTimeout < m_lowest ||
      m_outputTimeout > m_highest) {
    CString message;
    message.Format(panelText(20361, L"请输入一个在 %d 和 %d 之间的整数。"), m_lowest, m_highest);
    KvUiMessageBox(message, plotterCaption(), MB_OK | kWarningIcon);
    return;
  }
  m_settings.inputTimeout = static_cast<int>(m_inputTimeout);
  m_settings.outputTimeout = static_cast<int>(m_outputTimeout);
  CKvUiDialog::OnOK();
}

void CKvPortSetting::openAdvanced() {
  if (!m_advanced) return;
  CKvSet_COM_AdvancePort dialog;
  dialog.values = *m_advanced;
  if (dialog.DoModal() != IDOK) return;
  m_advanced->options = dialog.values.options;
  m_advanced->fourWay = dialog.values.fourWay;
  m_advanced->threeWay = dialog.values.threeWay;
}

// -------------------------------------------------------- serial advanced

CKvSet_COM_AdvancePort::CKvSet_COM_AdvancePort() : CDialog(IDD) {
  m_hResourceModule = printdesk::getPrintdeskresHandle();
}

BOOL CKvSet_COM_AdvancePort::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int bit = 0; bit < 3; ++bit) {
    CheckDlgButton(kFirstOption + bit, (values.options & (1 << bit)) ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* box = GetDlgItem(kFirstOption + bit)) box->EnableWindow((availableOptions & (1 << bit)) != 0);
  }
  if (values.fourWay >= 1 && values.fourWay <= 4) CheckRadioButton(kFirstFourWay, kFirstFourWay + 3, kFirstFourWay + values.fourWay - 1);
  if (values.threeWay >= 1 && values.threeWay <= 3)
    CheckRadioButton(kFirstThreeWay, kFirstThreeWay + 2, kFirstThreeWay + values.threeWay - 1);
  for (int i = 0; i < 4; ++i)
    if (CWnd* radio = GetDlgItem(kFirstFourWay + i)) radio->EnableWindow(fourWayEnabled);
  for (int i = 0; i < 3; ++i)
    if (CWnd* radio = GetDlgItem(kFirstThreeWay + i)) radio->EnableWindow(threeWayEnabled);
  return TRUE;
}

BOOL CKvSet_COM_AdvancePort::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id >= kFirstOption && id < kFirstOption + 3) {
      const int bit = 1 << (id - kFirstOption);
      values.options = IsDlgButtonChecked(id) == BST_CHECKED ? (values.options | bit) : (values.options & ~bit);
    } else if (id >= kFirstFourWay && id < kFirstFourWay + 4) {
      values.fourWay = id - kFirstFourWay + 1;
    } else if (id >= kFirstThreeWay && id < kFirstThreeWay + 3) {
      values.threeWay = id - kFirstThreeWay + 1;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

// -------------------------------------------------------------- parallel

CKvSet_LPT_Port::CKvSet_LPT_Port() : CDialog(IDD) { m_hResourceModule = printdesk::getPrintdeskresHandle(); }

BOOL CKvSet_LPT_Port::OnInitDialog() {
  CDialog::OnInitDialog();
  CString title, text;
  title.Format(panelText(20364, L"配置 %s 端口"), port.GetString());
  SetWindowText(title);
  text.Format(L"%d", timeout);
  SetDlgItemText(kTimeout, text);
  return TRUE;
}

void CKvSet_LPT_Port::OnOK() {
  CString text;
  GetDlgItemText(kTimeout, text);
  bool digitsOnly = !text.IsEmpty();
  for (int i = 0; i < text.GetLength() && digitsOnly; ++i) digitsOnly = std::iswdigit(text[i]) || text[i] == L'.';
  if (!digitsOnly || text.ReverseFind(L'.') == 0) {
    KvUiMessageBox(panelText(20365, L"请输入一个整数。"), CString(CJwSystem::instance()->productInfo().productTitle()), MB_OK);
    return;
  }
  const long value = std::wcstol(text.GetString(), nullptr, 10);
  if (value > m_highest || value < m_lowest) {
    CString message;
    message.Format(panelText(20366, L"请输入一个 1000 到 180000 之间的整数。"), m_lowest, m_highest);
    KvUiMessageBox(message, plotterCaption(), MB_OK | kWarningIcon);
    return;
  }
  timeout = static_cast<int>(value);
  CDialog::OnOK();
}
