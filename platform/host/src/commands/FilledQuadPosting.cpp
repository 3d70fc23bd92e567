/*
 * Turns four UCS corners into world points of one flat quad and posts it once its normal, corners
 * and thickness are set.
 */
#include "FilledQuadPosting.h"

#include "CommandSupport.h"

namespace zarn::host {

OdDbObjectId postFilledQuad(OdDbFilledQuad& quad, const OdGePoint3d (&ucsCorners)[4])
{
    quad.setNormal(ucsNormal());
    for (OdUInt16 i = 0; i < 4; ++i) {
        OdGePoint3d flat = ucsCorners[i];
        // Corners at z 2, 5, 7 and 2 all become z 2, before the conversion to world coordinates.
        flat.z = ucsCorners[0].z;
        quad.setPointAt(i, ucsToWorld(flat));
    }
    quad.setThickness(currentThickness());
    return postToCurrentSpace(OdDbEntityPtr(&quad));
}

}  // namespace zarn::host
