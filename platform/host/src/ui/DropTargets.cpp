/*
 * Keeps a list of drop targets without duplicates and plays a drag over the drawing view to each
 * in turn: enter, over, then drop or leave. Each target starts with a fresh result, so the one
 * returned is the last target's, or a default one when no target is registered.
 */
#include <host/DropTargets.h>

#include <host/ui/MainFrame.h>

#include <algorithm>

namespace {

std::vector<COleDropTarget*>& targets()
{
    static std::vector<COleDropTarget*> registered;
    return registered;
}

}  // namespace

int kvedAddDropTarget(COleDropTarget* target)
{
    if (!target || std::find(targets().begin(), targets().end(), target) != targets().end())
        return 0;
    targets().push_back(target);
    return 1;
}

int kvedRemoveDropTarget(COleDropTarget* target)
{
    const auto found = std::find(targets().begin(), targets().end(), target);
    if (!target || found == targets().end())
        return 0;
    targets().erase(found);
    return 1;
}

std::vector<COleDropTarget*> zarnDropTargets()
{
    return targets();
}

ZarnDragResult zarnDragOverDrawing(IDataObject* data, const std::vector<ZarnDragMove>& moves, bool drop)
{
    ZarnDragResult result;
    CWnd* view = kvedGetZarnDwgView();
    // Runs over a copy, since a target may add or remove targets from within its callbacks.
    for (COleDropTarget* target : std::vector<COleDropTarget*>(targets())) {
        COleDataObject object;
        // FALSE leaves releasing the data object to the caller.
        object.Attach(data, FALSE);
        result = ZarnDragResult();
        // Three moves make one OnDragEnter and two OnDragOver calls; the effect of the last is
        // passed to OnDrop.
        for (size_t i = 0; i < moves.size(); ++i)
            result.effect = i == 0 ? target->OnDragEnter(view, &object, moves[i].keyState, moves[i].point)
                                   : target->OnDragOver(view, &object, moves[i].keyState, moves[i].point);
        if (drop && !moves.empty())
            result.dropped = target->OnDrop(view, &object, result.effect, moves.back().point);
        else
            target->OnDragLeave(view);
    }
    return result;
}
