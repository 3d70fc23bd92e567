// The page setup dialog's devices, papers and orientation.
#include "PageSetupDlg.h"

#include "PageSetupSupport.h"
#include "../PrintdeskResources.h"
#include "PlotScaleOffset.h"
#include "PageSetupMgrDlg.h"
#include "PlotSettingsAccess.h"
#include "../plotconfig/AddPlotterWizard.h"

#include <printcore/devices/PaperRecords.h>
#include <printcore/engine/PaperSelection.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbDictionary.h>
#include <win32/Files.h>
#include <win32/Shell.h>

#include <cmath>
#include <cwchar>

using namespace pagesetup;

namespace {

// Sizes and margins are whole numbers in tenths of a millimetre even for inch papers: Letter is
// 2159 wide, which is 215.9 mm or 8.5 inches. unit is 0 for inches, 1 for millimetres and 2 for
// pixels. The order of the table matters, because the paper ids and a fixed row in matchPaper are
// derived from it.
struct BuiltInPaper {
  const wchar_t* name;
  int width, height, unit, left, top, right, bottom;
};

// The papers of the "None" device: tenths of a millimetre, or pixels.
const BuiltInPaper kBuiltInPapers[] = {
    {L"Letter (8.50 x 11.00 Inches)", 2159, 2794, 0, 64, 64, 64, 64},
    {L"Legal (8.50 x 14.0 Inches)", 2159, 3556, 0, 64, 64, 64, 64},
    {L"ANSI A (8.50 x 11.00 Inches)", 2159, 2794, 0, 64, 191, 64, 190},
    {L"ANSI A (11.00 x 8.50 Inches)", 2794, 2159, 0, 64, 191, 64, 191},
    {L"ANSI B (11.00 x 17.00 Inches)", 2794, 4318, 0, 64, 191, 64, 190},
    {L"ANSI B (17.00 x 11.00 Inches)", 4318, 2794, 0, 64, 191, 64, 190},
    {L"ANSI C (17.00 x 22.00 Inches)", 4318, 5588, 0, 64, 191, 64, 190},
    {L"ANSI C (22.00 x 17.00 Inches)", 5588, 4318, 0, 64, 191, 63, 190},
    {L"ANSI D (22.00 x 34.00 Inches)", 5588, 8636, 0, 64, 191, 63, 190},
    {L"ANSI D (34.00 x 22.00 Inches)", 8636, 5588, 0, 64, 191, 63, 190},
    {L"ANSI E (34.00 x 44.00 Inches)", 8636, 11176, 0, 64, 191, 63, 191},
    {L"ANSI E (44.00 x 34.00 Inches)", 11176, 8636, 0, 64, 191, 63, 190},
    {L"ARCH C (18.00 x 24.00 Inches)", 4572, 6096, 0, 64, 191, 64, 190},
    {L"ARCH C (24.00 x 18.00 Inches)", 6096, 4572, 0, 64, 191, 63, 190},
    {L"ARCH D (24.00 x 36.00 Inches)", 6096, 9144, 0, 64, 191, 63, 190},
    {L"ARCH D (36.00 x 24.00 Inches)", 9144, 6096, 0, 64, 191, 63, 190},
    {L"ARCH E (36.00 x 48.00 Inches)", 9144, 12192, 0, 64, 191, 63, 191},
    {L"ARCH E (48.00 x 36.00 Inches)", 12192, 9144, 0, 64, 191, 63, 190},
    {L"ARCH E1 (30.00 x 42.00 Inches)", 7620, 10668, 0, 64, 191, 63, 191},
    {L"ARCH E1 (42.00 x 30.00 Inches)", 10668, 7620, 0, 64, 191, 63, 190},
    {L"ISO A4 (210.00 x 297.00 MM)", 2100, 2970, 1, 75, 200, 75, 200},
    {L"ISO A4 (297.00 x 210.00 MM)", 2970, 2100, 1, 75, 200, 75, 200},
    {L"ISO A3 (297.00 x 420.00 MM)", 2970, 4200, 1, 75, 200, 75, 200},
    {L"ISO A3 (420.00 x 297.00 MM)", 4200, 2970, 1, 75, 200, 75, 200},
    {L"ISO A2 (420.00 x 594.00 MM)", 4200, 5940, 1, 75, 200, 75, 200},
    {L"ISO A2 (594.00 x 420.00 MM)", 5940, 4200, 1, 75, 200, 75, 200},
    {L"ISO A1 (594.00 x 841.00 MM)", 5940, 8410, 1, 75, 200, 75, 200},
    {L"ISO A1 (841.00 x 594.00 MM)", 8410, 5940, 1, 75, 200, 75, 200},
    {L"ISO A0 (841.00 x 1189.00 MM)", 8410, 11890, 1, 75, 200, 75, 200},
    {L"ISO A0 (1189.00 x 841.00 MM)", 11890, 8410, 1, 75, 200, 75, 200},
    {L"ISO B5 (182.00 x 237.00 MM)", 1820, 2370, 1, 75, 200, 75, 200},
    {L"ISO B5 (237.00 x 182.00 MM)", 2370, 1820, 1, 75, 200, 75, 200},
    {L"ISO B4 (250.00 x 354.00 MM)", 2500, 3540, 1, 75, 200, 75, 200},
    {L"ISO B4 (354.00 x 250.00 MM)", 3540, 2500, 1, 75, 200, 75, 200},
    {L"ISO B2 (500.00 x 707.00 MM)", 5000, 7070, 1, 75, 200, 75, 200},
    {L"ISO B2 (707.00 x 500.00 MM)", 7070, 5000, 1, 75, 200, 75, 200},
    {L"ISO B1 (707.00 x 1000.00 MM)", 7070, 10000, 1, 75, 200, 75, 200},
    {L"ISO B1 (1000.00 x 707.00 MM)", 10000, 7070, 1, 75, 200, 75, 200},
    {L"ISO C5 (229.00 x 162.00 MM)", 2290, 1620, 1, 75, 200, 75, 200},
    {L"700mm (700.00 x 1000.00 MM)", 7000, 10000, 1, 75, 200, 75, 200},
    {L"VGA (480.00 x 640.00 Pixels)", 480, 640, 2, 0, 0, 0, 0},
    {L"XGA (768.00 x 1024.00 Pixels)", 768, 1024, 2, 0, 0, 0, 0},
    {L"Super VGA (600.00 x 800.00 Pixels)", 600, 800, 2, 0, 0, 0, 0},
    {L"XGA Hi-Res (1200.00 x 1600.00 Pixels)", 1200, 1600, 2, 0, 0, 0, 0},
    {L"Sun Hi-Res (1280.00 x 1600.00 Pixels)", 1280, 1600, 2, 0, 0, 0, 0},
    {L"Sun Standard (900.00 x 1152.00 Pixels)", 900, 1152, 2, 0, 0, 0, 0},
};

}  // namespace

