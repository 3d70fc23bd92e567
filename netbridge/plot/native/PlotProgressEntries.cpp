// printcore's progress receivers and progress dialog, and plot loggers, as
// the managed plotting classes call them. Entries answer the drawing
// library's error code; texts cross as UTF-16.
#include "PlotEntries.h"
#include "PlotLogger.h"

#include <printcore/engine/PlotProgress.h>

#include <drawing/ResBuf.h>

namespace {

// The downcast is not checked at run time, so a caller must pass a progress object that really is
// a dialog. nbrPlotProgressGet needs this for property 7 alone, while the step and message entries
// need it on every call. A plain receiver passed there gives undefined behaviour.
KvPlPlotProgressDialog* plotProgressDialogOf(KvPlPlotProgress* progress)
{
    return static_cast<KvPlPlotProgressDialog*>(progress);
}

// A text the progress object handed out (odutNewString), copied and released.
char16_t* takeProgressText(OdChar* text)
{
    // The copy must be made before the release, because nbrPlotHandOut reads the library's text.
    // The two texts also come from different allocators: the original goes back through
    // odutDelString, the copy was made with malloc and is freed with nbrPlotFreeText. A null text
    // stays null and nothing is released.
    char16_t* copy = nbrPlotHandOut(text);
    if (text)
        odutDelString(text);
    return copy;
}

}  // namespace

// The integer values, by property: 0 plot cancel status, 1 plot progress
// position, 2 sheet cancel status, 3 sheet progress position, 4 visible,
// 5 plot cancelled, 6 sheet cancelled, 7 single sheet (dialog).
NETBRIDGE_ENTRY int nbrPlotProgressGet(KvPlPlotProgress* progress, int which, int* value)
{
    *value = 0;
    // A property number outside 0 to 7 is not an error: the value stays at the 0 set above and the
    // answer is 0, just as for a property that really is 0.
    return nbrPlotGuarded([&] {
        switch (which) {
        case 0: *value = progress->plotCancelStatus(); break;
        case 1: *value = progress->plotProgressPos(); break;
        case 2: *value = progress->sheetCancelStatus(); break;
        case 3: *value = progress->sheetProgressPos(); break;
        case 4: *value = progress->isVisible() ? 1 : 0; break;
        case 5: *value = progress->isPlotCancelled() ? 1 : 0; break;
        case 6: *value = progress->isSheetCancelled() ? 1 : 0; break;
        // The only property that needs a dialog; the others work on any progress receiver.
        case 7: *value = plotProgressDialogOf(progress)->isSingleSheetPlot() ? 1 : 0; break;
        default: break;
        }
    });
}

// The numbers 0 to 4 mean the same as in nbrPlotProgressGet. The properties 5 to 7 can only be
// read, so setting them does nothing and still answers 0.
NETBRIDGE_ENTRY int nbrPlotProgressSet(KvPlPlotProgress* progress, int which, int value)
{
    return nbrPlotGuarded([&] {
        switch (which) {
        // The cast does not check the number, so the managed side must send a value that the
        // enumeration has. The sheet status below follows the same rule.
        case 0: progress->setPlotCancelStatus(static_cast<KvPlPlotProgress::PlotCancelStatus>(value)); break;
        case 1: progress->setPlotProgressPos(value); break;
        case 2: progress->setSheetCancelStatus(static_cast<KvPlPlotProgress::SheetCancelStatus>(value)); break;
        case 3: progress->setSheetProgressPos(value); break;
        case 4: progress->setIsVisible(value != 0); break;
        default: break;
        }
    });
}

// sheet 0 the plot's range, 1 the sheet's; both bounds start at 0.
NETBRIDGE_ENTRY int nbrPlotProgressRange(KvPlPlotProgress* progress, int sheet, int* low, int* high)
{
    *low = *high = 0;
    // The library writes straight into the caller's two integers, so they hold 0 only until the
    // call fills them. Any nonzero sheet selects the sheet's range, not just 1.
    return nbrPlotGuarded([&] {
        if (sheet)
            progress->getSheetProgressRange(*low, *high);
        else
            progress->getPlotProgressRange(*low, *high);
    });
}

// The bounds are passed on as given, without a check that low is below high. Its sheet argument
// chooses as in nbrPlotProgressRange.
NETBRIDGE_ENTRY int nbrPlotProgressSetRange(KvPlPlotProgress* progress, int sheet, int low, int high)
{
    return nbrPlotGuarded([&] {
        if (sheet)
            progress->setSheetProgressRange(low, high);
        else
            progress->setPlotProgressRange(low, high);
    });
}

NETBRIDGE_ENTRY int nbrPlotProgressStatusText(KvPlPlotProgress* progress, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] {
        // Starting from null means that a receiver which sets no text gives the caller null rather
        // than a stray pointer.
        OdChar* status = nullptr;
        progress->getStatusMsgString(status);
        *text = takeProgressText(status);
    });
}

NETBRIDGE_ENTRY int nbrPlotProgressSetStatusText(KvPlPlotProgress* progress, const char16_t* text)
{
    const std::wstring value = nbrPlotText(text);
    // nbrPlotText turns null into an empty string, so the original pointer is tested again here to
    // keep null and empty apart for the receiver. The converted string is a local of the entry and
    // lives until the call returns, but no longer.
    return nbrPlotGuarded([&] { progress->setStatusMsgString(text ? value.c_str() : nullptr); });
}

