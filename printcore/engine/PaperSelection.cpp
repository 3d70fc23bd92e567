/*
 * Turns the paper of plot settings into a paper id and DEVMODE fields that a plotter driver or a
 * Windows printer can work with. selectPlotPaper leads: findPlotPaper gives it an id by running
 * matchPlotMedia over the media list, and the outcome is written into the configuration. Lengths
 * arrive as doubles and leave as whole numbers, so isUsablePlotPaper has to pass before the casts
 * are reached. PaperPlotState carries what must be undone, and releaseExtraPaper and
 * restoreDriverPaper undo it. A turned match travels as 65536 added to an index or id.
 */
#include <printcore/engine/PaperSelection.h>

#include <win32/Strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <utility>

namespace {

constexpr int kDriverDevice = PC3File::HdiDriver;
constexpr int32_t kLargestDevmodeLength = 32767;

bool isPlotterDriver(const PC3File& config) { return config.get_printerType() == kDriverDevice; }

// Tenths of a millimetre from the settings' millimetres; pixels stay.
double unitFactor(int paperUnits) { return paperUnits == 2 ? 1.0 : 10.0; }

// Fractions are cut off, so 215.9 mm becomes 215; the limits in isSameSize are wide enough to
// absorb this.
PaperSize describe(const PlotUtility::PlotSettings& settings) {
  PaperSize size;
  size.width = static_cast<int32_t>(settings.paperWidth);
  size.height = static_cast<int32_t>(settings.paperHeight);
  size.top = static_cast<int32_t>(settings.topMargin);
  size.bottom = static_cast<int32_t>(settings.bottomMargin);
  size.left = static_cast<int32_t>(settings.leftMargin);
  size.right = static_cast<int32_t>(settings.rightMargin);
  size.unit = settings.paperUnits;
  return size;
}

// The paper of the settings in device units, named; id -1.
Papersize plotPaper(const PlotUtility::PlotSettings& settings, const wchar_t* name) {
  const double f = unitFactor(settings.paperUnits);
  Papersize paper;
  paper.id = -1;
  setPaperName(paper.name, name);
  paper.width = static_cast<int32_t>(settings.paperWidth * f);
  paper.height = static_cast<int32_t>(settings.paperHeight * f);
  paper.top = static_cast<int32_t>(settings.topMargin * f);
  paper.bottom = static_cast<int32_t>(settings.bottomMargin * f);
  paper.left = static_cast<int32_t>(settings.leftMargin * f);
  paper.right = static_cast<int32_t>(settings.rightMargin * f);
  paper.unit = paper.paperUnit = settings.paperUnits;
  return paper;
}

CString sizedName(const wchar_t* format, const PlotUtility::PlotSettings& settings) {
  CString name;
  name.Format(format, settings.paperWidth, settings.paperHeight);
  return name;
}

// In tenths the limit is 3276.7 mm: a side of 3300 mm gives 33000 and needs the extra paper. A
// pixel paper is measured by its pixel count.
bool needsExtraPaper(const PlotUtility::PlotSettings& settings) {
  const double f = unitFactor(settings.paperUnits);
  return settings.paperWidth * f > kLargestDevmodeLength || settings.paperHeight * f > kLargestDevmodeLength;
}

// The longest side or margin a plot paper may have: the dots of a pixel
// paper at the finest print quality (254 per pixel) still fit 32 bits.
constexpr double kLongestPaperLength = INT32_MAX / 254.0;

bool usablePaperLength(double length) { return std::isfinite(length) && std::fabs(length) <= kLongestPaperLength; }

// One DEVMODE length from the settings' millimetres (or pixels). A pixel
// paper divides by the print quality, which may be 0 or a negative
// resolution code: the length is then left as it was.
void setDevmodeLength(short& field, double length, const DEVMODEW& mode, int paperUnits) {
  if (paperUnits != 2) {
    field = devmodePaperLength(length * unitFactor(paperUnits));
    return;
  }
  if (mode.dmPrintQuality <= 0) return;
  // 3000 pixels at 300 dots per inch are 254 mm, so 2540.5 goes in and the cast leaves 2540
  // tenths.
  field = devmodePaperLength(length / (mode.dmPrintQuality / 25.4) * 10 + 0.5);
}

// A dmPaperSize of 0 goes with the explicit length and width, so a form number left from an
// earlier paper cannot contradict them. Without a DEVMODE nothing is written.
void writePaperSize(PC3File& config, const PlotUtility::PlotSettings& settings) {
  DEVMODEW* mode = config.getDevmode();
  if (!mode) return;
  setDevmodeLength(mode->dmPaperWidth, settings.paperWidth, *mode, settings.paperUnits);
  setDevmodeLength(mode->dmPaperLength, settings.paperHeight, *mode, settings.paperUnits);
  mode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  mode->dmPaperSize = 0;
}

// The extra custom paper of the document; its id is kept for deletion.
void createExtraPaper(PC3File& config, const Papersize& paper, PaperPlotState& state) {
  const int id = config.createCustomPaper(paper);
  if (id > 0) state.extraPaperId = id;
  if (DEVMODEW* mode = config.getDevmode()) mode->dmPaperSize = static_cast<short>(id);
}

// The plot's paper registered with the device: the extra paper when the
// size needs one, else a temporary paper written into the DEVMODE.
void giveNewPaper(PC3File& config, const PlotUtility::PlotSettings& settings, Papersize paper, PaperPlotState& state) {
  // writePaperSize would clamp a side over 32767 tenths, so such a paper goes to the device by its
  // id and the DEVMODE lengths are left alone.
  if (needsExtraPaper(settings)) {
    setPaperName(paper.name, sizedName(L"extra paper (%.2lf x %.2lf mm)", settings));
    createExtraPaper(config, paper, state);
    return;
  }
  config.createTempPaper(paper);
  writePaperSize(config, settings);
  // The width and height just written already describe the sheet as it lies. An orientation still
  // marked valid, as step 4.1 of selectPlotPaper may leave it, could turn it again.
  if (DEVMODEW* mode = config.getDevmode()) mode->dmFields &= ~DM_ORIENTATION;
}

// "temp new paper" with its margins a further quarter turn.
Papersize newPaper(const PlotUtility::PlotSettings& settings) {
  Papersize paper = plotPaper(settings, L"temp new paper");
  const double f = unitFactor(settings.paperUnits);
  // The mapping is the one turnSettingsOntoPaper uses, so settings turned there are turned twice:
  // margins that began as left 5, top 10, right 15, bottom 20 mm end as left 150, top 200, right
  // 50, bottom 100 tenths.
  paper.top = static_cast<int32_t>(settings.leftMargin * f);
  paper.bottom = static_cast<int32_t>(settings.rightMargin * f);
  paper.left = static_cast<int32_t>(settings.bottomMargin * f);
  paper.right = static_cast<int32_t>(settings.topMargin * f);
  return paper;
}

// A Windows printer's record brought up to date: the working copy's paper
// becomes the record's, and the printer says its margins.
void refreshRecord(PC3File& working, PlotPaperInfor& record) {
  // Other devices keep the record as the media list gave it. A system driver's record is rewritten
  // in place, so later comparisons see the refreshed margins.
  if (!working.isSystemDriver()) return;
  const int id = record.paper.id > kTurnedPaper ? record.paper.id - kTurnedPaper : record.paper.id;
  working.set_paper_size(id, record.paper.width, record.paper.height);
  if (DEVMODEW* mode = working.getDevmode()) {
    mode->dmPaperSize = static_cast<short>(id);
    mode->dmFields |= DM_PAPERSIZE;
    mode->dmPaperWidth = static_cast<short>(record.paper.width);
    mode->dmPaperLength = static_cast<short>(record.paper.height);
  }
  working.getPaperInfoOfSystemOfDev(record.paper.id, &record.paper);
}

// 1 or 2 as the matcher answers them: the index, turned when 2 (never for a
// plotter driver); -1 otherwise.
int exactAnswer(PaperMatch match, int index, bool driver) {
  if (match == kPaperSameSize) return index;
  // Index 3 turned becomes 65539, which findPlotPaper takes apart again. A close match is no exact
  // answer and falls through to -1.
  if (match == kPaperTurned && !driver) return index + kTurnedPaper;
  return -1;
}

struct MarginSums {
  double leftRight;
  double topBottom;
};

MarginSums marginSums(const Papersize& paper, bool turned) {
  const double v = paper.paperUnit == 2 ? 1.0 : 10.0;
  const double leftRight = (paper.left + paper.right) / v, topBottom = (paper.top + paper.bottom) / v;
  return turned ? MarginSums{topBottom, leftRight} : MarginSums{leftRight, topBottom};
}

}  // namespace