// ---- devices ----

const OutputDevice* CKvPageSetupDlg::selectedDevice() const {
  // A row's item data is either one of three marker values or a pointer borrowed from
  // outputDeviceList(). The markers must be ruled out before the cast, so null means "None", one
  // of the two command rows, or no selection.
  const int row = m_deviceCombo.GetCurSel();
  if (row < 0) return nullptr;
  const DWORD_PTR data = m_deviceCombo.GetItemData(row);
  if (data == kNoDevice || data == kAddPlotter || data == kManagePlotters) return nullptr;
  return reinterpret_cast<const OutputDevice*>(data);
}

// Unlike a null selectedDevice(), this is false on the "Add" and "Manage" rows; no selection
// counts as "None".
bool CKvPageSetupDlg::noneSelected() const {
  const int row = m_deviceCombo.GetCurSel();
  return row < 0 || m_deviceCombo.GetItemData(row) == kNoDevice;
}

// Checks the stored device against a freshly read list. The first entry with the same name
// decides: if its configuration is valid nothing changes, otherwise, or if no entry has the name,
// the device counts as unavailable.
void CKvPageSetupDlg::checkDeviceAtLoad() {
  const CString name = m_working.deviceName.c_str();
  if (name.IsEmpty() || name.CompareNoCase(L"None") == 0) return;
  OutputDeviceList& devices = outputDeviceList();
  refreshOutputDeviceList(devices);
  for (const OutputDevice* device : devices.devices) {
    if (name.CompareNoCase(device->name) != 0) continue;
    if (PlotUtility::isValidPC3File(device->fullPath, device->isSystemPrinter == 0, nullptr)) return;
    break;
  }
  // The hook may settle the matter itself by clearing the name or setting it to "None". The name
  // is therefore read again, and the message appears only if a device is still named.
  onDeviceUnavailable();
  const CString still = m_working.deviceName.c_str();
  if (still.IsEmpty() || still.CompareNoCase(L"None") == 0) return;
  CString message = still + L": ";
  message += loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。");
  message += loadText(20789, L"已替换为“无”打印设备。");
  KvUiMessageBox(message, nullptr, MB_ICONEXCLAMATION);
  // The device list then selects "None", as the message says.
  m_working.deviceName = OdString();
}

