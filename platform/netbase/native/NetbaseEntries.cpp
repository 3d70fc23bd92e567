// The native entries of netbase's managed wrappers: plain C calls over the
// drawing library, each turning an OdError into its result code (0 is
// success). Texts cross as UTF-16; texts handed out are freed with
// nbsFreeText. Objects cross as pointers, object ids as their stubs.
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbTransactionManager.h>
#include <drawing/DbViewTable.h>
#include <drawing/DwgDataType.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/OdError.h>
#include <drawing/ResBuf.h>

#include <win32/Utf16.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

// Gives managed callers plain entry points to databases, transactions, entities, symbol tables,
// result buffers, drawing contexts and views. On the usual path nbsDatabaseWatch registers a
// database, nbsTransactionStart opens a transaction, nbsDatabaseTableId yields a stub, and
// nbsTransactionGetObject turns that stub into an object which the other entries read or change
// until nbsTransactionEnd. The shared state is the DatabaseWatch, which the database entries
// consult through liveDatabase before they use a pointer. Entries on objects cast the pointer
// unchecked, so the caller must pass an object of the class the entry works on.
#define NETBASE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// A null text becomes an empty one, so a null name reaches the library as an empty name.
std::wstring textOf(const char16_t* text)
{
    return text ? zarnFromUtf16(text) : std::wstring();
}

char16_t* newText(const std::wstring& text)
{
    // The size is taken from the converted text, since the wide text may have a different number
    // of units. "AB" gives two units, and with the terminator three are allocated and copied.
    const std::u16string units = zarnToUtf16(text);
    // Allocated with malloc because nbsFreeText gives it back with free; new would not match.
    auto* copy = static_cast<char16_t*>(std::malloc((units.size() + 1) * sizeof(char16_t)));
    std::memcpy(copy, units.c_str(), (units.size() + 1) * sizeof(char16_t));
    return copy;
}

// Runs the call, answering the drawing library's code of a failure.
template <class Call>
int guarded(Call&& call)
{
    // No exception may leave a C entry, as the managed caller could not catch it. The call's own
    // result passes through unchanged.
    try {
        return call();
    } catch (const OdError& error) {
        return error.code();
    } catch (...) {
        // Failures that carry no library code, such as running out of memory in a container, all
        // come out as this one code.
        return eInvalidInput;
    }
}

// Reads the pointer as an OdDbObject first and then narrows it to T. Nothing is checked at run
// time: an object of another class gives undefined behaviour, so callers settle the class
// beforehand, for instance with nbsObjectKind.
template <class T>
T* as(void* object)
{
    return static_cast<T*>(static_cast<OdDbObject*>(object));
}

// Kinds of objects as the managed side wraps them.
enum ObjectKind { kDBObject, kBlockTable, kBlockTableRecord, kLayerTable, kLayerTableRecord, kLine, kCircle, kEntity };

// The order of the tests matters, because isKindOf also holds for base classes. A line is an
// entity too, so kLine and kCircle are tried before kEntity; with kEntity first, lines and circles
// would lose their own kind. An entity that is neither ends as kEntity.
int kindOf(const OdDbObject* object)
{
    if (object->isKindOf(OdDbBlockTable::desc()))
        return kBlockTable;
    if (object->isKindOf(OdDbBlockTableRecord::desc()))
        return kBlockTableRecord;
    if (object->isKindOf(OdDbLayerTable::desc()))
        return kLayerTable;
    if (object->isKindOf(OdDbLayerTableRecord::desc()))
        return kLayerTableRecord;
    if (object->isKindOf(OdDbLine::desc()))
        return kLine;
    if (object->isKindOf(OdDbCircle::desc()))
        return kCircle;
    if (object->isKindOf(OdDbEntity::desc()))
        return kEntity;
    return kDBObject;
}

}  // namespace

NETBASE_ENTRY void nbsFreeText(char16_t* text)
{
    // free accepts null, so a caller may pass on a text that an entry left null.
    std::free(text);
}

// Objects.
NETBASE_ENTRY void nbsObjectRelease(void* object)
{
    // Gives back one reference, such as the one nbsLineNew, nbsCircleNew or nbsLayerNew hands out.
    if (object)
        static_cast<OdDbObject*>(object)->release();
}

