/*
 * Runs a plotter driver's properties dialog on a settings block. Opening it copies the block's
 * values into members and controls, the handlers work on those, and OK checks them before writing
 * the block back. OnInitDialog depends on its order: the current paper id must be known before the
 * paper list is filled, and the last UpdateData shows what was gathered. Paper and resolution
 * items carry an index as item data, which leads back to papers_ or the resolution table.
 * Cancelling leaves the block untouched, though the custom paper dialog may already have changed
 * the paper file.
 */
#include "DriverPropertiesDlg.h"

#include "CustomPaperSizeDlg.h"
#include "DialogIds.h"
#include "DriverTexts.h"
#include "PlotterDriver.h"

#include <mfc/Controls.h>
#include <mfc/DataExchange.h>
#include <mfc/WinUser.h>
#include <win32/Strings.h>

#include <climits>
#include <cstdint>
#include <cwctype>
#include <new>

namespace drivers {
namespace {

struct Resolution {
  const wchar_t* text;
  UINT dpi;
};
// Index 0 is the custom entry, listed with the item data 0xFFFF.
constexpr Resolution kResolutions[] = {{L"Custom", 1000},   {L"96  dpi", 96},     {L"150  dpi", 150},
                                       {L"300  dpi", 300},  {L"400  dpi", 400},   {L"600  dpi", 600},
                                       {L"720  dpi", 720},  {L"1016 dpi", 1016},  {L"1200 dpi", 1200},
                                       {L"2400 dpi", 2400}};
// Far above the table's indexes, so OnResolutionSelected can tell the custom entry from a listed
// resolution.
constexpr DWORD_PTR kCustomResolution = 0xFFFF;
// Both bounds are themselves allowed, and they are tested only when the fields are read, not when
// they are filled.
constexpr UINT kLowestResolution = 10;
constexpr UINT kHighestResolution = 5000;

struct Memory {
  const wchar_t* text;
  int bytes;
};
constexpr Memory kMemories[] = {{L"128KB", 131072},   {L"512KB", 524288},   {L"1MB", 1048576},
                                {L"5M", 5242880},     {L"10M", 10485760},   {L"30M", 31457280},
                                {L"50M", 52428800},   {L"70M", 73400320}};
// Position of 1MB in kMemories; it must move when an entry is inserted before it.
constexpr int kOneMegabyteItem = 2;
// A text of this length is already refused, so 19 characters are the most that pass.
constexpr int kMemoryTextLimit = 20;

// The multiplier of a memory suffix; 0 for none that counts.
int64_t suffixFactor(const CStringW& suffix) {
  // A bare number counts bytes.
  if (suffix.IsEmpty()) return 1;
  if (suffix.CompareNoCase(L"K") == 0 || suffix.CompareNoCase(L"KB") == 0) return 1024;
  if (suffix.CompareNoCase(L"M") == 0 || suffix.CompareNoCase(L"MB") == 0) return 1048576;
  return 0;
}

}  // namespace

// Collects digits into a number and letters into a suffix, then multiplies: 5M gives 5 * 1048576 =
// 5242880. The size is written to bytes only for kGood, so a caller keeps its old value on
// failure.
MemoryText readMemoryText(const CStringW& text, bool lax, int& bytes) {
  if (text.GetLength() >= kMemoryTextLimit) return MemoryText::kTooLong;
  if (text.IsEmpty()) return MemoryText::kEmpty;
  if (!lax && !std::iswdigit(text[0])) return MemoryText::kBad;
  int64_t number = 0;
  CStringW suffix;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9')
      number = number * 10 + (c - L'0');  // 19 digits at most: no overflow
    else if (std::iswalpha(c))
      suffix += c;
    else
      return MemoryText::kBad;
  }
  // With the suffix M the limit below is INT32_MAX / 1048576 = 2047, so 2047M passes and 2048M is
  // too large.
  const int64_t factor = suffixFactor(suffix);
  if (factor == 0) return MemoryText::kBad;
  // The block holds a 32-bit size: a larger one is refused, not cut.
  if (number > INT32_MAX / factor) return MemoryText::kTooLarge;
  // A lone K is 0 * 1024, which the lax reading takes as size 0. The strict reading has refused it
  // at its first character, and refuses 0KB here.
  if (!lax && number == 0) return MemoryText::kBad;
  bytes = static_cast<int>(number * factor);
  return MemoryText::kGood;
}