// Rows are filled from the list and the working device name is looked up on the way. SetCurSel
// sends no notification, so a caller that wants the device loaded has to call applyDevice as well.
void CKvPageSetupDlg::fillDeviceList(bool reload) {
  OutputDeviceList& devices = outputDeviceList();
  if (reload) refreshOutputDeviceList(devices);
  m_deviceCombo.ResetContent();
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20604, L"无")), kNoDevice);
  // "None" is added first, so row 0 stays selected when the wanted name is empty or not in the
  // list.
  int selected = 0;
  const CString wanted = m_working.deviceName.c_str();
  for (OutputDevice* device : devices.devices) {
    const int row = m_deviceCombo.AddString(device->name);
    m_deviceCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(device));
    if (wanted.CompareNoCase(device->name) == 0) selected = row;
  }
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20605, L"添加绘图仪...")), kAddPlotter);
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20606, L"管理绘图仪...")), kManagePlotters);
  m_deviceCombo.SetCurSel(selected);
}

// Copies the configuration's current paper into the working settings, dividing the record's whole
// numbers by the divisor of its unit. For a system printer the record is first passed to the
// driver query by its id. A width or height of zero or less leaves the working size, margins and
// units as they were, though the canonical name may already have been taken.
void CKvPageSetupDlg::takeConfigurationPaper() {
  MediaNameCanonicalAndLocal names;
  if (m_configuration.getCur_PapersizeLocalAndGlobalName(names)) m_working.canonicalMediaName = names.canonicalName;
  Papersize paper = m_configuration.getCur_PapersizeOfIndex();
  if (m_configuration.isSystemDriver()) m_configuration.getPaperInfoOfSystemOfDev(paper.id, &paper);
  const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
  if (paper.width <= 0 || paper.height <= 0) return;
  m_working.paperUnits = paper.paperUnit;
  m_working.paperWidth = paper.width / divisor;
  m_working.paperHeight = paper.height / divisor;
  m_working.leftMargin = paper.left / divisor;
  m_working.rightMargin = paper.right / divisor;
  m_working.topMargin = paper.top / divisor;
  m_working.bottomMargin = paper.bottom / divisor;
}

