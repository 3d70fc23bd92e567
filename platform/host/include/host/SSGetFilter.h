#pragma once
// Selection filters. A filter installed on a document
// (addSSgetFilterInputContextReactor) hears every time an interactive
// selection there (kvedSSGet without a method letter) is about to add
// objects: it may keep objects out or put others in through the selection
// service it is handed; the selection then adds what is left, in that
// order. It hears objects about to be removed from a selection in the same
// way: the service then holds the objects being removed, and what the
// filter keeps out of that stays selected. It also hears a pick that found
// nothing, and a KvEdSSGetFilter2 hears the pointer rest on objects. Being
// an input-context reactor (host/InputContext.h), it hears the document's
// prompts too.
//
// Selection records, as the service gives and takes them:
//   RTLB
//   RTSHORT    the KvSelectMethod
//   RTENAME    the entity: for a pick that went into a block reference the
//              innermost entity under the pick, else the object itself
//   RTSHORT    1 when the record goes into a block reference, else 0
//   RTLONG     the graphics marker at the pick
//   for each pick: RTSHORT 0, RT3DPOINT the point, RT3DPOINT the view
//              direction (WCS)
//   into a block reference: the containers as RTENAME, innermost first and
//              the top-level block reference last; then the transform of
//              the entity into the drawing as four RT3DPOINT: the x, y and
//              z axes and the origin (WCS)
//   RTLE
// That is kvedSSNameX's list between RTLB and RTLE (host/Selection.h),
// except that a pick on a block reference always tells what it went into,
// also without ":N", while the object added is the block reference itself.
#include <host/InputContext.h>

#include <drawing/DbObject.h>
#include <drawing/DbSubentId.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/ResBuf.h>

#include <vector>

class KvApDocument;

// The flags a filter is told: how the selection that adds runs.
enum KvEdSelectionFlags {
    kSelFlagPickPoints = 0x1,   // the objects come from picks
    kSelFlagDuplicates = 0x2,   // ":D"
    kSelFlagNested = 0x4,       // ":N"
    kSelFlagSinglePick = 0x10,  // ":S"
};

// The objects being added, as a filter sees and changes them.
class KvEdSelectionSetService {
public:
    virtual ~KvEdSelectionSetService() = default;

    // The selection record of an entry: with subSelection, `index` counts
    // in the objects being added, else in the selection so far. A new list
    // that the caller frees with odutRelRb; eInvalidIndex out of range.
    virtual OdResult ssNameX(bool subSelection, int index, resbuf*& result) = 0;
    // Adds an entry from a record (the form above; the method, the entity
    // and the marker are read). The subentity path and the id are for
    // subentity selection, which the host does not do: pass null.
    // eInvalidInput for a record without an entity of the drawing.
    virtual OdResult add(const resbuf* record, const OdDbFullSubentPath* path = nullptr,
                         const OdDbObjectId* subentityOwner = nullptr) = 0;
    // Keeps the entry (counted in the objects being added) out of the
    // selection; eInvalidIndex out of range.
    virtual OdResult remove(int index) = 0;
    virtual OdResult removeSubSelections(const OdArray<int>& indices) = 0;
    // Highlights `path` for the entry `subSelectionIndex` (counted in the
    // objects being added); zarnSelectionHighlightLog() keeps it for tests.
    // eInvalidIndex out of range; eInvalidInput for a path that names no
    // object of the drawing.
    virtual OdResult highlight(int subSelectionIndex, const OdDbFullSubentPath& path) = 0;
};

class KvEdSSGetFilter : public KvEdInputContextReactor {
public:
    // The selection is about to add `subSelectionSet` to `selectionSet`.
    virtual void ssgetAddFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                                const OdDbObjectIdArray& subSelectionSet)
    {
    }
    // The selection is about to remove `subSelectionSet` from
    // `selectionSet`; the service's entries are the objects being removed.
    // The host selects no subentities: both index arrays come empty, and
    // the filter changes the removal through the service.
    virtual void ssgetRemoveFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                                   const OdDbObjectIdArray& subSelectionSet, OdArray<int>& removeIndexes,
                                   OdArray<OdArray<int>>& removeSubentIndexes)
    {
    }
    // The user ended an interactive selection with `status` (RTNORM): the
    // service's entries are the whole selection, and what the filter keeps
    // out of it or puts in makes the set the selection hands back.
    virtual void ssgetEndFilter(int status, int flags, KvEdSelectionSetService& service,
                                const OdDbObjectIdArray& selectionSet)
    {
    }
    // An entity pick (kvedEntSel) found `picked` at `point` (WCS): the
    // service's one entry is it; a filter may take it out (the pick then
    // found nothing) or put another object in its place.
    virtual void ssgetEntityPickFilter(int status, const OdDbObjectId& picked, const OdGePoint3d& point,
                                       KvEdSelectionSetService& service)
    {
    }
    // A pick found nothing. `selectionMode` is the KvSelectMethod of the
    // action (kSelectPick); `points` the pick point (RT3DPOINT, WCS), freed
    // by the host after the call.
    virtual void ssgetAddFailed(int flags, int selectionMode, KvEdSelectionSetService& service,
                                const OdDbObjectIdArray& selectionSet, resbuf* points)
    {
    }
};

// A filter that also hears the pointer come to rest on an object during an
// interactive selection (a pointer move, or the pointer reaching a pick).
class KvEdSSGetFilter2 : public KvEdSSGetFilter {
public:
    // `subEntityPath` is what lies under the pointer (the top-level object,
    // no subentity); the host highlights `highlightPath`, which starts as
    // the same path and which the filter may change.
    virtual void ssgetRolloverFilter(const OdDbFullSubentPath& subEntityPath, OdDbFullSubentPath& highlightPath) {}
};

// What the host highlighted for each rollover (after the filters), for tests.
struct ZarnRollover {
    OdDbFullSubentPath picked;
    OdDbFullSubentPath highlighted;
};
const std::vector<ZarnRollover>& zarnRolloverLog();
void zarnClearRolloverLog();

// What a filter had the selection service highlight, for tests.
struct ZarnSelectionHighlight {
    int subSelectionIndex = -1;
    OdDbFullSubentPath path;
};
const std::vector<ZarnSelectionHighlight>& zarnSelectionHighlightLog();
void zarnClearSelectionHighlightLog();

// Installs the filter on the document, as a filter and as an input-context
// reactor: eOk; eNullPtr for a null argument; eDuplicateKey when it is
// installed there already. The filter stays its owner's.
OdResult addSSgetFilterInputContextReactor(KvApDocument* document, KvEdSSGetFilter* filter);
// eOk; eNullPtr for a null argument; eKeyNotFound when it is not there.
OdResult removeSSgetFilterInputContextReactor(KvApDocument* document, KvEdSSGetFilter* filter);