// Sides must exceed zero, while margins may be zero or negative. beginDocument calls this before
// selectPlotPaper, because casting a double that does not fit a 32-bit integer is undefined.
bool isUsablePlotPaper(const PlotUtility::PlotSettings& settings) {
  for (double length : {settings.paperWidth, settings.paperHeight, settings.leftMargin, settings.rightMargin,
                        settings.topMargin, settings.bottomMargin})
    if (!usablePaperLength(length)) return false;
  return settings.paperWidth > 0 && settings.paperHeight > 0;
}

short devmodePaperLength(double tenths) {
  // Written as a negated test so that NaN, which fails the comparison, also gives 0.
  if (!(tenths > 0)) return 0;
  // The cap comes before the cast, since a double beyond the range of short has no defined
  // conversion: 33000 gives 32767.
  return static_cast<short>(std::min(tenths, static_cast<double>(SHRT_MAX)));
}

// The answers are tried in a fixed order: same, turned, then close. A nearly square paper can
// satisfy the first two, such as 200 by 205 against 205 by 200, and is then taken upright.
PaperMatch isSameSize(const Papersize& device, const PaperSize& description, bool loose, bool compareMargins) {
  if ((device.paperUnit == 0 && description.unit == 2) || (device.paperUnit == 2 && description.unit == 0))
    return kPaperNoMatch;
  const double v = device.paperUnit == 0 || device.paperUnit == 1 ? 10.0 : 1.0;
  const double width = device.width / v, height = device.height / v;
  const double ww = std::fabs(width - description.width), hh = std::fabs(height - description.height);
  const double wh = std::fabs(width - description.height), hw = std::fabs(height - description.width);
  if (!compareMargins) {
    if (ww < 10 && hh < 10) return kPaperSameSize;
    if (wh < 10 && hw < 10) return kPaperTurned;
    if (loose && ww < 50 && hh < 50) return kPaperCloseSize;
    return kPaperNoMatch;
  }
  const double top = device.top / v, bottom = device.bottom / v, left = device.left / v, right = device.right / v;
  const auto within = [](double limit, std::initializer_list<double> values) {
    for (double value : values)
      if (std::fabs(value) >= limit) return false;
    return true;
  };
  const bool same = within(5, {top - description.top, bottom - description.bottom, left - description.left,
                               right - description.right});
  const bool near = within(25, {top - description.top, bottom - description.bottom, left - description.left,
                                right - description.right});
  // Each device margin is held against the one a quarter turn brings there: the description's left
  // to the top, right to the bottom, top to the right and bottom to the left.
  const bool turned = within(5, {top - description.left, bottom - description.right, right - description.top,
                                 left - description.bottom});
  if (ww < 10 && hh < 10 && same) return kPaperSameSize;
  if (wh < 10 && hw < 10 && turned) return kPaperTurned;
  if (loose && ww < 50 && hh < 50 && near) return kPaperCloseSize;
  return kPaperNoMatch;
}

