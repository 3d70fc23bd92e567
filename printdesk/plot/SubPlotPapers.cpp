// -PLOT's papers: the default paper of a device, matching the record's
// paper against the device's, listing and choosing them, and the units.
#include "SubPlotCmd.h"

#include "PageSetupSupport.h"
#include "PlotScaleOffset.h"

#include "SubPlotPrompts.h"

#include <printcore/engine/PaperSelection.h>
#include <printcore/publish/PlotUtility.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>
#include <moduleframe/ResText.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace {

const wchar_t* displayName(const PlotPaperInfor* paper) { return paper->media.localName; }

int paperIndex(int match) { return match >= kTurnedPaper ? match - kTurnedPaper : match; }

// A paper's margins as top plus bottom and left plus right, in the record's
// millimetres; turned by a quarter when the paper matches turned.
void marginSums(const Papersize& paper, bool turned, double& topBottom, double& leftRight) {
  const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
  topBottom = (paper.top + paper.bottom) / divisor;
  leftRight = (paper.left + paper.right) / divisor;
  if (turned) std::swap(topBottom, leftRight);
}

}  // namespace

OdArray<PlotPaperInfor*> CKvSubPlotCmd::devicePapers() {
  OdArray<PlotPaperInfor*> papers;
  const OutputDevice* device = chosenDevice();
  if (device) cacheDeviceMediaList(outputDeviceList(), pc3, device, papers, false);
  return papers;
}

void CKvSubPlotCmd::makePreviousPaper() {
  m_previousPaper = PlotPaperInfor();
  const int units = layout.paperUnits;
  const double inch = units == 0 ? 25.4 : 1.0;
  static const wchar_t* const kUnitWords[] = {L"inch", L"mm", L"Pixel"};
  // A damaged record may hold any size: it is named and rounded within bounds.
  const CString display = formatText(20097, L"上一个图纸尺寸 (%d x %d %s)",
                                     static_cast<int>(pagesetup::boundedSize(layout.paperWidth) / inch),
                                     static_cast<int>(pagesetup::boundedSize(layout.paperHeight) / inch),
                                     units >= 0 && units <= 2 ? kUnitWords[units] : L"");
  m_previousPaper.media.id = 256;
  std::wcsncpy(m_previousPaper.media.canonicalName, L"CUSTOM", 255);
  std::wcsncpy(m_previousPaper.media.localName, display.GetString(), 255);
  Papersize& paper = m_previousPaper.paper;
  paper.id = 256;
  setPaperName(paper.name, L"CUSTOM");
  const double divisor = PlotUtility::getPaperUnitDivisor(units);
  auto whole = [&](double value) { return pagesetup::roundedTenths(value, divisor); };
  paper.width = whole(layout.paperWidth);
  paper.height = whole(layout.paperHeight);
  paper.top = whole(layout.topMargin);
  paper.bottom = whole(layout.bottomMargin);
  paper.left = whole(layout.leftMargin);
  paper.right = whole(layout.rightMargin);
  paper.unit = paper.paperUnit = units;
}

