/*
 * Runs the wizard that creates or edits a custom paper size, with an owner-drawn preview of the
 * sheet. The pages share one configuration: OnWizardNext checks a page's input and stores it
 * there, and later pages read it back. Sizes and margins are held in tenths of a millimetre, or as
 * plain counts for pixel papers, and are converted for the boxes. A mask made from mode, unit and
 * PMP file selects the pages. On the sheet, setPages comes first, then setConfiguration, and both
 * before it is shown.
 */
#include "CustomPaperWizard.h"

#include "SettingsPanel.h"

#include "../PrintdeskResources.h"
#include "../plot/PlotEngineCalls.h"

#include <printcore/devices/DriverManager.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PlotUtility.h>

#include <host/FileSearch.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/DataExchange.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Utf16.h>

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

constexpr unsigned kErrorIcon = 16;
constexpr unsigned kInformationIcon = 64;
constexpr int kNormal = 5100;
constexpr int kError = -5001;

struct PageEntry {
  int bit;
  UINT templateId;
  UINT titleId;
  const wchar_t* title;
};

// Digits and points only, and not empty.
bool isNumberText(const CString& text) {
  // Neither a minus sign nor an exponent passes, so "-5" and "1e3" are refused and an accepted
  // text cannot be negative. Blanks fail as well, which is why the Next handlers trim first.
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::iswdigit(text[i]) && text[i] != L'.') return false;
  return true;
}

// Reads the number at the start of the text and gives 0 when there is none. It accepts more than
// isNumberText does, such as a sign or an exponent, so handlers that run while the user types may
// see such values.
double numberOf(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

CString formatted(const wchar_t* form, double value) {
  CString text;
  text.Format(form, value);
  return text;
}

CString whole(long long value) {
  CString text;
  text.Format(L"%lld", value);
  return text;
}

// A typed value without its fraction. A box may hold any number ("1e30",
// "nan"), which no integer type can take.
CString truncatedText(double value) {
  CString text;
  // Adding 0.0 turns a negative zero into a plain one: -0.3 is cut to -0.0 and would otherwise be
  // shown as "-0".
  text.Format(L"%.0f", std::trunc(value) + 0.0);
  return text;
}

}  // namespace

// Adds up page bits: 1 begin, 2 bounds, 4 printable area, 8 name, 16 file name, 32 finish. Mode 3
// gets the area and finish pages, 4 + 32 = 36. Mode 2 leaves out the begin page, 2 + 4 + 8 + 32 =
// 46. Pixel papers have no printable area page, which takes off 4, and a configuration without a
// PMP file adds 16 for its name.
int customPaperPageMask(int mode, int units, bool hasPmpFile) {
  if (mode == 3) return hasPmpFile ? 36 : 52;
  const bool pixels = units == 2;
  if (mode == 2) return pixels ? (hasPmpFile ? 42 : 58) : (hasPmpFile ? 46 : 62);
  return pixels ? (hasPmpFile ? 43 : 59) : (hasPmpFile ? 47 : 63);
}

// ------------------------------------------------------------------ preview

void CKvPaperSizeButtom::show(const PaperPreviewRecord& record) {
  // Keeps a copy of the record and asks for a repaint; the drawing itself happens in DrawItem.
  // Before the window exists the record is only kept for the first paint.
  m_record = record;
  m_shown = true;
  if (GetSafeHwnd()) Invalidate();
}

void CKvPaperSizeButtom::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!m_shown || !item) return;
  // The inches are converted on a copy, so m_record stays as given and the next repaint does not
  // convert it a second time.
  PaperPreviewRecord r = m_record;
  if (r.unit == 0) {
    for (double* value : {&r.width, &r.height, &r.left, &r.top, &r.right, &r.bottom}) *value *= 25.4;
  }
  // A box may hold a number too large for a paper ("1e999" reads as
  // infinite): there is no paper to draw then.
  if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
  const CRect area(item->rcItem);
  // Twenty pixels less leave a border of 10 on each side, which the offset below puts back at the
  // left and top.
  const double availableWidth = area.Width() - 20.0;
  const double availableHeight = area.Height() - 20.0;
  // The smaller of the two ratios fits the whole sheet and keeps its proportions. With 200 x 300
  // pixels available, a sheet of 210 x 297 gives 0.952 across and 1.010 down. So 0.952 is used,
  // and the sheet is 200 wide and about 283 high.
  const double s = std::min(availableHeight / r.height, availableWidth / r.width);
  // The space left over is halved on both sides, which centres the sheet in the area.
  CRect paper(static_cast<int>((availableWidth - s * r.width) / 2), static_cast<int>((availableHeight - s * r.height) / 2),
              static_cast<int>(availableWidth - (availableWidth - s * r.width) / 2),
              static_cast<int>(availableHeight - (availableHeight - s * r.height) / 2));
  paper.OffsetRect(area.left + 10, area.top + 10);
  // The margins move the edges inward by their scaled size. Large ones can turn this rectangle
  // inside out, which the intersection below sorts out.
  CRect printable(paper.left + static_cast<int>(r.left * s), paper.top + static_cast<int>(r.top * s),
                  paper.right - static_cast<int>(r.right * s), paper.bottom - static_cast<int>(r.bottom * s));
  CDC* dc = CDC::FromHandle(item->hDC);
  // With a transparent background the gaps of the dotted pen and of the hatch show what was drawn
  // before.
  dc->SetBkMode(TRANSPARENT);
  CPen solid, dotted;
  solid.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  dotted.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  CBrush white, hatch;
  white.CreateSolidBrush(RGB(255, 255, 255));
  hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  CPen* oldPen = dc->SelectObject(&solid);
  CBrush* oldBrush = dc->SelectObject(&white);
  dc->Rectangle(&paper);
  dc->SelectObject(&dotted);
  dc->Rectangle(&printable);
  CRect both;
  // The part of the printable area that lies on the sheet is drawn over with a solid line and a
  // hatch. Dots remain visible only where the area reaches beyond the sheet. Without an overlap no
  // hatch is drawn.
  if (both.IntersectRect(&paper, &printable)) {
    dc->SelectObject(&solid);
    dc->SelectObject(&hatch);
    dc->Rectangle(&both);
  }
  // The old pen and brush go back before the local ones are destroyed: GDI objects must not be
  // deleted while a device context holds them, and this context belongs to the caller.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// -------------------------------------------------------------- every page

