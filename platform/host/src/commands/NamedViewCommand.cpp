// -VIEW: named views saved from the current view and restored into it,
// as scripts and the system's commands (HYPERLINKOPEN) use them.
#include "ViewCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/Views.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbViewTable.h>

#include <memory>

namespace zarn::host {

namespace {

// Size of the name arrays in wide characters, the terminating null included; the same constant
// goes to kvedGetString as the limit, so array and limit cannot drift apart.
constexpr size_t kViewNameRoom = 256;

// Gives a null pointer when there is no current document, the table does not open in this mode, or
// the cast fails. Callers have to test for it before they use the table.
OdDbViewTablePtr openViews(OdDb::OpenMode mode)
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return OdDbViewTablePtr();
    OdDbObjectPtr object;
    if (document->database()->getViewTableId().openObject(object, mode) != eOk)
        return OdDbViewTablePtr();
    return OdDbViewTable::cast(object);
}

void restoreView()
{
    wchar_t name[kViewNameRoom] = {};
    if (kvedGetString(1, ZarnHostText{46550, L"\nEnter view name to restore: "}, name, kViewNameRoom) != RTNORM || !*name)
        return;
    OdDbViewTablePtr views = openViews(OdDb::kForRead);
    OdDbObjectPtr object;
    // The null test must come first, as getAt needs a table. A missing table and an unknown name
    // both end in the same message.
    if (views.isNull() || views->getAt(name).openObject(object, OdDb::kForRead) != eOk) {
        kvutPrintf(ZarnHostText{46551, L"\nCannot find view \"%s\"."}, name);
        return;
    }
    // The record is held by its own pointer from here on, so the table need not stay open while
    // the view changes.
    views.release();
    if (kvedSetCurrentView(OdDbViewTableRecord::cast(object).get()) != eOk)
        kvutPrintf(ZarnHostText{46552, L"\nThe view \"%s\" cannot be shown."}, name);
}

// Adds a view but never replaces one: a name already in the table is refused before anything is
// created. The table is opened for writing from the start because add() changes it.
void saveView()
{
    wchar_t name[kViewNameRoom] = {};
    if (kvedGetString(1, ZarnHostText{46553, L"\nEnter view name to save: "}, name, kViewNameRoom) != RTNORM || !*name)
        return;
    OdDbViewTablePtr views = openViews(OdDb::kForWrite);
    if (views.isNull())
        return;
    if (!views->getAt(name).isNull()) {
        kvutPrintf(ZarnHostText{46554, L"\nThe view \"%s\" exists already."}, name);
        return;
    }
    // The current view copied into a record of the drawing's own making.
    std::unique_ptr<OdDbViewTableRecord> current(kvedGetCurrentView());
    // The name is set before add(), since the table finds its records by name.
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(name);
    view->setCenterPoint(current->centerPoint());
    view->setHeight(current->height());
    view->setWidth(current->width());
    view->setViewDirection(current->viewDirection());
    view->setTarget(current->target());
    view->setViewTwist(current->viewTwist());
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    // The view's coordinate system goes along as origin and two axes, so that it is kept with the
    // view.
    current->getUcs(origin, xAxis, yAxis);
    view->setUcs(origin, xAxis, yAxis);
    view->setIsPaperspaceView(current->isPaperspaceView());
    views->add(view);
}

void namedViewCommand()
{
    // The words before the underscore are what the user may type, those after it what the code
    // gets back, in the same order. The 0 lets Enter through, which does not count as RTNORM and
    // so leaves the command.
    kvedInitGet(0, L"Restore Save _Restore Save");
    wchar_t option[132] = {};
    if (kvedGetKword(ZarnHostText{46555, L"\nEnter an option [Restore/Save]: "}, option) != RTNORM)
        return;
    // Save is simply the other keyword; a third one in the list above would need its own branch
    // here.
    if (std::wstring(option) == L"Restore")
        restoreView();
    else
        saveView();
}

}  // namespace

void appendNamedViewCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"-VIEW", namedViewCommand});
}

}  // namespace zarn::host
