#include <host/Viewports.h>

#include "CoordinateState.h"
#include "CoordinateSystems.h"
#include "DrawingVariables.h"

#include <host/EditorReactor.h>

#include <host/Documents.h>
#include <host/StatusCodes.h>
#include <host/Views.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/ResBuf.h>

#include <vector>

namespace {

int g_regenRequests = 0;

ZarnRegenRequest& lastRegenRequest()
{
    static ZarnRegenRequest request;
    return request;
}

KvApDocument* viewportDocument()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    return manager ? manager->curDocument() : nullptr;
}

// The layout shown while TILEMODE is 0: the database's current one when it
// is in paper space, else the one of its paper space block.
OdDbObjectId currentPaperLayout(OdDbDatabase& database)
{
    if (!database.getTILEMODE())
        return database.currentLayoutId();
    const OdDbObjectPtr block = database.getPaperSpaceId().openObject(OdDb::kForRead);
    if (block.isNull() || !block->isKindOf(OdDbBlockTableRecord::desc()))
        return OdDbObjectId();
    return static_cast<const OdDbBlockTableRecord&>(*block).getLayoutId();
}

OdDbObjectId layoutViewport(OdDbDatabase& database, long long number)
{
    const OdDbObjectPtr layout = currentPaperLayout(database).openObject(OdDb::kForRead);
    if (layout.isNull() || !layout->isKindOf(OdDbLayout::desc()))
        return OdDbObjectId();
    for (const OdDbObjectId& id : static_cast<const OdDbLayout&>(*layout).getViewportArray()) {
        const OdDbObjectPtr viewport = id.openObject(OdDb::kForRead);
        if (!viewport.isNull() && viewport->isKindOf(OdDbViewport::desc()) && static_cast<const OdDbViewport&>(*viewport).number() == number)
            return id;
    }
    return OdDbObjectId();
}

OdDbObjectId currentViewportOf(KvApDocument& document)
{
    OdDbDatabase* database = document.database();
    if (!database)
        return OdDbObjectId();
    if (zarn::host::drawingShort(document, L"TILEMODE", 1) != 0)
        return database->getActiveViewportId();
    return layoutViewport(*database, zarn::host::drawingShort(document, L"CVPORT", 2));
}

}  // namespace

OdDbObjectId kvedGetCurViewportObjectId()
{
    KvApDocument* document = viewportDocument();
    return document ? currentViewportOf(*document) : OdDbObjectId();
}

OdDbObjectId kvdbGetCurVportTableRecordId(OdDbDatabase* database)
{
    if (!database) {
        const KvApDocument* document = viewportDocument();
        database = document ? document->database() : nullptr;
    }
    return database ? database->getActiveViewportId() : OdDbObjectId();
}

OdDbObjectId kvedViewportIdFromNumber(int number)
{
    KvApDocument* document = viewportDocument();
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database || zarn::host::drawingShort(*document, L"TILEMODE", 1) != 0)
        return OdDbObjectId();
    return layoutViewport(*database, number);
}

int kvedVports(resbuf** list)
{
    if (!list)
        return RTERROR;
    *list = nullptr;
    KvApDocument* document = viewportDocument();
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database)
        return RTERROR;
    std::vector<int> numbers;
    if (zarn::host::drawingShort(*document, L"TILEMODE", 1) != 0) {
        numbers.push_back(2);
    } else {
        const OdDbObjectPtr layout = currentPaperLayout(*database).openObject(OdDb::kForRead);
        if (!layout.isNull() && layout->isKindOf(OdDbLayout::desc())) {
            for (const OdDbObjectId& id : static_cast<const OdDbLayout&>(*layout).getViewportArray()) {
                const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
                if (object.isNull())
                    continue;
                const auto& viewport = static_cast<const OdDbViewport&>(*object);
                if (viewport.isOn())
                    numbers.push_back(viewport.number());
            }
        }
    }
    resbuf** tail = list;
    for (int number : numbers) {
        *tail = odutNewRb(RTSHORT);
        (*tail)->resval.rint = static_cast<short>(number);
        tail = &(*tail)->rbnext;
    }
    return RTNORM;
}

OdDbObjectId kvdbGetCurVportId(OdDbDatabase* database)
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    if (!database || !manager)
        return OdDbObjectId();
    for (int i = 0; i < manager->documentCount(); ++i) {
        KvApDocument* document = manager->documentAt(i);
        if (document && document->database() == database)
            return currentViewportOf(*document);
    }
    return OdDbObjectId();
}

int kvedPostRegenAll()
{
    ++g_regenRequests;
    return RTNORM;
}

bool kvedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& objects, int kind)
{
    ++g_regenRequests;
    lastRegenRequest() = ZarnRegenRequest{flags, objects, kind};
    return true;
}

const ZarnRegenRequest& zarnLastRegenRequest()
{
    return lastRegenRequest();
}

void zarnClearRegenRequest()
{
    lastRegenRequest() = ZarnRegenRequest{};
}

int zarnRegenRequestCount()
{
    return g_regenRequests;
}

