/*
 * Implements the jig base class, which holds the prompt, keywords and controls that a drag reads,
 * and forwards acquire calls to the JigDrag now running. drag() sets m_drag for the length of one
 * run, and the jig's sampler() calls back through it. Derived jigs override entity() and update()
 * to supply the preview, and append() puts that entity in the current space. Once a drag is over,
 * its ending text stays available through acquireString().
 */
#include <host/Jig.h>

#include "JigDrag.h"

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>

#include <win32/Format.h>

#include <algorithm>
#include <cstdarg>
#include <cwchar>

using zarn::host::JigDrag;

ODRX_NO_CONS_DEFINE_MEMBERS(KvEdJig, OdRxObject)

namespace {

// Calls rxInit() during static initialization; the comma expression is there to give the constant
// a value.
[[maybe_unused]] const bool g_jigRegistered = (KvEdJig::rxInit(), true);

}  // namespace

KvEdJig::KvEdJig() = default;

KvEdJig::~KvEdJig() = default;

KvEdJig::DragStatus KvEdJig::drag()
{
    JigDrag run(*this);
    // A sampler may start another drag on the same jig: the outer run is put back afterwards, so
    // its acquire calls go on working.
    JigDrag* outer = m_drag;
    m_drag = &run;
    const DragStatus status = run.run();
    // Copied now because run, which holds the answer, is destroyed when this method returns.
    m_endingText = run.endingText();
    m_drag = outer;
    return status;
}

void KvEdJig::setDispPrompt(const wchar_t* format, ...)
{
    if (!format) {
        m_prompt.clear();
        return;
    }
    va_list args;
    va_start(args, format);
    m_prompt = zarnFormatV(format, args);
    va_end(args);
}

const wchar_t* KvEdJig::dispPrompt() const
{
    return m_prompt.c_str();
}

void KvEdJig::setKeywordList(const wchar_t* keywords)
{
    m_keywords = keywords ? keywords : L"";
}

const wchar_t* KvEdJig::keywordList() const
{
    return m_keywords.c_str();
}

void KvEdJig::setUserInputControls(UserInputControls controls)
{
    m_controls = controls;
}

KvEdJig::UserInputControls KvEdJig::userInputControls() const
{
    return m_controls;
}

void KvEdJig::setSpecialCursorType(CursorType type)
{
    m_cursor = type;
}

KvEdJig::CursorType KvEdJig::specialCursorType() const
{
    return m_cursor;
}

KvEdJig::DragStatus KvEdJig::acquirePoint(OdGePoint3d& point)
{
    // Outside a drag there is no event to read, so the value calls answer kCancel and leave their
    // outputs alone.
    return m_drag ? m_drag->takePoint(point, nullptr) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquirePoint(OdGePoint3d& point, const OdGePoint3d& base)
{
    return m_drag ? m_drag->takePoint(point, &base) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquireDist(double& distance)
{
    return m_drag ? m_drag->takeDistance(distance, nullptr, nullptr, nullptr) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquireDist(double& distance, const OdGePoint3d& base)
{
    return m_drag ? m_drag->takeDistance(distance, &base, nullptr, nullptr) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquireAngle(double& angle)
{
    return m_drag ? m_drag->takeAngle(angle, nullptr) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquireAngle(double& angle, const OdGePoint3d& base)
{
    return m_drag ? m_drag->takeAngle(angle, &base) : kCancel;
}

KvEdJig::DragStatus KvEdJig::acquireString(wchar_t* text, size_t size)
{
    if (m_drag)
        return m_drag->takeString(text, size);
    // After the drag this gives the text that ended it, cut to size - 1 characters and terminated:
    // with size 4, "Undo" becomes "Und".
    if (text && size > 0) {
        const size_t length = std::min(m_endingText.size(), size - 1);
        std::wmemcpy(text, m_endingText.c_str(), length);
        text[length] = L'\0';
    }
    return kNormal;
}

OdDbObjectId KvEdJig::append()
{
    OdDbEntity* made = entity();
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* document = documents ? documents->curDocument() : nullptr;
    if (!made || !document || !document->database())
        return OdDbObjectId();
    // An entity may be in the drawing already with no owner (a dynamic
    // block's reference is, while it is dragged): the space takes it.
    const OdDbObjectId resident = made->objectId();
    // An entity of another database, or one that already has an owner, is refused with a null id.
    if (!resident.isNull() && (resident.database() != document->database() || !made->ownerId().isNull()))
        return OdDbObjectId();
    OdDbBlockTableRecord* space = nullptr;
    if (oddbOpenObject(space, document->database()->currentSpaceId(), OdDb::kForWrite) != eOk)
        return OdDbObjectId();
    OdDbObjectId id;
    if (resident.isNull()) {
        space->appendOdDbEntity(id, made);
    } else {
        // A resident entity keeps its id and only gains the space as owner; if that fails, the
        // returned id stays null.
        OdDbObjectIdArray taken;
        taken.append(resident);
        if (space->assumeOwnershipOf(taken) == eOk)
            id = resident;
    }
    space->close();
    return id;
}

bool KvEdJig::update()
{
    // JigDrag calls this after a sample that answers kNormal and does not use the result.
    return true;
}

OdDbEntity* KvEdJig::entity() const
{
    // With no entity a drag records no picture, and append() returns a null id.
    return nullptr;
}

OdDbDimDataPtrArray* KvEdJig::dimData(double /*pixelSize*/)
{
    return nullptr;
}

OdResult KvEdJig::setDimValue(const OdDbDimData* /*dimData*/, double /*value*/)
{
    return eNotImplementedYet;
}

KvEdJig::DragStatus KvEdJig::acquireAngleEx(double& angle, const OdGePoint3d& base)
{
    return acquireAngle(angle, base);
}

bool KvEdJig::acquiredPointTyped() const
{
    return m_drag && m_drag->pointTyped();
}

KvEdJig::DragStatus KvEdJig::acquireDistEx(double& distance, const OdGePoint3d& base, OdGePoint3d& point,
                                           bool& picked)
{
    return m_drag ? m_drag->takeDistance(distance, &base, &point, &picked) : kCancel;
}