// Makes the selected row the working device: command rows act and fall back to "None", a real
// device has its configuration loaded, and then papers, quality controls and texts are refreshed
// in that order. reload keeps the working paper and its units instead of taking those of the
// configuration.
void CKvPageSetupDlg::applyDevice(bool reload) {
  const int row = m_deviceCombo.GetCurSel();
  if (row < 0) return;
  const DWORD_PTR data = m_deviceCombo.GetItemData(row);
  // Applies "None" by calling applyDevice again. The recursion ends there, because row 0 carries
  // kNoDevice and that branch never calls selectNone.
  auto selectNone = [&] {
    m_deviceCombo.SetCurSel(0);
    applyDevice(false);
  };
  if (data == kAddPlotter) {
    showAddPlotterWizard();
    fillDeviceList(true);
    applyDevice(false);
    selectNone();
    return;
  }
  if (data == kManagePlotters) {
    // Only the first configured folder is opened, and nothing is opened when the variable is
    // missing or empty.
    OdArray<OdString> folders;
    if (PlotUtility::getenv(L"PrinterConfigDir", folders) == RTNORM && !folders.isEmpty())
      ShellExecuteW(m_hWnd, L"open", folders[0].c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    selectNone();
    return;
  }
  if (data == kNoDevice) {
    m_working.deviceCaption.Empty();
    m_working.paperCaption.Empty();
    m_working.notApplicableCaption.Empty();
    m_working.messageCaption.Empty();
    // Lower case does no harm here, as checkDeviceAtLoad compares the name with "None" regardless
    // of case.
    m_working.deviceName = L"none";
  } else {
    const auto* device = reinterpret_cast<const OutputDevice*>(data);
    // The configuration file has to load before its driver is initialised. If either step fails,
    // "None" is selected and m_pristine keeps its earlier contents.
    if (!m_configuration.initPC3(device->fullPath, device->isSystemPrinter == 0)) {
      if (device->isSystemPrinter)
        KvUiMessageBox(loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。"),
                       nullptr, MB_ICONERROR);
      else
        KvUiMessageBox(loadText(20788, L"不能识别的版本，不能读取。"), nullptr, MB_ICONERROR);
      selectNone();
      return;
    }
    if (!m_configuration.initDriverMrg()) {
      KvUiMessageBox(loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。"),
                     nullptr, MB_ICONERROR);
      selectNone();
      return;
    }
    // The copy is taken before fillPaperList, which passes m_configuration on to have the chosen
    // media applied. matchPaper can then still ask m_pristine which paper the configuration came
    // with.
    m_pristine.copyFrom(&m_configuration);
    CString where = m_configuration.get_port();
    if (where.IsEmpty())
      where = loadText(20646, L"后台打印");
    else if (m_configuration.isFilePort())
      where = loadText(20647, L"文件");
    m_working.deviceCaption = device->name;
    m_working.paperCaption = m_configuration.get_driverstring();
    m_working.notApplicableCaption = where;
    m_working.messageCaption = m_configuration.get_description();
    CString text;
    m_deviceCombo.GetLBText(row, text);
    m_working.deviceName = text.GetString();
    // This has to precede fillPaperList, because matchPaper looks for the paper described by
    // m_working.
    if (!reload && paperUpdate()) takeConfigurationPaper();
  }
  // reload is passed as keepUnits, so on a reload the working paper units survive the paper's own.
  fillPaperList(false, reload);
  updateQualityControls();
  if (CWnd* properties = GetDlgItem(kProperties)) properties->EnableWindow(data != kNoDevice);
  updateDeviceInfo(1);
  onDeviceChanged();
}

// Shows the loaded configuration, or fixed texts for "None". An empty port reads as the spooler; a
// file port or print-to-file reads as a file. The hook runs after the texts are set, so it finds
// them in place.
void CKvPageSetupDlg::updateDeviceInfo(int flag) {
  if (noneSelected()) {
    SetDlgItemText(kPlotName, loadText(20604, L"无"));
    SetDlgItemText(kWhere, loadText(20608, L"不可用"));
    SetDlgItemText(kDescription, loadText(20609, L"在选择新的绘图仪配置名称之前,不能打印该布局。"));
  } else {
    SetDlgItemText(kPlotName, m_configuration.get_plot_name());
    CString where = m_configuration.get_port();
    if (where.IsEmpty())
      where = loadText(20646, L"后台打印");
    else if (m_configuration.isFilePort() || m_configuration.isPrint2file())
      where = loadText(20647, L"文件");
    SetDlgItemText(kWhere, where);
    SetDlgItemText(kDescription, m_configuration.get_description());
  }
  onDeviceInfoUpdated(flag);
  setTooltips();
}

// The device and its paper must be in m_working before scale and offset are recalculated, since
// the recalculation works on those settings. The change is noted last, once the controls have been
// refreshed.
void CKvPageSetupDlg::OnDeviceSelected() {
  applyDevice(false);
  const int bits = kChangeDevice;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePaper) | kChangeScale | kChangeOrientation);
  noteChange(bits);
}

// ---- papers ----