NETBASE_ENTRY int nbsObjectKind(void* object)
{
    // Null gives the same answer as an object of no listed kind, so the result does not tell the
    // two apart.
    return object ? kindOf(static_cast<OdDbObject*>(object)) : kDBObject;
}

NETBASE_ENTRY void* nbsObjectId(void* object)
{
    return object ? static_cast<OdDbStub*>(static_cast<OdDbObject*>(object)->objectId()) : nullptr;
}

NETBASE_ENTRY int nbsObjectIsErased(void* stub)
{
    return OdDbObjectId(static_cast<OdDbStub*>(stub)).isErased() ? 1 : 0;
}

// Entity names, as the host's result buffers and selection sets name objects.
NETBASE_ENTRY int nbsNameOfId(void* stub, long* name)
{
    // The name must have room for two longs, the size in which nbsRbGet and nbsRbMake copy names.
    return guarded([&] { return int(oddbGetAdsName(name, OdDbObjectId(static_cast<OdDbStub*>(stub)))); });
}

// Null for a name that leads to no object.
NETBASE_ENTRY void* nbsIdOfName(const long* name)
{
    OdDbObjectId id;
    if (!name || oddbGetObjectId(id, name) != eOk)
        return nullptr;
    return static_cast<OdDbStub*>(id);
}

// Run-time classes: those of the managed wrappers by their kind (the order
// of ObjectKind), an entity's own, their names and derivation.
NETBASE_ENTRY OdRxClass* nbsClassOfKind(int kind)
{
    switch (kind) {
    case kBlockTable: return OdDbBlockTable::desc();
    case kBlockTableRecord: return OdDbBlockTableRecord::desc();
    case kLayerTable: return OdDbLayerTable::desc();
    case kLayerTableRecord: return OdDbLayerTableRecord::desc();
    case kLine: return OdDbLine::desc();
    case kCircle: return OdDbCircle::desc();
    case kEntity: return OdDbEntity::desc();
    // Takes kDBObject as well as numbers outside the enum, so the answer falls back to the root
    // class.
    default: return OdDbObject::desc();
    }
}

NETBASE_ENTRY char16_t* nbsClassName(OdRxClass* rxClass, int dxf)
{
    return rxClass ? newText((dxf ? rxClass->dxfName() : rxClass->name()).c_str()) : nullptr;
}

NETBASE_ENTRY int nbsClassIsDerivedFrom(OdRxClass* rxClass, OdRxClass* parent)
{
    return rxClass && parent && rxClass->isDerivedFrom(parent) ? 1 : 0;
}

// Databases and transactions.
namespace {

// The databases that managed wrappers were made over, and those of them
// that have gone since: a program that kept the wrapper of a closed
// document's drawing is refused instead of reaching freed memory. Never
// freed: databases may go after the library's statics.
struct DatabaseWatch : OdDbDatabaseReactor {
    // Databases that carry this reactor now. A database leaves this set for `gone` when it closes.
    std::set<const OdDbDatabase*> watched;
    // Addresses only, kept for comparison and never followed, since the memory behind them has
    // been freed.
    std::set<const void*> gone;

    // Reference counting does nothing here: the watch lives as long as the process, so no holder
    // may delete it.
    void addRef() override {}
    void release() override {}
    void goodbye(const OdDbDatabase* database) override
    {
        const_cast<OdDbDatabase*>(database)->removeReactor(this);
        // Taking the address out of `watched` lets nbsDatabaseWatch add the reactor again when a
        // later database gets the same address. Left in, that insert would find it present and the
        // new database would go unwatched.
        watched.erase(database);
        gone.insert(database);
    }
};

DatabaseWatch& databaseWatch()
{
    static DatabaseWatch* watch = new DatabaseWatch;
    return *watch;
}

// Null for a database that is gone (or none).
OdDbDatabase* liveDatabase(void* database)
{
    // The address is looked up without being followed. Only databases once given to
    // nbsDatabaseWatch can be found in `gone`, so a wrapper has to register its database before
    // relying on this test.
    if (!database || databaseWatch().gone.count(database))
        return nullptr;
    return static_cast<OdDbDatabase*>(database);
}

}  // namespace

