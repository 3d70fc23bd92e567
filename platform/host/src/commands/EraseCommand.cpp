// ERASE: the selected objects go (objects on locked layers are refused at
// the selection).
#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/Selection.h>

#include <drawing/DbAdsName.h>

namespace zarn::host {

void eraseCommand()
{
    AdsName ss = {0, 0};
    if (selectObjects(ss, L":L") != RTNORM)
        return;
    long count = 0;
    kvedSSLength(ss, &count);
    for (long i = 0; i < count; ++i) {
        AdsName entity = {0, 0};
        OdDbObjectId id;
        if (kvedSSName(ss, i, entity) == RTNORM && oddbGetObjectId(id, entity) == eOk)
            eraseEntity(id);
    }
    kvedSSFree(ss);
}

}  // namespace zarn::host
