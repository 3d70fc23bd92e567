// The calibration wizard's sheet, what its pages share, and its first two
// pages: the paper and the test rectangle with its plot.
#include "CalibrationWizard.h"

#include "SettingsPanel.h"

#include "../PrintdeskResources.h"
#include "../plot/PlotEngineCalls.h"

#include <printcore/devices/DriverManager.h>
#include <printcore/publish/PlotUtility.h>

#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

#include <cwchar>

namespace {

// setConfiguration returns this when it had a configuration to hand out, and runCalibrationWizard
// opens the sheet on this value alone.
constexpr int kCalibrationNormal = 5100;
constexpr int kCalibrationError = -5001;
// The icon values are or-ed with MB_OK into the style of the message box.
constexpr unsigned kCalibrationWarningIcon = 48;
constexpr unsigned kCalibrationInformationIcon = 64;
constexpr double kMillimetresPerInch = 25.4;

CString calibrationFormat(const wchar_t* form, double value) {
  CString text;
  text.Format(form, value);
  return text;
}

// Reads the leading number and ignores what follows it: "12abc" gives 12, a blank box gives 0.
// Callers that need a real size must therefore test for a value above zero.
double calibrationNumber(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

void calibrationRefuse(unsigned id, const wchar_t* text, unsigned icon) {
  KvUiMessageBox(panelText(id, text), panelText(20308, L"错误"), MB_OK | icon);
}

}  // namespace

// -------------------------------------------------------------- every page

CKvCalibrationPage::CKvCalibrationPage(UINT templateId) : CPropertyPage(templateId) {
  // The page templates are in the printdeskres module, so the page must know that module before
  // the sheet builds it.
  m_hResourceModule = printdesk::getPrintdeskresHandle();
  m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

// Stores the caller's pointer without owning it. It has to run before the sheet is shown, since
// OnInitDialog of the pages reads both the configuration and the mask.
void CKvCalibrationPage::takeOver(PC3File* config, int mask) {
  m_config = config;
  m_mask = mask;
}

BOOL CKvCalibrationPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Step n has the caption 1021 + n and is enabled when bit n of the mask is set. With mask 23
  // (binary 10111) bit 3 is clear, so caption 1024, the file name step, is greyed.
  for (int step = 0; step < 5; ++step)
    if (CWnd* caption = GetDlgItem(kFirstStep + step)) caption->EnableWindow((m_mask & (1 << step)) != 0);
  return TRUE;
}

BOOL CKvCalibrationPage::OnSetActive() {
  // The pages share the buttons of one sheet, so a page sets its own again whenever it becomes
  // active. wizardButtons is virtual and gives the page's choice.
  setButtons();
  return CPropertyPage::OnSetActive();
}

void CKvCalibrationPage::setButtons() const {
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(wizardButtons());
}

CString CKvCalibrationPage::boxText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

void CKvCalibrationPage::selectBox(int id) {
  if (CWnd* box = GetDlgItem(id)) {
    GotoDlgCtrl(box);
    // Selecting from 0 to -1 marks the whole text, so the next key typed replaces the value.
    box->SendMessage(EM_SETSEL, 0, -1);
  }
}

CString CKvCalibrationPage::configurationName() const {
  CString name = m_config ? m_config->get_pc3_filename() : CString();
  // The extension is compared without case: "Plotter.PC3" gives "Plotter". Another extension stays
  // in the name, and without a configuration the name is empty.
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".pc3") == 0) name = name.Left(name.GetLength() - 4);
  return name;
}

// ------------------------------------------------------------------- paper

BOOL CKvGuide_Plotor_Calibration_Step1::OnInitDialog() {
  CKvCalibrationPage::OnInitDialog();
  const CString name = configurationName();
  CString text;
  text.Format(panelText(20334, L"本向导可通过设置测试单位来校准绘图仪。将测试打印发送到 %s 并进行测量之后，本向导比较打印的理论尺寸和测量尺寸，然后计算以后打印时所需的校正，校正因子将保存在文件（*.pmp）中。"),
              name.GetString());
  SetDlgItemText(kIntroduction, text);
  text.Format(panelText(20335, L"注意: 在本向导中修改该图纸尺寸也会修改 %s 的图纸尺寸。"), name.GetString());
  SetDlgItemText(kNote, text);
  // A list that already has rows is left as it is, so papers are not added twice.
  if (SendDlgItemMessage(kPapers, CB_GETCOUNT, 0, 0) <= 0) fillPapers();
  return TRUE;
}

