// LIST: what each selected entity is (see host/ListCommand.h).
#include <host/ListCommand.h>

#include "CommandSupport.h"
#include "DrawingCommands.h"

#include <host/CommandLine.h>
#include <host/HostText.h>
#include <host/Selection.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/RxClass.h>

#include <map>
#include <win32/Format.h>

namespace zarn::host {

namespace {

// Pads the label to the same 20 columns as printListValue, so that points and plain values line
// up.
void printPointLine(const wchar_t* label, const OdGePoint3d& point)
{
    kvutPrintf(L"\n%s %s", zarnInColumns(label, 20).c_str(), pointText(point).c_str());
}

// The cast is unchecked here and in the other detail functions. It holds because detailFor picks a
// function by the entity's run-time class or a parent of it, so each must stay registered under
// the class it casts to.
void listLine(const OdDbEntity& entity)
{
    const OdDbLine& line = static_cast<const OdDbLine&>(entity);
    printPointLine(ZarnHostText{46400, L"from point,"}, line.startPoint());
    printPointLine(ZarnHostText{46401, L"to point,"}, line.endPoint());
    printListValue(ZarnHostText{46402, L"Length ="}, lengthText(line.startPoint().distanceTo(line.endPoint())));
}

void listCircle(const OdDbEntity& entity)
{
    const OdDbCircle& circle = static_cast<const OdDbCircle&>(entity);
    printPointLine(ZarnHostText{46403, L"center point,"}, circle.center());
    printListValue(ZarnHostText{46404, L"radius"}, lengthText(circle.radius()));
    double area = 0.0;
    circle.getArea(area);
    printListValue(ZarnHostText{46405, L"area"}, lengthText(area));
}

void listArc(const OdDbEntity& entity)
{
    const OdDbArc& arc = static_cast<const OdDbArc&>(entity);
    printPointLine(ZarnHostText{46403, L"center point,"}, arc.center());
    printListValue(ZarnHostText{46404, L"radius"}, lengthText(arc.radius()));
    printListValue(ZarnHostText{46406, L"start angle"}, angleText(arc.startAngle()));
    printListValue(ZarnHostText{46407, L"end angle"}, angleText(arc.endAngle()));
    printListValue(ZarnHostText{46408, L"length"}, lengthText(arc.length()));
}

void listPolyline(const OdDbEntity& entity)
{
    const OdDbPolyline& polyline = static_cast<const OdDbPolyline&>(entity);
    // Open or closed is the label and the count the value: a closed polyline of four vertices
    // lists "Closed" and then "4 vertices".
    printListValue(polyline.isClosed() ? ZarnHostText{46409, L"Closed"} : ZarnHostText{46410, L"Open"},
                   std::to_wstring(polyline.numVerts()) + ZarnHostText{46411, L" vertices"}.c_str());
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        OdGePoint3d point;
        polyline.getPointAt(i, point);
        printPointLine(ZarnHostText{46412, L"at point"}, point);
    }
    // The length is the distance along the curve at its end parameter. When either call fails the
    // line is left out, rather than a length of 0 printed.
    double length = 0.0;
    double end = 0.0;
    if (polyline.getEndParam(end) == eOk && polyline.getDistAtParam(end, length) == eOk)
        printListValue(ZarnHostText{46408, L"length"}, lengthText(length));
}

void listPoint(const OdDbEntity& entity)
{
    printPointLine(ZarnHostText{46413, L"at point,"}, static_cast<const OdDbPoint&>(entity).position());
}

// One table shared by detailFor and zarnSetListDetail, returned by reference so that changes last.
// Being local to the function, it is filled at the first call, and the desc() calls run then
// rather than while static objects are set up.
std::map<const OdRxClass*, ZarnListDetail>& listDetails()
{
    static std::map<const OdRxClass*, ZarnListDetail> details = {
        {OdDbLine::desc(), listLine},         {OdDbCircle::desc(), listCircle}, {OdDbArc::desc(), listArc},
        {OdDbPolyline::desc(), listPolyline}, {OdDbPoint::desc(), listPoint},
    };
    return details;
}

// Climbs from the entity's own class through its parents and takes the first entry met. The
// nearest class wins, and an entry for a base class serves derived classes that have none. Null
// means that no class on the way up is registered.
ZarnListDetail detailFor(const OdRxClass* entityClass)
{
    for (const OdRxClass* each = entityClass; each; each = each->myParent()) {
        const auto found = listDetails().find(each);
        if (found != listDetails().end())
            return found->second;
    }
    return nullptr;
}

// Model space is told by its id before the owner is opened, as its record is a layout's too and
// would pass the isLayout test below. An owner that is no block table record falls to "Block".
const wchar_t* spaceName(const OdDbEntity& entity)
{
    if (entity.ownerId() == entity.database()->getModelSpaceId())
        return ZarnHostText{46414, L"Model space"};
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity.ownerId().openObject().get());
    return !owner.isNull() && owner->isLayout() ? ZarnHostText{46415, L"Paper space"} : ZarnHostText{46416, L"Block"};
}

