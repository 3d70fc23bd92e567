#pragma once
// Picking faces of one 3D solid at the command line.
//
// "Select faces or [Undo/Remove/ALL]: " (in remove mode "Remove faces or
// [Undo/Add/ALL]: ") reads until Enter:
//   a point   the face on the line through the point along the view
//             direction nearest the viewer, as the display draws it, among
//             the 3D solids shown in the current space; added once (in
//             remove mode taken off). A face of another solid than the one
//             picked so far starts the list over on that solid. A point on
//             no face starts a window: "Specify opposite corner: " takes the
//             faces whose outline lies inside it (left to right on the
//             screen) or meets it (right to left), of the solid picked so
//             far, else of the first solid that has any.
//   Remove, Add  remove mode, add mode;  Undo  takes back the last pick;
//   ALL       every face of the solid (picked or preset).
// Results: 0 faces selected (solidId names their solid, faces holds new
// OdDbSubentId the caller deletes), 2 cancelled, 3 nothing selected (the
// list is empty then). A preset solidId is the solid ALL takes before any
// pick. The solid picked is highlighted.
#include <drawing/DbObjectId.h>
#include <drawing/DbSubentId.h>
#include <drawing/OdArray.h>

class KvEdSolidSubentitySelector {
 public:
  int selectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces);
};

// The same as KvEdSolidSubentitySelector::selectFaces.
int kvedSelectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces);