OdResult kvedVportTableRecords2Vports()
{
    OdDbDatabase* working = oddbHostApplicationServices()->workingDatabase();
    KvApDocument* document = viewportDocument();
    if (!working || !document)
        return eNoDatabase;
    KvViewState view;
    {
        OdDbViewportTableRecord* record = nullptr;
        const OdResult opened = oddbOpenObject(record, working->getActiveViewportId(), OdDb::kForRead);
        if (opened != eOk)
            return opened;
        view = zarn::host::viewOfRecord(*record);
        record->close();
    }
    if (!zarn::host::isUsableView(view))
        return eInvalidInput;
    document->coordinateState().setView(zarn::host::DrawingSpace::kModel, view);
    if (OdEditor* editor = odedEditor())
        editor->fireViewChanged();
    return eOk;
}

OdResult applyCurDwgLayerTableChanges()
{
    if (!oddbHostApplicationServices()->workingDatabase())
        return eNoDatabase;
    kvedPostRegenAll();
    return eOk;
}

namespace zarn::host {

bool layoutHasViewport(OdDbDatabase& database, long long number)
{
    return !layoutViewport(database, number).isNull();
}

bool viewportNumberExists(OdDbDatabase& database, long long number)
{
    if (database.getTILEMODE())
        return number == 2;
    return number == 1 || layoutHasViewport(database, number);
}

void enterLayoutViewport(OdDbDatabase& database, long long number)
{
    KvApDocument* document = viewportDocument();
    if (!document || document->database() != &database || database.getTILEMODE() || number <= 1)
        return;
    const OdDbObjectPtr object = layoutViewport(database, number).openObject(OdDb::kForRead);
    if (object.isNull() || !object->isKindOf(OdDbViewport::desc()))
        return;
    const auto& viewport = static_cast<const OdDbViewport&>(*object);
    if (viewport.viewHeight() <= 0.0 || viewport.viewDirection().isZeroLength())
        return;
    KvViewState view;
    view.center = viewport.viewCenter();
    view.height = viewport.viewHeight();
    view.direction = viewport.viewDirection();
    view.target = viewport.viewTarget();
    view.twist = viewport.twistAngle();
    document->coordinateState().setView(DrawingSpace::kModel, view);
}

bool isCurrentLayoutViewport(const OdDbViewport& viewport)
{
    KvApDocument* document = viewportDocument();
    OdDbDatabase* database = document ? document->database() : nullptr;
    if (!database || viewport.database() != database)
        return false;
    if (zarn::host::drawingShort(*document, L"TILEMODE", 1) != 0 ||
        viewport.number() != zarn::host::drawingShort(*document, L"CVPORT", 2))
        return false;
    const OdDbObjectPtr layout = currentPaperLayout(*database).openObject(OdDb::kForRead);
    return !layout.isNull() && layout->isKindOf(OdDbLayout::desc()) &&
           static_cast<const OdDbLayout&>(*layout).getBlockTableRecordId() == viewport.ownerId();
}

void recordViewInViewport(KvApDocument* document)
{
    const CurrentSpace current = currentSpace(document);
    if (!current.document)
        return;
    const KvViewState view = current.document->coordinateState().view(current.space);
    const OdDbObjectPtr object = currentViewportOf(*current.document).openObject(OdDb::kForWrite);
    if (object.isNull())
        return;
    if (object->isKindOf(OdDbViewportTableRecord::desc())) {
        auto& record = static_cast<OdDbViewportTableRecord&>(*object);
        record.setCenterPoint(view.center);
        record.setHeight(view.height);
        record.setWidth(view.height * kZarnScreenWidth / kZarnScreenHeight);
        record.setViewDirection(view.direction);
        record.setTarget(view.target);
        record.setViewTwist(view.twist);
    } else if (object->isKindOf(OdDbViewport::desc())) {
        auto& viewport = static_cast<OdDbViewport&>(*object);
        viewport.setViewCenter(view.center);
        viewport.setViewHeight(view.height);
        viewport.setViewDirection(view.direction);
        viewport.setViewTarget(view.target);
        viewport.setTwistAngle(view.twist);
    }
}

}  // namespace zarn::host

OdResult kvedVports2VportTableRecords()
{
    OdDbDatabase* working = oddbHostApplicationServices()->workingDatabase();
    KvApDocument* document = viewportDocument();
    if (!working || !document)
        return eNoDatabase;
    const KvViewState view = document->coordinateState().view(zarn::host::DrawingSpace::kModel);
    OdDbViewportTableRecord* record = nullptr;
    const OdResult opened = oddbOpenObject(record, working->getActiveViewportId(), OdDb::kForWrite);
    if (opened != eOk)
        return opened;
    record->setCenterPoint(view.center);
    record->setHeight(view.height);
    record->setWidth(view.height * kZarnScreenWidth / kZarnScreenHeight);
    record->setViewDirection(view.direction);
    record->setTarget(view.target);
    record->setViewTwist(view.twist);
    record->close();
    return eOk;
}
