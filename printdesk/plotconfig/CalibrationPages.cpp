// The calibration wizard's last three pages: the rectangle as measured,
// the PMP file's name, and Finish, which stores the factors in that file.
#include "CalibrationWizard.h"

#include "SettingsPanel.h"

#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PlotUtility.h>

#include <host/FileSearch.h>
#include <host/NumberText.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

namespace {

// Success value of kvdbDisToF, PlotUtility::getenv and kvedFindFile alike. From kvedFindFile it
// means that the file was found, which for a new PMP name is the case to refuse.
constexpr int kMeasuredNormal = 5100;
constexpr unsigned kMeasuredErrorIcon = 16;
constexpr unsigned kMeasuredInformationIcon = 64;
constexpr double kMeasuredMillimetresPerInch = 25.4;

// Rounds to two decimals for the edit boxes, so 203.2 becomes "203.20".
CString measuredText(double value) {
  CString text;
  text.Format(L"%.2f", value);
  return text;
}

}  // namespace

// ------------------------------------------------------ measured rectangle

BEGIN_MESSAGE_MAP(CKvGuide_Plotor_Calibration_Step3, CKvCalibrationPage)
  ON_EN_CHANGE(CKvGuide_Plotor_Calibration_Step3::kWidth, &CKvGuide_Plotor_Calibration_Step3::onWidthEdited)
  ON_EN_CHANGE(CKvGuide_Plotor_Calibration_Step3::kHeight, &CKvGuide_Plotor_Calibration_Step3::onHeightEdited)
END_MESSAGE_MAP()

BOOL CKvGuide_Plotor_Calibration_Step3::OnInitDialog() {
  CKvCalibrationPage::OnInitDialog();
  CString text;
  text.Format(panelText(20338, L"测量打印的矩形，然后输入精确的“宽度”和“高度”测量值。%s将把结果与指定的测量值进行比较，然后计算打印校准的校正因子。"),
              CJwSystem::instance()->productInfo().productName());
  SetDlgItemText(kText, text);
  return TRUE;
}

BOOL CKvGuide_Plotor_Calibration_Step3::OnSetActive() {
  // The configuration holds the measured sides in millimetres, and the boxes show them in the unit
  // chosen for the rectangle: 203.2 with inches chosen appears as 8.00. OnWizardNext makes the
  // reverse conversion, so both must use the same factor.
  if (m_config) {
    const double divisor = m_config->get_MeasureRectUnit() == CKvDriverManager::Unit_Inch ? kMeasuredMillimetresPerInch : 1.0;
    SetDlgItemText(kWidth, measuredText(m_config->get_MeasureRectX() / divisor));
    SetDlgItemText(kHeight, measuredText(m_config->get_MeasureRectY() / divisor));
  }
  selectBox(kHeight);
  return CKvCalibrationPage::OnSetActive();
}

// Next is withheld only while a box is empty or holds exactly "0". Text such as "0.00" or letters
// passes here and is refused by OnWizardNext, which parses the number.
DWORD CKvGuide_Plotor_Calibration_Step3::wizardButtons() const {
  const CString width = boxText(kWidth), height = boxText(kHeight);
  const bool refused = width.IsEmpty() || width == L"0" || height.IsEmpty() || height == L"0";
  return PSWIZB_BACK | (refused ? 0 : PSWIZB_NEXT);
}

// Each change looks at the box changed alone.
void CKvGuide_Plotor_Calibration_Step3::buttonsFor(int id) {
  const CString text = boxText(id);
  // Sets the buttons straight on the sheet, bypassing wizardButtons, which would look at both
  // boxes.
  if (CPropertySheet* sheet = GetSheet())
    sheet->SetWizardButtons(PSWIZB_BACK | (text.IsEmpty() || text == L"0" ? 0 : PSWIZB_NEXT));
}

void CKvGuide_Plotor_Calibration_Step3::onWidthEdited() { buttonsFor(kWidth); }
void CKvGuide_Plotor_Calibration_Step3::onHeightEdited() { buttonsFor(kHeight); }