// The passes run from the most specific evidence to the loosest, and the first answer ends the
// search. The media records may change on the way, but config is only read.
int matchPlotMedia(const PC3File& config, const PlotUtility::PlotSettings& settings,
                   jwutads::ReleasePtrArray<PlotPaperInfor>& media, int& userPaperIndex) {
  const PaperSize wanted = describe(settings);
  const bool driver = isPlotterDriver(config);
  // refreshRecord has to set papers on a configuration to learn their margins, so it works on this
  // copy.
  PC3File working;
  working.copyFrom(&config);
  const int count = static_cast<int>(media.size());
  const wchar_t* mediaName = settings.canonicalMediaName.c_str();

  // 1. "USER" and the number of a user paper.
  if (std::wcslen(mediaName) > 4 && _wcsnicmp(mediaName, L"USER", 4) == 0) {
    const long number = std::wcstol(mediaName + 4, nullptr, 10);
    for (int i = 0; i < count; ++i) {
      if (media[i]->paper.id != number) continue;
      refreshRecord(working, *media[i]);
      // Kept even if the size then disagrees: findPlotPaper falls back on this record when no pass
      // answers and the device is no plotter driver.
      userPaperIndex = i;
      const int answer = exactAnswer(isSameSize(media[i]->paper, wanted, false, true), i, driver);
      if (answer >= 0) return answer;
      break;
    }
  }

  // 2. By name.
  for (int i = 0; i < count; ++i) {
    if (_wcsicmp(media[i]->media.canonicalName, mediaName) != 0) continue;
    refreshRecord(working, *media[i]);
    const int answer = exactAnswer(isSameSize(media[i]->paper, wanted, false, true), i, driver);
    if (answer >= 0) return answer;
    break;
  }

  // 3. By size, the current paper first, else the best margins.
  int candidate = -1;
  bool candidateTurned = false;
  for (int i = 0; i < count; ++i) {
    const PaperMatch match = isSameSize(media[i]->paper, wanted, false, false);
    if (exactAnswer(match, i, driver) < 0) continue;
    const bool turned = match == kPaperTurned;
    // The configuration's present paper wins outright, even over a candidate found earlier with
    // closer margins.
    if (media[i]->paper.id == config.get_paper_size()) return turned ? i + kTurnedPaper : i;
    refreshRecord(working, *media[i]);
    bool better = candidate < 0;
    if (!better) {
      const MarginSums c = marginSums(media[candidate]->paper, candidateTurned);
      const MarginSums r = marginSums(media[i]->paper, turned);
      const double leftRight = wanted.left + wanted.right, topBottom = wanted.top + wanted.bottom;
      // Each margin error is multiplied by the side it runs along, giving an area. For a 210 by
      // 297 paper with both sums wanted at 10, a candidate with 12 and 12 loses to a record with
      // 10 and 14: 2 * 297 - 2 * 210 = 174 is above 0. A tie keeps the earlier record.
      better = (std::fabs(leftRight - c.leftRight) - std::fabs(leftRight - r.leftRight)) * wanted.height +
                   (std::fabs(topBottom - c.topBottom) - std::fabs(topBottom - r.topBottom)) * wanted.width >
               0;
    }
    if (better) {
      candidate = i;
      candidateTurned = turned;
    }
  }
  if (candidate >= 0) return candidateTurned ? candidate + kTurnedPaper : candidate;

  // 4. A close size, upright before turned.
  if (!driver) {
    for (int i = 0; i < count; ++i)
      if (isSameSize(media[i]->paper, wanted, true, false) == kPaperCloseSize) return i;
    PaperSize turned = wanted;
    std::swap(turned.width, turned.height);
    for (int i = 0; i < count; ++i)
      if (isSameSize(media[i]->paper, turned, true, false) == kPaperCloseSize) return i + kTurnedPaper;
  }
  return -1;
}

