#include "MviewCommand.h"

#include "../CoordinateState.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/Views.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>
#include <drawing/DbVisualStyle.h>

#include <algorithm>
#include <cmath>

namespace zarn::host {
namespace {

short shortVariable(const wchar_t* name, short fallback)
{
    resbuf value{};
    return kvedGetVar(name, &value) == RTNORM && value.restype == RTSHORT ? value.resval.rint : fallback;
}

// The drawing's standard 2D wireframe style; null when it has none.
OdDbObjectId wireframe2dStyle(OdDbDatabase* database)
{
    OdDbDictionaryPtr styles = OdDbDictionary::cast(database->getVisualStyleDictionaryId(false).openObject().get());
    if (styles.isNull())
        return OdDbObjectId();
    const OdDbObjectId id = styles->getAt(L"2dWireframe");
    const OdDbObjectPtr style = id.openObject();
    return !style.isNull() && style->isKindOf(OdDbVisualStyle::desc()) ? id : OdDbObjectId();
}

// The viewport shows the model's current view, its height fitted to the
// viewport's: the whole of what the model view shows stays in sight.
void mviewCommand()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database)
        return;
    if (database->getTILEMODE() || shortVariable(L"CVPORT", 2) != 1) {
        kvutPrintf(ZarnHostText{46570, L"\nMVIEW works in a layout's paper space."});
        return;
    }
    double first[3] = {}, second[3] = {};
    kvedInitGet(1, nullptr);
    if (kvedGetPoint(nullptr, ZarnHostText{46571, L"\nSpecify corner of viewport: "}, first) != RTNORM)
        return;
    kvedInitGet(1, nullptr);
    if (kvedGetCorner(first, ZarnHostText{46201, L"\nSpecify opposite corner: "}, second) != RTNORM)
        return;
    double low[3], high[3];
    kvdbUcs2Wcs(first, low, false);
    kvdbUcs2Wcs(second, high, false);
    const double width = std::fabs(high[0] - low[0]);
    const double height = std::fabs(high[1] - low[1]);
    if (width <= 0.0 || height <= 0.0) {
        kvutPrintf(ZarnHostText{46572, L"\nThe corners must span a rectangle."});
        return;
    }
    // The model's view, as model space keeps it.
    const KvViewState model = document->coordinateState().view(DrawingSpace::kModel);
    const double modelWidth = model.height * kZarnScreenWidth / kZarnScreenHeight;
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database);
    viewport->setCenterPoint(OdGePoint3d((low[0] + high[0]) / 2.0, (low[1] + high[1]) / 2.0, 0.0));
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setViewDirection(model.direction);
    viewport->setViewTarget(model.target);
    viewport->setTwistAngle(model.twist);
    viewport->setViewCenter(model.center);
    viewport->setViewHeight(std::max(model.height, modelWidth * height / width));
    viewport->setOn();
    // As a new drawing's viewports do: the shade commands start from it.
    viewport->setVisualStyle(wireframe2dStyle(database));
    // A layout another program wrote without viewports gets its own, the
    // sheet's, first: the first viewport of a layout is its page's view.
    OdDbObjectId layoutId;
    if (OdDbBlockTableRecordPtr paper =
            OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject(OdDb::kForRead).get()))
        layoutId = paper->getLayoutId();
    if (OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForRead).get()))
        layout->initialize();
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject(OdDb::kForWrite).get());
    if (paper.isNull())
        return;
    paper->appendOdDbEntity(viewport);
}

}  // namespace

void appendMviewCommand(std::vector<HostCommand>& commands)
{
    commands.push_back({L"MVIEW", mviewCommand});
}

}  // namespace zarn::host
