#pragma once
// PLOT, PSETUP, PAGESETUP and PREVIEW as far as they run before their
// dialogs and the preview engine, the host's page setup callback, the check
// of unreconciled layers before a plot, the switch from a layout's
// model-space viewport to paper space, and the report of the plot area.
#include <printcore/publish/PlotRecords.h>

#include <drawing/DbObjectId.h>
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

// With LAYERNOTIFY bit 0 and unreconciled new layers (strata's hook), asks
// whether to look at them; true when the layer dialog was opened.
bool checkUnreconciledLayers();

// A layout's active model-space viewport (TILEMODE 0, CVPORT 2 or more) is
// left for paper space while the object lives; leave() answers RTERROR
// when the switch failed, back() returns to the viewport (RTERROR when
// that fails) and is a no-op without a switch.
class PaperSpaceSwitch {
 public:
  PaperSpaceSwitch() = default;
  ~PaperSpaceSwitch();
  PaperSpaceSwitch(const PaperSpaceSwitch&) = delete;
  PaperSpaceSwitch& operator=(const PaperSpaceSwitch&) = delete;

  int leave();
  int back();
  bool switched() const { return m_switched; }

 private:
  bool m_switched = false;
};

// Mode 0 PLOT, 1 PSETUP: 5100, or -5001 when a space switch fails.
int runPlotCommand(int mode);
// PAGESETUP: the page setup manager after the paper-space switch.
int runPageSetupCommand();
// The host's page setup callback: 1 for OK, 0 otherwise, -1 without a
// layout when the manager was not asked for.
int pageSetupDialogService(OdDbObjectId layoutId, HWND parent, int showManager);
// The command that closed the preview (937 or 58116 ask for a plot), 0
// when nothing was previewed.
int runPreviewCommand();

// "Effective plotting area" and "Plotting viewport" lines of a record.
void reportPlotArea(const PlotUtility::PlotLayout& record);

#pragma GCC visibility pop
