#include <host/ViewportMatrix.h>

#include "CoordinateSystems.h"

#include <host/Views.h>

#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>

OdGeMatrix3d jwtfWcs2DcsUseVp(const OdDbObjectId& viewportId)
{
    const OdDbObjectPtr object = viewportId.openObject(OdDb::kForRead);
    if (object.isNull())
        return OdGeMatrix3d::kIdentity;
    KvViewState view;
    if (object->isKindOf(OdDbViewport::desc())) {
        const auto& viewport = static_cast<const OdDbViewport&>(*object);
        view.direction = viewport.viewDirection();
        view.target = viewport.viewTarget();
        view.twist = viewport.twistAngle();
    } else if (object->isKindOf(OdDbViewportTableRecord::desc())) {
        const auto& record = static_cast<const OdDbViewportTableRecord&>(*object);
        view.direction = record.viewDirection();
        view.target = record.target();
        view.twist = record.viewTwist();
    } else {
        return OdGeMatrix3d::kIdentity;
    }
    return zarn::host::worldToDisplay(view);
}