// Turns both texts into numbers before anything is stored, so a refused entry leaves the
// configuration as it was. Returning -1 keeps the wizard on this page, and 0 moves on to the next.
LRESULT CKvGuide_Plotor_Calibration_Step3::OnWizardNext() {
  double width = 0, height = 0;
  if (kvdbDisToF(boxText(kWidth), 2, &width) != kMeasuredNormal ||
      kvdbDisToF(boxText(kHeight), 2, &height) != kMeasuredNormal) {
    KvUiMessageBox(panelText(20337, L"“图纸尺寸”中包含非法字符，分数可以小数形式\n输入，或者在整数和分数之间输入空格。\n例如: 1.5、1 1/2 或 1-1/2。"),
                   panelText(20308, L"错误"), MB_OK);
    selectBox(kHeight);
    return -1;
  }
  // A measured side of no length would make the factors infinite.
  if (!(width > 0) || !(height > 0)) {
    // Negative sides end here too, since the test asks for a value above zero. The width is
    // selected first if both sides are bad.
    KvUiMessageBox(panelText(20310, L"图纸尺寸不能为零。请输入大于零的数。"), panelText(20308, L"错误"), MB_OK | 48);
    selectBox(width > 0 ? kHeight : kWidth);
    return -1;
  }
  if (m_config) {
    // Back to millimetres for storage: 8 typed with inches chosen is kept as 203.2, while a
    // millimetre entry is multiplied by 1.
    const double factor = m_config->get_MeasureRectUnit() == CKvDriverManager::Unit_Inch ? kMeasuredMillimetresPerInch : 1.0;
    m_config->set_MeasureRectX(width * factor);
    m_config->set_MeasureRectY(height * factor);
  }
  return 0;
}

// ---------------------------------------------------------- PMP file name

BEGIN_MESSAGE_MAP(CKvGuide_Plotor_Calibration_Step4, CKvCalibrationPage)
  ON_EN_CHANGE(CKvGuide_Plotor_Calibration_Step4::kName, &CKvGuide_Plotor_Calibration_Step4::onNameEdited)
END_MESSAGE_MAP()

BOOL CKvGuide_Plotor_Calibration_Step4::OnInitDialog() {
  CKvCalibrationPage::OnInitDialog();
  CString name = configurationName();
  // The configuration's name is proposed as the file name, so slashes must go: "A/B" becomes
  // "A_B". A backslash left in would be read by checkPmpFileName as the end of a folder.
  name.Replace(L'/', L'_');
  name.Replace(L'\\', L'_');
  CString text;
  text.Format(panelText(20339, L"测试打印校准信息保存在 PMP 文件中，该文件将与 %s 相关联。要保存此校准的 PMP 文件，请输入文件名。"),
              name.GetString());
  SetDlgItemText(kText, text);
  SetDlgItemText(kNote, panelText(20340, L"用 PC3 编辑器可以将校准信息与其他配置信息相关联。如果已经为此绘图仪创建了多个绘图仪配置（PC3）文件，那么可以用 PC3 编辑器将此 PMP 文件的校准信息关联到此设备的其他 PC3 文件。"));
  SetDlgItemText(kName, name);
  return TRUE;
}

BOOL CKvGuide_Plotor_Calibration_Step4::OnSetActive() {
  selectBox(kName);
  return CKvCalibrationPage::OnSetActive();
}

// A name of blanks still enables Next; checkPmpFileName trims it and refuses the empty title.
DWORD CKvGuide_Plotor_Calibration_Step4::wizardButtons() const {
  const CString name = boxText(kName);
  return PSWIZB_BACK | (name.IsEmpty() || name == L"0" ? 0 : PSWIZB_NEXT);
}

void CKvGuide_Plotor_Calibration_Step4::onNameEdited() { setButtons(); }

// Decides whether the typed name can become a new PMP file, and hands back in folder the first
// PrinterDescDir entry, ending in a backslash unless it is empty. OnWizardNext builds the stored
// path from that same folder.
bool CKvGuide_Plotor_Calibration_Step4::checkPmpFileName(CString& folder) {
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterDescDir", folders) != kMeasuredNormal) return false;
  folder = folders.isEmpty() ? CString() : CString(folders[0].c_str());
  // Only the last folder of the value gets its backslash from the value.
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  CString name = boxText(kName);
  name.Trim();
  CString path = folder + name;
  const CString fileName = path.Mid(path.ReverseFind(L'\\') + 1);
  // The extension is added only when the last path component has no dot: "plot" gives "plot.pmp",
  // but "plot.v2" stays as it is. In that second case the written path below becomes
  // "plot.v2.pmp", so two different files are looked for.
  if (fileName.ReverseFind(L'.') < 0) path += L".pmp";
  const CString caption = panelText(20342, L"校准绘图仪");
  // The configuration takes the name as typed and adds ".pmp" to any other
  // extension: that file must not be there either.
  CString written = folder + boxText(kName);
  if (written.Right(4).CompareNoCase(L".pmp") != 0) written += L".pmp";
  wchar_t found[MAX_PATH] = {};
  if (kvedFindFile(path, found, MAX_PATH) == kMeasuredNormal ||
      kvedFindFile(written, found, MAX_PATH) == kMeasuredNormal) {
    KvUiMessageBox(panelText(20341, L"文件存在。"), caption, MB_OK | kMeasuredInformationIcon);
    return false;
  }
  // Strips the folder and the last extension to see whether a real name remains. Blank input has
  // become ".pmp" by now, which leaves an empty title and is refused.
  CString title = path.Mid(path.ReverseFind(L'\\') + 1);
  if (title.ReverseFind(L'.') >= 0) title = title.Left(title.ReverseFind(L'.'));
  if (title.IsEmpty()) {
    KvUiMessageBox(panelText(204068, L"Not a valid file name"), panelText(20308, L"错误"), MB_OK | kMeasuredErrorIcon);
    return false;
  }
  if (!plotjwut::isValideFilename(path)) {
    KvUiMessageBox(panelText(20343, L"文件名、目录名或卷标语法不正确。"), caption, MB_OK | kMeasuredInformationIcon);
    return false;
  }
  return true;
}