// Typing in the memory box triggers none of these handlers; OnOK reads that text.
BEGIN_MESSAGE_MAP(CDriverPropertiesDlg, CDialog)
  ON_CBN_SELCHANGE(properties::kResolutionList, &CDriverPropertiesDlg::OnResolutionSelected)
  ON_CBN_SELCHANGE(properties::kPaper, &CDriverPropertiesDlg::OnPaperSelected)
  ON_CBN_SELCHANGE(properties::kMemory, &CDriverPropertiesDlg::OnMemorySelected)
  ON_BN_CLICKED(properties::kCustomPaper, &CDriverPropertiesDlg::OnCustomPaper)
  ON_BN_CLICKED(properties::kInPlotter, &CDriverPropertiesDlg::OnInPlotter)
  ON_BN_CLICKED(properties::kInComputer, &CDriverPropertiesDlg::OnInComputer)
  ON_BN_CLICKED(properties::kAutomatic, &CDriverPropertiesDlg::OnAutomatic)
END_MESSAGE_MAP()

CDriverPropertiesDlg::CDriverPropertiesDlg(CWnd* parent, const DriverTraits& traits)
    : CHDIDialog(traits.dialogTexts.propertiesTemplate, parent, traits.fileName), traits_(traits),
      resolution_(traits.raster ? 300 : 1000) {}

void CDriverPropertiesDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, properties::kPaper, paperList_);
  DDX_Control(exchange, properties::kMemory, memoryList_);
  DDX_Control(exchange, properties::kResolutionList, resolutionList_);
  DDX_Text(exchange, properties::kTopMargin, topMargin_);
  DDX_Text(exchange, properties::kBottomMargin, bottomMargin_);
  DDX_Text(exchange, properties::kLeftMargin, leftMargin_);
  DDX_Text(exchange, properties::kRightMargin, rightMargin_);
  DDX_Text(exchange, properties::kCustomResolution, resolution_);
  if (exchange->m_bSaveAndValidate && (resolution_ < kLowestResolution || resolution_ > kHighestResolution)) {
    showDriverMessage(traits_, traits_.dialogTexts.resolutionRange);
    // Fail throws, so the exchange ends here and UpdateData returns FALSE, which makes OnOK keep
    // the dialog open.
    exchange->Fail();
  }
  if (traits_.raster) {
    // A stored choice no button shows stays unless the user picks one.
    int shown = colour_;
    DDX_Radio(exchange, properties::kBlackAndWhite, shown);
    // DDX_Radio reads -1 when no button of the group is checked.
    if (!exchange->m_bSaveAndValidate || shown >= 0) colour_ = shown;
  }
}

