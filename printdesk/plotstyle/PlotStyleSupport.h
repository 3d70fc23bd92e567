#pragma once
// What the plot style commands, dialogs and the table editor share: the
// host's plot style table service, the table folders, the plot style mode
// and the current layout's plot style table.
#include <host/PlotStyleTables.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <memory>

class CJwPlotStyleTableService;
class OdDbDatabase;

#pragma GCC visibility push(hidden)

struct PlotStyleTableReleaser {
  void operator()(KvPlotStyleTable* table) const {
    if (table) table->release();
  }
};
using PlotStyleTablePtr = std::unique_ptr<KvPlotStyleTable, PlotStyleTableReleaser>;

// Asked of the host afresh at every use.
CJwPlotStyleTableService* plotStyleService();
// PSTYLEMODE nonzero: the drawing's plot styles follow the colours.
bool colorDependentPlotStyles();
// The folders of "PrinterStyleSheetDir"; the host status of the lookup.
int plotStyleFolders(OdArray<OdString>& folders);
// The first folder holding the file; empty when none does.
OdString findPlotStyleFile(const OdArray<OdString>& folders, const OdString& name);
// The table at the path, or null. A file that is there but cannot be read
// is told, on the command line or (with `told`) in a message box unless
// `told` names it already: its styles are not left out of a list without a
// word.
KvPlotStyleTable* openListedPlotStyleTable(const OdString& path, OdString* told = nullptr);
// The folder joined with the name (a backslash between them when missing).
OdString joinedPath(const OdString& folder, const OdString& name);
OdDbDatabase* currentPlotStyleDatabase();
// The plot style table of the current layout (empty when it cannot be read)
// and the layout's name.
OdString currentLayoutStyleSheet(OdString* layoutName = nullptr);
// Makes the table the current layout's; false when the layout cannot be opened.
bool setCurrentLayoutStyleSheet(const OdString& table);
// The text without blanks at its end.
OdString withoutTrailingBlanks(const OdString& text);

#pragma GCC visibility pop
