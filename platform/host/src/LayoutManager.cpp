/*
 * Finds and switches the current layout of the current document's database. Both layout manager
 * methods look that database up anew on each call, so their answer follows the current document.
 * The switch itself is a free function that takes its database as an argument and surrounds the
 * change with two notices, one before and one after.
 */
#include <host/LayoutManager.h>

#include <host/Documents.h>
#include <host/EditorReactor2.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>
#include <drawing/DbLayoutManager.h>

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
    // With TILEMODE on, the model tab is current, so a caller that refuses it gets the layout of
    // the paper space block instead.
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
    return zarnSwitchLayout(database, name);
}

OdResult zarnSwitchLayout(OdDbDatabase* database, const OdString& name)
{
    if (!database)
        return eNoDatabase;
    // Unknown names are refused before anyone is told of a switch.
    const OdDbObjectId target = OdDbLayoutManager::findLayoutNamed(database, name);
    if (target.isNull())
        return eKeyNotFound;
    // Both names are read before the switch, since afterwards the current layout id no longer
    // leads to the previous one.
    const OdString previous = layoutName(database->currentLayoutId());
    const OdString next = layoutName(target);
    const bool changes = target != database->currentLayoutId();
    // Choosing the layout that is already current sends neither notice, yet still goes through
    // setCurrentLayout.
    if (changes)
        zarnFireLayoutSwitch(false, next.c_str(), previous.c_str());
    const OdResult status = database->setCurrentLayout(next);
    if (changes && status == eOk)
        zarnFireLayoutSwitch(true, next.c_str(), previous.c_str());
    return status;
}

KvDbLayoutManager* kvdbLayoutManager()
{
    static KvDbLayoutManager manager;
    return &manager;
}
