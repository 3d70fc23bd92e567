/*
 * Connects the host's command stack to printdesk's dialogs and command line prompts. One table
 * holds the names, flags and callbacks; registration and removal both walk it, so a new command
 * needs a row, a callback and a higher count. Several callbacks choose between a dialog and
 * prompts by asking whether a program such as a LISP routine called them. Most run inside
 * guarded(), which lends MFC the printdeskres resources while the body works. The label store at
 * the end is separate from the commands: it is filled once and then read by index.
 */
#include "PrintdeskCommands.h"

#include "PrintdeskResources.h"
#include "plot/PlotCommands.h"
#include "plot/PlotEngineCalls.h"
#include "plot/PlotFileChoice.h"
#include "plot/SubPlotCmd.h"
#include "plot/PlotStampDlg.h"
#include "plot/SubPlotStampCmd.h"
#include "plot/SubPsetupinCmd.h"
#include "plot/UtilityCommands.h"
#include "plotconfig/AddPlotterWizard.h"
#include "plotstyle/PlotStyleAssign.h"
#include "plotstyle/SubPlotStyleCmd.h"
#include "publish/PublishDlg.h"
#include "publish/SubPublishCmd.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandCatalog.h>
#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/ui/MainFrame.h>
#include <moduleframe/ResText.h>

#include <drawing/DbDatabase.h>
#include <drawing/EdCommandStack.h>

#include <cwctype>
#include <string>

// The header's extern declaration gives this constant external linkage; a namespace-scope const
// would otherwise stay private to this file.
const wchar_t* const kPrintdeskCommandGroup = L"Global";

