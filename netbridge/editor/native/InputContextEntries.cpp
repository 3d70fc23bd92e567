// The managed editor's input-context reactor: installed on the editor's
// document while any of its prompt events has a handler, it hands each
// begin and end of a prompt to the editor as one notice, and each
// selection about to add or remove objects or ended by the user, each
// entity pick, and the pointer resting on objects during a selection.
#include <host/Documents.h>
#include <host/SSGetFilter.h>
#include <host/Selection.h>

#include <drawing/OdError.h>

#include <win32/Utf16.h>

#include <string>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// What the managed side hears: the kind of notice, then what it carries
// (absent parts null or 0).
enum NoticeKind {
    kBeginPoint = 1, kEndPoint, kBeginAngle, kEndAngle, kBeginOrientation, kEndOrientation, kBeginDistance,
    kEndDistance, kBeginCorner, kEndCorner, kBeginString, kEndString, kBeginKeyword, kEndKeyword, kBeginInteger,
    kEndInteger, kBeginReal, kEndReal, kBeginEntity, kEndEntity, kBeginNested, kEndNested, kBeginSelection,
    kEndSelection, kBeginDrag, kEndDrag, kBeginQuiescent, kEndQuiescent,
};

using Notice = void (*)(void* editor, int kind, int status, int flags, const double* point, double value,
                        const char16_t* prompt, const char16_t* text, const long* name);

// A selection about to add (kind 0) or remove (kind 1) objects, ended by
// the user (kind 2), or an entity pick (kind 3, with its point): the flags, the service that changes what is added,
// removed or handed back (valid during the call only), the selection so
// far and those objects, as object stubs.
using SelectionNotice = void (*)(void* editor, int kind, int flags, KvEdSelectionSetService* service,
                                 void* const* selection, int selectionCount, void* const* changed, int changedCount,
                                 const double* point);

// The pointer rests on an object during a selection: the picked path and
// the path the host will highlight, each as object stubs (outermost first)
// and the subentity's index.
using RolloverNotice = void (*)(void* editor, void* const* picked, int pickedCount, int pickedIndex,
                                void* const* highlighted, int highlightedCount, int highlightedIndex);

RolloverNotice& rolloverNoticeCallback()
{
    static RolloverNotice notice = nullptr;
    return notice;
}

std::vector<void*> stubsOf(const OdDbFullSubentPath& path)
{
    std::vector<void*> stubs;
    for (unsigned i = 0; i < path.objectIds().size(); ++i)
        stubs.push_back(static_cast<OdDbStub*>(path.objectIds()[i]));
    return stubs;
}

SelectionNotice& selectionNoticeCallback()
{
    static SelectionNotice notice = nullptr;
    return notice;
}

Notice& noticeCallback()
{
    static Notice notice = nullptr;
    return notice;
}

void (*&releaseCallback())(void*)
{
    static void (*release)(void*) = nullptr;
    return release;
}

class KvMgInputContextReactor : public KvEdSSGetFilter2 {
public:
    KvMgInputContextReactor(void* editor, KvApDocument* document) : m_editor(editor), m_document(document) {}
    ~KvMgInputContextReactor() override
    {
        if (releaseCallback())
            releaseCallback()(m_editor);
    }

    KvApDocument* document() const { return m_document; }