BOOL CDriverPropertiesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateData(TRUE);
  // Without a block the lists are not filled here, the defaults stand, and OnOK writes nothing.
  if (!m_settings) return TRUE;
  const SettingsBlock& block = *m_settings;

  if (traits_.raster && m_driver) {
    CStringW name = m_driver->GetName();
    // Upper case makes the search ignore case. The first match wins, and a missing text leaves the
    // template's title in place.
    name.MakeUpper();
    UINT titleId = 0;
    if (name.Find(L"OCE") >= 0)
      titleId = kOceTitle;
    else if (name.Find(L"CANON") >= 0)
      titleId = kCanonTitle;
    const CStringW title = titleId ? driverText(traits_, titleId) : CStringW();
    if (!title.IsEmpty()) SetWindowText(title);
  }

  colour_ = block.colour();
  showMemoryList(false);
  if (traits_.raster) advanced_.clipMode = block.intAt(offsets::kClipper);
  const int mode = block.processingMode();
  // A stored mode other than 1 or 2 counts as 0, processing in the plotter.
  processingMode_ = mode == 1 || mode == 2 ? mode : 0;
  // The mode is added to the first button's id, so the three ids must be consecutive, in the order
  // plotter, computer, automatic.
  CheckRadioButton(properties::kInPlotter, properties::kAutomatic, properties::kInPlotter + processingMode_);
  if (processingMode_ == 2) showMemoryList(true);

  CComboBox* memory = &memoryList_;
  // The entries are selected by table index below, which holds only while the combo does not sort
  // its strings.
  for (const Memory& entry : kMemories) memory->AddString(entry.text);
  memory->SetCurSel(kOneMegabyteItem);
  // A stored 0 leaves 1MB selected while memorySize_ stays 0. That 0 goes back to the block unless
  // a size is picked or automatic mode reads the text.
  const int stored = block.memorySize();
  bool listed = false;
  for (int i = 0; i < static_cast<int>(std::size(kMemories)); ++i)
    if (kMemories[i].bytes == stored) {
      memory->SetCurSel(i);
      memorySize_ = stored;
      listed = true;
    }
  // A size outside the table gets its own entry: 2097152 becomes 2048KB and 1500 stays 1500.
  // readMemoryText turns both back into the same size.
  if (!listed && stored != 0) {
    memorySize_ = stored;
    CStringW text;
    if (stored % 1024 == 0)
      text.Format(L"%dKB", stored / 1024);
    else
      text.Format(L"%d", stored);
    memory->SetCurSel(memory->AddString(text));
  }

  currentPaperId_ = block.devmode().dmPaperSize;
  fillPaperList();

  CComboBox* resolutions = &resolutionList_;
  resolutions->SetItemData(resolutions->AddString(kResolutions[0].text), kCustomResolution);
  // Handlers use the item data, but SetCurSel(found) below still needs list positions equal to
  // table indexes.
  for (int i = 1; i < static_cast<int>(std::size(kResolutions)); ++i)
    resolutions->SetItemData(resolutions->AddString(kResolutions[i].text), static_cast<DWORD_PTR>(i));
  const int quality = block.devmode().dmPrintQuality;
  int found = -1;
  // 600 is found at index 5 and disables the field. 1000 matches the custom entry at 0 and 450
  // matches nothing (-1); both select Custom, with 1000 and 450 in the field.
  for (int i = 0; i < static_cast<int>(std::size(kResolutions)) && found < 0; ++i)
    if (static_cast<int>(kResolutions[i].dpi) == quality) found = i;
  if (found > 0) {
    resolutions->SetCurSel(found);
    resolution_ = kResolutions[found].dpi;
    GetDlgItem(properties::kCustomResolution)->EnableWindow(FALSE);
  } else {
    resolutions->SetCurSel(0);
    resolution_ = found == 0 ? kResolutions[0].dpi : static_cast<UINT>(quality);
  }

  if (traits_.raster) {
    advanced_.compression = block.intAt(offsets::kCompression);
    advanced_.dataChoice = block.intAt(offsets::kDataChoice);
    advanced_.shadeMode = block.byteAt(offsets::kRenderMode);
    advanced_.inkedArea = block.intAt(offsets::kInkedArea);
    advanced_.upsideDown = block.intAt(offsets::kUpsideDown);
    advanced_.headerText = block.textAt(offsets::kHeaderText, offsets::kHeaderTextUnits).c_str();
    advanced_.ownHeader = block.intAt(offsets::kOwnHeader);
    advanced_.controlCode = static_cast<UINT>(block.intAt(offsets::kHeaderMask));
  }
  // Without this the resolution field and the colour buttons would still show the values from
  // before the block was read.
  UpdateData(FALSE);
  return TRUE;
}

// Asks the driver first for the number of papers, then for their records, and decodes each from
// its slot of kPaperRecordBytes. Runs at the start and again after the custom paper dialog,
// selecting the paper with currentPaperId_.
void CDriverPropertiesDlg::fillPaperList() {
  papers_.clear();
  CComboBox* combo = &paperList_;
  combo->ResetContent();
  const int count = m_driver ? m_driver->DeviceCapabilities(kPaperCapability, nullptr, nullptr) : 0;
  std::vector<BYTE> records;
  try {
    records.resize(static_cast<size_t>(count > 0 ? count : 0) * kPaperRecordBytes);
  } catch (const std::bad_alloc&) {
    // The list stays empty, and selectedPaper then returns null.
    return;
  }
  const int got = count > 0 ? m_driver->DeviceCapabilities(kPaperCapability, records.data(), nullptr) : 0;
  int remembered = -1;
  // The two answers of the driver may differ; stopping at the smaller keeps the loop inside the
  // buffer.
  for (int i = 0; i < got && i < count; ++i) {
    papers_.push_back(HT_DecodePaper(records.data() + static_cast<size_t>(i) * kPaperRecordBytes));
    combo->SetItemData(combo->AddString(papers_.back().name.c_str()), static_cast<DWORD_PTR>(i));
    if (papers_.back().id == currentPaperId_) {
      // When two records share the id, the last one is selected.
      remembered = i;
      // Set only when the current paper is listed and the block is not portrait; filling the list
      // again does not reset it.
      if (m_settings && m_settings->devmode().dmOrientation != DMORIENT_PORTRAIT) landscape_ = true;
    }
  }
  if (papers_.empty()) return;
  // A current id that is not in the list gives way to the first paper, which OK then writes.
  combo->SetCurSel(remembered >= 0 ? remembered : 0);
  showMargins(combo->GetCurSel());
}

