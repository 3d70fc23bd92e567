#include <host/ViewportStyles.h>

#include <host/Viewports.h>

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
    if (const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object).get())
        return record->visualStyle();
    if (const OdDbViewport* viewport = OdDbViewport::cast(object).get())
        return viewport->visualStyle();
    return OdDbObjectId();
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
