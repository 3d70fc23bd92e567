#pragma once
// The paper step of a plot's begin document: the device paper that matches
// the plot settings (by the user-paper number in the media name, by name,
// by exact size with the best margins, or by a close size), turned when it
// only matches turned; a temporary paper of the exact size; an extra custom
// paper when the size does not fit the DEVMODE's 16-bit fields; and a
// driver paper's margins brought to the settings' for the plot.
#include <printcore/PrintcoreApi.h>
#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotRecords.h>

#include <kitbase/utils/ReleasePtrArray.h>

#include <cstdint>

// A paper as the plot settings describe it: millimetres (or pixels),
// truncated, with the settings' paper units.
struct PaperSize {
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t unit = 0;
};

enum PaperMatch { kPaperNoMatch = 0, kPaperSameSize = 1, kPaperTurned = 2, kPaperCloseSize = 3 };

// A device paper (tenths of a millimetre, or pixels) against a description;
// loose lets sizes within 5 mm match as close; compareMargins asks the
// margins to match too.
PRINTCORE_API PaperMatch isSameSize(const Papersize& device, const PaperSize& description, bool loose,
                                    bool compareMargins);

// What the engine keeps of the paper step between begin document and the
// end of the plot.
struct PaperPlotState {
  int extraPaperId = -1;          // a custom paper made for the document
  bool restoreDriverPaper = false;
  Papersize savedDriverPaper;     // the driver paper as it was before the plot
  bool paperTurned = false;       // the settings were turned onto the paper
  int multiPagePublish = 0;       // 2: a multi-page publish, which leaves papers alone
};

// Drivers that take a turned sheet rather than a turned plot: a plot turned
// a quarter or three quarters gets the paper turned instead.
bool isSheetTurningDriver(const PC3File& config);
// The settings a quarter turn onto the paper: paper sides swapped, the
// margins and the plot origin turned with them, the plot upright (or upside
// down when it was turned three quarters).
void turnSettingsOntoPaper(PlotUtility::PlotSettings& settings);

// Turned results carry this.
inline constexpr int kTurnedPaper = 65536;

// The media record that matches the settings: its index, plus 65536 when it
// matches turned; -1 when none. userPaperIndex is the record the media
// name's user-paper number named (untouched when none).
PRINTCORE_API int matchPlotMedia(const PC3File& config, const PlotUtility::PlotSettings& settings,
                                 jwutads::ReleasePtrArray<PlotPaperInfor>& media, int& userPaperIndex);
// The id of the device paper for the settings, plus 65536 when turned; a
// driver without a match gets a custom paper of the settings. -1 when none.
PRINTCORE_API int findPlotPaper(PC3File& config, const PlotUtility::PlotSettings& settings);
// Whether the settings' paper can be handed to a device: both sides above
// zero, and sides and margins finite and small enough for the 32-bit
// device units they become (tenths of a millimetre, or a pixel paper's
// dots). A damaged drawing can hold any number here.
PRINTCORE_API bool isUsablePlotPaper(const PlotUtility::PlotSettings& settings);
// A DEVMODE paper length (16 bits) from tenths of a millimetre, held to
// what the field can say.
PRINTCORE_API short devmodePaperLength(double tenths);
// Begin document's paper step: may turn the settings, change the
// configuration's DEVMODE and paper, and fill the state.
PRINTCORE_API void selectPlotPaper(PC3File& config, PlotUtility::PlotSettings& settings, PaperPlotState& state);
// The document's extra custom paper goes.
PRINTCORE_API void releaseExtraPaper(PC3File& config, PaperPlotState& state);
// End plot: a driver paper whose margins the plot changed gets them back.
PRINTCORE_API void restoreDriverPaper(PC3File& config, PaperPlotState& state);