void CDriverPropertiesDlg::showMargins(int index) {
  if (index < 0) return;
  const DWORD_PTR record = paperList_.GetItemData(index);
  // GetItemData reports an error as -1, which is huge as an unsigned value and so is caught here
  // too.
  if (record >= papers_.size()) return;
  const PaperSize& paper = papers_[record];
  topMargin_ = paper.top;
  bottomMargin_ = paper.bottom;
  leftMargin_ = paper.left;
  rightMargin_ = paper.right;
  // Only the margin fields: the user's other choices stay as they are shown.
  SetDlgItemInt(properties::kTopMargin, static_cast<UINT>(topMargin_));
  SetDlgItemInt(properties::kBottomMargin, static_cast<UINT>(bottomMargin_));
  SetDlgItemInt(properties::kLeftMargin, static_cast<UINT>(leftMargin_));
  SetDlgItemInt(properties::kRightMargin, static_cast<UINT>(rightMargin_));
}

// The pointer leads into papers_ and is invalid once fillPaperList has run again.
const PaperSize* CDriverPropertiesDlg::selectedPaper() const {
  const int index = paperList_.GetCurSel();
  if (index < 0) return nullptr;
  const DWORD_PTR record = paperList_.GetItemData(index);
  return record < papers_.size() ? &papers_[record] : nullptr;
}

void CDriverPropertiesDlg::showMemoryList(bool shown) {
  GetDlgItem(properties::kMemory)->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CDriverPropertiesDlg::OnPaperSelected() { showMargins(paperList_.GetCurSel()); }

void CDriverPropertiesDlg::OnResolutionSelected() {
  CComboBox* resolutions = &resolutionList_;
  const int index = resolutions->GetCurSel();
  if (index < 0) return;
  const DWORD_PTR data = resolutions->GetItemData(index);
  CWnd* custom = GetDlgItem(properties::kCustomResolution);
  if (data == kCustomResolution) {
    // Choosing Custom starts from 1000 again, whatever was typed before.
    resolution_ = kResolutions[0].dpi;
    custom->EnableWindow(TRUE);
  } else if (data < std::size(kResolutions)) {
    resolution_ = kResolutions[data].dpi;
    custom->EnableWindow(FALSE);
  }
  // OnOK reads resolution_ back from this field, so a choice not written here would be lost.
  SetDlgItemInt(properties::kCustomResolution, resolution_, FALSE);
}

void CDriverPropertiesDlg::OnMemorySelected() {
  CComboBox* memory = &memoryList_;
  const int index = memory->GetCurSel();
  if (index < 0) return;
  CStringW text;
  // During a selection change the combo's edit part may still hold the old text, so the text is
  // taken from the list item.
  memory->GetLBText(index, text);
  int bytes = 0;
  if (readMemoryText(text, true, bytes) == MemoryText::kGood) memorySize_ = bytes;
}

void CDriverPropertiesDlg::OnInPlotter() {
  processingMode_ = 0;
  showMemoryList(false);
}

void CDriverPropertiesDlg::OnInComputer() {
  processingMode_ = 1;
  showMemoryList(false);
}

// Only this mode shows the memory list, and only in this mode does OnOK check the memory text and
// take its size.
void CDriverPropertiesDlg::OnAutomatic() {
  processingMode_ = 2;
  showMemoryList(true);
}

void CDriverPropertiesDlg::OnCustomPaper() {
  if (!m_driver) return;
  const PaperSize* selected = selectedPaper();
  // Copied now, because fillPaperList below clears the records that selected points into.
  const int startId = selected ? selected->id : currentPaperId_;
  CCustomPaperSizeDlg dialog(m_driver->paperFile().c_str(), this, traits_);
  dialog.m_paperId = startId;
  const bool confirmed = dialog.DoModal() == IDOK;
  // A paper deleted before the dialog was closed is gone from the file
  // too: the list is read again, keeping the paper that was chosen.
  if (!confirmed && !dialog.paperFileChanged()) return;
  // A negative id is not taken over even after OK; the paper chosen before stays current.
  currentPaperId_ = confirmed && dialog.m_paperId >= 0 ? dialog.m_paperId : startId;
  fillPaperList();
}

// The fields and the memory text are both checked before the first write, so a refusal leaves the
// block as it was and the dialog open.
void CDriverPropertiesDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (processingMode_ == 2) {
    CStringW text;
    GetDlgItemText(properties::kMemory, text);
    text.Trim();
    int bytes = 0;
    const DialogTextIds& ids = traits_.dialogTexts;
    UINT message = 0;
    // penline reads laxly and takes a 0 that penraster refuses. Trim removes outer spaces only, so
    // 5 M with a space inside is bad for both.
    switch (readMemoryText(text, !traits_.raster, bytes)) {
      case MemoryText::kGood: memorySize_ = bytes; break;
      case MemoryText::kTooLong:
      case MemoryText::kTooLarge: message = ids.memoryTooLarge; break;
      case MemoryText::kEmpty: message = ids.memoryEmpty; break;
      case MemoryText::kBad: message = ids.memoryBad; break;
    }
    if (message) {
      showDriverMessage(traits_, message);
      GotoDlgCtrl(GetDlgItem(properties::kMemory));
      return;
    }
  }
  if (m_settings) writeBlock(selectedPaper());
  // Comes after writeBlock, which has stored the new paper and reset the applied one.
  if (m_driver) m_driver->applyPaper();
  EndDialog(IDOK);
}