CKvCustomPaperPage::CKvCustomPaperPage(UINT templateId, int bit, UINT titleId, const wchar_t* title)
    : CPropertyPage(templateId), m_bit(bit), m_titleId(titleId), m_title(title) {
  m_hResourceModule = printdesk::getPrintdeskresHandle();
  m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

// Must run before the sheet is shown. The pages build their texts, boxes and captions from these
// four values when they open, and the configuration stays the caller's.
void CKvCustomPaperPage::takeOver(PC3File* config, int mask, int mode, int units) {
  m_config = config;
  m_mask = mask;
  m_mode = mode;
  m_units = units;
}

BOOL CKvCustomPaperPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Captions follow the mask bits: mask 36 has bits 2 and 5 set, so only the third and the sixth
  // are enabled.
  for (int step = 0; step < 6; ++step)
    if (CWnd* caption = GetDlgItem(kFirstStep + step)) caption->EnableWindow((m_mask & (1 << step)) != 0);
  return TRUE;
}

BOOL CKvCustomPaperPage::OnSetActive() {
  if (CPropertySheet* sheet = GetSheet()) {
    // The sheet has a single title bar, so the active page puts its own title there along with its
    // buttons.
    sheet->SetWindowText(panelText(m_titleId, m_title));
    sheet->SetWizardButtons(wizardButtons());
  }
  return CPropertyPage::OnSetActive();
}

// Only shows the message. The caller must return -1 itself to stay on the page.
void CKvCustomPaperPage::refuse(unsigned id, const wchar_t* text, unsigned icon) {
  KvUiMessageBox(panelText(id, text), panelText(20308, L"错误"), MB_OK | icon);
}

CString CKvCustomPaperPage::unitName(int unit) {
  switch (unit) {
    case 0: return panelText(20301, L"英寸");
    case 1: return panelText(20302, L"毫米");
    // Unit codes other than 0 and 1 are named as pixels.
    default: return panelText(20300, L"像素");
  }
}

CString CKvCustomPaperPage::boxText(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

// -------------------------------------------------------------------- begin

BEGIN_MESSAGE_MAP(CKvGuide_Custom_PaperSize_Step1, CKvCustomPaperPage)
  ON_BN_CLICKED(CKvGuide_Custom_PaperSize_Step1::kScratch, &CKvGuide_Custom_PaperSize_Step1::selectScratch)
  ON_BN_CLICKED(CKvGuide_Custom_PaperSize_Step1::kExisting, &CKvGuide_Custom_PaperSize_Step1::selectExisting)
  ON_CBN_SELCHANGE(CKvGuide_Custom_PaperSize_Step1::kPapers, &CKvGuide_Custom_PaperSize_Step1::onPaperSelected)
END_MESSAGE_MAP()

CKvGuide_Custom_PaperSize_Step1::CKvGuide_Custom_PaperSize_Step1()
    : CKvCustomPaperPage(IDD, 1, 20320, L"自定义图纸尺寸 - 开始") {}

// Fills the values OnWizardNext stores when no existing paper is picked. The size 2159 x 2794 is
// 8.5 x 11 inches in tenths of a millimetre. Margins of -1 mean not set, and the printable area
// page puts its default there.
void CKvGuide_Custom_PaperSize_Step1::startFromScratch() {
  m_values = Papersize();
  if (m_units == 2) {
    m_values.width = 1600;
    m_values.height = 1280;
    m_values.paperUnit = 2;
  } else {
    m_values.width = 2159;
    m_values.height = 2794;
    m_values.paperUnit = 0;
    m_values.left = m_values.top = m_values.right = m_values.bottom = -1;
  }
}

BOOL CKvGuide_Custom_PaperSize_Step1::OnInitDialog() {
  CKvCustomPaperPage::OnInitDialog();
  CheckRadioButton(kScratch, kExisting, kScratch);
  std::vector<Papersize> papers;
  if (CKvDriverManager* drivers = CKvDriverManager::getInstancePtr()) {
    papersource source{};
    paperwidth width{};
    for (const Papersize& paper : drivers->get_Papersize(source, width)) papers.push_back(paper);
  }
  if (m_config)
    for (const Papersize* paper : *m_config->get_CustomPapersizeList())
      if (paper) papers.push_back(*paper);
  for (const Papersize& paper : papers) {
    // The papers are separate heap objects because the rows keep their addresses. Those addresses
    // stay valid while the vector grows, and for as long as m_papers holds the papers.
    m_papers.push_back(std::make_unique<Papersize>(paper));
    const int row = static_cast<int>(SendDlgItemMessage(kPapers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.name)));
    SendDlgItemMessage(kPapers, CB_SETITEMDATA, row, reinterpret_cast<LPARAM>(m_papers.back().get()));
  }
  if (!m_papers.empty()) SendDlgItemMessage(kPapers, CB_SETCURSEL, 0, 0);
  if (CWnd* list = GetDlgItem(kPapers)) list->EnableWindow(FALSE);
  startFromScratch();
  return TRUE;
}

// Returning to this choice drops the values copied from an existing paper and sets the starting
// ones again.
void CKvGuide_Custom_PaperSize_Step1::selectScratch() {
  if (CWnd* list = GetDlgItem(kPapers)) list->EnableWindow(FALSE);
  startFromScratch();
}