// An entity kept as read (a wipeout, an underlay ...) is of the kind it was
// written as; its class has no name of its own.
OdString listedTypeName(const OdDbEntity& entity)
{
    if (const OdDbKeptEntity* kept = OdDbKeptEntity::cast(&entity).get())
        return kept->originalDxfName();
    return entity.isA()->dxfName();
}

void listEntity(const OdDbEntity& entity)
{
    // The type in a column of ten and a blank, however long its name; the
    // space's label starts and the handle's value stands in the layer's
    // column, whatever the width of the labels in the user's language.
    kvutPrintf(ZarnHostText{46417, L"\n%18s%-10s Layer: \"%s\""}, L"", listedTypeName(entity).c_str(), entity.layer().c_str());
    kvutPrintf(ZarnHostText{46418, L"\n%29sSpace: %s"}, L"", spaceName(entity));
    kvutPrintf(L"\n%s %s", zarnInColumns(ZarnHostText{46419, L"Handle ="}.c_str(), 28).c_str(),
               entity.handle().ascii().c_str());
    OdGeExtents3d extents;
    // An entity without valid extents still gets its other lines; just these two are left out.
    if (entity.getGeomExtents(extents) == eOk && extents.isValidExtents()) {
        printPointLine(ZarnHostText{46420, L"extents min"}, extents.minPoint());
        printPointLine(ZarnHostText{46421, L"max"}, extents.maxPoint());
    }
    // The lookup starts from isA(), the run-time class, which the casts in the detail functions
    // rely on. With no detail found, the listing ends with the common lines above.
    if (ZarnListDetail detail = detailFor(entity.isA()))
        detail(entity);
}

}  // namespace

// Stands outside the unnamed namespace so that detail functions set through zarnSetListDetail can
// print in the same columns as those here.
void printListValue(const wchar_t* label, const std::wstring& value)
{
    kvutPrintf(L"\n%s %s", zarnInColumns(label, 20).c_str(), value.c_str());
}

// Lists the selection in its own order, one entity after the other. The selection set belongs to
// this command once selectObjects succeeds, and has to be freed before it returns.
void listCommand()
{
    AdsName ss = {0, 0};
    if (selectObjects(ss) != RTNORM)
        return;
    long count = 0;
    kvedSSLength(ss, &count);
    for (long i = 0; i < count; ++i) {
        AdsName name = {0, 0};
        OdDbObjectId id;
        // An entry with no name or no object id is passed over, as is an object below that is not
        // an entity, so that one of them does not end the listing of the rest.
        if (kvedSSName(ss, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk)
            continue;
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
        if (!entity.isNull())
            listEntity(*entity);
    }
    // The loop above leaves entries with continue and never returns, so this is reached whatever
    // the entries were.
    kvedSSFree(ss);
}

}  // namespace zarn::host

// Sets, replaces or, with a null detail, removes the entry for one class. Built-in entries live in
// the same table: replacing the one for OdDbLine drops listLine, and removing it later does not
// bring listLine back. Lines would then get a parent's detail, if one is set, or the common lines
// alone.
void zarnSetListDetail(const OdRxClass* entityClass, ZarnListDetail detail)
{
    // detailFor stops its climb at a null class, so an entry under null could not be found.
    if (!entityClass)
        return;
    auto& details = zarn::host::listDetails();
    if (detail)
        details[entityClass] = detail;
    else
        details.erase(entityClass);
}
