#pragma once
// Picking entities at the command line one at a time and keeping only
// those of given classes, and turning a pick on a complex entity into the
// simple entity picked on it: an edge of a solid or region, the segment of
// a polyline under the cursor as a new line or arc, or an entity nested in
// a block.
//
// A class list is an array of run-time classes; an empty list accepts
// every class. Entities handed out as new are in no database and belong to
// the caller. Results are the host's status codes: 5100 normal, 5000 none,
// -5001 error, -5002 cancel, -5003 rejected.
#include <kitbase/utils/KitbaseApi.h>

#include <host/SelectionTypes.h>
#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>
#include <drawing/RxObject.h>

class RxSelectSet;

namespace jwutads {

// False for an id that is not valid, is erased or opens as no entity;
// true for an empty list; else whether the entity is of one of the classes
// (or derived from one). The entity is closed again.
KITBASE_API bool isKindOfEntitys(const OdDbObjectId& id, const OdArray<OdRxClass*>& classes);
// The same for an open entity; false for null.
KITBASE_API bool isKindOfEntitys(const OdDbEntity* entity, const OdArray<OdRxClass*>& classes);
// Whether the class derives from one of the classes; false for null.
KITBASE_API bool isKindOfEntitys(const OdRxClass* cls, const OdArray<OdRxClass*>& classes);

// Which of the two simple curves the list admits: 1 lines, 2 arcs, 3 both,
// 0 none. A class that admits lines is not tried on arcs, so a common base
// of both gives 1.
KITBASE_API int IsObjKindof(const OdArray<OdRxClass*>& classes);

// Picks count entities, one for each prompt, keeping only entities of the
// classes (a pick of another class prints rejectMessage and asks again).
// 5100 after the last; 5000 on Enter and -5001 on a pick on nothing, the
// picks made so far left in ids and points (UCS); -5002 cancelled.
KITBASE_API int pickEntitys(const wchar_t* const* prompts, const wchar_t* rejectMessage, int count,
                            const OdArray<OdRxClass*>& classes, OdArray<OdDbObjectId>& ids,
                            OdArray<OdGePoint3d>& points);
// The same with nested picks (the innermost entity's id); only a cancel
// ends it early (-5002).
KITBASE_API int pickSubEntitys(wchar_t* const* prompts, const wchar_t* rejectMessage, int count,
                               const OdArray<OdRxClass*>& classes, OdArray<OdDbObjectId>& ids,
                               OdArray<OdGePoint3d>& points);
// One nested pick of an entity of the classes: its id, the pick point, the
// block transform and, on 5100, its containers innermost first (the caller
// frees them with odutRelRb). 5000 Enter, -5001 a pick on nothing, -5002
// cancelled.
KITBASE_API int pickSubEntity(wchar_t* prompt, const wchar_t* rejectMessage, const OdArray<OdRxClass*>& classes,
                              OdDbObjectId& id, OdGePoint3d& point, OdGeMatrix3d& xform, resbuf*& containers);

// The simple entity of the classes picked on entity at the graphics marker
// and the pick point, new in sub: a copy of entity when it is of the
// classes, else the edge under the pick of a solid or region, else a
// polyline's segment (ConstructObj). -5001 when no edge can be made, -5003
// when nothing of the classes is there.
KITBASE_API int kvGetSubEntityByGsMark(OdDbEntity* entity, OdDbEntity*& sub, int gsMarker, const OdGePoint3d& pick,
                                       const OdArray<OdRxClass*>& classes);
// A new line or arc for the segment of a 2D or 3D polyline nearest the
// pick, looking along the view; null when there is none of the classes.
KITBASE_API OdDbEntity* ConstructObj(OdDbEntity* polyline, OdGePoint3d pick, const OdArray<OdRxClass*>& classes);

// The simple entity of the classes picked by the set's first member (see
// kvGetSubEntityByGsMark): id, pick point (WCS), view direction and
// graphics marker of the member. A member picked inside block references,
// or a block or DGN reference with a nested pick, goes by the nested
// entity copied to where its blocks show it. On 5100, path (when given) gets the member's containers, or
// id without any. 5000 for a reference without a nested pick; -5001 when
// the member cannot be opened ("\n打开实体失败。").
KITBASE_API int kvSelSubPathEntity(const RxSelectSet& set, const OdArray<OdRxClass*>& classes, OdDbObjectId& id,
                                   OdDbEntity*& sub, OdGePoint3d& pick, OdGeVector3d& pickDirection, int& gsMarker,
                                   OdArray<OdDbObjectId>* path);
// Asks for one object (PICKADD off meanwhile, restored on every way out)
// until the simple entity of the classes is picked on it: sub (null on
// entry, else -5001), its pick point, the object's id and marker. Mirrored
// or non-uniformly scaled block references are refused. subentPath, when
// given, gets the subentity picked. 5000 on Enter, -5002 cancelled or more
// than one object. An object of model space picked in a layout (through a
// floating viewport) sets throughViewport; the viewport is found by the
// pointer's paper point, which its view takes onto the pick: sub and pick
// are then taken onto paper by that view, scale is minus the layout's
// first viewport's drawing units per paper unit over this one's (-2 for a
// viewport showing 2 paper units per model unit) and subentPath begins
// with the viewport (the null id when none matched); otherwise
// throughViewport is false and scale 1.
KITBASE_API int kvSelSubPathEntity(const wchar_t* prompt, const OdArray<OdRxClass*>& classes,
                                   const wchar_t* rejectMessage, const wchar_t* retryMessage, OdDbEntity*& sub,
                                   OdGePoint3d& pick, OdDbObjectId& id, int& gsMarker, bool& throughViewport,
                                   double& scale, OdDbFullSubentPath* subentPath, bool warnRays);

}  // namespace jwutads