int CKvSubPlotCmd::matchPaper(const OdArray<PlotPaperInfor*>& papers) {
  PaperSize wanted;
  wanted.width = static_cast<int32_t>(pagesetup::boundedSize(layout.paperWidth));
  wanted.height = static_cast<int32_t>(pagesetup::boundedSize(layout.paperHeight));
  wanted.top = static_cast<int32_t>(pagesetup::boundedSize(layout.topMargin));
  wanted.bottom = static_cast<int32_t>(pagesetup::boundedSize(layout.bottomMargin));
  wanted.left = static_cast<int32_t>(pagesetup::boundedSize(layout.leftMargin));
  wanted.right = static_cast<int32_t>(pagesetup::boundedSize(layout.rightMargin));
  wanted.unit = layout.paperUnits;
  const bool printer = pc3.isSystemDriver();
  auto refresh = [&](PlotPaperInfor* paper) {
    if (printer) pc3.getPaperInfoOfSystemOfDev(paper->paper.id, &paper->paper);
  };

  // 1. The paper the media name names: a short name itself, or a user paper by number.
  const CString media = layout.canonicalMediaName.c_str();
  int named = -1;
  if (media.GetLength() <= 4) {
    for (unsigned i = 0; i < papers.length() && named < 0; ++i)
      if (media == papers[i]->media.canonicalName) named = static_cast<int>(i);
  } else if (media.Left(4).CompareNoCase(L"USER") == 0) {
    const int userId = static_cast<int>(std::wcstol(media.GetString() + 4, nullptr, 10));
    for (unsigned i = 0; i < papers.length() && named < 0; ++i)
      if (papers[i]->paper.id == userId) named = static_cast<int>(i);
  }
  if (named >= 0) {
    refresh(papers[named]);
    const PaperMatch match = isSameSize(papers[named]->paper, wanted, false, true);
    if (match == kPaperSameSize) return named;
    if (match == kPaperTurned) return named + kTurnedPaper;
  }

  // 2. The same size, the configuration's current paper first, else the
  // one whose printable margins come nearest the record's.
  const double v = layout.topMargin + layout.bottomMargin, h = layout.leftMargin + layout.rightMargin;
  int candidate = -1;
  bool candidateTurned = false;
  for (unsigned i = 0; i < papers.length(); ++i) {
    const PaperMatch match = isSameSize(papers[i]->paper, wanted, false, false);
    if (match != kPaperSameSize && match != kPaperTurned) continue;
    const bool turned = match == kPaperTurned;
    if (papers[i]->paper.id == pc3.get_paper_size()) return static_cast<int>(i) + (turned ? kTurnedPaper : 0);
    refresh(papers[i]);
    if (candidate >= 0) {
      double candidateTb, candidateLr, paperTb, paperLr;
      marginSums(papers[candidate]->paper, candidateTurned, candidateTb, candidateLr);
      marginSums(papers[i]->paper, turned, paperTb, paperLr);
      const double better = (std::fabs(v - candidateTb) - std::fabs(v - paperTb)) * layout.paperWidth +
                            (std::fabs(h - candidateLr) - std::fabs(h - paperLr)) * layout.paperHeight;
      if (better <= 0) continue;
    }
    candidate = static_cast<int>(i);
    candidateTurned = turned;
  }
  if (candidate >= 0) return candidate + (candidateTurned ? kTurnedPaper : 0);

  // 3. No paper of that size.
  if (pc3.isHdiDriver()) return -1;
  if (printer) {
    PaperSize turnedSize = wanted;
    std::swap(turnedSize.width, turnedSize.height);
    for (unsigned i = 0; i < papers.length(); ++i) {
      if (isSameSize(papers[i]->paper, wanted, true, false) == kPaperCloseSize) return static_cast<int>(i);
      if (isSameSize(papers[i]->paper, turnedSize, true, false) == kPaperCloseSize)
        return static_cast<int>(i) + kTurnedPaper;
    }
    return -1;
  }
  makePreviousPaper();
  return -2;
}

CString CKvSubPlotCmd::defaultPaperName(bool* turned) {
  if (turned) *turned = false;
  if (!reloadConfiguration()) return CString();
  const OdArray<PlotPaperInfor*> papers = devicePapers();
  const int match = matchPaper(papers);
  if (match == -2) return displayName(&m_previousPaper);
  if (papers.isEmpty()) return CString();
  if (match == -1) return displayName(papers[0]);
  if (turned) *turned = match >= kTurnedPaper;
  return displayName(papers[paperIndex(match)]);
}

// The short sequence asks no paper question, and the layout's paper
// belongs to its old device: a new device gets the paper that question
// offers, with the fitted scale and centring following it as Enter there.
// When that paper is the layout's own turned round (a writer that files A4
// across as 297 x 210), the sheet keeps its orientation on it: plotted
// upright on the upright paper, a landscape layout was cut off.
void CKvSubPlotCmd::takeOfferedPaper() {
  bool turned = false;
  const CString offered = defaultPaperName(&turned);
  const bool wasPortrait = (layout.plotRotation == 0 || layout.plotRotation == 2) !=
                           (layout.paperWidth > layout.paperHeight);
  if (!selectPaper(offered)) return;
  if (turned) {
    portrait = wasPortrait;
    upsideDown = layout.plotRotation == 2 || layout.plotRotation == 3;
    updateRotation();
  }
  recalcPlotScaleAndOffset(layout, kChangePaper);
}

void CKvSubPlotCmd::listPapers() {
  ResText heading(20098, L"可用介质大小。\n");
  kvutPrintf(L"%s", heading.load());
  const OdArray<PlotPaperInfor*> papers = devicePapers();
  for (unsigned i = papers.length(); i-- > 0;) kvutPrintf(L"    \"%s\"\n", displayName(papers[i]));
  if (matchPaper(papers) == -2) kvutPrintf(L"%s\n", displayName(&m_previousPaper));
}