namespace {

// Command stack flags of the table.
constexpr int kUsePickSet = 0x2;
constexpr int kDocReadLock = 0x80000;
// In the table, publish and -publish are the two rows that carry this flag.
constexpr int kSession = 0x200000;
constexpr int kNoBlockEditor = 0x2000000;

// Runs a command body with printdeskres as MFC's resource handle.
template <class Body>
void guarded(Body body) {
  printdesk::ResourceHandleGuard guard;
  body();
  guard.restore();
}

// A preview left with its Plot command plots the current layout once.
void previewCommand() {
  // The code the preview closes with decides what follows: 937 and 58116 go on to plot, and every
  // other code ends the command here.
  const int closing = runPreviewCommand();
  if (closing == 58112) {
    ResText ended(20993, L"\n预览已结束，未打印。");
    kvutPrintf(L"%s", ended.load());
  }
  // 58112 leaves here too, after its message has been printed.
  if (closing != 937 && closing != 58116) return;
  KvApDocumentManager* manager = kvDocManagerPtr();
  OdDbDatabase* database = manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  if (!database) return;
  PlotUtility::PlotLayout record;
  PlotUtility::copyLayoutObj(database->currentLayoutId(), record, false);
  bool background = false, stamp = false, saveToLayout = false;
  // The flags start as false, so they hold a defined value whatever the stored settings supply.
  // Background and stamp replace what the layout's record says; saveToLayout is read with them but
  // has no effect here.
  PlotUtility::getLastPrintSettingReg(background, stamp, saveToLayout);
  record.backgroundPlot = background ? 1 : 0;
  record.plotStamp = stamp ? 1 : 0;
  // A device that plots only to a file has its file asked for, as PLOT's
  // dialog asks; sent to its port, the plot arrived nowhere.
  PC3File configuration;
  // Stays empty for a device that plots to its port, because choosePlotFile runs only when toFile
  // is true.
  CString fileName;
  const bool toFile = plotsOnlyToFile(record.deviceName, configuration);
  if (toFile && !choosePlotFile(configuration, record.deviceName, record.layoutName, fileName)) {
    ResText nothing(20991, L"\n未打印任何内容。");
    kvutPrintf(L"%s", nothing.load());
    return;
  }
  printWithRawData(&record, 1, toFile, fileName);
}

void addPlotterWizardCommand() { guarded([] { showAddPlotterWizard(); }); }
void plotterManagerCommand() { openPlotterFolder(); }
void pageSetupCommand() { guarded([] { runPageSetupCommand(); }); }
void psetupCommand() { guarded([] { runPlotCommand(1); }); }

void plotCommand() {
  guarded([] {
    // Asked before the test below, so that the call is made on every run and a short-circuited
    // condition cannot skip it. A program that asked for the dialog gets it; one that did not is
    // prompted on the command line.
    const bool dialogAsked = kvedInitDialog(0) != 0;
    if (!jwutads::isCalledLispOrArx() || dialogAsked)
      runPlotCommand(0);
    else
      runSubPlotCmd();
  });
}

void plotStampCommand() {
  guarded([] {
    if (jwutads::isCalledLispOrArx()) {
      CKvPlotstampMark mark;
      runSubPlotStampCmd(mark);
    } else {
      CKvPlotStampCmd().run(0, 0);
    }
  });
}
void psetupinCommand() {
  guarded([] {
    if (jwutads::isCalledLispOrArx())
      runSubPsetupinCmd();
    else
      runPsetupinCmd(nullptr, nullptr);
  });
}
void plotStyleCommand() {
  guarded([] {
    if (jwutads::isCalledLispOrArx())
      runSubPlotStyleCmd();
    else
      runCurrentPlotStyleDialog();
  });
}
// The publish dialog on the host's main frame, opened as given.
template <class Setup>
void runPublishDialog(Setup setup) {
  // The guard in the calling command has already switched MFC to printdeskres; the dialog is also
  // given the library's handle directly. The setup step runs before DoModal, so a sheet list is in
  // place when the window opens.
  CKvPublishDlg dialog(kvedGetZarnFrame(), printdesk::getPrintdeskresHandle());
  setup(dialog);
  dialog.DoModal();
}

void plusPublishCommand() {
  guarded([] {
    CKvplusPublishCmd command;
    OdString path;
    // A cancelled prompt leaves only this lambda; guarded() still puts the resource handle back.
    if (command.promptSheetListName(path) != RTNORM) return;
    runPublishDialog([&path](CKvPublishDlg& dialog) { dialog.openWithList(path); });
  });
}
void addPlWizCommand() { guarded([] { showAddPlotterWizard(); }); }
// With FILEDIA 0, or from a program that asked for no dialog, PUBLISH
// asks on the command line as -PUBLISH does.
void publishCommand() {
  guarded([] {
    short fileDialog = 1;
    // A variable that cannot be read counts as 1, the value that allows the dialog.
    if (jwutads::getVar(L"FILEDIA", fileDialog, true) != RTNORM) fileDialog = 1;
    const bool dialogAsked = kvedInitDialog(0) != 0;
    // A program's request for the dialog outweighs FILEDIA: with FILEDIA 0 and the request the
    // dialog opens, with FILEDIA 0 alone the prompts run, and with FILEDIA 1 a user gets the
    // dialog but a calling program gets prompts.
    if (dialogAsked || (fileDialog != 0 && !jwutads::isCalledLispOrArx())) {
      runPublishDialog([](CKvPublishDlg&) {});
    } else {
      CKvSubPublishCmd command;
      command.execute();
    }
  });
}
void minusPublishCommand() {
  guarded([] {
    CKvSubPublishCmd command;
    command.execute();
  });
}
void stylesManagerCommand() { openPlotStyleFolder(); }
// Goes straight to the prompts without asking kvedInitDialog, unlike plot, which reaches the same
// code only for a calling program.
void minusPlotCommand() { guarded([] { runSubPlotCmd(); }); }
void minusPsetupinCommand() { guarded([] { runSubPsetupinCmd(); }); }
void convertPstylesCommand() { runConvertPstyles(); }
void minusPlotStampCommand() {
  guarded([] {
    CKvPlotstampMark mark;
    runSubPlotStampCmd(mark);
  });
}
void minusPlotStyleCommand() { guarded([] { runSubPlotStyleCmd(); }); }
void autoPublishCommand() { guarded([] { runAutoPublish(); }); }
void zarnxoutCommand() { runZarnxout(); }

// One command. The global name is both the key in the group and the fallback for the local name
// looked up under localId; the callback also serves as the mark of ownership when commands are
// removed.
struct CommandRow {
  const wchar_t* globalName;
  unsigned localId;
  int flags;
  void (*callback)();
};

// The array has a fixed size: a row too many does not compile, but a row too few leaves a
// zero-filled entry whose null name and callback would be registered. Keep kPrintdeskCommandCount
// equal to the number of rows.
const CommandRow kCommands[kPrintdeskCommandCount] = {
    {L"preview", 64200, kNoBlockEditor, previewCommand},
    {L"AddPlWizGuide", 64201, kDocReadLock, addPlotterWizardCommand},
    {L"PlotterManager", 64202, 0, plotterManagerCommand},
    {L"pagesetup", 64203, kNoBlockEditor, pageSetupCommand},
    {L"psetup", 64204, kNoBlockEditor, psetupCommand},
    {L"plot", 64205, kNoBlockEditor, plotCommand},
    {L"plotstamp", 64206, kDocReadLock, plotStampCommand},
    {L"psetupin", 64207, kNoBlockEditor | kDocReadLock, psetupinCommand},
    {L"plotstyle", 64208, kDocReadLock | kUsePickSet, plotStyleCommand},
    {L"+publish", 64209, kNoBlockEditor | kDocReadLock, plusPublishCommand},
    {L"addplwiz", 64210, kDocReadLock, addPlWizCommand},
    {L"publish", 64211, kNoBlockEditor | kSession | kDocReadLock, publishCommand},
    {L"-publish", 64212, kNoBlockEditor | kSession | kDocReadLock, minusPublishCommand},
    {L"StylesManager", 64213, 0, stylesManagerCommand},
    {L"-plot", 64214, kNoBlockEditor | kDocReadLock, minusPlotCommand},
    {L"-psetupin", 64215, kNoBlockEditor | kDocReadLock, minusPsetupinCommand},
    {L"convertPstyles", 64216, kDocReadLock, convertPstylesCommand},
    {L"-plotstamp", 64217, 0, minusPlotStampCommand},
    {L"-plotstyle", 64218, 0, minusPlotStyleCommand},
    {L"autopublish", 64220, 0, autoPublishCommand},
    {L"zarnxout", 64219, kNoBlockEditor, zarnxoutCommand},
};

struct LabelRow {
  unsigned id;
  const wchar_t* text;
};

// The position in this table is the index publishLabel takes: index 2, for example, is text 20193.
const LabelRow kLabels[] = {
    {20191, L"源图形"},   {20192, L"图形位置"}, {20193, L"布局名称"},        {20194, L"打印设备"},
    {20195, L"打印大小"}, {20196, L"打印比例"}, {20197, L"页面设置详细信息"},
};

// A function-local static is constructed on first use. The labels are loaded by a static
// initialiser in another source file, where a namespace-scope array here might not have been
// constructed yet.
CString (&labelStore())[7] {
  static CString labels[7];
  return labels;
}

}  // namespace

