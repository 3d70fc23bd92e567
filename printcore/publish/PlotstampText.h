#pragma once
// The plot stamp of a page: its text from the items the stamp settings
// enable, split into the one or two lines that are drawn, and the line
// appended to the stamp's log.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>
#include <printcore/publish/PlotstampMark.h>

#include <mfc/CString.h>

class PC3File;

struct PRINTCORE_API PlotStampText {
  CString text;      // the whole text, as logged
  CString lines[2];  // as drawn
  int lineCount = 0;
};

// The stamp text of a page of the layout record: false (nothing to draw or
// log) when the record names no block or does not ask for a stamp, when the
// settings cannot be had, or when no item gives any text. The settings
// file is read afresh; a missing one is made without asking, and one that
// cannot be read is left as it is while the defaults serve.
PRINTCORE_API bool makePlotStampText(const PlotUtility::PlotLayout& layout, PC3File* configuration,
                                     CKvPlotstampMark& settings, PlotStampText& stamp);
// The text from the settings as they are, in the items' order.
PRINTCORE_API CString buildPlotStampText(const CKvPlotstampMark& settings, const PlotUtility::PlotLayout& layout,
                                         PC3File* configuration);
// One line (the one-row setting, or nothing after the third comma), or two.
PRINTCORE_API void splitPlotStampText(const CKvPlotstampMark& settings, const CString& text, PlotStampText& stamp);
// Appends the text and a line end to the settings' log file when the
// settings ask for a log and the plot is no preview; a file that cannot be
// opened is skipped. True when a line was written.
PRINTCORE_API bool logPlotStampText(const CKvPlotstampMark& settings, const CString& text, bool preview);
