/*
 * Copies out the current selection's subentity paths whose last object id is the given one; paths
 * is emptied first, even when eNoDatabase is returned.
 */
#include <host/Documents.h>
#include <host/Selection.h>
#include <host/SelectionHelper.h>

OdResult kvedGetFullSubentPathsForCurrentSelection(const OdDbObjectId& object, OdDbFullSubentPathArray& paths)
{
    paths.clear();
    const CJwSSGet* helper = gSSGet();
    if (!helper)
        return eNoDatabase;
    for (const OdDbFullSubentPath& path : helper->subentityPaths()) {
        if (path.objectIds().last() == object)
            paths.push_back(path);
    }
    return eOk;
}