void registerPrintdeskCommands() {
  OdEdCommandStackPtr stack = odedRegCmds();
  for (const CommandRow& row : kCommands) {
    ResText localName(row.localId, row.globalName);
    stack->addCommand(kPrintdeskCommandGroup, row.globalName, localName.loadKeyword(), row.flags, row.callback,
                      nullptr, -1, nullptr);
  }
}

void removePrintdeskCommands() {
  // "Global" is open to every module: only the commands that are printdesk's
  // own go, not a namesake another module holds.
  OdEdCommandStackPtr stack = odedRegCmds();
  for (const CommandRow& row : kCommands) {
    OdEdCommandPtr command = stack->lookupGlobalCmd(row.globalName, kPrintdeskCommandGroup);
    // The callbacks have internal linkage, so an equal address proves that the command was
    // registered from this table. A null result covers a command that is already gone.
    if (!command.isNull() && command->function() == row.callback)
      stack->removeCmd(kPrintdeskCommandGroup, row.globalName);
  }
}

// Must run before the first publishLabel call; until then the labels are empty strings.
void loadPublishLabels() {
  for (int i = 0; i < 7; ++i) {
    ResText label(kLabels[i].id, kLabels[i].text);
    labelStore()[i] = label.load();
  }
}

// The index must be 0 to 6. The reference points into the store, so a later loadPublishLabels
// changes the text behind it.
const CString& publishLabel(int index) { return labelStore()[index]; }

