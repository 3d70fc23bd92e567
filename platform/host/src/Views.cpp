#include <host/Views.h>

#include "CoordinateState.h"

#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <host/Viewports.h>

#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>

#include <algorithm>

KvViewState zarnCurrentView(KvApDocument* document)
{
    return zarn::host::currentFrame(document).view;
}

bool zarnSetCurrentView(const KvViewState& view, KvApDocument* document)
{
    const zarn::host::CurrentSpace current = zarn::host::currentSpace(document);
    if (!current.document || !zarn::host::isUsableView(view))
        return false;
    current.document->coordinateState().setView(current.space, view);
    zarn::host::recordViewInViewport(current.document);
    if (OdEditor* editor = odedEditor())
        editor->fireViewChanged();
    return true;
}

OdResult kvedSetCurrentView(const OdDbViewTableRecord* record, OdDbViewport* viewport)
{
    if (!record)
        return eNullObjectPointer;
    KvViewState view;
    view.center = record->centerPoint();
    // Both the height and the width fit on the screen.
    constexpr double kScreenAspect = static_cast<double>(kZarnScreenWidth) / kZarnScreenHeight;
    view.height = std::max(record->height(), record->width() / kScreenAspect);
    view.direction = record->viewDirection();
    view.target = record->target();
    view.twist = record->viewTwist();
    if (!zarn::host::isUsableView(view))
        return eInvalidInput;
    if (viewport) {
        viewport->setViewCenter(view.center);
        viewport->setViewTarget(view.target);
        viewport->setTwistAngle(view.twist);
        const OdResult heightSet = viewport->setViewHeight(view.height);
        const OdResult result = heightSet != eOk ? heightSet : viewport->setViewDirection(view.direction);
        // The current viewport shows the view the host keeps for model space.
        const zarn::host::CurrentSpace current = zarn::host::currentSpace();
        if (result == eOk && current.document && zarn::host::isCurrentLayoutViewport(*viewport)) {
            current.document->coordinateState().setView(current.space, view);
            if (OdEditor* editor = odedEditor())
                editor->fireViewChanged();
        }
        return result;
    }
    return zarnSetCurrentView(view) ? eOk : eNoDatabase;
}

OdDbViewTableRecord* kvedGetCurrentView()
{
    const zarn::host::CoordinateFrame frame = zarn::host::currentFrame();
    auto* record = new OdDbViewTableRecord;
    record->setCenterPoint(frame.view.center);
    record->setHeight(frame.view.height);
    record->setWidth(frame.view.height * kZarnScreenWidth / kZarnScreenHeight);
    record->setViewDirection(frame.view.direction);
    record->setTarget(frame.view.target);
    record->setViewTwist(frame.view.twist);
    record->setUcs(frame.ucs.origin, frame.ucs.xAxis, frame.ucs.yAxis);
    record->setIsPaperspaceView(zarn::host::currentSpace().space == zarn::host::DrawingSpace::kPaper);
    return record;
}