    void beginGetPoint(const OdGePoint3d* base, const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginPoint, 0, flags, base, 0, prompt, keywords);
    }
    void endGetPoint(int status, const OdGePoint3d& point, const wchar_t* keyword) override
    {
        tell(kEndPoint, status, 0, &point, 0, nullptr, keyword);
    }
    void beginGetAngle(const OdGePoint3d* base, const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginAngle, 0, flags, base, 0, prompt, keywords);
    }
    void endGetAngle(int status, double angle, const wchar_t* keyword) override
    {
        tell(kEndAngle, status, 0, nullptr, angle, nullptr, keyword);
    }
    void beginGetOrientation(const OdGePoint3d* base, const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginOrientation, 0, flags, base, 0, prompt, keywords);
    }
    void endGetOrientation(int status, double angle, const wchar_t* keyword) override
    {
        tell(kEndOrientation, status, 0, nullptr, angle, nullptr, keyword);
    }
    void beginGetDistance(const OdGePoint3d* base, const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginDistance, 0, flags, base, 0, prompt, keywords);
    }
    void endGetDistance(int status, double distance, const wchar_t* keyword) override
    {
        tell(kEndDistance, status, 0, nullptr, distance, nullptr, keyword);
    }
    void beginGetCorner(const OdGePoint3d* first, const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginCorner, 0, flags, first, 0, prompt, keywords);
    }
    void endGetCorner(int status, const OdGePoint3d& corner, const wchar_t* keyword) override
    {
        tell(kEndCorner, status, 0, &corner, 0, nullptr, keyword);
    }
    void beginGetString(const wchar_t* prompt, int allowSpaces) override
    {
        tell(kBeginString, 0, allowSpaces, nullptr, 0, prompt, nullptr);
    }
    void endGetString(int status, const wchar_t* text) override
    {
        tell(kEndString, status, 0, nullptr, 0, nullptr, text);
    }
    void beginGetKeyword(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginKeyword, 0, flags, nullptr, 0, prompt, keywords);
    }
    void endGetKeyword(int status, const wchar_t* keyword) override
    {
        tell(kEndKeyword, status, 0, nullptr, 0, nullptr, keyword);
    }
    void beginGetInteger(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginInteger, 0, flags, nullptr, 0, prompt, keywords);
    }
    void endGetInteger(int status, int value, const wchar_t* keyword) override
    {
        tell(kEndInteger, status, 0, nullptr, value, nullptr, keyword);
    }
    void beginGetReal(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginReal, 0, flags, nullptr, 0, prompt, keywords);
    }
    void endGetReal(int status, double value, const wchar_t* keyword) override
    {
        tell(kEndReal, status, 0, nullptr, value, nullptr, keyword);
    }
    void beginEntsel(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginEntity, 0, flags, nullptr, 0, prompt, keywords);
    }
    void endEntsel(int status, const AdsName entity, const OdGePoint3d& point, const wchar_t* keyword) override
    {
        tell(kEndEntity, status, 0, &point, 0, nullptr, keyword, entity);
    }
    void beginNentsel(const wchar_t* prompt, int flags, const wchar_t* keywords) override
    {
        tell(kBeginNested, 0, flags, nullptr, 0, prompt, keywords);
    }
    void endNentsel(int status, const AdsName entity, const OdGePoint3d& point, const wchar_t* keyword) override
    {
        tell(kEndNested, status, 0, &point, 0, nullptr, keyword, entity);
    }
    void beginSSGet(const wchar_t* mode, const wchar_t* prompt, const wchar_t* keywords) override
    {
        tell(kBeginSelection, 0, 0, nullptr, 0, prompt, keywords);
    }
    void endSSGet(int status, const AdsName ss) override
    {
        tell(kEndSelection, status, 0, nullptr, 0, nullptr, nullptr, ss);
    }
    void beginDragSequence(const wchar_t* prompt) override
    {
        tell(kBeginDrag, 0, 0, nullptr, 0, prompt, nullptr);
    }
    void endDragSequence(int status, const OdGePoint3d& pickPoint) override
    {
        tell(kEndDrag, status, 0, &pickPoint, 0, nullptr, nullptr);
    }
    void ssgetAddFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                        const OdDbObjectIdArray& subSelectionSet) override
    {
        tellSelection(0, flags, service, selectionSet, subSelectionSet);
    }
    void ssgetEntityPickFilter(int, const OdDbObjectId& picked, const OdGePoint3d& point,
                               KvEdSelectionSetService& service) override
    {
        OdDbObjectIdArray ids;
        ids.append(picked);
        tellSelection(3, 0, service, ids, ids, &point);
    }
    void ssgetEndFilter(int, int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet) override
    {
        tellSelection(2, flags, service, selectionSet, selectionSet);
    }
    void ssgetRemoveFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                           const OdDbObjectIdArray& subSelectionSet, OdArray<int>&, OdArray<OdArray<int>>&) override
    {
        tellSelection(1, flags, service, selectionSet, subSelectionSet);
    }
    // The managed handlers get copies: what they set stays theirs.
    void ssgetRolloverFilter(const OdDbFullSubentPath& subEntityPath, OdDbFullSubentPath& highlightPath) override
    {
        if (!rolloverNoticeCallback())
            return;
        const std::vector<void*> picked = stubsOf(subEntityPath);
        const std::vector<void*> highlighted = stubsOf(highlightPath);
        rolloverNoticeCallback()(m_editor, picked.data(), static_cast<int>(picked.size()),
                                 static_cast<int>(subEntityPath.subentId().index()), highlighted.data(),
                                 static_cast<int>(highlighted.size()), static_cast<int>(highlightPath.subentId().index()));
    }
    void beginQuiescentState() override { tell(kBeginQuiescent, 0, 0, nullptr, 0, nullptr, nullptr); }
    void endQuiescentState() override { tell(kEndQuiescent, 0, 0, nullptr, 0, nullptr, nullptr); }

