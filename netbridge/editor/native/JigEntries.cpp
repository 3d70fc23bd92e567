// The host's jig as the managed jigs drive it: a native jig per managed
// jig that calls back into managed code through one table of callbacks,
// each given the garbage-collector handle of its managed object.
#include <host/Jig.h>

#include <drawing/DbEntity.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/RxObjectImpl.h>

#include <win32/Utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// The managed side's callbacks; each takes the managed object's handle.
struct JigCallbacks {
    int (*sampler)(void* jig) = nullptr;
    int (*update)(void* jig) = nullptr;
    int (*worldDraw)(void* jig, OdGiCommonDraw* context) = nullptr;
    void (*viewportDraw)(void* jig, OdGiCommonDraw* context) = nullptr;
    void* (*entity)(void* jig) = nullptr;
    void (*release)(void* handle) = nullptr;
};

JigCallbacks& callbacks()
{
    static JigCallbacks table;
    return table;
}

void releaseHandle(void* handle)
{
    if (handle && callbacks().release)
        callbacks().release(handle);
}

std::wstring jigText(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

void putJigText(const std::wstring& text, char16_t* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::u16string units = zarnToUtf16(text);
    units.resize(std::min(units.size(), static_cast<size_t>(size) - 1));
    std::copy(units.begin(), units.end(), buffer);
    buffer[units.size()] = 0;
}

}  // namespace

// The preview of a draw jig: it draws what the managed jig draws.
class CJigMEntity : public OdDbEntity {
public:
    ODRX_DECLARE_MEMBERS(CJigMEntity);

    void setJig(void* handle) { m_jig = handle; }
    ~CJigMEntity() override { releaseHandle(m_jig); }

protected:
    bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
    {
        return callbacks().worldDraw && callbacks().worldDraw(m_jig, worldDraw) != 0;
    }
    void subViewportDraw(OdGiViewportDraw* viewportDraw) const override
    {
        if (callbacks().viewportDraw)
            callbacks().viewportDraw(m_jig, viewportDraw);
    }

private:
    void* m_jig = nullptr;
};

ODRX_NO_CONS_DEFINE_MEMBERS(CJigMEntity, OdDbEntity)

class KvMgJig : public KvEdJig {
public:
    explicit KvMgJig(void* handle) : m_jig(handle) {}
    ~KvMgJig() override { releaseHandle(m_jig); }

    DragStatus sampler() override
    {
        return callbacks().sampler ? DragStatus(callbacks().sampler(m_jig)) : kNoChange;
    }
    OdDbEntity* entity() const override { return nullptr; }
    OdDbDimDataPtrArray* dimData(double) override { return nullptr; }
    OdResult setDimValue(const OdDbDimData*, double) override { return eOk; }

protected:
    void* m_jig;
};

class KvMgDrawJig : public KvMgJig {
public:
    KvMgDrawJig(void* handle, void* entityHandle) : KvMgJig(handle)
    {
        m_entity = OdRxObjectImpl<CJigMEntity>::createObject();
        m_entity->setJig(entityHandle);
    }

    bool update() override { return true; }
    OdDbEntity* entity() const override { return m_entity.get(); }

private:
    OdSmartPtr<CJigMEntity> m_entity;
};

class KvMgEntityJig : public KvMgJig {
public:
    using KvMgJig::KvMgJig;

    bool update() override { return callbacks().update && callbacks().update(m_jig) != 0; }
    OdDbEntity* entity() const override
    {
        return callbacks().entity ? static_cast<OdDbEntity*>(callbacks().entity(m_jig)) : nullptr;
    }
};

NETBRIDGE_ENTRY void nbrJigCallbacks(int (*sampler)(void*), int (*update)(void*),
                                     int (*worldDraw)(void*, OdGiCommonDraw*),
                                     void (*viewportDraw)(void*, OdGiCommonDraw*), void* (*entity)(void*),
                                     void (*release)(void*))
{
    static const bool registered = (CJigMEntity::rxInit(), true);
    (void)registered;
    callbacks() = {sampler, update, worldDraw, viewportDraw, entity, release};
}

// kind 0 a draw jig (its preview holds `entityHandle`), 1 an entity jig.
// The jig owns the handles it is given and releases them when deleted.
NETBRIDGE_ENTRY KvEdJig* nbrJigNew(int kind, void* handle, void* entityHandle)
{
    if (kind == 0)
        return new KvMgDrawJig(handle, entityHandle);
    return new KvMgEntityJig(handle);
}

NETBRIDGE_ENTRY void nbrJigDelete(KvEdJig* jig)
{
    delete jig;
}

NETBRIDGE_ENTRY int nbrJigDrag(KvEdJig* jig)
{
    return jig->drag();
}

NETBRIDGE_ENTRY int nbrJigDispPrompt(KvEdJig* jig, char16_t* buffer, int size)
{
    putJigText(jig->dispPrompt(), buffer, size);
    return 0;
}

// The prompt, the keyword list, the cursor and the input controls; the
// prompt is taken as it is, never as a format.
NETBRIDGE_ENTRY void nbrJigSetup(KvEdJig* jig, const char16_t* prompt, const char16_t* keywords, int cursor,
                                 int controls)
{
    if (prompt)
        jig->setDispPrompt(L"%s", jigText(prompt).c_str());
    jig->setKeywordList(jigText(keywords).c_str());
    jig->setSpecialCursorType(KvEdJig::CursorType(cursor));
    jig->setUserInputControls(KvEdJig::UserInputControls(controls));
}

NETBRIDGE_ENTRY int nbrJigAcquirePoint(KvEdJig* jig, const double* base, double* point)
{
    OdGePoint3d value;
    const KvEdJig::DragStatus status =
        base ? jig->acquirePoint(value, OdGePoint3d(base[0], base[1], base[2])) : jig->acquirePoint(value);
    point[0] = value.x, point[1] = value.y, point[2] = value.z;
    return status;
}

// 0 a distance, 1 an angle.
NETBRIDGE_ENTRY int nbrJigAcquireMeasure(KvEdJig* jig, int which, const double* base, double* value)
{
    *value = 0;
    if (which == 1)
        return base ? jig->acquireAngle(*value, OdGePoint3d(base[0], base[1], base[2])) : jig->acquireAngle(*value);
    return base ? jig->acquireDist(*value, OdGePoint3d(base[0], base[1], base[2])) : jig->acquireDist(*value);
}

NETBRIDGE_ENTRY int nbrJigAcquireString(KvEdJig* jig, char16_t* buffer, int size)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(size, 1)), L'\0');
    const int status = jig->acquireString(text.data(), text.size());
    putJigText(text.data(), buffer, size);
    return status;
}