// Joins the standard and custom papers of the driver manager into one list, keeps a copy in
// m_papers and shows the names in the box. A row carries the paper's id as item data, and
// OnWizardNext uses that id to find the copy again.
void CKvGuide_Plotor_Calibration_Step1::fillPapers() {
  OdArray<Papersize> papers;
  if (CKvDriverManager* drivers = CKvDriverManager::getInstancePtr()) {
    for (const Papersize& paper : drivers->get_StandardPapers()) papers.push_back(paper);
    for (const Papersize& paper : drivers->get_CustomPapers()) papers.push_back(paper);
  }
  // The configuration gets the joined list before any row is made, so what it changes there
  // reaches both the box and m_papers.
  if (m_config) m_config->modifyStandardPaper_PMP(papers);
  const DEVMODEW* devmode = m_config ? m_config->getDevmode() : nullptr;
  // Papers are turned only for a system driver whose device mode says landscape; without a device
  // mode they stay upright.
  const bool turned = m_config && m_config->isSystemDriver() && devmode && devmode->dmOrientation == DMORIENT_LANDSCAPE;
  m_papers.clear();
  for (Papersize paper : papers) {
    if (turned) {
      // The loop works on a copy, so the swap touches only this entry: 2100 x 2970 becomes 2970 x
      // 2100. The margins must turn with the sides, top with left and bottom with right.
      std::swap(paper.width, paper.height);
      std::swap(paper.top, paper.left);
      std::swap(paper.bottom, paper.right);
    }
    m_papers.push_back(paper);
    const LRESULT row = SendDlgItemMessage(kPapers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name));
    SendDlgItemMessage(kPapers, CB_SETITEMDATA, row, static_cast<LPARAM>(paper.id));
  }
  const CString current = m_config ? m_config->getCur_Paper() : CString();
  // CB_FINDSTRING takes the first row that begins with the text, ignoring case; the start index -1
  // searches from the top. Without a match row 0 is selected.
  LRESULT found = SendDlgItemMessage(kPapers, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(current.GetString()));
  if (found < 0) found = 0;
  SendDlgItemMessage(kPapers, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

// Copies the chosen paper into the configuration, where the test page reads it. Returning -1 keeps
// the wizard on this page, 0 lets it go on.
LRESULT CKvGuide_Plotor_Calibration_Step1::OnWizardNext() {
  const LRESULT row = SendDlgItemMessage(kPapers, CB_GETCURSEL, 0, 0);
  if (row < 0) {
    KvUiMessageBox(panelText(20406, L"请选择纸张！"), nullptr, MB_OK);
    return -1;
  }
  if (!m_config) return 0;
  wchar_t name[256] = {};
  // The length reported by the box leaves out the terminator, so a name of up to 255 characters
  // fits the buffer of 256.
  if (SendDlgItemMessage(kPapers, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) < 256)
    SendDlgItemMessage(kPapers, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name));
  const int id = static_cast<int>(SendDlgItemMessage(kPapers, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  m_config->set_papersize_name(name);
  m_config->set_papersize_paperindex(id);
  for (Papersize& paper : m_papers) {
    if (paper.id != id) continue;
    // Four margins of -1 mean that the list had none for this paper; a system driver is then asked
    // by paper id. The loop variable is a reference, so the answer is also kept in m_papers.
    if (m_config->isSystemDriver() && paper.top == -1 && paper.bottom == -1 && paper.left == -1 && paper.right == -1)
      m_config->getPaperInfoOfSystemOfDev(id, &paper);
    m_config->set_papersize_unit(paper.paperUnit);
    m_config->set_papersize_width(paper.width);
    m_config->set_papersize_height(paper.height);
    m_config->set_papersize_margin_top(paper.top);
    m_config->set_papersize_margin_left(paper.left);
    m_config->set_papersize_margin_right(paper.right);
    m_config->set_papersize_margin_bottom(paper.bottom);
    break;
  }
  // Negative sides mark the test rectangle as not chosen yet. OnSetActive of the next page sees
  // them and proposes new sizes for this paper, replacing the former ones.
  m_config->set_TestRectX(-1);
  m_config->set_TestRectY(-1);
  return 0;
}

// ---------------------------------------------------------- test rectangle

BEGIN_MESSAGE_MAP(CKvGuide_Plotor_Calibration_Step2, CKvCalibrationPage)
  ON_CBN_SELCHANGE(CKvGuide_Plotor_Calibration_Step2::kUnits, &CKvGuide_Plotor_Calibration_Step2::onUnitChanged)
  ON_EN_CHANGE(CKvGuide_Plotor_Calibration_Step2::kTestWidth, &CKvGuide_Plotor_Calibration_Step2::onSizeEdited)
  ON_EN_CHANGE(CKvGuide_Plotor_Calibration_Step2::kTestHeight, &CKvGuide_Plotor_Calibration_Step2::onSizeEdited)
END_MESSAGE_MAP()

BOOL CKvGuide_Plotor_Calibration_Step2::OnInitDialog() {
  CKvCalibrationPage::OnInitDialog();
  const std::pair<unsigned, const wchar_t*> kUnitNames[] = {{20301, L"英寸"}, {20302, L"毫米"}};
  for (int unit = 0; unit < 2; ++unit) {
    const LRESULT row = SendDlgItemMessage(kUnits, CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(panelText(kUnitNames[unit].first, kUnitNames[unit].second).GetString()));
    // The item data holds the unit code, 0 for inches and 1 for millimetres. The code reads the
    // unit from there and does not rely on the row's position.
    SendDlgItemMessage(kUnits, CB_SETITEMDATA, static_cast<WPARAM>(row), unit);
  }
  showDefaults();
  if (m_config) {
    // OnWizardNext multiplies the test window by these factors, so a start at 1 leaves the
    // rectangle at its typed size.
    m_config->set_pmpScaleX_Check(1);
    m_config->set_pmpScaleY_Check(1);
  }
  return TRUE;
}

BOOL CKvGuide_Plotor_Calibration_Step2::OnSetActive() {
  // The sides are both negative after Next on the paper page. Coming back from a later page finds
  // them stored, and the typed sizes stay.
  if (m_config && m_config->get_TestRectX() < 0 && m_config->get_TestRectY() < 0) showDefaults();
  selectBox(kTestWidth);
  // The base call comes last because it works out the buttons from the boxes, which showDefaults
  // may just have filled.
  return CKvCalibrationPage::OnSetActive();
}

double CKvGuide_Plotor_Calibration_Step2::inPaperUnit(double stored) const {
  const int unit = m_config ? m_config->get_papersize_unit() : 2;
  // For example 2159 in inches gives 8.5, and 2100 in millimetres gives 210. Without a
  // configuration the unit counts as 2 and the value passes unchanged.
  return unit == 0 ? stored / 254.0 : unit == 1 ? stored / 10.0 : stored;
}

// Shows the paper's size and proposes a smaller test rectangle. A sheet of 8.50 x 11.00 inches
// gets 6.63 x 8.58; one of 210 x 297 mm gets 168 x 237, as 237.6 loses its fraction. For a pixel
// paper the four boxes are left alone.
void CKvGuide_Plotor_Calibration_Step2::showDefaults() {
  if (!m_config) return;
  const int unit = m_config->get_papersize_unit();
  const double width = inPaperUnit(m_config->get_papersize_width());
  const double height = inPaperUnit(m_config->get_papersize_height());
  if (unit == 0) {
    SetDlgItemText(kPaperWidth, calibrationFormat(L"%.2f", width));
    SetDlgItemText(kPaperHeight, calibrationFormat(L"%.2f", height));
    SetDlgItemText(kTestWidth, calibrationFormat(L"%.2f", width * 0.78));
    SetDlgItemText(kTestHeight, calibrationFormat(L"%.2f", height * 0.78));
  } else if (unit == 1) {
    SetDlgItemText(kPaperWidth, calibrationFormat(L"%.f", width));
    SetDlgItemText(kPaperHeight, calibrationFormat(L"%.f", height));
    SetDlgItemInt(kTestWidth, static_cast<UINT>(static_cast<int>(width * 0.8)), TRUE);
    SetDlgItemInt(kTestHeight, static_cast<UINT>(static_cast<int>(height * 0.8)), TRUE);
  }
  for (int row = 0; row < static_cast<int>(SendDlgItemMessage(kUnits, CB_GETCOUNT, 0, 0)); ++row)
    if (static_cast<int>(SendDlgItemMessage(kUnits, CB_GETITEMDATA, static_cast<WPARAM>(row), 0)) == unit)
      SendDlgItemMessage(kUnits, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  // m_unit records the unit in which the boxes are now written; onUnitChanged needs it as the unit
  // to convert from.
  m_unit = unit;
}

// With no row selected the unit last written to the boxes is used.
int CKvGuide_Plotor_Calibration_Step2::shownUnit() const {
  const LRESULT row = SendDlgItemMessage(kUnits, CB_GETCURSEL, 0, 0);
  return row < 0 ? m_unit : static_cast<int>(SendDlgItemMessage(kUnits, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

// Next is offered while both boxes hold a value of which one is not zero
// as a whole number.
DWORD CKvGuide_Plotor_Calibration_Step2::wizardButtons() const {
  // This is only a rough test: 0.50 x 0.75 counts as zero on both sides and keeps Next off, while
  // 5 x 0 turns it on. OnWizardNext then demands that both sides are above zero.
  const CString width = boxText(kTestWidth), height = boxText(kTestHeight);
  const bool next = !width.IsEmpty() && !height.IsEmpty() &&
                    (std::wcstol(width.GetString(), nullptr, 10) != 0 || std::wcstol(height.GetString(), nullptr, 10) != 0);
  return PSWIZB_BACK | (next ? PSWIZB_NEXT : 0);
}

void CKvGuide_Plotor_Calibration_Step2::onSizeEdited() { setButtons(); }

// Converts the four boxes from the old unit to the new one. The box already shows the new unit
// while m_unit still holds the old, so m_unit must change last. The conversion starts from the
// displayed text: 8.50 inches becomes 216 mm, and 216 mm becomes 8.50 again.
void CKvGuide_Plotor_Calibration_Step2::onUnitChanged() {
  const int unit = shownUnit();
  if (unit != m_unit && (m_unit == 1 || m_unit == 0) && (unit == 0 || unit == 1)) {
    for (int id : {kPaperWidth, kPaperHeight, kTestWidth, kTestHeight}) {
      const double value = calibrationNumber(boxText(id));
      SetDlgItemText(id, unit == 0 ? calibrationFormat(L"%.2f", value / kMillimetresPerInch)
                                   : calibrationFormat(L"%.f", value * kMillimetresPerInch));
    }
  }
  m_unit = unit;
}

// The boxes may show another unit than the paper's. On an inch paper with millimetres shown, 254
// in a box gives 10; when both units agree, or with pixels, the number is returned as typed.
double CKvGuide_Plotor_Calibration_Step2::boxInPaperUnit(int id) const {
  const double value = calibrationNumber(boxText(id));
  const int paperUnit = m_config ? m_config->get_papersize_unit() : 2;
  const int shown = shownUnit();
  if (paperUnit == 0 && shown == 1) return value / kMillimetresPerInch;
  if (paperUnit == 1 && shown == 0) return value * kMillimetresPerInch;
  return value;
}

bool CKvGuide_Plotor_Calibration_Step2::testRectangleFits() const {
  if (!m_config) return false;
  const int unit = m_config->get_papersize_unit();
  // The room below is defined for inches and millimetres, so papers of other units pass without a
  // check.
  if (unit != 0 && unit != 1) return true;
  const double room = unit == 0 ? 0.05 : 1.0;
  // Exactly the room is refused, whatever the last bit of the sums.
  const double spare = room + 1e-9;
  const double width = inPaperUnit(m_config->get_papersize_width());
  const double height = inPaperUnit(m_config->get_papersize_height());
  const double across = boxInPaperUnit(kTestWidth) + inPaperUnit(m_config->get_papersize_margin_left()) +
                        inPaperUnit(m_config->get_papersize_margin_right());
  const double down = boxInPaperUnit(kTestHeight) + inPaperUnit(m_config->get_papersize_margin_top()) +
                      inPaperUnit(m_config->get_papersize_margin_bottom());
  // Both directions must leave more than the room. On a sheet 210 mm wide with margins of 5 and 5,
  // a test width of 198 leaves 2 and fits, while 199 leaves exactly 1 and is refused.
  return width - across > spare && height - down > spare;
}

// Blank boxes hold the user here on the way back too. Only emptiness is tested, not whether the
// text is a number.
LRESULT CKvGuide_Plotor_Calibration_Step2::OnWizardBack() {
  CString width = boxText(kTestWidth), height = boxText(kTestHeight);
  width.Trim();
  height.Trim();
  if (width.IsEmpty() || height.IsEmpty()) {
    KvUiMessageBox(panelText(204067, L"Enter a number."), panelText(20308, L"错误"), MB_OK | kCalibrationWarningIcon);
    return -1;
  }
  return 0;
}

// Checks the boxes, stores the rectangle and then sends the test plot. The refusals come before
// the first setter, so a refused size changes nothing in the configuration.
LRESULT CKvGuide_Plotor_Calibration_Step2::OnWizardNext() {
  // A test side of no length (or none at all) would make every factor zero.
  if (!(calibrationNumber(boxText(kTestWidth)) > 0) || !(calibrationNumber(boxText(kTestHeight)) > 0)) {
    calibrationRefuse(20310, L"图纸尺寸不能为零。请输入大于零的数。", kCalibrationWarningIcon);
    // The focus goes to the first box that fails: to the height only when the width is good.
    selectBox(calibrationNumber(boxText(kTestWidth)) > 0 ? kTestHeight : kTestWidth);
    return -1;
  }
  if (!testRectangleFits()) {
    calibrationRefuse(20336, L"测试打印矩形的大小超出实际的可打印边界。请输入较小的宽度和高度。", kCalibrationInformationIcon);
    selectBox(kTestHeight);
    return -1;
  }
  if (!m_config) return 0;
  const int unit = shownUnit();
  // The rectangle is stored in millimetres whichever unit is shown: 8.50 inches becomes 215.9.
  const double factor = unit == 0 ? kMillimetresPerInch : 1.0;
  const double width = calibrationNumber(boxText(kTestWidth)) * factor;
  const double height = calibrationNumber(boxText(kTestHeight)) * factor;
  m_config->set_TestRectX(width);
  // The measured size starts equal to the test size, which makes the ratio of the two 1 until
  // another measurement is stored.
  m_config->set_MeasureRectX(width);
  m_config->set_TestRectY(height);
  m_config->set_MeasureRectY(height);
  m_config->set_MeasureRectUnit(unit == 0 ? CKvDriverManager::Unit_Inch : CKvDriverManager::Unit_Millimeter);
  // The test plot: the rectangle, corrected by the factors being checked.
  const int paperUnit = m_config->get_papersize_unit();
  const double divisor = PlotUtility::getPaperUnitDivisor(paperUnit);
  // Rounds to the nearest whole number for values that are not negative: with a divisor of 10,
  // 2159 gives 215.9 and then 216.
  auto rounded = [divisor](double value) { return static_cast<double>(static_cast<int>(value / divisor + 0.5)); };
  PlotUtility::PlotLayout layout;
  layout.deviceName = OdString(m_config->get_plot_name().GetString());
  layout.paperWidth = rounded(m_config->get_papersize_width());
  layout.paperHeight = rounded(m_config->get_papersize_height());
  layout.paperUnits = paperUnit;
  layout.windowXmin = layout.windowYmin = 0;
  // A side of 200 mm with a factor of 1.01 is plotted as 202.
  layout.windowXmax = width * m_config->get_pmpScaleX_Check();
  layout.windowYmax = height * m_config->get_pmpScaleY_Check();
  layout.leftMargin = rounded(m_config->get_papersize_margin_left());
  layout.rightMargin = rounded(m_config->get_papersize_margin_right());
  layout.topMargin = rounded(m_config->get_papersize_margin_top());
  layout.bottomMargin = rounded(m_config->get_papersize_margin_bottom());
  printCalibration(&layout, m_config);
  return 0;
}

// ------------------------------------------------------------------- sheet

CKvMainPropertySheet::CKvMainPropertySheet(const wchar_t* caption) : CPropertySheet(caption) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
}

// Bit n of the mask stands for pages[n], and the order of the AddPage calls is the order of the
// wizard. The mask is kept for setConfiguration, which must come after this.
void CKvMainPropertySheet::setPages(int mask) {
  m_mask = mask;
  CKvCalibrationPage* pages[] = {&m_paper, &m_test, &m_measured, &m_file, &m_finish};
  for (int step = 0; step < 5; ++step)
    if (mask & (1 << step)) AddPage(pages[step]);
}

// Gives the configuration to the pages the mask selects. It must run before DoModal, because the
// pages read it when they open.
int CKvMainPropertySheet::setConfiguration(PC3File* config) {
  if (!config) return kCalibrationError;
  m_config = config;
  CKvCalibrationPage* pages[] = {&m_paper, &m_test, &m_measured, &m_file, &m_finish};
  for (int step = 0; step < 5; ++step)
    if (m_mask & (1 << step)) pages[step]->takeOver(config, m_mask);
  return kCalibrationNormal;
}

bool runCalibrationWizard(PC3File* config, const CString& caption, bool withFileNamePage) {
  CKvMainPropertySheet wizard(caption);
  // 31 sets all five page bits; 23 is 31 without 8, the bit of the file name page.
  wizard.setPages(withFileNamePage ? 31 : 23);
  if (wizard.setConfiguration(config) != kCalibrationNormal) return false;
  wizard.SetWizardMode();
  // Only Finish gives true. What the pages stored on Next stays in the caller's configuration even
  // when the wizard is then cancelled.
  return wizard.DoModal() == ID_WIZFINISH;
}