// Needs m_settings, which OnOK checks. A null paper leaves the stored paper size and margins as
// they are.
void CDriverPropertiesDlg::writeBlock(const PaperSize* paper) {
  SettingsBlock& block = *m_settings;
  DEVMODEW devmode = block.devmode();
  if (paper) devmode.dmPaperSize = static_cast<int16_t>(paper->id);
  devmode.dmOrientation = landscape_ ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  // OnOK has let through only 10 to 5000, so the 16-bit fields hold the value unchanged.
  devmode.dmPrintQuality = static_cast<int16_t>(resolution_);
  devmode.dmYResolution = static_cast<int16_t>(resolution_);
  block.setDevmode(devmode);
  // The margins come from the paper's record, not from what the four fields show.
  if (paper) block.setMargins(Margins{paper->left, paper->top, paper->right, paper->bottom});
  block.setColour(colour_);
  block.setProcessingMode(processingMode_);
  block.setMemorySize(memorySize_);
  // The paper is applied again whatever was applied before.
  DEVMODEW applied = block.appliedDevmode();
  applied.dmPaperSize = -1;
  block.setAppliedDevmode(applied);
  // The values below are read and written only for the raster module.
  if (!traits_.raster) return;
  block.setIntAt(offsets::kClipper, advanced_.clipMode);
  block.setIntAt(offsets::kCompression, advanced_.compression);
  block.setIntAt(offsets::kDataChoice, advanced_.dataChoice);
  // The block keeps one byte of this value, the low 8 bits.
  block.setByteAt(offsets::kRenderMode, static_cast<BYTE>(advanced_.shadeMode));
  block.setIntAt(offsets::kInkedArea, advanced_.inkedArea);
  block.setIntAt(offsets::kUpsideDown, advanced_.upsideDown);
  block.setIntAt(offsets::kOwnHeader, advanced_.ownHeader);
  // Characters beyond kHeaderTextLimit are cut off before storing.
  block.setTextAt(offsets::kHeaderText, offsets::kHeaderTextUnits,
                  static_cast<const wchar_t*>(advanced_.headerText.Left(advanced::kHeaderTextLimit)));
  // The cast keeps all 32 bits, and OnInitDialog casts them back to UINT.
  block.setIntAt(offsets::kHeaderMask, static_cast<int32_t>(advanced_.controlCode));
}

}  // namespace drivers