void CKvGuide_Custom_PaperSize_Step1::selectExisting() {
  if (CWnd* list = GetDlgItem(kPapers)) list->EnableWindow(TRUE);
}

// Takes over the unit, size and margins of the selected paper but not its name; the new paper is
// named on a later page.
void CKvGuide_Custom_PaperSize_Step1::onPaperSelected() {
  const LRESULT row = SendDlgItemMessage(kPapers, CB_GETCURSEL, 0, 0);
  if (row < 0) return;
  const auto* paper = reinterpret_cast<const Papersize*>(SendDlgItemMessage(kPapers, CB_GETITEMDATA, row, 0));
  if (!paper) return;
  m_values.paperUnit = paper->paperUnit;
  m_values.width = paper->width;
  m_values.height = paper->height;
  m_values.left = paper->left;
  m_values.top = paper->top;
  m_values.right = paper->right;
  m_values.bottom = paper->bottom;
}

// Nothing reaches the configuration before this point. The bounds page reads these values when it
// becomes active, so they must be stored before the sheet moves on.
LRESULT CKvGuide_Custom_PaperSize_Step1::OnWizardNext() {
  if (m_config) {
    m_config->set_papersize_width(m_values.width);
    m_config->set_papersize_height(m_values.height);
    m_config->set_papersize_unit(m_values.paperUnit);
    m_config->set_papersize_margin_left(m_values.left);
    m_config->set_papersize_margin_top(m_values.top);
    m_config->set_papersize_margin_right(m_values.right);
    m_config->set_papersize_margin_bottom(m_values.bottom);
  }
  return 0;
}

// ------------------------------------------------------------ media bounds

BEGIN_MESSAGE_MAP(CKvGuide_Custom_PaperSize_Step2, CKvCustomPaperPage)
  ON_CBN_SELCHANGE(CKvGuide_Custom_PaperSize_Step2::kUnits, &CKvGuide_Custom_PaperSize_Step2::onUnitChanged)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step2::kWidth, &CKvGuide_Custom_PaperSize_Step2::onSizeEdited)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step2::kHeight, &CKvGuide_Custom_PaperSize_Step2::onSizeEdited)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step2::kWidthSpin, &CKvGuide_Custom_PaperSize_Step2::onSpin)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step2::kHeightSpin, &CKvGuide_Custom_PaperSize_Step2::onSpin)
END_MESSAGE_MAP()

CKvGuide_Custom_PaperSize_Step2::CKvGuide_Custom_PaperSize_Step2()
    : CKvCustomPaperPage(IDD, 2, 20321, L"自定义图纸尺寸 - 介质边界") {}

void CKvGuide_Custom_PaperSize_Step2::DoDataExchange(CDataExchange* pDX) {
  CKvCustomPaperPage::DoDataExchange(pDX);
  DDX_Control(pDX, kUnits, m_unitList);
  DDX_Control(pDX, kPreview, m_preview);
}

// With no row selected the unit of the current box texts is used.
int CKvGuide_Custom_PaperSize_Step2::selectedUnit() const {
  const int row = m_unitList.GetCurSel();
  return row < 0 ? m_unit : static_cast<int>(m_unitList.GetItemData(row));
}

// Turns a stored value into box text: 2159 is "8.50" in inches and "215" in millimetres, where the
// integer division drops the tenths. Pixels are shown as stored.
CString CKvGuide_Custom_PaperSize_Step2::shown(double value, int unit) const {
  if (unit == 0) return formatted(L"%.2f", value / 254.0);
  if (unit == 1) return whole(static_cast<long long>(value) / 10);
  return whole(static_cast<long long>(value));
}

// The boxes are filled on each activation, not once at creation, because the begin page may have
// stored another paper in the meantime.
BOOL CKvGuide_Custom_PaperSize_Step2::OnSetActive() {
  const BOOL result = CKvCustomPaperPage::OnSetActive();
  const int working = m_config ? m_config->get_papersize_unit() : 0;
  // Activation can come more than once, so the old rows must go before the units are added.
  m_unitList.ResetContent();
  // The row returned by AddString is used for the item data, so the unit code goes to the right
  // row whatever its place.
  auto add = [&](int unit) { m_unitList.SetItemData(m_unitList.AddString(unitName(unit)), static_cast<DWORD_PTR>(unit)); };
  if (m_units == 2) {
    add(2);
  } else {
    add(0);
    add(1);
  }
  // Row 0 is the fallback when the working unit is not in the list; otherwise the loop selects the
  // row of that unit.
  m_unitList.SetCurSel(0);
  for (int row = 0; row < m_unitList.GetCount(); ++row)
    if (static_cast<int>(m_unitList.GetItemData(row)) == working) m_unitList.SetCurSel(row);
  m_unit = selectedUnit();
  const double width = m_config ? m_config->get_papersize_width() : 0;
  const double height = m_config ? m_config->get_papersize_height() : 0;
  const CString purpose = m_mode == 2 ? panelText(20303, L"要编辑选定的图纸尺寸") : panelText(20304, L"要创建新的图纸尺寸");
  CString instruction;
  // There are two forms because the inch text takes numbers with decimals and the other whole
  // ones. The casts to int must match the %d of that form.
  if (m_unit == 0)
    instruction.Format(panelText(20305, L"当前图纸尺寸为 %.2f x %.2f %s。%s，请调整“宽度”和“高度” ，然后选择“英寸”或“毫米”。只有光栅格式才能使用“像素”选项。"),
                       width / 254.0, height / 254.0, unitName(0).GetString(), purpose.GetString());
  else
    instruction.Format(panelText(20306, L"当前图纸尺寸为 %d x %d %s。%s，请调整“宽度”和“高度” ，然后选择“英寸”或“毫米”。只有光栅格式才能使用“像素”选项。"),
                       static_cast<int>(m_unit == 1 ? static_cast<long long>(width) / 10 : static_cast<long long>(width)),
                       static_cast<int>(m_unit == 1 ? static_cast<long long>(height) / 10 : static_cast<long long>(height)),
                       unitName(m_unit).GetString(), purpose.GetString());
  SetDlgItemText(kInstruction, instruction);
  SetDlgItemText(kWidth, shown(width, m_unit));
  SetDlgItemText(kHeight, shown(height, m_unit));
  refreshPreview();
  return result;
}

