/*
 * Runs the dialog that picks, edits, adds and deletes the papers of one paper file. OnInitDialog
 * decodes the records into papers_ and fills the name list in the same order, so a list index is
 * also an index into papers_. Picking a name copies that paper into current_ and loaded_; the
 * edits are read back into current_, and OnOK compares the two to see whether sizes changed. OnOK
 * and OnDelete change papers_ first and then write it out through writePapers. Papers hold whole
 * sheets in tenths of a millimetre, the edits millimetres inside the margins.
 */
#include "CustomPaperSizeDlg.h"

#include "DialogIds.h"
#include "DriverTexts.h"

#include <mfc/CommCtrl.h>
#include <mfc/Controls.h>
#include <mfc/DataExchange.h>
#include <mfc/WinUser.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace drivers {
namespace {

constexpr int kMarginLimit = 200;
constexpr int kSizeSpinLimit = 98303;
// Greatest width or length in millimetres that OnOK takes; in tenths, 327670 plus two margins of
// 2000 still fits 32 bits with ease.
constexpr int kSizeLimit = 32767;
// Tested on the name as typed, before OnOK puts the prefix in front.
constexpr size_t kNameLimit = 50;

// Rounds where a plain cast would cut: 12.46 gives 125, not 124.
int tenths(double millimetres) { return static_cast<int>(std::lround(millimetres * 10)); }

// Lays the records end to end, paper i at byte i * kPaperRecordBytes, as OnInitDialog reads them.
std::vector<BYTE> recordsOf(const std::vector<PaperSize>& papers) {
  std::vector<BYTE> bytes(papers.size() * kPaperRecordBytes);
  for (size_t i = 0; i < papers.size(); ++i) HT_EncodePaper(papers[i], bytes.data() + i * kPaperRecordBytes);
  return bytes;
}

}  // namespace

// Adds 0.5 to the count of tenths, then splits it: 12.46 gives 125.1, so 12 and 5, "12.5". With
// 12.96 it is 130.1, so the carry reaches the whole part and the text is "13".
CStringW paperNumberText(double millimetres) {
  const int whole = static_cast<int>(std::floor((10 * millimetres + 0.5) / 10));
  const int tenth = static_cast<int>(10 * millimetres + 0.5 - 10.0 * whole);
  CStringW text;
  if (tenth != 0)
    text.Format(L"%d.%d", whole, tenth);
  else
    text.Format(L"%d", whole);
  return text;
}

// The spin range runs from id 1010 to 1024 and takes in all six spins; one with an id outside it
// would not reach OnSpin.
BEGIN_MESSAGE_MAP(CCustomPaperSizeDlg, CDialog)
  ON_BN_CLICKED(custompaper::kDelete, &CCustomPaperSizeDlg::OnDelete)
  ON_BN_CLICKED(IDOK, &CCustomPaperSizeDlg::OnOK)
  ON_CBN_SELCHANGE(custompaper::kName, &CCustomPaperSizeDlg::OnNameSelected)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, custompaper::kLeftSpin, custompaper::kRightSpin, &CCustomPaperSizeDlg::OnSpin)
END_MESSAGE_MAP()

CCustomPaperSizeDlg::CCustomPaperSizeDlg(const wchar_t* paperFile, CWnd* parent, const DriverTraits& traits)
    : CHDIDialog(kCustomPaperTemplate, parent, traits.fileName), traits_(traits),
      paperFile_(paperFile ? paperFile : L"") {}

// UpdateData runs this in both directions: FALSE writes current_ to the edits, TRUE reads them,
// and returns FALSE if one holds no number.
void CCustomPaperSizeDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, custompaper::kName, names_);
  DDX_Text(exchange, custompaper::kTop, current_.top);
  DDX_Text(exchange, custompaper::kLeft, current_.left);
  DDX_Text(exchange, custompaper::kRight, current_.right);
  DDX_Text(exchange, custompaper::kBottom, current_.bottom);
  DDX_Text(exchange, custompaper::kWidth, current_.width);
  DDX_Text(exchange, custompaper::kLength, current_.length);
}

