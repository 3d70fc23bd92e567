// POINT: a point entity.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <drawing/DbPoint.h>

namespace zarn::host {

void pointCommand()
{
    OdGePoint3d position;
    std::wstring keyword;
    if (askPoint(L"\nSpecify a point: ", nullptr, nullptr, position, keyword) != Answer::kValue)
        return;
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setNormal(ucsNormal());
    point->setPosition(ucsToWorld(position));
    postToCurrentSpace(point);
}

}  // namespace zarn::host
