// SOLID: filled triangles and quadrilaterals. Each new one takes the third
// and fourth points of the one before as its first two, until Enter at a
// third point.
#include "CommandSupport.h"
#include "DrawingCommands.h"
#include "FilledQuadPosting.h"

#include <host/HostText.h>

#include <drawing/DbSolid.h>

namespace zarn::host {

void solidCommand()
{
    OdGePoint3d corners[4];
    std::wstring keyword;
    if (askPoint(ZarnHostText{46300, L"\nSpecify first point: "}, nullptr, nullptr, corners[0], keyword) != Answer::kValue ||
        askPoint(ZarnHostText{46012, L"\nSpecify second point: "}, nullptr, &corners[0], corners[1], keyword) != Answer::kValue)
        return;
    ZarnHostText thirdPrompt = ZarnHostText{46340, L"\nSpecify third point: "};
    for (;;) {
        if (askPoint(thirdPrompt, nullptr, &corners[1], corners[2], keyword) != Answer::kValue)
            return;
        // Enter at the fourth point makes a triangle.
        switch (askPoint(ZarnHostText{46341, L"\nSpecify fourth point or <exit>: "}, nullptr, &corners[2], corners[3], keyword)) {
        case Answer::kValue:
            break;
        case Answer::kEnter:
            corners[3] = corners[2];
            break;
        default:
            return;
        }
        OdDbSolidPtr solid = OdDbSolid::createObject();
        if (postFilledQuad(*solid, corners).isNull())
            return;
        corners[0] = corners[2];
        corners[1] = corners[3];
        thirdPrompt = ZarnHostText{46342, L"\nSpecify third point or <exit>: "};
    }
}

}  // namespace zarn::host