void CKvPageSetupDlg::builtInPapers(std::vector<PlotPaperInfor>& papers) {
  papers.clear();
  // Goes through the table from its last row to its first, so the list starts with the pixel sizes
  // and ends with Letter. Ids follow the table row, not the list position: Letter is 256 although
  // it comes last.
  for (int row = static_cast<int>(std::size(kBuiltInPapers)); row-- > 0;) {
    const BuiltInPaper& source = kBuiltInPapers[row];
    PlotPaperInfor paper;
    paper.media.id = 256 + row;
    std::wcsncpy(paper.media.canonicalName, source.name, 255);
    // The local name, which the combo shows, has underscores for spaces, as in
    // "ISO_A4_(210.00_x_297.00_MM)"; the canonical name keeps the spaces.
    CString local = source.name;
    local.Replace(L' ', L'_');
    std::wcsncpy(paper.media.localName, local.GetString(), 255);
    paper.paper.id = 256 + row;
    setPaperName(paper.paper.name, source.name);
    paper.paper.width = source.width;
    paper.paper.height = source.height;
    paper.paper.left = source.left;
    paper.paper.top = source.top;
    paper.paper.right = source.right;
    paper.paper.bottom = source.bottom;
    paper.paper.unit = paper.paper.paperUnit = source.unit;
    papers.push_back(paper);
  }
}

// Builds a paper entry from the working size and margins, so that a size found in no list can
// still be shown and selected. The entry lives in m_previousPaper, because the combo keeps a
// pointer to it.
void CKvPageSetupDlg::makePreviousPaper() {
  m_previousPaper = PlotPaperInfor();
  const int units = m_working.paperUnits;
  // Working sizes are in millimetres even when the units are inches, so only the displayed text is
  // converted: 215.9 x 279.4 reads as 8.50 x 11.00 inch.
  const double inch = units == 0 ? 25.4 : 1.0;
  static const wchar_t* const kUnitWords[] = {L"inch", L"mm", L"Pixel"};
  // A damaged record may hold any size: the text is formatted within its
  // field whatever the numbers are.
  CString text;
  text.Format(loadText(20620, L"上一个图纸尺寸 (%.2lf x %.2lf %s)"), boundedSize(m_working.paperWidth) / inch,
              boundedSize(m_working.paperHeight) / inch, units >= 0 && units <= 2 ? kUnitWords[units] : L"");
  m_previousPaper.media.id = 256;
  std::wcsncpy(m_previousPaper.media.canonicalName, L"CUSTOM", 255);
  std::wcsncpy(m_previousPaper.media.localName, text.Left(255).GetString(), 255);
  Papersize& paper = m_previousPaper.paper;
  paper.id = 256;
  setPaperName(paper.name, text.Left(kPaperNameUnits - 1).GetString());
  // Sizes and margins go back to record numbers with the same divisor that applySelectedPaper uses
  // to turn them into working values again.
  const double divisor = PlotUtility::getPaperUnitDivisor(units);
  paper.width = roundedTenths(m_working.paperWidth, divisor);
  paper.height = roundedTenths(m_working.paperHeight, divisor);
  paper.top = roundedTenths(m_working.topMargin, divisor);
  paper.bottom = roundedTenths(m_working.bottomMargin, divisor);
  paper.left = roundedTenths(m_working.leftMargin, divisor);
  paper.right = roundedTenths(m_working.rightMargin, divisor);
  paper.unit = paper.paperUnit = units;
}

