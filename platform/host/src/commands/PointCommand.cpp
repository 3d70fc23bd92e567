// POINT: a point entity.
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/HostText.h>

#include <drawing/DbPoint.h>

namespace zarn::host {

// Any answer but a point ends the command before an entity is created.
void pointCommand()
{
    OdGePoint3d position;
    std::wstring keyword;
    if (askPoint(ZarnHostText{46351, L"\nSpecify a point: "}, nullptr, nullptr, position, keyword) != Answer::kValue)
        return;
    OdDbPointPtr point = OdDbPoint::createObject();
    // The point is typed in UCS coordinates, so both normal and position are set in world terms
    // before posting.
    point->setNormal(ucsNormal());
    point->setPosition(ucsToWorld(position));
    point->setThickness(currentThickness());
    postToCurrentSpace(point);
}

}  // namespace zarn::host
