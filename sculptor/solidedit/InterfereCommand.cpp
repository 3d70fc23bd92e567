#include <sculptor/solidedit/InterfereCommand.h>

#include <sculptor/frame/SculptorResources.h>
#include <sculptor/solidedit/InterfereTexts.h>

#include <moduleframe/ResText.h>

#include <host/Editor.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>
#include <mfc/WinUser.h>

#include <memory>
#include <string>

using interferetext::Text;

RX_DEFINE_COMMAND_DESC(CKvInterfereCmd)

namespace {

std::wstring checkText(const interferetext::Text& text) { return ResText(text.id, text.builtIn).load(); }

std::wstring formatted(const std::wstring& format, int a, int b = 0) {
  CStringW text;
  text.Format(format.c_str(), a, b);
  return text.GetString();
}

}  // namespace

int CKvInterfereCmd::execute() {
  const bool dialogRequested = kvedInitDialog(0) != 0;
  if (isCalledByCommand() && !dialogRequested) {
    // The command line's variant, in an object of its own that the
    // selection's keyword handler serves.
    std::unique_ptr<CKvSubInterfereCmd> commandLine(new CKvSubInterfereCmd);
    setTemporaryInterferenceCommand(commandLine.get());
    const int status = commandLine->execute();
    setTemporaryInterferenceCommand(nullptr);
    return status;
  }
  return CKvSubInterfereCmd::execute();
}

void CKvInterfereCmd::setupPrompts() {
  m_prompts[0] = checkText(interferetext::kFirstSetWithSettings);
  m_prompts[1] = checkText(interferetext::kSecondSet);
  m_keywordLists[0] = interferetext::kFirstSetKeywordsWithSettings;
  m_keywordLists[1] = interferetext::kSecondSetKeywordsWithSettings;
}

int CKvInterfereCmd::presentResults() {
  CInterfereCheckDlg dialog;
  dialog.checker = &m_checker;
  dialog.highlightPairs = m_highlightPairs;
  dialog.zoomToPairs = m_zoomPairsDefault;
  dialog.eraseOnClose = true;
  kvedUpdateDisplay();
  if (dialog.DoModal() == IDOK)
    m_zoomPairsDefault = dialog.zoomToPairs;
  return RTNORM;
}

IMPLEMENT_DYNAMIC(CInterfereCheckDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CInterfereCheckDlg, CKvUiDialog)
  ON_BN_CLICKED(CInterfereCheckDlg::kPrevious, &CInterfereCheckDlg::OnPrevious)
  ON_BN_CLICKED(CInterfereCheckDlg::kNext, &CInterfereCheckDlg::OnNext)
  ON_BN_CLICKED(CInterfereCheckDlg::kZoomCommand, &CInterfereCheckDlg::OnViewCommand)
  ON_BN_CLICKED(CInterfereCheckDlg::kPanCommand, &CInterfereCheckDlg::OnViewCommand)
  ON_BN_CLICKED(CInterfereCheckDlg::kOrbitCommand, &CInterfereCheckDlg::OnViewCommand)
  ON_BN_CLICKED(CInterfereCheckDlg::kZoomBox, &CInterfereCheckDlg::OnZoomBox)
  ON_BN_CLICKED(CInterfereCheckDlg::kEraseBox, &CInterfereCheckDlg::OnEraseBox)
END_MESSAGE_MAP()

CInterfereCheckDlg::CInterfereCheckDlg() : CKvUiDialog(IDD, nullptr, getModuleResourceHandle()) {}

BOOL CInterfereCheckDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  SetDlgItemText(kPosition, L"");
  checker->highlightPairs = highlightPairs;
  CheckDlgButton(kZoomBox, zoomToPairs ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kEraseBox, BST_CHECKED);
  eraseOnClose = true;
  comparedFirst = checker->comparedFirst;
  comparedSecond = checker->comparedSecond;
  const std::pair<int, int> counts = checker->countInterferingObjects();
  interferingFirst = counts.first;
  interferingSecond = counts.second;
  SetDlgItemText(kFirstCount, formatted(L"%d", interferingFirst).c_str());
  SetDlgItemText(kSecondCount, formatted(L"%d", interferingSecond).c_str());
  SetDlgItemText(kPairCount, formatted(L"%d", static_cast<int>(checker->pairs().size())).c_str());
  const std::wstring comparison =
      comparedSecond != 0 ? formatted(checkText(interferetext::kComparingSets), comparedFirst, comparedSecond)
                          : formatted(checkText(interferetext::kComparingEachOther), comparedFirst);
  SetDlgItemText(kComparison, comparison.c_str());

  m_toolTip.Create(this, 2);
  const std::pair<int, interferetext::Text> tips[] = {
      {kFirstCount, interferetext::kTipFirstCount},    {kSecondCount, interferetext::kTipSecondCount},
      {kPairCount, interferetext::kTipPairCount},      {kPrevious, interferetext::kTipPrevious},
      {kNext, interferetext::kTipNext},                {kZoomBox, interferetext::kTipZoom},
      {kZoomCommand, interferetext::kTipZoomCommand},  {kPanCommand, interferetext::kTipPanCommand},
      {kOrbitCommand, interferetext::kTipOrbitCommand}, {kEraseBox, interferetext::kTipErase},
      {IDOK, interferetext::kTipClose}};
  for (const auto& tip : tips)
    if (CWnd* control = GetDlgItem(tip.first)) m_toolTip.AddTool(control, checkText(tip.second).c_str());
  return TRUE;
}

void CInterfereCheckDlg::showPosition() {
  if (zoomToPairs && checker->current() == -1) {
    SetDlgItemText(kPosition, L"");
    return;
  }
  SetDlgItemText(kPosition, formatted(checkText(interferetext::kPosition), checker->current() + 1,
                                      static_cast<int>(checker->pairs().size()))
                                .c_str());
}

void CInterfereCheckDlg::step(int direction) {
  checker->stepPair(direction, zoomToPairs);
  showPosition();
  kvedUpdateDisplay();
}

void CInterfereCheckDlg::OnPrevious() { step(-1); }
void CInterfereCheckDlg::OnNext() { step(1); }
// The view commands are not started from here: the dialog stays.
void CInterfereCheckDlg::OnViewCommand() {}
void CInterfereCheckDlg::OnZoomBox() { zoomToPairs = IsDlgButtonChecked(kZoomBox) == BST_CHECKED; }
void CInterfereCheckDlg::OnEraseBox() { eraseOnClose = IsDlgButtonChecked(kEraseBox) == BST_CHECKED; }

void CInterfereCheckDlg::OnOK() {
  if (eraseOnClose) checker->eraseInterferenceObjects();
  EndDialog(IDOK);
}

void CInterfereCheckDlg::OnCancel() {
  checker->eraseInterferenceObjects();
  CKvUiDialog::OnCancel();
}

BOOL CInterfereCheckDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(message);
  }
  return CKvUiDialog::PreTranslateMessage(message);
}