// Draws the typed size with margins of one eighth per side, 1 on a width of 8. These margins are
// for the picture only and are not stored. A size that is not above zero leaves the last picture
// standing.
void CKvGuide_Custom_PaperSize_Step2::refreshPreview() {
  const double width = numberOf(boxText(kWidth));
  const double height = numberOf(boxText(kHeight));
  if (!(width > 0 && height > 0) || !m_preview.GetSafeHwnd()) return;
  PaperPreviewRecord record;
  record.width = width;
  record.height = height;
  record.left = record.right = width / 8;
  record.top = record.bottom = height / 8;
  record.unit = selectedUnit();
  m_preview.show(record);
}

void CKvGuide_Custom_PaperSize_Step2::onSizeEdited() { refreshPreview(); }

void CKvGuide_Custom_PaperSize_Step2::onSpin(NMHDR* header, LRESULT* result) {
  *result = 1;
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  const int box = header->idFrom == kWidthSpin ? kWidth : kHeight;
  const double step = m_unit == 0 ? 0.1 : 1.0;
  // A negative iDelta raises the value and others lower it: 8.50 inches goes to 8.60 or 8.40.
  // Going down from 0.05 gives -0.05, which is refused, and the box keeps its text.
  const double value = numberOf(boxText(box)) + (change->iDelta < 0 ? step : -step);
  if (value < 0) {
    refuse(20307, L"图纸尺寸不能为负数或非数字字符。请输入正的图纸尺寸值。");
    return;
  }
  SetDlgItemText(box, m_unit == 0 ? formatted(L"%.2f", value) : truncatedText(value));
}

void CKvGuide_Custom_PaperSize_Step2::onUnitChanged() {
  const int unit = selectedUnit();
  const double width = numberOf(boxText(kWidth));
  const double height = numberOf(boxText(kHeight));
  if (m_unit == 0 && unit == 1) {
    SetDlgItemText(kWidth, truncatedText(width * 25.4));
    SetDlgItemText(kHeight, truncatedText(height * 25.4));
  } else if (m_unit == 1 && unit == 0) {
    SetDlgItemText(kWidth, formatted(L"%.1f", width / 25.4) + L"0");
    SetDlgItemText(kHeight, formatted(L"%.1f", height / 25.4) + L"0");
  }
  m_unit = unit;
  refreshPreview();
}

// The checks run from blank boxes over illegal characters and zero to the device's limit. The
// later ones rely on the earlier, as the numbers are read only after the characters passed. The
// configuration is written when all have passed.
LRESULT CKvGuide_Custom_PaperSize_Step2::OnWizardNext() {
  CString width = boxText(kWidth), height = boxText(kHeight);
  width.Trim();
  height.Trim();
  auto focusWidth = [this] {
    if (CWnd* box = GetDlgItem(kWidth)) {
      GotoDlgCtrl(box);
      box->SendMessage(EM_SETSEL, 0, -1);
    }
  };
  if (width.IsEmpty() || height.IsEmpty()) {
    refuse(204066, L"Data fields cannnot be blank.Please enter a number.");
    focusWidth();
    return -1;
  }
  const int unit = selectedUnit();
  if (!isNumberText(width) || !isNumberText(height)) {
    refuse(20309, L"已在图纸尺寸中输入非法字符。请输入数字。");
    // Only the box with the bad text is put back to the stored size, shown in the selected unit;
    // the other keeps what was typed.
    if (!isNumberText(width) && m_config) SetDlgItemText(kWidth, shown(m_config->get_papersize_width(), unit));
    if (!isNumberText(height) && m_config) SetDlgItemText(kHeight, shown(m_config->get_papersize_height(), unit));
    focusWidth();
    return -1;
  }
  const double w = numberOf(width), h = numberOf(height);
  // Sides below one millionth count as zero.
  if (w < 0.000001 || h < 0.000001) {
    refuse(20310, L"图纸尺寸不能为零。请输入大于零的数。");
    return -1;
  }
  // The limit is in tenths of a millimetre. With 32767 a side of 129 inches (32766) passes and 130
  // (33020) fails; in millimetres 3276 passes and 3277 fails.
  double limit = 32767;
  // Some inner drivers have limits of their own, matched by name without case. The PDF limit of
  // 50800 is 200 inches, or 5080 mm.
  if (m_config && m_config->get_printerType() == PC3File::HdiDriver) {
    const CString driver = m_config->get_driverinner();
    if (driver.CompareNoCase(L"dwf 6.0") == 0 || driver.CompareNoCase(L"dwfx 6.0") == 0) limit = 7000000;
    for (const wchar_t* pdf : {L"pdf 1.0", L"pdf 2.0", L"pdf 3.0", L"pdfselvane 1.0"})
      if (driver.CompareNoCase(pdf) == 0) limit = 50800;
  }
  bool tooLarge = false;
  if (unit == 0) {
    tooLarge = w * 254 > limit || h * 254 > limit;
  } else if (unit == 1) {
    tooLarge = w * 10 > limit || h * 10 > limit;
  } else if (m_mode == 1 || m_mode == 2) {
    // For pixels the limit is turned into a count by the resolution: at 600 dots per inch, 600 *
    // 32767 / 254 gives 77402 pixels.
    const DEVMODEW* devmode = m_config ? m_config->getDevmode() : nullptr;
    const double dpi = devmode ? devmode->dmPrintQuality : 0;
    // Without a resolution in dots per inch (no device mode, or one of the
    // negative quality codes) the pixels stand against the limit itself:
    // a limit of 0 refused every paper of a raster device.
    const double most = dpi > 0 ? std::floor(dpi * limit / 254) : limit;
    tooLarge = w > most || h > most;
  } else {
    tooLarge = w > limit || h > limit;
  }
  if (tooLarge) {
    refuse(204092, L"Paper size greater then the max paper sizes the device can support.Please enter smaller paper sizes.");
    return -1;
  }
  if (m_config) {
    // Back to stored units: 8.27 inches is 2100.58 and is cut to 2100, and 215 mm becomes 2150.
    // Pixels are rounded to the nearest whole number instead.
    const auto stored = [unit](double value) {
      if (unit == 0) return std::floor(value * 254);
      if (unit == 1) return std::floor(value * 10);
      return std::floor(value + 0.5);
    };
    m_config->set_papersize_width(stored(w));
    m_config->set_papersize_height(stored(h));
    m_config->set_papersize_unit(unit);
  }
  return 0;
}

