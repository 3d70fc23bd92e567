#include <host/Selection.h>
#include <host/UiContext.h>

// Filled by the selection's subobject picks.
OdResult kvedGetFullSubentPathsForCurrentSelection(const OdDbObjectId& /*object*/, OdDbFullSubentPathArray& paths)
{
    paths.clear();
    return eOk;
}

CJwUiContext* currentCommandUiContext()
{
    static CJwUiContext application;
    return &application;
}