BOOL CCustomPaperSizeDlg::OnInitDialog() {
  // Must come first: it attaches names_, which is filled below, and writes the starting values to
  // the edits.
  CDialog::OnInitDialog();
  UpdateData(TRUE);
  for (int spin : {custompaper::kTopSpin, custompaper::kBottomSpin, custompaper::kLeftSpin, custompaper::kRightSpin})
    SendDlgItemMessage(spin, UDM_SETRANGE32, 0, kMarginLimit);
  for (int spin : {custompaper::kWidthSpin, custompaper::kLengthSpin})
    SendDlgItemMessage(spin, UDM_SETRANGE32, 0, kSizeSpinLimit);

  // Without a buffer the call gives the number of papers; the second call fills a buffer of that
  // size.
  const int count = HT_DefaultDeviceCapabilities(kPaperCapability, nullptr, nullptr, paperFile_.c_str());
  std::vector<BYTE> records;
  try {
    records.resize(static_cast<size_t>(count > 0 ? count : 0) * kPaperRecordBytes);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  const int got = count > 0 ? HT_DefaultDeviceCapabilities(kPaperCapability, records.data(), nullptr,
                                                           paperFile_.c_str())
                            : 0;
  CComboBox* names = &names_;
  int selected = 0;
  // Bounded by both counts, since the file may change between the two calls and the buffer holds
  // count records.
  for (int i = 0; i < got && i < count; ++i) {
    papers_.push_back(HT_DecodePaper(records.data() + static_cast<size_t>(i) * kPaperRecordBytes));
    names->AddString(papers_.back().name.c_str());
    if (papers_.back().id == m_paperId) selected = i;
  }
  if (!papers_.empty()) names->SetCurSel(selected);
  // SetCurSel sends no CBN_SELCHANGE, so the fields are filled by hand.
  showSelected();
  return TRUE;
}

void CCustomPaperSizeDlg::OnNameSelected() { showSelected(); }

void CCustomPaperSizeDlg::showSelected() {
  UpdateData(TRUE);
  const int index = static_cast<int>(SendDlgItemMessage(custompaper::kName, CB_GETCURSEL));
  // Without a selection, as with an empty file, the edits and loaded_ stay as they are.
  if (index < 0 || index >= static_cast<int>(papers_.size())) return;
  const PaperSize& paper = papers_[static_cast<size_t>(index)];
  current_.left = paper.left / 10.0;
  current_.right = paper.right / 10.0;
  current_.top = paper.top / 10.0;
  current_.bottom = paper.bottom / 10.0;
  // In doubles: a paper file edited by hand may hold any int.
  current_.width = (static_cast<double>(paper.width) - paper.left - paper.right) / 10.0;
  // A sheet 2970 long with margins of 50 and 70 shows as 285.
  current_.length = (static_cast<double>(paper.length) - paper.top - paper.bottom) / 10.0;
  // The baseline for OnOK's test for changes; typing and spinning leave it alone.
  loaded_ = current_;
  showValues();
}

void CCustomPaperSizeDlg::showValues() {
  SetDlgItemText(custompaper::kTop, paperNumberText(current_.top));
  SetDlgItemText(custompaper::kLeft, paperNumberText(current_.left));
  SetDlgItemText(custompaper::kRight, paperNumberText(current_.right));
  SetDlgItemText(custompaper::kBottom, paperNumberText(current_.bottom));
  SetDlgItemText(custompaper::kWidth, paperNumberText(current_.width));
  SetDlgItemText(custompaper::kLength, paperNumberText(current_.length));
}

// Reads the edits before stepping, so a typed value is what moves; if they can't be read, nothing
// changes.
void CCustomPaperSizeDlg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  struct Field {
    int spin;
    int edit;
    double Values::*value;
  };
  // Ties each spin to its edit and its member of Values; a spin without a row is ignored.
  static constexpr Field kFields[] = {
      {custompaper::kTopSpin, custompaper::kTop, &Values::top},
      {custompaper::kBottomSpin, custompaper::kBottom, &Values::bottom},
      {custompaper::kLeftSpin, custompaper::kLeft, &Values::left},
      {custompaper::kRightSpin, custompaper::kRight, &Values::right},
      {custompaper::kWidthSpin, custompaper::kWidth, &Values::width},
      {custompaper::kLengthSpin, custompaper::kLength, &Values::length},
  };
  const Field* field = nullptr;
  for (const Field& candidate : kFields)
    if (candidate.spin == static_cast<int>(id)) field = &candidate;
  if (!field) return;
  int low = 0, high = 0;
  SendDlgItemMessage(field->spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  if (!UpdateData(TRUE)) return;
  double& value = current_.*(field->value);
  const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
  // Just the sign of the delta counts, so each notification moves one millimetre: 12.5 becomes
  // 13.5, while 199.5 becomes 200.5 and is drawn back to 200 below.
  if (delta > 0) value = value >= high ? high : value + 1;
  if (delta < 0) value = value <= low ? low : value - 1;
  if (value < low) value = low;
  if (value > high) value = high;
  SetDlgItemText(field->edit, paperNumberText(value));
}

CStringW CCustomPaperSizeDlg::typedName() const {
  CStringW name;
  GetDlgItemText(custompaper::kName, name);
  name.Trim();
  return name;
}

// The first match wins if names repeat.
int CCustomPaperSizeDlg::findPaper(const CStringW& name) const {
  for (size_t i = 0; i < papers_.size(); ++i)
    if (_wcsicmp(papers_[i].name.c_str(), name) == 0) return static_cast<int>(i);
  return -1;
}

// Leaves papers_ as it is on failure; undoing the change is up to the caller.
bool CCustomPaperSizeDlg::writePapers() const {
  const std::vector<BYTE> records = recordsOf(papers_);
  return HT_WritePaperFile(paperFile_.c_str(), records.data(), static_cast<int>(papers_.size())) != 0;
}

void CCustomPaperSizeDlg::refuse(int control, UINT message) {
  showDriverMessage(traits_, message);
  GotoDlgCtrl(GetDlgItem(control));
  // A combo box takes both ends of the selection packed in the last argument, an edit takes them
  // apart; 0 to -1 selects everything.
  SendDlgItemMessage(control, control == custompaper::kName ? CB_SETEDITSEL : EM_SETSEL, 0,
                     control == custompaper::kName ? MAKELONG(0, -1) : -1);
}

// For edits alone, as it sends EM_SETSEL.
void CCustomPaperSizeDlg::refuse(int control, UINT message, int number) {
  showDriverMessage(traits_, message, number);
  GotoDlgCtrl(GetDlgItem(control));
  SendDlgItemMessage(control, EM_SETSEL, 0, -1);
}

// Each refusal returns before papers_ is touched and leaves the dialog open.
void CCustomPaperSizeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const DialogTextIds& ids = traits_.dialogTexts;
  const std::pair<int, double> margins[] = {{custompaper::kTop, current_.top},
                                            {custompaper::kBottom, current_.bottom},
                                            {custompaper::kLeft, current_.left},
                                            {custompaper::kRight, current_.right}};
  for (const auto& [control, value] : margins)
    if (value < 0 || value > kMarginLimit) return refuse(control, ids.marginRange);
  if (current_.width <= 0 || current_.width > kSizeLimit) return refuse(custompaper::kWidth, ids.sizeRange, kSizeLimit);
  if (current_.length <= 0 || current_.length > kSizeLimit)
    return refuse(custompaper::kLength, ids.sizeRange, kSizeLimit);

  CStringW name = typedName();
  // Counted in UTF-16 units, as the paper record holds it: with the prefix a
  // name must still fit whole, also one with characters beyond the basic plane.
  const size_t units = zarnToUtf16(std::wstring_view(name.GetString(), static_cast<size_t>(name.GetLength()))).size();
  if (units > kNameLimit) return refuse(custompaper::kName, ids.nameTooLong);
  if (name.IsEmpty()) return refuse(custompaper::kName, ids.nameEmpty);

  // A paper whose sizes were changed is a new custom paper, named so.
  const double differences[] = {current_.top - loaded_.top,     current_.left - loaded_.left,
                                current_.right - loaded_.right, current_.bottom - loaded_.bottom,
                                current_.width - loaded_.width, current_.length - loaded_.length};
  bool changed = false;
  // Stored papers stand on whole tenths, so a difference below half a tenth would round to the
  // same number.
  for (double difference : differences) changed = changed || std::fabs(difference) >= 0.05;
  const CStringW prefix = driverText(traits_, ids.customPrefix);
  // Done before the lookup, so new sizes for a paper without the prefix leave that paper alone and
  // go to the prefixed one.
  if (changed && name.Left(prefix.GetLength()) != prefix) name = prefix + name;

  PaperSize paper;
  paper.top = tenths(current_.top);
  paper.bottom = tenths(current_.bottom);
  paper.left = tenths(current_.left);
  paper.right = tenths(current_.right);
  // Turns the area back into the sheet, the reverse of showSelected: 200 wide with margins of 5
  // and 5 gives 2000 + 50 + 50 = 2100.
  paper.width = static_cast<int32_t>(std::lround(current_.width * 10 + paper.left + paper.right));
  paper.length = static_cast<int32_t>(std::lround(current_.length * 10 + paper.top + paper.bottom));
  paper.unit = 1;

  const int found = findPaper(name);
  if (found < 0) {
    // Takes the lowest free id from here on, so one freed by a delete is used again.
    int id = kFirstCustomPaper;
    while (std::any_of(papers_.begin(), papers_.end(), [id](const PaperSize& other) { return other.id == id; })) ++id;
    paper.id = id;
    paper.name = static_cast<const wchar_t*>(name);
    papers_.push_back(paper);
    if (!writePapers()) {
      papers_.pop_back();
      showDriverMessage(traits_, ids.paperWriteFailed);
      EndDialog(IDCANCEL);
      return;
    }
    m_paperId = id;
  } else {
    PaperSize& existing = papers_[static_cast<size_t>(found)];
    BYTE before[kPaperRecordBytes];
    BYTE after[kPaperRecordBytes];
    HT_EncodePaper(existing, before);
    paper.id = existing.id;
    // The stored spelling stays, even if the name was typed in another case.
    paper.name = existing.name;
    paper.unit = existing.unit;
    HT_EncodePaper(paper, after);
    // Compares encoded records, so a paper that would be stored unchanged causes no rewrite.
    if (std::memcmp(before, after, sizeof before) != 0) {
      existing = paper;
      if (!writePapers()) showDriverMessage(traits_, ids.paperWriteFailed);
    }
    m_paperId = paper.id;
  }
  EndDialog(IDOK);
}

void CCustomPaperSizeDlg::OnDelete() {
  UpdateData(TRUE);
  const int found = findPaper(typedName());
  if (found < 0) {
    showDriverMessage(traits_, traits_.dialogTexts.paperMissing);
  } else {
    CComboBox* names = &names_;
    // The list and papers_ must lose the same index, or later selections would show the wrong
    // paper.
    names->DeleteString(static_cast<UINT>(found));
    papers_.erase(papers_.begin() + found);
    if (!writePapers()) {
      showDriverMessage(traits_, traits_.dialogTexts.paperWriteFailed);
      GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
      EndDialog(IDCANCEL);
      return;
    }
    paperFileChanged_ = true;
    const int count = static_cast<int>(papers_.size());
    // The next paper moves up into the gap: of three, deleting index 1 selects the former index 2,
    // and deleting index 2 selects index 1.
    if (found < count)
      names->SetCurSel(found);
    else if (found > 0)
      names->SetCurSel(found - 1);
    showSelected();
  }
  // Once a delete was tried, only OK or the close box leave the dialog.
  GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
}

}  // namespace drivers