// A wrapper is made over the database: its end is noted from now on.
NETBASE_ENTRY void nbsDatabaseWatch(void* database)
{
    if (!database)
        return;
    auto* db = static_cast<OdDbDatabase*>(database);
    DatabaseWatch& watch = databaseWatch();
    // A new database where a gone one was.
    watch.gone.erase(database);
    // The insert succeeds only for a database not yet watched, so several wrappers over one
    // database share a single reactor.
    if (watch.watched.insert(db).second)
        db->addReactor(&watch);
}

NETBASE_ENTRY void* nbsDatabaseTableId(void* database, int which)
{
    OdDbDatabase* db = liveDatabase(database);
    if (!db)
        return nullptr;
    // 0 picks the block table, any other number the layer table. The stub is opened with
    // nbsTransactionGetObject.
    return static_cast<OdDbStub*>(which == 0 ? db->getBlockTableId() : db->getLayerTableId());
}

NETBASE_ENTRY void* nbsDatabaseClayer(void* database)
{
    OdDbDatabase* db = liveDatabase(database);
    return db ? static_cast<OdDbStub*>(db->clayer()) : nullptr;
}

NETBASE_ENTRY int nbsDatabaseNumOpenObjects(void* database)
{
    OdDbDatabase* db = liveDatabase(database);
    // A database that is gone counts as having no open objects.
    return db ? db->numOpenObjects() : 0;
}

NETBASE_ENTRY int nbsTransactionStart(void* database)
{
    OdDbDatabase* db = liveDatabase(database);
    if (!db)
        return eNoDatabase;
    // Each transaction started here is closed by one nbsTransactionEnd, whether committed or
    // aborted.
    return guarded([&] {
        db->transactionManager()->startTransaction();
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsTransactionCount(void* database)
{
    OdDbDatabase* db = liveDatabase(database);
    return db ? db->transactionManager()->numActiveTransactions() : 0;
}

// The transactions of a database that has gone went with it: nothing is
// left to abort, and nothing was committed.
NETBASE_ENTRY int nbsTransactionEnd(void* database, int commit)
{
    OdDbDatabase* db = liveDatabase(database);
    if (!db)
        return commit ? eNoDatabase : eOk;
    return guarded([&] {
        OdDbTransactionManager* manager = db->transactionManager();
        return int(commit ? manager->endTransaction() : manager->abortTransaction());
    });
}

NETBASE_ENTRY int nbsTransactionGetObject(void* database, void* stub, int forWrite, void** object)
{
    *object = nullptr;
    OdDbDatabase* db = liveDatabase(database);
    if (!db)
        return eNoDatabase;
    return guarded([&] {
        // Starts as null, so a failed lookup that leaves it alone hands null to the caller.
        OdDbObject* opened = nullptr;
        const OdResult status = db->transactionManager()->getObject(
            opened, OdDbObjectId(static_cast<OdDbStub*>(stub)), forWrite ? OdDb::kForWrite : OdDb::kForRead);
        *object = opened;
        return int(status);
    });
}

// Entities.
NETBASE_ENTRY void* nbsLineNew(const double* start, const double* end)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(start[0], start[1], start[2]));
    line->setEndPoint(OdGePoint3d(end[0], end[1], end[2]));
    // detach gives up the smart pointer's hold without releasing the line, which would otherwise
    // go at the return. The caller now holds that reference. The line is in no block until
    // nbsBlockAppend.
    return line.detach();
}

NETBASE_ENTRY void* nbsCircleNew(const double* center, const double* normal, double radius)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(center[0], center[1], center[2]));
    circle->setNormal(OdGeVector3d(normal[0], normal[1], normal[2]));
    circle->setRadius(radius);
    return circle.detach();
}

