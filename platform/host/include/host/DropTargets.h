#pragma once
// Drop targets that modules register with the drawing area for the length
// of a drag, and the headless drag over it: tests move the pointer with its
// key state, then drop or leave, as a person would.
#include <mfc/OleDropTarget.h>

#include <vector>

// 1 done; 0 for null, a target already registered or (removing) one not registered.
int kvedAddDropTarget(COleDropTarget* target);
int kvedRemoveDropTarget(COleDropTarget* target);
std::vector<COleDropTarget*> zarnDropTargets();

struct ZarnDragMove {
    DWORD keyState;
    CPoint point;
};
// Drags the data over the drawing area: each registered target hears the
// first move as the enter, the others as moves over, then the drop (with
// the last effect it answered) or the leave. The last target's answers:
// the effect of the last move, and for a drop whether it was taken (1).
struct ZarnDragResult {
    DROPEFFECT effect = DROPEFFECT_NONE;
    BOOL dropped = FALSE;
};
ZarnDragResult zarnDragOverDrawing(IDataObject* data, const std::vector<ZarnDragMove>& moves, bool drop);