NETBRIDGE_ENTRY int nbrPlotProgressHeartbeat(KvPlPlotProgress* progress)
{
    return nbrPlotGuarded([&] { progress->heartbeat(); });
}

// The dialog.
NETBRIDGE_ENTRY int nbrPlotProgressDialogCreate(int isPreview, int sheetCount, int showCancelSheetButton,
                                                KvPlPlotProgress** progress)
{
    *progress = nullptr;
    // If creation throws, the caller's pointer stays null and the answer is the error code. The
    // dialog goes out as a KvPlPlotProgress pointer, so the general entries accept it too, and the
    // dialog entries cast it back down.
    return nbrPlotGuarded([&] {
        *progress = kvplCreatePlotProgressDialog(nullptr, isPreview != 0, sheetCount, nullptr,
                                                 showCancelSheetButton != 0);
    });
}

// 0 onBeginPlot, 1 onEndPlot, 2 onBeginSheet, 3 onEndSheet, 4 destroy.
NETBRIDGE_ENTRY int nbrPlotProgressDialogStep(KvPlPlotProgress* progress, int step)
{
    return nbrPlotGuarded([&] {
        KvPlPlotProgressDialog* dialog = plotProgressDialogOf(progress);
        switch (step) {
        case 0: dialog->onBeginPlot(); break;
        case 1: dialog->onEndPlot(); break;
        case 2: dialog->onBeginSheet(); break;
        case 3: dialog->onEndSheet(); break;
        // This entry deletes nothing itself; ending the dialog is left to its own destroy method.
        case 4: dialog->destroy(); break;
        default: break;
        }
    });
}

NETBRIDGE_ENTRY int nbrPlotProgressDialogMessage(KvPlPlotProgress* progress, int index, char16_t** text)
{
    *text = nullptr;
    return nbrPlotGuarded([&] {
        OdChar* message = nullptr;
        // The index is cast unchecked and must be a value of PlotMSGIndex. The message comes back
        // in the same way as the status text: null if none was set, otherwise a copy for the
        // caller while the library's text is released.
        plotProgressDialogOf(progress)->getPlotMsgString(static_cast<KvPlPlotProgressDialog::PlotMSGIndex>(index), message);
        *text = takeProgressText(message);
    });
}

NETBRIDGE_ENTRY int nbrPlotProgressDialogSetMessage(KvPlPlotProgress* progress, int index, const char16_t* text)
{
    const std::wstring value = nbrPlotText(text);
    return nbrPlotGuarded([&] {
        // As with the status text, a null from the managed side reaches the dialog as null and not
        // as an empty message.
        plotProgressDialogOf(progress)->setPlotMsgString(static_cast<KvPlPlotProgressDialog::PlotMSGIndex>(index),
                                                   text ? value.c_str() : nullptr);
    });
}

// Loggers: 0 startJob, 1 endJob, 2 startSheet, 3 endSheet, 4 delete.
NETBRIDGE_ENTRY int nbrPlotLoggerStep(KvPlPlotLogger* logger, int step)
{
    // The integers that the logger's methods return are dropped, so the answer tells only of a
    // thrown OdError. An unknown step does nothing and answers 0.
    return nbrPlotGuarded([&] {
        switch (step) {
        case 0: logger->startJob(); break;
        case 1: logger->endJob(); break;
        case 2: logger->startSheet(); break;
        case 3: logger->endSheet(); break;
        // The virtual destructor makes this run the real logger's own clean-up. The pointer must
        // not be used after this step, and deleting null does nothing.
        case 4: delete logger; break;
        default: break;
        }
    });
}

// 0 terminal error, 1 abort-retry-ignore error, 2 severe error, 3 error,
// 4 warning, 5 message, 6 information.
NETBRIDGE_ENTRY int nbrPlotLoggerLog(KvPlPlotLogger* logger, int kind, const char16_t* message)
{
    const std::wstring text = nbrPlotText(message);
    return nbrPlotGuarded([&] {
        // The logger sees null where the managed side sent null, although the converted text is
        // then merely empty. The pointer is good only during the call, because the text behind it
        // is a local of this entry.
        const wchar_t* value = message ? text.c_str() : nullptr;
        switch (kind) {
        case 0: logger->logTerminalError(value); break;
        case 1: logger->logAbortRetryIgnoreError(value); break;
        case 2: logger->logSevereError(value); break;
        case 3: logger->logError(value); break;
        case 4: logger->logWarning(value); break;
        case 5: logger->logMessage(value); break;
        case 6: logger->logInformation(value); break;
        default: break;
        }
    });
}

// 0 error in sheet, 1 warning in sheet, 2 error in job, 3 warning in job.
NETBRIDGE_ENTRY int nbrPlotLoggerQuery(KvPlPlotLogger* logger, int which, int* answer)
{
    return nbrPlotGuarded([&] {
        // All four questions are put to the logger on each call, whichever one is wanted. The
        // range test comes before the index, so which = 1 answers the sheet's warning flag, while
        // which = 4 or -1 answers 0 without reading outside the array.
        const bool answers[] = {logger->errorHasHappenedInSheet(), logger->warningHasHappenedInSheet(),
                                logger->errorHasHappenedInJob(), logger->warningHasHappenedInJob()};
        *answer = which >= 0 && which < 4 && answers[which] ? 1 : 0;
    });
}