// Finds the working paper among papers, first by canonical name, then by size and margins, then by
// close size. Returns its index, the index plus kTurnedPaper when it fits only turned, -1 when
// nothing fits, or -2 when m_previousPaper was built for it. The index also serves as the combo
// row, so the combo has to keep the order of papers.
int CKvPageSetupDlg::matchPaper(const std::vector<PlotPaperInfor*>& papers) {
  PaperSize wanted;
  // The casts drop the fraction, so 215.9 becomes 215. Sizes go through boundedSize first, because
  // converting a double that does not fit into an int32_t is undefined.
  wanted.width = static_cast<int32_t>(boundedSize(m_working.paperWidth));
  wanted.height = static_cast<int32_t>(boundedSize(m_working.paperHeight));
  wanted.top = static_cast<int32_t>(boundedSize(m_working.topMargin));
  wanted.bottom = static_cast<int32_t>(boundedSize(m_working.bottomMargin));
  wanted.left = static_cast<int32_t>(boundedSize(m_working.leftMargin));
  wanted.right = static_cast<int32_t>(boundedSize(m_working.rightMargin));
  wanted.unit = m_working.paperUnits;
  const OutputDevice* device = selectedDevice();
  const bool plotterDriver = device && m_configuration.isHdiDriver();
  // A turned match is accepted only for a real device without an HDI driver, not for "None" or a
  // plotter driver.
  const bool turnable = device && !plotterDriver;

  // By its canonical name, exactly.
  const CString media = m_working.canonicalMediaName.c_str();
  for (size_t i = 0; i < papers.size(); ++i) {
    if (media != papers[i]->media.canonicalName) continue;
    const PaperMatch match = isSameSize(papers[i]->paper, wanted, false, false);
    if (match == kPaperSameSize) return static_cast<int>(i);
    if (match == kPaperTurned && turnable) return static_cast<int>(i) + kTurnedPaper;
    // The name was found but its size does not fit the working one, so the name is given up and
    // the search goes on by size.
    break;
  }
  // By size, the pristine configuration's paper first, else the nearest margins.
  const double topBottom = m_working.topMargin + m_working.bottomMargin;
  const double leftRight = m_working.leftMargin + m_working.rightMargin;
  int best = -1;
  bool bestTurned = false;
  for (size_t i = 0; i < papers.size(); ++i) {
    const PaperMatch match = isSameSize(papers[i]->paper, wanted, false, m_updating);
    const bool turned = match == kPaperTurned;
    if (match != kPaperSameSize && !(turned && turnable)) continue;
    // The paper the configuration came with wins at once over any other of the same size, whatever
    // its margins.
    if (device && papers[i]->paper.id == m_pristine.get_paper_size())
      return static_cast<int>(i) + (turned ? kTurnedPaper : 0);
    if (best >= 0) {
      auto sums = [](const Papersize& paper, bool turn, double& tb, double& lr) {
        const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
        tb = (paper.top + paper.bottom) / divisor;
        lr = (paper.left + paper.right) / divisor;
        // For a turned paper the margin pairs change places, so that they are compared with the
        // working margins in the same direction.
        if (turn) std::swap(tb, lr);
      };
      double t1, l1, t2, l2;
      sums(papers[best]->paper, bestTurned, t1, l1);
      sums(papers[i]->paper, turned, t2, l2);
      // Positive when the new paper's margins are nearer. Each difference is weighted by the side
      // it runs along, which compares areas. Suppose 210 x 297 with a wanted top and bottom sum of
      // 40 and equal side margins: going from 20 to 36 gives (20 - 4) * 210 = 3360, so the new
      // paper wins. A tie keeps the earlier one.
      const double better = (std::fabs(topBottom - t1) - std::fabs(topBottom - t2)) * m_working.paperWidth +
                            (std::fabs(leftRight - l1) - std::fabs(leftRight - l2)) * m_working.paperHeight;
      if (better <= 0) continue;
    }
    best = static_cast<int>(i);
    bestTurned = turned;
  }
  if (best >= 0) return best + (bestTurned ? kTurnedPaper : 0);
  // Close sizes, for devices that are no plotter driver.
  if (turnable) {
    // Upright close sizes are tried over the whole list before turned ones, so a turned paper is
    // chosen only if no upright one is close.
    PaperSize turnedSize = wanted;
    std::swap(turnedSize.width, turnedSize.height);
    for (size_t i = 0; i < papers.size(); ++i)
      if (isSameSize(papers[i]->paper, wanted, true, false) == kPaperCloseSize) return static_cast<int>(i);
    for (size_t i = 0; i < papers.size(); ++i)
      if (isSameSize(papers[i]->paper, turnedSize, true, false) == kPaperCloseSize)
        return static_cast<int>(i) + kTurnedPaper;
    return -1;
  }
  if (device) return -1;
  // Without a device and with practically no paper area, a fixed row is used. The built-in list is
  // reversed, so index 21 of its 46 papers is table row 45 - 21 = 24, ISO A2 (420 x 594); adding
  // or removing table rows can shift it.
  if (m_working.paperWidth * m_working.paperHeight < 1) return 21;
  makePreviousPaper();
  return -2;
}

