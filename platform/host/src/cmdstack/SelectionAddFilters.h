#pragma once
// Where the interactive selection hands its additions and removals to the
// document's
// selection filters (host/SSGetFilter.h).
#include "../selection/SelectionMode.h"
#include "../selection/SelectionScene.h"

#include <host/SelectionSetPool.h>

#include <drawing/GePoint3d.h>

class KvApDocument;

namespace zarn::host {

// What is left of `found` once every filter installed on the document has
// kept objects out and put others in; `current` is the selection so far.
SelectionMembers filterSelectionAdditions(KvApDocument& document, const SelectionMode& mode,
                                          const CJwSelectSet& current, const SelectionMembers& found);

// What is left of `found` to remove from `current` once every filter has
// kept objects in the selection and named others to remove.
SelectionMembers filterSelectionRemovals(KvApDocument& document, const SelectionMode& mode,
                                         const CJwSelectSet& current, const SelectionMembers& found);

// The selection the user ended, as the filters leave it.
CJwSelectSet filterSelectionEnding(KvApDocument& document, const SelectionMode& mode, const CJwSelectSet& ending);

// The object an entity pick hands back once the filters have seen it:
// `picked`, another one, or none (false).
bool filterEntityPick(KvApDocument& document, const CJwSelectMember& picked, const OdGePoint3d& wcsPoint,
                      CJwSelectMember& result);

// Tells the document's filters that a pick at the point (UCS) found nothing.
void reportFailedPick(KvApDocument& document, const SelectionMode& mode, const CJwSelectSet& current,
                      const OdGePoint3d& ucsPoint);

// The pointer rests on an object at the point (UCS) during an interactive
// selection: the filters that hear rollovers see the topmost object there,
// and the host highlights what they leave. Nothing happens over empty space.
void reportRollover(SelectionScene& scene, const OdGePoint3d& ucsPoint);

}  // namespace zarn::host
