/*
 * Fetches a block reference's insertion cycling grips through OdDbDynBlockReference, answering
 * RTERROR for a null reference.
 */
#include <host/DynamicBlocks.h>

#include <host/StatusCodes.h>

#include <drawing/DbDynBlockReference.h>

int kvedGetDynBlockRefGrips(OdDbBlockReference* reference, OdGePoint3dArray& grips)
{
    if (!reference)
        return RTERROR;
    OdDbDynBlockReference(reference).getInsertionCyclingGrips(grips);
    return RTNORM;
}