// ---------------------------------------------------------- printable area

BEGIN_MESSAGE_MAP(CKvGuide_Custom_PaperSize_Step3, CKvCustomPaperPage)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step3::kTop, &CKvGuide_Custom_PaperSize_Step3::onMarginEdited)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step3::kBottom, &CKvGuide_Custom_PaperSize_Step3::onMarginEdited)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step3::kLeft, &CKvGuide_Custom_PaperSize_Step3::onMarginEdited)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step3::kRight, &CKvGuide_Custom_PaperSize_Step3::onMarginEdited)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step3::kTopSpin, &CKvGuide_Custom_PaperSize_Step3::onSpin)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step3::kBottomSpin, &CKvGuide_Custom_PaperSize_Step3::onSpin)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step3::kLeftSpin, &CKvGuide_Custom_PaperSize_Step3::onSpin)
  ON_NOTIFY(UDN_DELTAPOS, CKvGuide_Custom_PaperSize_Step3::kRightSpin, &CKvGuide_Custom_PaperSize_Step3::onSpin)
END_MESSAGE_MAP()

CKvGuide_Custom_PaperSize_Step3::CKvGuide_Custom_PaperSize_Step3()
    : CKvCustomPaperPage(IDD, 4, 20323, L"自定义图纸尺寸 - 可打印区域") {}

void CKvGuide_Custom_PaperSize_Step3::DoDataExchange(CDataExchange* pDX) {
  CKvCustomPaperPage::DoDataExchange(pDX);
  DDX_Control(pDX, kPreview, m_preview);
}

BOOL CKvGuide_Custom_PaperSize_Step3::OnInitDialog() {
  CKvCustomPaperPage::OnInitDialog();
  SetDlgItemText(kNote, panelText(20311, L"注意：大多数驱动程序根据与图纸边界的指定距离来计算可打印区域。某些驱动程序（如 Postscript 驱动程序）从图纸的实际边界开始计算可打印区域。请确认绘图仪能以指定的实际尺寸打印。"));
  if (!m_config) return TRUE;
  m_unit = m_config->get_papersize_unit();
  const double divisor = unitDivisor(m_unit);
  // The paper's size is kept in the unit of the boxes, so the typed margins can be compared with
  // it directly.
  m_width = m_config->get_papersize_width() / divisor;
  m_height = m_config->get_papersize_height() / divisor;
  // Pixel papers have no margins to edit: the boxes stay blank, and OnWizardNext stores zeros.
  if (m_unit == 2) return TRUE;
  double margins[4] = {m_config->get_papersize_margin_top(), m_config->get_papersize_margin_bottom(),
                       m_config->get_papersize_margin_left(), m_config->get_papersize_margin_right()};
  const int boxes[4] = {kTop, kBottom, kLeft, kRight};
  for (int i = 0; i < 4; ++i) {
    // A margin of -1 is not set yet and gets the default, which is already in the box's unit. The
    // others are converted from the stored value.
    margins[i] = margins[i] == -1 ? defaultMargin() : margins[i] / divisor;
    SetDlgItemText(boxes[i], m_unit == 0 ? formatted(L"%.2f", margins[i]) : whole(static_cast<long long>(margins[i])));
  }
  refreshPreview(margins[0], margins[1], margins[2], margins[3]);
  return TRUE;
}

// Updates the picture only for margins that leave something to print. The sums must stay below the
// sheet: on a height of 11, margins of 5.5 and 5.5 are rejected and the last picture stays.
void CKvGuide_Custom_PaperSize_Step3::refreshPreview(double top, double bottom, double left, double right) {
  const bool valid = top >= 0 && bottom >= 0 && left >= 0 && right >= 0 && top + bottom < m_height &&
                     left + right < m_width;
  if (!valid || !m_preview.GetSafeHwnd()) return;
  PaperPreviewRecord record;
  record.width = m_width;
  record.height = m_height;
  record.top = top;
  record.bottom = bottom;
  record.left = left;
  record.right = right;
  record.unit = m_unit;
  m_preview.show(record);
}

// Margins that are blank, not numeric or too large are drawn as the default ones, so the picture
// does not keep showing values the boxes no longer hold.
void CKvGuide_Custom_PaperSize_Step3::onMarginEdited() {
  const double top = numberOf(boxText(kTop)), bottom = numberOf(boxText(kBottom));
  const double left = numberOf(boxText(kLeft)), right = numberOf(boxText(kRight));
  const bool valid = isNumberText(boxText(kTop)) && isNumberText(boxText(kBottom)) && isNumberText(boxText(kLeft)) &&
                     isNumberText(boxText(kRight)) && top + bottom < m_height && left + right < m_width;
  if (valid)
    refreshPreview(top, bottom, left, right);
  else
    refreshPreview(defaultMargin(), defaultMargin(), defaultMargin(), defaultMargin());
}