LRESULT CKvGuide_Plotor_Calibration_Step4::OnWizardNext() {
  CString folder;
  if (!checkPmpFileName(folder)) {
    selectBox(kName);
    return -1;
  }
  // Stores the text untrimmed and without adding an extension, which is why checkPmpFileName also
  // searches for the name as typed.
  if (m_config) m_config->set_pmpfile(folder + boxText(kName));
  return 0;
}

// ------------------------------------------------------------------ finish

BEGIN_MESSAGE_MAP(CKvGuide_Plotor_Calibration_Step5, CKvCalibrationPage)
  ON_BN_CLICKED(CKvGuide_Plotor_Calibration_Step5::kCheck, &CKvGuide_Plotor_Calibration_Step5::checkCalibration)
END_MESSAGE_MAP()

BOOL CKvGuide_Plotor_Calibration_Step5::OnInitDialog() {
  CKvCalibrationPage::OnInitDialog();
  const CString file = m_config ? m_config->get_pc3_filename() : CString();
  // Only the part after the last backslash is shown below; without a backslash ReverseFind gives
  // -1, and Mid(0) keeps the whole text.
  const CString pmp = m_config ? m_config->get_pmpfile() : CString();
  CString text;
  text.Format(panelText(20344, L"已创建新的绘图仪校准文件，该文件与当前绘图仪配置 %s 文件关联。绘图仪校准信息将保存在 %s 中。"),
              file.GetString(), pmp.Mid(pmp.ReverseFind(L'\\') + 1).GetString());
  SetDlgItemText(kText, text);
  return TRUE;
}

namespace {
// Every test plot applies the factors being checked, so a measurement of
// it corrects those factors rather than the plain test size: a check plot
// measured exactly as the test size keeps them.
double correctedFactor(double checked, double test, double measured) { return checked * test / measured; }
}  // namespace

// Back to the test rectangle, whose next plot applies the factors.
void CKvGuide_Plotor_Calibration_Step5::checkCalibration() {
  CPropertySheet* sheet = GetSheet();
  // Page indexes start at 0, so index 1 exists only if the sheet has at least two pages.
  if (sheet && sheet->GetPageCount() >= 2) sheet->SetActivePage(1);
  if (!m_config) return;
  // With a check factor of 1, a test side of 200 and a measured side of 198, the new factor is 200
  // / 198, about 1.0101. If the next plot then measures 200, the factor stays at 1.0101. Width and
  // height are corrected independently.
  m_config->set_pmpScaleX_Check(
      correctedFactor(m_config->get_pmpScaleX_Check(), m_config->get_TestRectX(), m_config->get_MeasureRectX()));
  m_config->set_pmpScaleY_Check(
      correctedFactor(m_config->get_pmpScaleY_Check(), m_config->get_TestRectY(), m_config->get_MeasureRectY()));
}

// A file that cannot be written keeps the wizard up with a message, so
// that the calibration is not taken for saved.
BOOL CKvGuide_Plotor_Calibration_Step5::OnWizardFinish() {
  // Without a configuration there is nothing to save, and the wizard simply closes.
  if (!m_config) return TRUE;
  CString sheetText;
  sheetText.Format(L"%d", m_config->get_papersize_paperindex());
  m_config->set_pmpsheet(sheetText);
  m_config->set_pmporiginX(0);
  m_config->set_pmporiginY(0);
  // Uses the same formula as checkCalibration but stores the result in the final scales and leaves
  // the check factors alone. Pressing Finish again after a failed write therefore gives the same
  // scales instead of correcting them twice.
  m_config->set_pmpscaleX(
      correctedFactor(m_config->get_pmpScaleX_Check(), m_config->get_TestRectX(), m_config->get_MeasureRectX()));
  m_config->set_pmpscaleY(
      correctedFactor(m_config->get_pmpScaleY_Check(), m_config->get_TestRectY(), m_config->get_MeasureRectY()));
  const CString pmp = m_config->get_pmpfile();
  // The scales, origins and sheet must be set before this call, which exports them to the PMP
  // file. TRUE lets the wizard close; the FALSE below keeps it open.
  if (m_config->exPortPMP(pmp)) return TRUE;
  CString message;
  message.Format(panelText(29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"), pmp.GetString());
  KvUiMessageBox(message, panelText(20342, L"校准绘图仪"), MB_OK | kMeasuredErrorIcon);
  return FALSE;
}