int findPlotPaper(PC3File& config, const PlotUtility::PlotSettings& settings) {
  jwutads::ReleasePtrArray<PlotPaperInfor> media;
  config.getMediaList(media, true);
  int userPaperIndex = -1;
  const int answer = matchPlotMedia(config, settings, media, userPaperIndex);
  if (answer >= 0) {
    // Index and turned mark are split and the mark moves to the id: answer 65539 with id 9 at
    // index 3 returns 65545.
    const int id = media[answer % kTurnedPaper]->paper.id;
    return answer >= kTurnedPaper ? id + kTurnedPaper : id;
  }
  if (isPlotterDriver(config)) {
    const double f = unitFactor(settings.paperUnits);
    Papersize custom;
    custom.paperUnit = settings.paperUnits;
    std::wcsncpy(custom.name, settings.canonicalMediaName.c_str(), 63);
    // Rounded to the nearest tenth here, where plotPaper truncates: 210.06 mm gives 2101 rather
    // than 2100.
    custom.width = static_cast<int32_t>(settings.paperWidth * f + 0.5);
    custom.height = static_cast<int32_t>(settings.paperHeight * f + 0.5);
    custom.top = static_cast<int32_t>(settings.topMargin * f + 0.5);
    custom.bottom = static_cast<int32_t>(settings.bottomMargin * f + 0.5);
    custom.left = static_cast<int32_t>(settings.leftMargin * f + 0.5);
    custom.right = static_cast<int32_t>(settings.rightMargin * f + 0.5);
    return config.createCustomPaper(custom);
  }
  // Neither fallback has matched the size; the printer just gets a paper from its own list. An
  // empty list gives -1.
  if (userPaperIndex >= 0) return media[userPaperIndex]->paper.id;
  return media.isEmpty() ? -1 : media[0]->paper.id;
}

