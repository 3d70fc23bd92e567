#include "CommandSupport.h"

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/Selection.h>
#include <host/SelectionHelper.h>
#include <host/SysVars.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>

#include <win32/Format.h>

namespace zarn::host {

namespace {

constexpr size_t kKeywordSize = 132;
constexpr size_t kNumberSize = 64;

OdDbDatabase* commandDatabase()
{
    KvApDocumentManager* manager = kvDocManagerPtr();
    KvApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

}  // namespace

Answer askPoint(const wchar_t* prompt, const wchar_t* keywords, const OdGePoint3d* base, OdGePoint3d& point,
                std::wstring& keyword)
{
    kvedInitGet(0, keywords);
    double from[3] = {};
    if (base) {
        from[0] = base->x;
        from[1] = base->y;
        from[2] = base->z;
    }
    double result[3] = {};
    switch (kvedGetPoint(base ? from : nullptr, prompt, result)) {
    case RTNORM:
        point.set(result[0], result[1], result[2]);
        return Answer::kValue;
    case RTKWORD: {
        wchar_t text[kKeywordSize] = {};
        kvedGetInput(text, kKeywordSize);
        keyword = text;
        return Answer::kKeyword;
    }
    case RTNONE:
        return Answer::kEnter;
    default:
        return Answer::kCancel;
    }
}

OdGePoint3d ucsToWorld(const OdGePoint3d& point)
{
    return jwtfUcs2Wcs(commandDatabase()) * point;
}

OdGeVector3d ucsNormal()
{
    return (jwtfUcs2Wcs(commandDatabase()) * OdGeVector3d::kZAxis).normal();
}

OdGePoint3d worldToEcs(const OdGePoint3d& point, const OdGeVector3d& normal)
{
    const double from[3] = {point.x, point.y, point.z};
    const double axis[3] = {normal.x, normal.y, normal.z};
    double to[3] = {};
    kvdbWcs2Ecs(from, to, axis, false);
    return {to[0], to[1], to[2]};
}

void setLastPoint(const OdGePoint3d& point)
{
    resbuf value{};
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = point.x;
    value.resval.rpoint[1] = point.y;
    value.resval.rpoint[2] = point.z;
    kvedSetVar(L"LASTPOINT", &value);
}

double currentThickness()
{
    resbuf thickness{};
    return kvedGetVar(L"THICKNESS", &thickness) == RTNORM && thickness.restype == RTREAL ? thickness.resval.rreal : 0.0;
}

OdDbObjectId postToCurrentSpace(OdDbEntityPtr entity)
{
    OdDbDatabase* database = commandDatabase();
    if (!database || entity.isNull())
        return OdDbObjectId();
    OdDbBlockTableRecord* space = nullptr;
    if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk)
        return OdDbObjectId();
    OdDbObjectId id;
    space->appendOdDbEntity(id, entity.get());
    space->close();
    return id;   // the entity closes as its last pointer goes
}

bool eraseEntity(const OdDbObjectId& id)
{
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk)
        return false;
    const bool erased = object->erase() == eOk;
    object->close();
    return erased;
}

int selectObjects(AdsName ss, const wchar_t* modeOptions)
{
    const std::wstring options = modeOptions ? modeOptions : L"";
    CJwSSGet* helper = gSSGet();
    resbuf pickFirst{};
    if (helper && helper->pickFirst().length() > 0 && kvedGetVar(L"PICKFIRST", &pickFirst) == RTNORM &&
        pickFirst.resval.rint != 0) {
        const int status = kvedSSGet((L"_I" + options).c_str(), nullptr, nullptr, nullptr, ss);
        helper->clearPickFirst();
        if (status == RTNORM)
            return status;
    }
    return kvedSSGet(options.c_str(), nullptr, nullptr, nullptr, ss);
}

std::wstring lengthText(double value)
{
    wchar_t text[kNumberSize] = {};
    if (kvdbRToS(value, -1, -1, text, kNumberSize) != RTNORM)
        return zarnFormat(L"%g", value);
    return text;
}

std::wstring pointText(const OdGePoint3d& point)
{
    return zarnFormat(L"X=%s  Y=%s  Z=%s", lengthText(point.x).c_str(), lengthText(point.y).c_str(),
                      lengthText(point.z).c_str());
}

std::wstring angleText(double radians)
{
    wchar_t text[kNumberSize] = {};
    if (kvdbAngToS(radians, -1, -1, text, kNumberSize) != RTNORM)
        return zarnFormat(L"%g", radians);
    return text;
}

}  // namespace zarn::host