// Rebuilds the paper combo for the selected device or for "None", selects the paper that matches
// m_working, and applies it. Matching has to come before applying, because applySelectedPaper
// overwrites the size and margins that matchPaper reads.
void CKvPageSetupDlg::fillPaperList(bool reloadPapers, bool keepUnits) {
  if (m_deviceCombo.GetCurSel() < 0) return;
  std::vector<PlotPaperInfor*> papers;
  const OutputDevice* device = selectedDevice();
  if (device) {
    OdArray<PlotPaperInfor*> cached;
    cacheDeviceMediaList(outputDeviceList(), m_configuration, device, cached, reloadPapers);
    papers.assign(cached.begin(), cached.end());
  } else {
    // Built once and kept. Each paper has its own allocation, so the pointers stored in the combo
    // stay valid when the vector grows.
    if (m_builtInPapers.empty()) {
      std::vector<PlotPaperInfor> built;
      builtInPapers(built);
      for (const PlotPaperInfor& paper : built) m_builtInPapers.push_back(std::make_unique<PlotPaperInfor>(paper));
    }
    for (const auto& paper : m_builtInPapers) papers.push_back(paper.get());
  }
  m_paperCombo.ResetContent();
  for (PlotPaperInfor* paper : papers) {
    const int row = m_paperCombo.AddString(paper->media.localName);
    m_paperCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(paper));
  }
  const int match = matchPaper(papers);
  const int count = m_paperCombo.GetCount();
  if (match == -2) {
    const int row = m_paperCombo.AddString(m_previousPaper.media.localName);
    m_paperCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(&m_previousPaper));
    m_paperCombo.SetCurSel(row);
  } else if (match >= kTurnedPaper) {
    // A turned paper fits only a printer set to landscape; the first otherwise.
    m_paperCombo.SetCurSel(0);
  } else if (match >= 0 && match < count) {
    m_paperCombo.SetCurSel(match);
  } else if (count > 0) {
    m_paperCombo.SetCurSel(0);
  }
  applySelectedPaper(keepUnits);
}

// Copies the selected paper into the working settings and, for a real device, into the
// configuration. The previous paper is left out of the latter, as its media is made up here.
void CKvPageSetupDlg::applySelectedPaper(bool keepUnits) {
  const int row = m_paperCombo.GetCurSel();
  if (row < 0) return;
  auto* entry = reinterpret_cast<PlotPaperInfor*>(m_paperCombo.GetItemData(row));
  if (!entry) return;
  if (selectedDevice() && entry != &m_previousPaper) applyMediaToConfiguration(m_configuration, entry);
  const Papersize& paper = entry->paper;
  m_working.canonicalMediaName = entry->media.canonicalName;
  if (!keepUnits) m_working.paperUnits = paper.paperUnit;
  // The divisor comes from the paper's own unit and not from the working units, so the size comes
  // out right even when keepUnits leaves a different unit in place. With a divisor of 10, 2159
  // becomes 215.9.
  const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
  m_working.paperWidth = paper.width / divisor;
  m_working.paperHeight = paper.height / divisor;
  m_working.leftMargin = paper.left / divisor;
  m_working.rightMargin = paper.right / divisor;
  m_working.topMargin = paper.top / divisor;
  m_working.bottomMargin = paper.bottom / divisor;
  if (!m_hWnd) return;
  fillUnitsList();
  // While m_updating is set, the recalculation and refresh are skipped and only the settings and
  // the units list change.
  if (!m_updating) refreshControls(recalcPlotScaleAndOffset(m_working, kChangePaper) | kChangeScale);
}

// Keeps a custom scale at the same real size when the paper unit changes between inches and
// millimetres. One millimetre for 2 drawing units becomes one inch for 2 * 25.4 = 50.8. Fit to
// paper has no fixed ratio to convert, and pixels have no fixed length, so both are left alone.
void CKvPageSetupDlg::convertScaleUnits(int fromUnits, int toUnits) {
  if (fitsToPaper(m_working) || fromUnits == toUnits || fromUnits == 2 || toUnits == 2) return;
  const double ratio = m_working.customScaleDenominator / m_working.customScaleNumerator;
  m_working.customScaleNumerator = 1.0;
  m_working.customScaleDenominator = toUnits == 0 ? ratio * 25.4 : ratio / 25.4;
  m_working.stdScaleType = 0;
  m_working.stdScale = 1.0 / m_working.customScaleDenominator;
}