NETBASE_ENTRY int nbsLinePoints(void* line, double* start, double* end)
{
    return guarded([&] {
        // Both points are read before anything is written, so a failure here leaves the caller's
        // arrays as they were.
        const OdGePoint3d a = as<OdDbLine>(line)->startPoint(), b = as<OdDbLine>(line)->endPoint();
        start[0] = a.x, start[1] = a.y, start[2] = a.z, end[0] = b.x, end[1] = b.y, end[2] = b.z;
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsCircleGet(void* circle, double* center, double* radius)
{
    return guarded([&] {
        const OdGePoint3d c = as<OdDbCircle>(circle)->center();
        center[0] = c.x, center[1] = c.y, center[2] = c.z;
        *radius = as<OdDbCircle>(circle)->radius();
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsCircleSet(void* circle, const double* center, double radius)
{
    return guarded([&] {
        // Centre and radius can be set apart: a null centre keeps the present one, and a radius of
        // zero or less keeps the present radius. A null centre with radius 5 only resizes; a
        // centre with radius 0 only moves. The centre is set first, so it has already moved if
        // setRadius then fails.
        if (center)
            as<OdDbCircle>(circle)->setCenter(OdGePoint3d(center[0], center[1], center[2]));
        return radius > 0 ? int(as<OdDbCircle>(circle)->setRadius(radius)) : int(eOk);
    });
}

NETBASE_ENTRY int nbsEntityLayer(void* entity, char16_t** name)
{
    *name = nullptr;
    // The name stays null when the layer cannot be read, so the caller may free it whatever the
    // result.
    return guarded([&] {
        *name = newText(as<OdDbEntity>(entity)->layer().c_str());
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsEntitySetLayer(void* entity, const char16_t* name)
{
    return guarded([&] { return int(as<OdDbEntity>(entity)->setLayer(OdString(textOf(name).c_str()))); });
}

NETBASE_ENTRY int nbsEntityColorIndex(void* entity, int* index)
{
    return guarded([&] {
        *index = as<OdDbEntity>(entity)->colorIndex();
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsEntitySetColorIndex(void* entity, int index)
{
    // The index is cut to 16 unsigned bits, so it should lie within 0 to 65535; 65537 would arrive
    // as 1.
    return guarded([&] { return int(as<OdDbEntity>(entity)->setColorIndex(static_cast<OdUInt16>(index))); });
}

// Block table records: appending and walking their entities.
NETBASE_ENTRY int nbsBlockAppend(void* block, void* entity, void** stub)
{
    *stub = nullptr;
    return guarded([&] {
        OdDbObjectId id;
        // The stub is filled from the id whatever the status, so the result code decides whether
        // the append worked.
        const OdResult status = as<OdDbBlockTableRecord>(block)->appendOdDbEntity(id, as<OdDbEntity>(entity));
        *stub = static_cast<OdDbStub*>(id);
        return int(status);
    });
}

// The ids of the block's entities: count first (ids null), then the ids.
NETBASE_ENTRY int nbsBlockEntityIds(void* block, void** ids, int capacity)
{
    int count = 0;
    // The count goes on past the capacity, so the answer is the block's total and not the number
    // written. With five entities and a capacity of 3, ids[0] to ids[2] are filled and 5 is
    // returned, which tells the caller that the array was too short.
    for (OdDbObjectIteratorPtr it = as<OdDbBlockTableRecord>(block)->newIterator(); !it->done(); it->step()) {
        if (ids && count < capacity)
            ids[count] = static_cast<OdDbStub*>(it->objectId());
        ++count;
    }
    return count;
}

// Symbol tables and their records.
NETBASE_ENTRY void* nbsTableGetAt(void* table, const char16_t* name)
{
    // Goes through the base class of symbol tables, so block and layer tables share this entry.
    return static_cast<OdDbStub*>(as<OdDbSymbolTable>(table)->getAt(OdString(textOf(name).c_str())));
}

NETBASE_ENTRY int nbsTableAdd(void* table, void* record, void** stub)
{
    *stub = nullptr;
    return guarded([&] {
        OdDbObjectId id;
        const OdResult status = as<OdDbSymbolTable>(table)->add(id, as<OdDbSymbolTableRecord>(record));
        *stub = static_cast<OdDbStub*>(id);
        return int(status);
    });
}

NETBASE_ENTRY void* nbsLayerNew()
{
    return OdDbLayerTableRecord::createObject().detach();
}

NETBASE_ENTRY int nbsRecordName(void* record, char16_t** name)
{
    *name = nullptr;
    return guarded([&] {
        *name = newText(as<OdDbSymbolTableRecord>(record)->getName().c_str());
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsRecordSetName(void* record, const char16_t* name)
{
    return guarded([&] { return int(as<OdDbSymbolTableRecord>(record)->setName(OdString(textOf(name).c_str()))); });
}

// 0 colour index, 1 off, 2 frozen.
NETBASE_ENTRY int nbsLayerGet(void* layer, int which, int* value)
{
    // Any number other than 0 or 1 reads the frozen state; nbsLayerSet chooses in the same way.
    return guarded([&] {
        const OdDbLayerTableRecord* record = as<OdDbLayerTableRecord>(layer);
        *value = which == 0 ? record->color().colorIndex() : which == 1 ? record->isOff() : record->isFrozen();
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsLayerSet(void* layer, int which, int value)
{
    return guarded([&] {
        OdDbLayerTableRecord* record = as<OdDbLayerTableRecord>(layer);
        // The colour index is cut to 16 signed bits; for the two states any nonzero value means
        // true.
        if (which == 0)
            record->setColor(OdCmColor::fromIndex(static_cast<OdInt16>(value)));
        else if (which == 1)
            record->setIsOff(value != 0);
        else
            record->setIsFrozen(value != 0);
        return int(eOk);
    });
}

// Result buffers.
NETBASE_ENTRY resbuf* nbsRbNew(int type)
{
    return odutNewRb(type);
}

NETBASE_ENTRY void nbsRbFree(resbuf* list)
{
    // Releases the chain from this buffer on, so call it once, on the head, and not on buffers
    // linked behind it.
    odutRelRb(list);
}

NETBASE_ENTRY resbuf* nbsRbNext(resbuf* value)
{
    // Null both at the end of the list and for a null buffer, so a walk can simply stop at null.
    return value ? value->rbnext : nullptr;
}

NETBASE_ENTRY void nbsRbLink(resbuf* value, resbuf* next)
{
    // The earlier link is overwritten and whatever followed is not freed; a caller that still
    // needs that tail must keep its own pointer to it.
    value->rbnext = next;
}

NETBASE_ENTRY int nbsRbType(resbuf* value)
{
    return value->restype;
}

// What a buffer of the type holds: the host's own types, then the DXF
// group codes by the drawing library's class of them.
enum ValueClass { kNoValue, kReal, kPoint, kShort, kLong, kText, kName };

// Both nbsRbGet and nbsRbMake choose the field of the buffer's union by this answer, so a type
// changed here changes reading and writing together.
NETBASE_ENTRY int nbsRbClass(int type)
{
    switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
        return kReal;
    case RTPOINT:
    case RT3DPOINT:
        return kPoint;
    case RTSHORT:
        return kShort;
    case RTLONG:
        return kLong;
    case RTSTR:
        return kText;
    case RTENAME:
    // A selection set is named by a pair of longs just as an entity is, so both share a class.
    case RTPICKS:
        return kName;
    default:
        break;
    }
    // Types this high that the switch did not take are not group codes, so they must not reach the
    // lookup below.
    if (type >= 5000)
        return kNoValue;
    // In DXF, group 8 holds a text and so gives kText, group 10 a point and so kPoint, and group
    // 40 a real and so kReal.
    switch (oddbGroupCodeToType(type)) {
    case OdDb::kDwgReal:
        return kReal;
    case OdDb::kDwg3Real:
        return kPoint;
    case OdDb::kDwgInt16:
    // 8-bit values have no class of their own and travel in the short field.
    case OdDb::kDwgInt8:
        return kShort;
    case OdDb::kDwgInt32:
        return kLong;
    case OdDb::kDwgText:
        return kText;
    case OdDb::kDwgHardOwnershipId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftPointerId:
        return kName;
    default:
        return kNoValue;
    }
}

// The value by the buffer's class: numbers and points in `numbers`, a
// text as a new text, names as two longs in `names`.
NETBASE_ENTRY void nbsRbGet(resbuf* value, double* numbers, long long* integer, char16_t** text, long* names)
{
    *text = nullptr;
    // Only the output that fits the class is written, besides the text, which is null for every
    // other class. The caller asks nbsRbClass which one to read.
    switch (nbsRbClass(value->restype)) {
    case kReal:
        numbers[0] = value->resval.rreal;
        break;
    case kPoint:
        // Copies the whole point, so `numbers` must have room for all its coordinates even though
        // a real fills just the first.
        std::memcpy(numbers, value->resval.rpoint, sizeof value->resval.rpoint);
        break;
    case kShort:
        *integer = value->resval.rint;
        break;
    case kLong:
        *integer = value->resval.rlong;
        break;
    case kText:
        *text = newText(value->resval.rstring ? value->resval.rstring : L"");
        break;
    case kName:
        names[0] = value->resval.rlname[0];
        names[1] = value->resval.rlname[1];
        break;
    default:
        break;
    }
}

NETBASE_ENTRY resbuf* nbsRbMake(int type, const double* numbers, long long integer, const char16_t* text, const long* names)
{
    // The buffer comes from the library's allocator and goes back through nbsRbFree.
    resbuf* value = odutNewRb(type);
    if (!value)
        return nullptr;
    switch (nbsRbClass(type)) {
    case kReal:
        value->resval.rreal = numbers[0];
        break;
    case kPoint:
        std::memcpy(value->resval.rpoint, numbers, sizeof value->resval.rpoint);
        break;
    case kShort:
        // Only the low 16 bits are kept: 70000 would be stored as 4464.
        value->resval.rint = static_cast<short>(integer);
        break;
    case kLong:
        value->resval.rlong = static_cast<OdInt32>(integer);
        break;
    case kText:
        // The buffer gets its own copy, so the caller's text need not outlive the call. A null
        // text is stored as an empty one.
        value->resval.rstring = odutNewString(textOf(text).c_str());
        break;
    case kName:
        value->resval.rlname[0] = names[0];
        value->resval.rlname[1] = names[1];
        break;
    // A type without a value still gives a buffer, which carries its type alone.
    default:
        break;
    }
    return value;
}

// Drawing contexts (world or viewport, as their common base): shapes go to
// the context's geometry.
NETBASE_ENTRY int nbsGiPolyline(OdGiCommonDraw* context, int count, const double* points)
{
    // A polyline needs two vertices for its first segment. The answer is 1 when the shape was
    // passed on and 0 when it was refused, unlike the result codes, where 0 is success.
    if (!context || count < 2 || !points)
        return 0;
    std::vector<OdGePoint3d> vertices;
    // The coordinates lie flat, three to a vertex, so `points` must hold 3 * count numbers; vertex
    // 2 is read from places 6, 7 and 8.
    for (int i = 0; i < count; ++i)
        vertices.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    context->geometry().polyline(count, vertices.data());
    return 1;
}

NETBASE_ENTRY int nbsGiCircle(OdGiCommonDraw* context, const double* center, double radius, const double* normal)
{
    if (!context)
        return 0;
    context->geometry().circle(OdGePoint3d(center[0], center[1], center[2]), radius,
                               OdGeVector3d(normal[0], normal[1], normal[2]));
    return 1;
}

NETBASE_ENTRY int nbsGiIsDragging(OdGiCommonDraw* context)
{
    // Without a context the answer is that nothing is being dragged.
    return context && context->isDragging() ? 1 : 0;
}

// Views: centre x and y, height, width.
NETBASE_ENTRY int nbsViewGet(void* view, double* values)
{
    return guarded([&] {
        // Read through the abstract base, so any record class derived from it will do. `values`
        // must have room for four numbers.
        const OdDbAbstractViewTableRecord* record = as<OdDbAbstractViewTableRecord>(view);
        values[0] = record->centerPoint().x;
        values[1] = record->centerPoint().y;
        values[2] = record->height();
        values[3] = record->width();
        return int(eOk);
    });
}

NETBASE_ENTRY int nbsViewSet(void* view, int which, double value)
{
    return guarded([&] {
        OdDbAbstractViewTableRecord* record = as<OdDbAbstractViewTableRecord>(view);
        // The centre can only be set as a pair, so the present one is read first and the other
        // coordinate put back. With the centre at (3, 4), which 0 and value 10 give (10, 4). The
        // numbers follow the order of nbsViewGet, and any other than 0, 1 or 2 sets the width.
        OdGePoint2d center = record->centerPoint();
        if (which == 0)
            record->setCenterPoint(OdGePoint2d(value, center.y));
        else if (which == 1)
            record->setCenterPoint(OdGePoint2d(center.x, value));
        else if (which == 2)
            record->setHeight(value);
        else
            record->setWidth(value);
        return int(eOk);
    });
}
