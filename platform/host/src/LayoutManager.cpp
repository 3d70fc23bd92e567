#include <host/LayoutManager.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>

namespace {

OdDbDatabase* layoutDatabase()
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    const KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

OdString layoutName(const OdDbObjectId& layoutId)
{
    const OdDbObjectPtr object = layoutId.openObject(OdDb::kForRead);
    const OdDbLayout* layout = object.isNull() ? nullptr : OdDbLayout::cast(object).get();
    return layout ? layout->getLayoutName() : OdString();
}

}  // namespace

OdString KvDbLayoutManager::findActiveLayout(bool allowModel) const
{
    OdDbDatabase* database = layoutDatabase();
    if (!database)
        return OdString();
    if (allowModel || !database->getTILEMODE())
        return layoutName(database->currentLayoutId());
    const OdDbObjectPtr block = database->getPaperSpaceId().openObject(OdDb::kForRead);
    const OdDbBlockTableRecord* paper = block.isNull() ? nullptr : OdDbBlockTableRecord::cast(block).get();
    return paper ? layoutName(paper->getLayoutId()) : OdString();
}

OdResult KvDbLayoutManager::setCurrentLayout(const OdString& name)
{
    OdDbDatabase* database = layoutDatabase();
    if (!database)
        return eNoDatabase;
    return database->setCurrentLayout(name);
}

KvDbLayoutManager* kvdbLayoutManager()
{
    static KvDbLayoutManager manager;
    return &manager;
}