bool CKvSubPlotCmd::selectPaper(const CString& name) {
  if (!reloadConfiguration()) return false;
  const OdArray<PlotPaperInfor*> papers = devicePapers();
  for (PlotPaperInfor* entry : papers) {
    if (name.CompareNoCase(displayName(entry)) != 0) continue;
    if (pc3.isSystemDriver()) pc3.getPaperInfoOfSystemOfDev(entry->paper.id, &entry->paper);
    const Papersize& paper = entry->paper;
    layout.canonicalMediaName = entry->media.canonicalName;
    if (paper.paperUnit == 0 && layout.paperUnits == 1) layout.customScaleDenominator *= 25.4;
    if (paper.paperUnit == 1 && layout.paperUnits == 0) layout.customScaleDenominator /= 25.4;
    layout.paperUnits = paper.paperUnit;
    const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
    layout.paperWidth = paper.width / divisor;
    layout.paperHeight = paper.height / divisor;
    layout.leftMargin = paper.left / divisor;
    layout.rightMargin = paper.right / divisor;
    layout.topMargin = paper.top / divisor;
    layout.bottomMargin = paper.bottom / divisor;
    return true;
  }
  return false;
}

int CKvSubPlotCmd::promptPaperSize() {
  const CString fallback = defaultPaperName();
  for (;;) {
    CString answer;
    const int status = askText(formatText(20027, L"输入图纸尺寸或 [?] <%s>: ", fallback.GetString()), answer);
    if (status == RTNONE) return promptPaperUnits();
    if (status != RTNORM) return status;
    answer.Trim();
    if (answer.IsEmpty()) {
      // The previous-paper entry is no paper of the list: the record keeps its own.
      if (selectPaper(fallback)) recalcPlotScaleAndOffset(layout, kChangePaper);
      return promptPaperUnits();
    }
    if (answer == L"?" || answer == L"_?") {
      listPapers();
      continue;
    }
    if (selectPaper(answer)) {
      // A fitted scale and a centred origin follow the paper now chosen.
      recalcPlotScaleAndOffset(layout, kChangePaper);
      return promptPaperUnits();
    }
    kvedPrompt(formatText(20021, L"<%s> 未找到。\n", answer.GetString()));
    if (calledByProgram()) return endAtRefusedAnswer(RTNORM);
  }
}

// A program's unknown word ends the command; either way the refusal says
// which question it met, so a script shows where it went astray.
int CKvSubPlotCmd::unknownKeyword() const {
  ResText message(207843, L"Invalid option keyword.\n");
  kvutPrintf(L"%s", message.load());
  return calledByProgram() ? endAtRefusedAnswer(RTCAN) : 0;
}

int CKvSubPlotCmd::promptPaperUnits() {
  if (layout.paperUnits == 2) return promptOrientation();
  for (;;) {
    ResText inches(20070, L"英寸");
    ResText millimetres(20071, L"毫米");
    const CString word = layout.paperUnits == 0 ? inches.load() : millimetres.load();
    CString answer;
    const int status = askKeyword(formatText(20028, L"输入图纸单位 [英寸(I)/毫米(M)] <%s>: ", word.GetString()),
                                  55001, L"Inches Millimeters _Inches Millimeters", kAnyInput, answer);
    int units = layout.paperUnits;
    if (status == RTNORM) {
      if (sameText(answer, L"Inches")) {
        units = 0;
      } else if (sameText(answer, L"Millimeters")) {
        units = 1;
      } else {
        const int refused = unknownKeyword();
        if (refused) return refused;
        continue;
      }
    } else if (status != RTNONE) {
      return status;
    }
    // Under a fit scale the drawing units per paper unit follow the unit;
    // the plot origin stays in millimetres whatever the units, as the
    // offset question shows it.
    const bool fit = layout.useStandardScale && layout.stdScaleType == 0;
    if (units != layout.paperUnits && fit) {
      const double ratio = layout.customScaleDenominator / layout.customScaleNumerator;
      layout.customScaleNumerator = 1.0;
      layout.customScaleDenominator = units == 0 ? ratio * 25.4 : ratio / 25.4;
    }
    layout.paperUnits = units;
    return promptOrientation();
  }
}
