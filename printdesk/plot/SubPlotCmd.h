#pragma once
// -PLOT: one layout of the current drawing plotted from the command line,
// question after question, into printcore's engine. Each step, once it has
// its answer, runs the next and answers that step's status, so the status
// of the last step reached is the command's.
#include "OutputDevices.h"

#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

// The whole command: 5100, -5001, -5002, or the status of the first
// prompt that did not end normally.
int runSubPlotCmd();

class CKvSubPlotCmd {
 public:
  CKvSubPlotCmd();
  virtual ~CKvSubPlotCmd();
  CKvSubPlotCmd(const CKvSubPlotCmd&) = delete;
  CKvSubPlotCmd& operator=(const CKvSubPlotCmd&) = delete;

  // The first question, then the rest of the chain.
  int promptDetailed();

  int promptLayoutName(bool detailed);
  void listLayouts();
  int promptPageSetupName();
  bool loadLayoutSettings(const OdDbObjectId& id, const wchar_t* pageSetupName);
  int promptDevice();
  CString offeredDevice();
  bool findDevice(const CString& name);
  bool selectDevice(int index);
  int promptWriteToFile();
  int promptWriteToFileTyped();
  bool promptPlotFileName();
  bool browsePlotFile();
  int promptSaveChanges();
  int promptShadeQuality();
  bool saveToLayout();
  int refuseUnsaved();
  bool settingsDiffer(const PlotUtility::PlotSettings& stored) const;
  int promptProceed();
  static bool viewNeedsShadeQuality();

  // The page settings of the detailed sequence.
  // turned, when given: whether the paper offered is the record's turned round.
  CString defaultPaperName(bool* turned = nullptr);
  // An index of `papers` (plus kTurnedPaper when it matches turned), -1 for
  // the first paper, -2 for the previous-paper entry.
  int matchPaper(const OdArray<PlotPaperInfor*>& papers);
  void listPapers();
  bool selectPaper(const CString& name);
  void takeOfferedPaper();
  int promptPaperSize();
  int promptPaperUnits();
  int promptOrientation();
  void updateRotation();
  int promptUpsideDown();
  int promptPlotArea();
  int promptPlotWindow();
  int promptViewName();
  bool findNamedView(const CString& name) const;
  int promptScale();
  bool parseScale(const CString& text);
  int promptOffset();
  bool parseOffset(const CString& text);
  int promptPlotStyles();
  int promptStyleTable();
  void listPlotStyleTables();
  int promptLineweights();
  int promptShadePlot();
  int promptVisualStyle();
  int promptVisualStyleName();
  CString currentVisualStyleWord() const;
  void setShadePlotVisualStyle(const OdString& name);
  int promptScaleLineweights();
  int promptPaperSpaceFirst();
  int promptHidePaperSpace();

  OdDbObjectId layoutId;
  OdDbObjectId pageSetupId;
  PlotUtility::PlotLayout layout;
  bool detailed = false;
  int deviceIndex = -1;
  PC3File pc3;
  bool portrait = false;
  bool upsideDown = false;
  bool offerShadeQuality = false;
  bool writeToFile = false;
  OdString deviceName;
  OdString plotFileName;
  bool typedFileAnswer = false;

 private:
  // The device of deviceIndex, null when the list no longer has it.
  const OutputDevice* chosenDevice() const;
  // The chosen device's configuration read again and bound; false when
  // either fails.
  bool reloadConfiguration();
  // The chosen device's papers (the list's cache owns them).
  OdArray<PlotPaperInfor*> devicePapers();
  // The paper the record has, as an entry of its own, for a device that
  // has no such paper.
  void makePreviousPaper();
  CString defaultPlotFileName(bool withFolder);
  CString defaultExtension() const;
  // Unknown words at a question that takes any text: from a program the
  // command ends (-5002); at the keyboard the message, and 0 to ask again.
  int unknownKeyword() const;
  // A Yes/No question whose default is the flag: Yes or No sets it, Enter
  // keeps it. RTNORM then, else the status that ends the command.
  int askYesNoFlag(const CString& prompt, int32_t& flag);

  PlotPaperInfor m_previousPaper;
};

#pragma GCC visibility pop
