#include <host/ViewportStyles.h>

#include <host/Viewports.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

namespace {

bool isOnLockedLayer(const OdDbObjectId& viewportId)
{
    const OdDbObjectPtr object = viewportId.openObject(OdDb::kForRead);
    const OdDbViewport* viewport = object.isNull() ? nullptr : OdDbViewport::cast(object).get();
    if (!viewport)
        return false;
    const OdDbObjectPtr layer = viewport->layerId().openObject(OdDb::kForRead);
    return !layer.isNull() && layer->isKindOf(OdDbLayerTableRecord::desc()) &&
           static_cast<const OdDbLayerTableRecord&>(*layer).isLocked();
}

// The drawing's standard 2D wireframe style: what a viewport that names no
// style shows. Null when the drawing lacks it.
OdDbObjectId wireframe2dStyle(OdDbDatabase* database)
{
    if (!database)
        return OdDbObjectId();
    const OdDbObjectPtr object = database->getVisualStyleDictionaryId(false).openObject(OdDb::kForRead);
    const OdDbDictionary* styles = object.isNull() ? nullptr : OdDbDictionary::cast(object).get();
    const OdDbObjectId id = styles ? styles->getAt(L"2dWireframe") : OdDbObjectId();
    const OdDbObjectPtr style = id.openObject(OdDb::kForRead);
    return !style.isNull() && style->isKindOf(OdDbVisualStyle::desc()) ? id : OdDbObjectId();
}

}  // namespace

OdDbObjectId kvedActiveViewportId()
{
    return kvedGetCurViewportObjectId();
}

OdDbObjectId kvdbGetViewportVisualStyle()
{
    const OdDbObjectId viewportId = kvedActiveViewportId();
    if (viewportId.isNull())
        return OdDbObjectId();
    const OdDbObjectPtr object = viewportId.openObject(OdDb::kForRead);
    OdDbObjectId style;
    if (const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object).get())
        style = record->visualStyle();
    else if (const OdDbViewport* viewport = OdDbViewport::cast(object).get())
        style = viewport->visualStyle();
    else
        return OdDbObjectId();
    // A viewport another program saved without a style shows 2D wireframe.
    return style.isNull() ? wireframe2dStyle(object->database()) : style;
}

int kvdbSetViewportVisualStyle(const OdDbObjectId& styleId)
{
    {
        const OdDbObjectPtr style = styleId.openObject(OdDb::kForRead);
        if (style.isNull() || !style->isKindOf(OdDbVisualStyle::desc()))
            return eNotThatKindOfClass;
    }
    const OdDbObjectId viewportId = kvedActiveViewportId();
    if (viewportId.isNull())
        return eNullObjectId;
    if (viewportId.database() != styleId.database())
        return eWrongDatabase;
    if (isOnLockedLayer(viewportId))
        return kKvdbViewportOnLockedLayer;
    OdDbObjectPtr object;
    const OdResult opened = viewportId.openObject(object, OdDb::kForWrite);
    if (opened != eOk)
        return opened;
    if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object).get())
        record->setVisualStyle(styleId);
    else if (OdDbViewport* viewport = OdDbViewport::cast(object).get())
        viewport->setVisualStyle(styleId);
    else
        return eNotThatKindOfClass;
    return eOk;
}
