#pragma once
// Selection sets of the host editor.
//
// A selection set is a list of entities under a name (AdsName) that the
// caller owns until it frees it with kvedSSFree. Sets are made by
// kvedSSGet (an interactive selection or one of the fixed modes) and by
// kvedSSAdd; every call that takes a set name answers RTERROR for a name
// that is no live set.
//
// Mode strings of kvedSSGet:  ["_"] [method] {option}
//   method (letters in either case; "_" in front is allowed and changes
//   nothing, as the global names of the host's options are its own):
//     none  interactive selection (below); with pt1, one pick at that point
//     I     the pick-first set (kvedSSSetFirst), when PICKFIRST is 1
//     P     the previous selection set        L   the last visible entity
//     A     ALL: everything in the current space not on a frozen layer
//     X     every entity of model space and of the layouts (filter only)
//     W, C  window, crossing window: pt1, pt2 opposite corners
//     B     box: a window when pt1 is left of pt2 on the screen, else crossing
//     WP, CP  window and crossing polygon, F fence: pt1 a result-buffer
//           list of RT3DPOINT (or RTPOINT) vertices, pt2 unused
//   options (any order):
//     :S   once only: the interactive selection ends after the first action
//          that selects something
//     +.   picks only (with :S, one pick ends the selection); +L also takes L
//     :$   own prompts: pt1 is `const wchar_t* const[2]`, the prompts for
//          adding and for removing (a null one keeps the host's)
//     :K   keywords: pt2 is a keyword list ("Local _Global", as kvedInitGet
//          reads it); a keyword typed goes to the keyword callback. A
//          host option of the same name that -X can withhold comes first;
//          the others (Undo, Add, Remove ...) yield to the caller's keyword
//     :?   other input the selection cannot read goes to the other callback
//     :D   a repeated pick adds one more pick record to its member
//     :E   a pick takes everything in the pick box, not only the topmost
//     :L   objects on locked layers are refused
//     :C   objects outside the current space are refused (P, I, X)
//     :P   the paper-space viewport (a layout's viewport number 1, paper
//          space itself) is refused; other layout viewports are not
//     :N   nested: a pick goes into block references; the member is the
//          innermost entity, its containers are in its kvedSSNameX list.
//          Windows go into block references only while the selection
//          helper's nested setting is on (CJwSSGet::setNestedSelect).
//     :R   objects outside the working set of a reference edit going on
//          are refused (host/RefEditWorkingSet.h)
//     :U   subentities: "SUbobject" and "Object" become options of the
//          interactive selection (below)
//     :T   through viewports: in a layout's paper space (TILEMODE 0, CVPORT
//          1) a point that picks nothing of paper space but lies in a
//          floating viewport (on, on a layer shown, inside its rectangle or
//          its clipping curve; the topmost) picks in model space as that
//          viewport's view shows it: the paper point taken to model space
//          through the view, the pick box scaled with it, layers frozen in
//          the viewport left out. The member is the model-space entity (with
//          :N the innermost one, its containers the block references of
//          model space, the viewport not among them); its pick point and
//          direction are in model space. Areas select paper space only
//     :A   accepted; areas are taken as without it
//     -X   the host's option X (W, C, B for BOX, L, P, A for ALL, F, WP, CP)
//          is not offered, so a keyword of that name reaches the callback;
//          -M (Multiple) and -G (groups), which the host does not offer,
//          are accepted
//   Anything else answers RTERROR with ERRNO 2 and a message on the command
//   line. Points are in the current UCS.
//
// The interactive selection prompts "Select objects: " (in remove mode
// "Remove objects: ") and reads, until Enter:
//   a point     picks the topmost entity (the last in draw order) whose
//               geometry passes through the pick box around the point: a
//               square of PICKBOX pixels each side of it on the screen, that
//               is PICKBOX * VIEWSIZE / 800 drawing units (the drawing view
//               is 800 pixels high, host/Views.h). A point that finds
//               nothing starts a window there: "Specify opposite corner: "
//               makes a window to the right and a crossing window to the
//               left (implied windowing)
//   W, C, BOX   two corners;  WP, CP, F  points until Enter
//   L, P, ALL   the last entity, the previous set, everything
//   R, A        remove mode, add mode;  U  undoes the last action
//   SU, O       with ":U": subobject picks, and back to object picks. In
//               subobject mode a point asks each entity shown of the current
//               space for the face or edge on the line through the point
//               along the view direction (OdDbEntity::pickSubentity, the
//               pick box's PICKBOX * VIEWSIZE / 800 as aperture); the hit
//               nearest the viewer wins. Its entity becomes a member (once)
//               and the subentity is recorded on it in pick order (once);
//               in remove mode the subentity is taken off, and the member
//               too when it has none left and was not selected whole. A
//               point that finds no subentity is an object pick. Without
//               ":U" these words are other input, as any text
//   other text  a keyword of pt2 goes to the keyword callback (":K"),
//               anything else to the other callback (":?"), else the host
//               says it expects a point or an option and asks again.
// A callback's result buffer list is the host's to free. Its first buffer
// says what happens next: RTENAME naming an entity (and each RTENAME chained to it), or RTPICKS naming a
// set, adds those; RTSTR prints its text; RTENAME without a name ends the
// selection at once with RTKWORD; null or anything else asks again.
// Enter ends the selection: RTNORM with a new set, or, when nothing is
// selected, RTERROR with ERRNO 52. A fixed mode that finds nothing answers
// RTERROR with ERRNO 0; a point given to kvedSSGet that finds nothing,
// RTERROR with ERRNO 7. The input running out answers RTCAN. Every
// RTNORM selection becomes the previous set.
#include <host/SelectionTypes.h>
#include <host/StatusCodes.h>
#include <drawing/DbSubentId.h>
#include <drawing/OdResult.h>