private:
    void tellSelection(int kind, int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                       const OdDbObjectIdArray& changedSet, const OdGePoint3d* point = nullptr)
    {
        const double xyz[3] = {point ? point->x : 0, point ? point->y : 0, point ? point->z : 0};
        if (!selectionNoticeCallback())
            return;
        const auto stubs = [](const OdDbObjectIdArray& ids) {
            std::vector<void*> made;
            for (unsigned i = 0; i < ids.size(); ++i)
                made.push_back(static_cast<OdDbStub*>(ids[i]));
            return made;
        };
        const std::vector<void*> selection = stubs(selectionSet);
        const std::vector<void*> changed = stubs(changedSet);
        selectionNoticeCallback()(m_editor, kind, flags, &service, selection.data(), static_cast<int>(selection.size()),
                                  changed.data(), static_cast<int>(changed.size()), xyz);
    }

    void tell(int kind, int status, int flags, const OdGePoint3d* point, double value, const wchar_t* prompt,
              const wchar_t* text, const long* name = nullptr)
    {
        if (!noticeCallback())
            return;
        const double xyz[3] = {point ? point->x : 0, point ? point->y : 0, point ? point->z : 0};
        const std::u16string promptUnits = zarnToUtf16(prompt ? prompt : L"");
        const std::u16string textUnits = zarnToUtf16(text ? text : L"");
        noticeCallback()(m_editor, kind, status, flags, point ? xyz : nullptr, value, prompt ? promptUnits.c_str() : nullptr,
                         text ? textUnits.c_str() : nullptr, name);
    }

    void* m_editor;
    KvApDocument* m_document;
};

// The document, when it is still open.
bool isOpen(KvApDocument* document)
{
    const KvApDocumentManager* documents = kvDocManagerPtr();
    for (int i = 0; documents && document && i < documents->documentCount(); ++i)
        if (documents->documentAt(i) == document)
            return true;
    return false;
}

}  // namespace

NETBRIDGE_ENTRY void nbrInputContextCallbacks(Notice notice, void (*release)(void*))
{
    noticeCallback() = notice;
    releaseCallback() = release;
}

NETBRIDGE_ENTRY void nbrSelectionNoticeCallback(SelectionNotice notice)
{
    selectionNoticeCallback() = notice;
}

NETBRIDGE_ENTRY void nbrRolloverNoticeCallback(RolloverNotice notice)
{
    rolloverNoticeCallback() = notice;
}

// The selection service's operations, as a selection handler asks for
// them during the notice; the host's status.
NETBRIDGE_ENTRY int nbrSelectionServiceAdd(KvEdSelectionSetService* service, const resbuf* record)
{
    return service ? service->add(record) : eNullPtr;
}

NETBRIDGE_ENTRY int nbrSelectionServiceRemove(KvEdSelectionSetService* service, int index)
{
    return service ? service->remove(index) : eNullPtr;
}

NETBRIDGE_ENTRY int nbrSelectionServiceRemoveSub(KvEdSelectionSetService* service, int index)
{
    OdArray<int> indices;
    indices.push_back(index);
    return service ? service->removeSubSelections(indices) : eNullPtr;
}

// A managed subentity path in the host's form: the object stubs, outermost
// first, and the subentity's index (the managed path carries no kind).
NETBRIDGE_ENTRY int nbrSelectionServiceHighlight(KvEdSelectionSetService* service, int index, void* const* stubs,
                                                 int count, int subentityIndex)
{
    if (!service)
        return eNullPtr;
    OdArray<OdDbObjectId> ids;
    for (int i = 0; i < count; ++i)
        ids.append(OdDbObjectId(static_cast<OdDbStub*>(stubs[i])));
    return service->highlight(index, OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kNullSubentType, subentityIndex)));
}

// A reactor for the editor (whose handle it then owns), installed on the
// document; `status` the drawing library's code of the installation.
NETBRIDGE_ENTRY KvMgInputContextReactor* nbrInputContextReactorAdd(void* editor, KvApDocument* document, int* status)
{
    auto* reactor = new KvMgInputContextReactor(editor, document);
    *status = addSSgetFilterInputContextReactor(document, reactor);
    return reactor;
}

// Taken off its document (when that is still open) and deleted.
NETBRIDGE_ENTRY void nbrInputContextReactorRemove(KvMgInputContextReactor* reactor)
{
    if (!reactor)
        return;
    if (isOpen(reactor->document()))
        removeSSgetFilterInputContextReactor(reactor->document(), reactor);
    delete reactor;
}

// The members of a host set, as object stubs; how many there are.
NETBRIDGE_ENTRY int nbrSelectionIds(const long* ss, void** ids, int capacity)
{
    long length = 0;
    if (!ss || kvedSSLength(ss, &length) != RTNORM)
        return 0;
    for (long i = 0; i < length && i < capacity; ++i) {
        AdsName name = {0, 0};
        OdDbObjectId id;
        if (kvedSSName(ss, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
            ids[i] = static_cast<OdDbStub*>(id);
        else
            ids[i] = nullptr;
    }
    return static_cast<int>(length);
}
