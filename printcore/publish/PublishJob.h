#pragma once
// One publish job: the sheets of a publish manager plotted through the
// publish engine, into one multi-sheet file or sheet by sheet (one file
// each, or each on its page setup's plotter). Drawings that are not open
// are opened for their sheets and closed again; the user's current drawing
// and layout are as before afterwards.
#include <printcore/PrintcoreApi.h>

#include <drawing/OdResult.h>

#include <vector>

class PublishLayoutRecord;
class PublishManager;

// background not 0: no progress dialog and no failure message. openVariant
// picks which host operations open and close drawings. The factory's
// error when no publish engine can be made; else the first failure of the
// plotting, each said on the command line: a document the device refused
// or whose file was not written, a cancel, a sheet set stopped at a sheet
// it could not prepare, a sheet out of file names or whose name cannot
// name its file (a separator, ":" and the like), a multi-sheet file whose
// name cannot (nothing is published then), sheets that a device
// putting one sheet in each file could not add to a multi-sheet file, a
// sheet whose plotter has no usable configuration (eNoCurrentConfig), a
// sheet whose drawing or layout is missing (eInvalidPlotInfo); the other
// sheets are still published. Sheets set to plot on no plotter ("None")
// are said on the command line and leave the answer eOk.
PRINTCORE_API OdResult zarnPublish(PublishManager* manager, const std::vector<PublishLayoutRecord*>& records,
                                   int background, int copies, bool openVariant);
// One sheet in the print preview as the job would plot it (its drawing
// opened and closed again as the job does, the user's document, layout and
// change flag put back): eOk when a preview was shown, eInvalidPlotInfo
// when the sheet's drawing, layout or plotter is missing (said on the
// command line).
PRINTCORE_API OdResult zarnPreviewPublish(PublishManager* manager, PublishLayoutRecord* record);