void CKvGuide_Custom_PaperSize_Step3::onSpin(NMHDR* header, LRESULT* result) {
  *result = 1;
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  // The shown value is taken by the box's change handler when it fits.
  int box = kTop;
  switch (header->idFrom) {
    case kBottomSpin: box = kBottom; break;
    case kLeftSpin: box = kLeft; break;
    case kRightSpin: box = kRight; break;
    default: break;
  }
  const double step = m_unit == 0 ? 0.05 : 1.0;
  double value = numberOf(boxText(box));
  // Brings the value to the nearest multiple of the step before moving. With steps of 0.05, 0.27
  // becomes 0.25, so up gives 0.30 and down gives 0.20.
  const double rounded = std::floor(value / step + 0.5) * step;
  if (change->iDelta < 0) {
    if (value < 0) return;
    value = rounded + step;
  } else if (value > 0 && value < step) {
    // A value smaller than one step goes down to 0, not below it, and a value of 0 stays.
    value = 0;
  } else if (value > 0) {
    value = rounded - step;
  }
  SetDlgItemText(box, m_unit == 0 ? formatted(L"%.2f", value) : truncatedText(value));
}

// Puts back only the pairs named by the arguments. Mode 1 uses fixed starting margins; other modes
// use the stored ones, so 64 is shown as 0.25 inches or 6 mm. The focus goes to the top box
// whichever pair was reset.
void CKvGuide_Custom_PaperSize_Step3::resetBoxes(bool topBottom, bool leftRight) {
  auto reset = [this](int box, double working) {
    CString text;
    if (m_mode == 1)
      text = m_unit == 0 ? CString(L"0.25") : CString(L"13");
    else
      text = m_unit == 0 ? formatted(L"%.2f", working / 254.0) : whole(static_cast<long long>(working / 10.0));
    SetDlgItemText(box, text);
  };
  if (topBottom && m_config) {
    reset(kTop, m_config->get_papersize_margin_top());
    reset(kBottom, m_config->get_papersize_margin_bottom());
  }
  if (leftRight && m_config) {
    reset(kLeft, m_config->get_papersize_margin_left());
    reset(kRight, m_config->get_papersize_margin_right());
  }
  if (CWnd* top = GetDlgItem(kTop)) {
    GotoDlgCtrl(top);
    top->SendMessage(EM_SETSEL, 0, -1);
  }
}

// The mended empty printable area: margins that leave nothing to print
// are refused here, so that no paper of no printable width is stored.
LRESULT CKvGuide_Custom_PaperSize_Step3::OnWizardNext() {
  // Pixel papers get zero margins and skip the checks, because their boxes were left blank.
  if (m_unit == 2) {
    if (m_config) {
      m_config->set_papersize_margin_top(0);
      m_config->set_papersize_margin_left(0);
      m_config->set_papersize_margin_right(0);
      m_config->set_papersize_margin_bottom(0);
    }
    return 0;
  }
  const int boxes[4] = {kTop, kBottom, kLeft, kRight};
  // All four boxes are tested for blanks before any is tested for characters, so a blank box is
  // reported first even when another holds letters.
  for (int box : boxes) {
    CString text = boxText(box);
    text.Trim();
    if (text.IsEmpty()) {
      refuse(204066, L"Data fields cannnot be blank.Please enter a number.");
      resetBoxes(true, true);
      return -1;
    }
  }
  for (int box : boxes) {
    CString text = boxText(box);
    text.Trim();
    if (!isNumberText(text)) {
      refuse(20309, L"已在图纸尺寸中输入非法字符。请输入数字。");
      resetBoxes(true, true);
      return -1;
    }
  }
  const double top = numberOf(boxText(kTop)), bottom = numberOf(boxText(kBottom));
  const double left = numberOf(boxText(kLeft)), right = numberOf(boxText(kRight));
  // Each pair is judged by itself so that only the failing one is reset. The sum must be smaller
  // than the side: on 11 inches 5.5 and 5.5 fail, while 5.5 and 5.45 pass.
  const bool topBottomFails = !(top >= 0 && bottom >= 0 && top + bottom < m_height);
  const bool leftRightFails = !(left >= 0 && right >= 0 && left + right < m_width);
  if (topBottomFails || leftRightFails) {
    refuse(20312, L"可打印边界（“上”和“下” ，“左”和“右”）的和不能超过图纸尺寸相应的宽度和高度。请重新输入可打印边界。");
    resetBoxes(topBottomFails, leftRightFails);
    return -1;
  }
  if (m_config) {
    const double factor = m_unit == 0 ? 254.0 : 10.0;
    // Margins are passed on without rounding, unlike the size on the bounds page: 0.25 inches
    // gives 63.5.
    m_config->set_papersize_margin_top(top * factor);
    m_config->set_papersize_margin_left(left * factor);
    m_config->set_papersize_margin_right(right * factor);
    m_config->set_papersize_margin_bottom(bottom * factor);
  }
  return 0;
}

// ---------------------------------------------------------------- the name

CKvGuide_Custom_PaperSize_Step4::CKvGuide_Custom_PaperSize_Step4()
    : CKvCustomPaperPage(IDD, 8, 20324, L"自定义图纸尺寸 - 图纸尺寸名") {}

// Mode 2 edits an existing paper and offers its present name. The other modes build one from the
// user's paper name, the size with two decimals and the unit's name.
CString CKvGuide_Custom_PaperSize_Step4::defaultName() const {
  if (!m_config) return CString();
  if (m_mode == 2) return m_config->get_papersize_name();
  const int unit = m_config->get_papersize_unit();
  const double divisor = unitDivisor(unit);
  CString name;
  name.Format(L"%s (%.2f x%.2f %s)", m_config->get_papersize_username().GetString(),
              m_config->get_papersize_width() / divisor, m_config->get_papersize_height() / divisor,
              unitName(unit).GetString());
  return name;
}