class KvSelectionPreview;

// A selection on the current document (its CJwSSGet). RTNORM with a new
// set in `ss`; otherwise `ss` is set to no name. RTERROR without a
// current document.
int kvedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, AdsName ss);
// The same with a selection preview (see KvSelectionPreview).
int kvedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, AdsName ss,
              KvSelectionPreview* preview);

// Adds the entity to the set and gives the set's name in `result`. With
// no set (null or no name) a new set is made; with no entity as well it
// is empty. An entity already in the set is not added again. RTERROR for
// an entity name that names no entity or a set name that is no live set.
int kvedSSAdd(const AdsName entity, const AdsName ss, AdsName result);
// Removes the entity; RTERROR when it is not a member.
int kvedSSDel(const AdsName entity, const AdsName ss);
int kvedSSFree(const AdsName ss);
int kvedSSLength(const AdsName ss, long* length);
// The entity name of member `index` (from 0); RTERROR out of range.
int kvedSSName(const AdsName ss, long index, AdsName entity);
// RTNORM when the entity is a member, RTERROR when not.
int kvedSSMemb(const AdsName entity, const AdsName ss);

// How member `index` was selected, as a new list the caller frees with
// odutRelRb:
//   RTSHORT    the KvSelectMethod
//   RTENAME    the member
//   RTSHORT    1 when it was picked inside a block reference, else 0
//   RTLONG     the graphics marker at the pick (a polyline's segment from
//              1; for an entity of faces and edges, a solid's, the marker
//              of the edge under the pick, the one nearest the viewer of
//              edges one behind the other, else of the face: RxSelectSet's
//              getEntitySubPaths turns it into edge or face paths;
//              otherwise 0)
//   then, for each pick of it:
//     RTSHORT    0 (the pick is a line through the point along the view)
//     RT3DPOINT  the pick point, WCS
//     RT3DPOINT  the view direction (towards the viewer), WCS
//   then, for a nested pick: its containers as RTENAME, innermost first and
//   the top-level block reference last, and the block transform as four
//   RT3DPOINT: the x, y and z axes and the origin, WCS.
// RTERROR for an index out of range.
int kvedSSNameX(resbuf** details, const AdsName ss, long index);
// The extended form: the same list, unless `flags` has
// KV_SSNAMEX_DESCRIPTION: then the member's pick description as one
// structured list, as managed programs read it (RTLB/RTLE are lists):
//   (method RTENAME ...) with, by method,
//   0 (not picked)      RTSHORT 0, RTSHORT 0
//   1 pick, 4 fence     RTLONG marker, a descriptor per pick (for a fence,
//                       per fence point), then the nesting
//   2 window, 3 crossing  RTLONG marker, RTSHORT -n (n corners), the
//                       nesting; then a second list (RTSHORT -n, a
//                       descriptor per corner or polygon vertex)
// A descriptor is (RTSHORT 0 RT3DPOINT point RT3DPOINT view direction),
// WCS: a line through the point along the view (a window's corners lie in
// the UCS plane of its first corner). The nesting of a member picked
// inside block references is the block transform as four RT3DPOINT (x, y,
// z axes, origin) and its containers as RTENAME, innermost first;
// nothing otherwise.
#define KV_SSNAMEX_DESCRIPTION 0x100
int kvedSSNameXEx(resbuf** details, const AdsName ss, long index, unsigned int flags);

// The pick-first set of the current document: its objects are those of
// `pickSet` (null or no name clears it); the host has no grips, so
// `gripSet` is ignored. RTERROR for a name that is no live set.
int kvedSSSetFirst(const AdsName pickSet, const AdsName gripSet);
// A new set of the pick-first objects as an RTPICKS buffer in `pickSet`
// (null when there are none); the caller frees the set and the buffer.
// `gripSet` (may be null) receives null.
int kvedSSGetFirst(resbuf** gripSet, resbuf** pickSet);

// The process-wide callbacks of the interactive selection (see above).
// Null removes one. RTNORM; the getters RTERROR for a null argument.
int kvedSSSetKwordCallbackPtr(KvSSInputCallback callback);
int kvedSSGetKwordCallbackPtr(KvSSInputCallback* callback);
int kvedSSSetOtherCallbackPtr(KvSSInputCallback callback);
int kvedSSGetOtherCallbackPtr(KvSSInputCallback* callback);

// The subentities (faces, edges) picked on the object in the current
// document's last selection, in pick order, as paths of the object alone;
// empty when it got none (selected whole or not at all, or by a fixed
// mode, a pick given to kvedSSGet, or a selection that ended without a
// set). Each document keeps its own until its next selection. eOk;
// eNoDatabase without a current document.
OdResult kvedGetFullSubentPathsForCurrentSelection(const OdDbObjectId& object, OdDbFullSubentPathArray& paths);

// The ids of the objects of the current document's last selection (the
// set "P" selects), in selection order; empty when it had none. eOk;
// eNoDatabase without a current document.
OdResult kvedGetCurrentSelectionSet(OdArray<OdDbObjectId>& ids);

// Selection sets made and not yet freed, for tests.
long zarnSelectionSetCount();