void selectPlotPaper(PC3File& config, PlotUtility::PlotSettings& settings, PaperPlotState& state) {
  const double f = unitFactor(settings.paperUnits);

  // 1. A temporary paper of the exact size.
  const Papersize paper = plotPaper(settings, sizedName(L"temp paper (%.2lf x %.2lf mm)", settings));
  if (config.createTempPaper(paper)) writePaperSize(config, settings);

  // 2. and 3.
  int id = findPlotPaper(config, settings);
  const bool extra = needsExtraPaper(settings);
  Papersize extraPaper = paper;
  setPaperName(extraPaper.name, sizedName(L"extra paper (%.2lf x %.2lf mm)", settings));

  if (id < 0) {
    // 5. No paper: the DEVMODE gets the size.
    if (!config.getDevmode()) return;
    if (extra)
      createExtraPaper(config, extraPaper, state);
    else
      writePaperSize(config, settings);
    return;
  }

  // 4.1 A turned paper turns the DEVMODE.
  if (id > kTurnedPaper) {
    if (DEVMODEW* mode = config.getDevmode()) {
      mode->dmFields |= DM_ORIENTATION;
      // The orientation is toggled rather than set, so a device already in landscape goes to
      // portrait.
      mode->dmOrientation = mode->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    }
  }

  // 4.2 A turning driver plots turned settings upright.
  state.paperTurned = false;
  if (state.multiPagePublish != 2 && isSheetTurningDriver(config) &&
      (settings.plotRotation == 1 || settings.plotRotation == 3)) {
    // The settings turn first: the new paper, its name and the DEVMODE lengths are all taken from
    // them afterwards.
    turnSettingsOntoPaper(settings);
    state.paperTurned = true;
    giveNewPaper(config, settings, newPaper(settings), state);
    return;
  }

  // 4.3 Driver papers: a custom paper is the plot's own; another keeps the
  // settings' margins for the plot.
  if (isPlotterDriver(config)) {
    if (id >= 4097 && id <= 65535) {
      giveNewPaper(config, settings, newPaper(settings), state);
      return;
    }
    if (state.multiPagePublish != 2) {
      CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
      int asked = id;
      if (Papersize* driverPaper = manager->getPapersizeOfIndex(asked, 0, 0)) {
        const int32_t top = static_cast<int32_t>(settings.topMargin * f);
        const int32_t bottom = static_cast<int32_t>(settings.bottomMargin * f);
        const int32_t left = static_cast<int32_t>(settings.leftMargin * f);
        const int32_t right = static_cast<int32_t>(settings.rightMargin * f);
        // A difference of one tenth is let pass: 50 against 51 changes nothing, 50 against 52
        // does.
        if (std::abs(driverPaper->top - top) > 1 || std::abs(driverPaper->bottom - bottom) > 1 ||
            std::abs(driverPaper->left - left) > 1 || std::abs(driverPaper->right - right) > 1) {
          // The copy is taken before modifyPaper runs. restoreDriverPaper has to run before the
          // next selection, or margins already changed could be saved as the original ones.
          state.savedDriverPaper = *driverPaper;
          state.restoreDriverPaper = true;
          Papersize changed = *driverPaper;
          changed.top = top;
          changed.bottom = bottom;
          changed.left = left;
          changed.right = right;
          config.modifyPaper(changed, id);
        }
      }
    }
  }

  // 4.4
  if (extra)
    createExtraPaper(config, extraPaper, state);
  else
    config.set_paper_size(id, static_cast<int>(settings.paperWidth * f), static_cast<int>(settings.paperHeight * f));
}

void releaseExtraPaper(PC3File& config, PaperPlotState& state) {
  if (state.extraPaperId > 0) config.deleteCustomPaper(state.extraPaperId);
  // Resetting the id makes a second call do nothing.
  state.extraPaperId = -1;
}

void restoreDriverPaper(PC3File& config, PaperPlotState& state) {
  if (!state.restoreDriverPaper) return;
  config.modifyPaper(state.savedDriverPaper, state.savedDriverPaper.id);
  // The engine calls this from a guard in beginDocument and again in endPlot; the cleared flag
  // turns the later call into a no-op.
  state.restoreDriverPaper = false;
}

bool isSheetTurningDriver(const PC3File& config) {
  if (!isPlotterDriver(config)) return false;
  const CString inner = config.get_driverinner();
  for (const wchar_t* name : {L"pdf 1.0", L"pdf 2.0", L"pdf 3.0", L"pdfselvane 1.0", L"dwf 6.0", L"dwfx 6.0"})
    if (inner.CompareNoCase(name) == 0) return true;
  return false;
}

// A 297 by 210 paper with margins left 5, top 10, right 15, bottom 20 becomes 210 by 297 with left
// 20, top 5, right 10, bottom 15. selectPlotPaper calls it for rotations 1 and 3; any other value
// would be reset to 0.
void turnSettingsOntoPaper(PlotUtility::PlotSettings& settings) {
  std::swap(settings.paperWidth, settings.paperHeight);
  const double left = settings.leftMargin, top = settings.topMargin, right = settings.rightMargin,
               bottom = settings.bottomMargin;
  settings.leftMargin = bottom;
  settings.topMargin = left;
  settings.rightMargin = top;
  settings.bottomMargin = right;
  std::swap(settings.plotOriginX, settings.plotOriginY);
  // The paper takes the quarter turn; a plot turned three quarters is the
  // turned paper's plot upside down.
  settings.plotRotation = settings.plotRotation == 3 ? 2 : 0;
}