// Also serves the refusals of OnWizardNext: the rejected text gives way to the default name,
// selected for overtyping.
void CKvGuide_Custom_PaperSize_Step4::showDefaultName() {
  SetDlgItemText(kName, defaultName());
  if (CWnd* box = GetDlgItem(kName)) {
    GotoDlgCtrl(box);
    box->SendMessage(EM_SETSEL, 0, -1);
  }
}

BOOL CKvGuide_Custom_PaperSize_Step4::OnInitDialog() {
  CKvCustomPaperPage::OnInitDialog();
  SetDlgItemText(kInstruction, panelText(20313, L"显示的默认信息表明正在创建的图纸尺寸。输入标识该图纸尺寸的新名称。新的图纸尺寸名将被添加到“绘图仪配置编辑器”的自定义图纸尺寸列表中。"));
  showDefaultName();
  return TRUE;
}

LRESULT CKvGuide_Custom_PaperSize_Step4::OnWizardNext() {
  CString name = boxText(kName);
  if (name.FindOneOf(L"\\/:*?<>|") >= 0) {
    refuse(20314, L"名称中包含非法字符。请输入不包含非法字符“\\/:*?<>|”的名称。", kErrorIcon);
    showDefaultName();
    return -1;
  }
  // Trimming comes before the test for blank and the length check, so outer spaces neither count
  // as a name nor use up its length. The trimmed name is the one stored.
  name.Trim();
  if (name.IsEmpty()) {
    refuse(204065, L"The name may not be blank.", kErrorIcon);
    showDefaultName();
    return -1;
  }
  // The paper record holds 63 UTF-16 units: a character beyond the basic plane takes two.
  if (zarnToUtf16(std::wstring_view(name.GetString(), static_cast<size_t>(name.GetLength()))).size() > 63) {
    KvUiMessageBox(panelText(204094, L"The drawing size name is too long. Please input no more than 63 characters."),
                   panelText(20308, L"Error"), MB_OK);
    showDefaultName();
    return -1;
  }
  if (m_config) m_config->set_papersize_name(name);
  return 0;
}

// -------------------------------------------------------------- file name

BEGIN_MESSAGE_MAP(CKvGuide_Custom_PaperSize_Step5, CKvCustomPaperPage)
  ON_EN_CHANGE(CKvGuide_Custom_PaperSize_Step5::kName, &CKvGuide_Custom_PaperSize_Step5::onNameEdited)
END_MESSAGE_MAP()

CKvGuide_Custom_PaperSize_Step5::CKvGuide_Custom_PaperSize_Step5()
    : CKvCustomPaperPage(IDD, 16, 20325, L"自定义图纸尺寸 - 文件名") {}

BOOL CKvGuide_Custom_PaperSize_Step5::OnInitDialog() {
  CKvCustomPaperPage::OnInitDialog();
  CString name = m_config ? m_config->get_pc3_filename() : CString(L"xxxx");
  // Proposes the configuration's own name for the PMP file: "Office.pc3" gives "Office".
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".pc3") == 0) name = name.Left(name.GetLength() - 4);
  SetDlgItemText(kName, name);
  return TRUE;
}

DWORD CKvGuide_Custom_PaperSize_Step5::wizardButtons() const {
  // A box with nothing but spaces still enables Next. OnWizardNext trims the name and refuses it
  // there.
  return PSWIZB_BACK | (boxText(kName).IsEmpty() ? 0 : PSWIZB_NEXT);
}

void CKvGuide_Custom_PaperSize_Step5::onNameEdited() {
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(wizardButtons());
}

// A caption id of 0 gives an empty caption. After the message the refused name is replaced by the
// plot name and selected.
void CKvGuide_Custom_PaperSize_Step5::refuseName(unsigned id, const wchar_t* text, unsigned captionId,
                                                 const wchar_t* caption, unsigned icon) {
  KvUiMessageBox(panelText(id, text), captionId ? panelText(captionId, caption) : CString(), MB_OK | icon);
  SetDlgItemText(kName, m_config ? m_config->get_plot_name() : CString(L"xxxx"));
  if (CWnd* box = GetDlgItem(kName)) {
    GotoDlgCtrl(box);
    box->SendMessage(EM_SETSEL, 0, -1);
  }
}

LRESULT CKvGuide_Custom_PaperSize_Step5::OnWizardNext() {
  OdArray<OdString> folders;
  // The name is checked against the first PrinterDescDir folder; when there is none, the page
  // stays.
  if (PlotUtility::getenv(L"PrinterDescDir", folders) != kNormal || folders.isEmpty()) return -1;
  CString folder = folders[0].c_str();
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  CString name = boxText(kName);
  name.Trim();
  // Two paths are tested for an existing file. "a4" gives "a4.pmp" for both; "a4.x" gives "a4.x"
  // here and "a4.x.pmp" as the file written later.
  CString candidate = folder + name;
  if (name.ReverseFind(L'.') < 0) candidate += L".pmp";
  // The configuration adds ".pmp" to any other extension: that file must
  // not be there either, or another configuration's papers would go.
  CString written = folder + name;
  if (written.Right(4).CompareNoCase(L".pmp") != 0) written += L".pmp";
  wchar_t found[MAX_PATH] = {};
  // kvedFindFile reports a file it found with 5100, so success here means that the name is taken.
  if (kvedFindFile(candidate, found, MAX_PATH) == kNormal || kvedFindFile(written, found, MAX_PATH) == kNormal) {
    refuseName(20315, L"文件已经存在。", 20316, L"自定义图纸尺寸", kInformationIcon);
    return -1;
  }
  // Cuts the folder and the last extension off. A blank name has become ".pmp" by now, so its
  // title is empty and it is refused.
  CString title = candidate.Mid(candidate.ReverseFind(L'\\') + 1);
  if (title.ReverseFind(L'.') >= 0) title = title.Left(title.ReverseFind(L'.'));
  if (title.IsEmpty()) {
    refuseName(204068, L"Not a valid file name", 0, nullptr, kErrorIcon);
    return -1;
  }
  if (!plotjwut::isValideFilename(candidate)) {
    refuseName(20343, L"文件名、目录名或卷标语法不正确。", 20316, L"自定义图纸尺寸", kInformationIcon);
    return -1;
  }
  // The name goes on as typed, without the ".pmp" tried above; the configuration completes it.
  if (m_config) m_config->set_pmpfile(folder + name);
  return 0;
}