void CKvPageSetupDlg::OnPaperSelected() {
  // The old units are saved first, because applySelectedPaper replaces them and the conversion
  // needs both.
  const int before = m_working.paperUnits;
  applySelectedPaper(false);
  fillUnitsList();
  convertScaleUnits(before, m_working.paperUnits);
  refreshControls(kChangeScale | kChangeOrientation);
  noteChange(kChangePaper);
}

void CKvPageSetupDlg::fillUnitsList() {
  m_unitsCombo.ResetContent();
  m_unitsCombo.SetItemData(m_unitsCombo.AddString(loadText(20675, L"英寸")), 0);
  m_unitsCombo.SetItemData(m_unitsCombo.AddString(loadText(20674, L"毫米")), 1);
  CString word;
  // The pixel entry exists only for a pixel paper and is then locked in, since pixels cannot be
  // converted to a length. Otherwise rows 0 and 1 are inches and millimetres, and the selection
  // relies on that order.
  if (m_working.paperUnits == 2) {
    const int row = m_unitsCombo.AddString(loadText(20618, L"像素"));
    m_unitsCombo.SetItemData(row, 2);
    m_unitsCombo.SetCurSel(row);
    m_unitsCombo.EnableWindow(FALSE);
  } else {
    m_unitsCombo.SetCurSel(m_working.paperUnits == 0 ? 0 : 1);
    m_unitsCombo.EnableWindow(TRUE);
  }
  m_unitsCombo.GetLBText(m_unitsCombo.GetCurSel(), word);
  SetDlgItemText(kUnitsLabel1, word);
  SetDlgItemText(kUnitsLabel2, word);
}

void CKvPageSetupDlg::OnUnitsSelected() {
  const int row = m_unitsCombo.GetCurSel();
  if (row < 0) return;
  const int units = static_cast<int>(m_unitsCombo.GetItemData(row));
  // Choosing the same unit again must stop here, or the ratio below would be converted a second
  // time.
  if (units == m_working.paperUnits) return;
  if (!fitsToPaper(m_working)) {
    const double ratio = m_working.customScaleDenominator / m_working.customScaleNumerator;
    m_working.customScaleNumerator = 1.0;
    m_working.customScaleDenominator = units == 0 ? ratio * 25.4 : ratio / 25.4;
  }
  m_working.paperUnits = units;
  fillUnitsList();
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | 0x110);
  noteChange(kChangePaperUnits);
}

// ---- orientation ----

void CKvPageSetupDlg::showOrientation() {
  // plotRotation counts quarter turns, and the mask keeps it within 0 to 3. At 0 and 2 the drawing
  // follows the paper's own orientation, at 1 and 3 the other one, and 2 and 3 are upside down. A
  // 297 x 210 paper with rotation 1 therefore shows Portrait, not upside down. A square paper
  // counts as upright.
  const bool upright = m_working.paperHeight >= m_working.paperWidth;
  const int rotation = m_working.plotRotation & 3;
  const bool ownOrientation = rotation == 0 || rotation == 2;
  CheckDlgButton(upright ? kPortrait : kLandscape, ownOrientation ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(upright ? kLandscape : kPortrait, ownOrientation ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kUpsideDown, rotation >= 2 ? BST_CHECKED : BST_UNCHECKED);
}

// The reverse of showOrientation, so both must use the same test for an upright paper. On a 210 x
// 297 paper, Landscape with upside-down checked gives 1 + 2 = 3.
void CKvPageSetupDlg::OnOrientationClicked() {
  const bool upright = m_working.paperHeight >= m_working.paperWidth;
  const bool ownChecked = IsDlgButtonChecked(upright ? kPortrait : kLandscape) == BST_CHECKED;
  const bool upsideDown = IsDlgButtonChecked(kUpsideDown) == BST_CHECKED;
  m_working.plotRotation = (ownChecked ? 0 : 1) + (upsideDown ? 2 : 0);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeOrientation) | kChangeOffsets);
  noteChange(kChangeOrientation);
}