// ------------------------------------------------------------------ finish

BEGIN_MESSAGE_MAP(CKvGuide_Custom_PaperSize_Step6, CKvCustomPaperPage)
  ON_BN_CLICKED(CKvGuide_Custom_PaperSize_Step6::kTestPrint, &CKvGuide_Custom_PaperSize_Step6::testPrint)
END_MESSAGE_MAP()

CKvGuide_Custom_PaperSize_Step6::CKvGuide_Custom_PaperSize_Step6()
    : CKvCustomPaperPage(IDD, 32, 20326, L"自定义图纸尺寸 - 完成") {}

BOOL CKvGuide_Custom_PaperSize_Step6::OnInitDialog() {
  CKvCustomPaperPage::OnInitDialog();
  const CString name = m_config ? m_config->get_papersize_name() : CString();
  CString text;
  // The closing text follows the mode: 1 reports a new paper, 2 an edited custom paper, 3 a
  // standard paper with a changed printable area.
  switch (m_mode) {
    case 1: text.Format(panelText(20317, L"已创建新的图纸尺寸 %s。选择要应用新图纸尺寸的源图形。"), name.GetString()); break;
    case 2:
      text.Format(panelText(20318, L"已修改用户自定义的图纸尺寸 %s。可打印区域和图纸尺寸已修改为新定义。选择要应用新图纸尺寸的源图形。"),
                  name.GetString());
      break;
    case 3:
      text.Format(panelText(20319, L"已修改标准图纸尺寸 %s。此图纸尺寸的可打印区域已修改为指定的新尺寸。"), name.GetString());
      break;
    default: break;
  }
  SetDlgItemText(kText, text);
  for (int id : {kDrawings, kOtherDrawings})
    if (CWnd* list = GetDlgItem(id)) list->ShowWindow(SW_HIDE);
  // The test print serves Windows printers only.
  if (CWnd* print = GetDlgItem(kTestPrint)) print->EnableWindow(m_config && m_config->isSystemDriver());
  return TRUE;
}

// The working paper plotted on the printer: its outline inside the margins.
void CKvGuide_Custom_PaperSize_Step6::testPrint() {
  // The handler makes the same test as the button state, so a call by another way does not plot on
  // a device that is no system printer.
  if (!m_config || !m_config->isSystemDriver()) return;
  const int unit = m_config->get_papersize_unit();
  const double divisor = PlotUtility::getPaperUnitDivisor(unit);
  // Rounds to whole units of the paper: with a divisor of 10, 2794 gives 279.4 and then 279.
  auto rounded = [divisor](double value) { return std::floor(value / divisor + 0.5); };
  PlotUtility::PlotLayout layout;
  layout.deviceName = OdString(m_config->get_plot_name().GetString());
  layout.paperWidth = rounded(m_config->get_papersize_width());
  layout.paperHeight = rounded(m_config->get_papersize_height());
  layout.leftMargin = rounded(m_config->get_papersize_margin_left());
  layout.topMargin = rounded(m_config->get_papersize_margin_top());
  layout.rightMargin = rounded(m_config->get_papersize_margin_right());
  layout.bottomMargin = rounded(m_config->get_papersize_margin_bottom());
  layout.paperUnits = unit;
  layout.windowXmin = layout.windowYmin = 0;
  // The window is taken from the rounded values, so it agrees with the paper and margins in the
  // same layout: 216 less margins of 6 and 6 is 204.
  layout.windowXmax = layout.paperWidth - layout.leftMargin - layout.rightMargin;
  layout.windowYmax = layout.paperHeight - layout.topMargin - layout.bottomMargin;
  printCalibration(&layout, m_config);
}

// ------------------------------------------------------------------- sheet

CKvMainCustomPaperSheet::CKvMainCustomPaperSheet(const wchar_t* caption) : CPropertySheet(caption) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
}

// Bit n adds pages[n], in wizard order; mask 36 adds the printable area and the finish page.
// setConfiguration reads the mask kept here.
void CKvMainCustomPaperSheet::setPages(int mask) {
  m_mask = mask;
  CKvCustomPaperPage* pages[] = {&m_begin, &m_bounds, &m_area, &m_name, &m_file, &m_finish};
  for (int step = 0; step < 6; ++step)
    if (mask & (1 << step)) AddPage(pages[step]);
}

// Passes on the mask, mode and unit the sheet holds at this moment, so those must be set before
// the call. Pages outside the mask are not given the configuration.
int CKvMainCustomPaperSheet::setConfiguration(PC3File* config) {
  if (!config) return kError;
  m_config = config;
  CKvCustomPaperPage* pages[] = {&m_begin, &m_bounds, &m_area, &m_name, &m_file, &m_finish};
  for (int step = 0; step < 6; ++step)
    if (m_mask & (1 << step)) pages[step]->takeOver(config, m_mask, m_mode, m_units);
  return kNormal;
}
