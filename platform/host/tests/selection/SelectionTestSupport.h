/*
 * Draws entities for the selection tests and turns selection names back into object ids, so a test
 * can compare a set with what it drew. The add helpers create and fill an object in memory, then
 * pass it to append, which opens the owning block and puts the object in. members and nameToId go
 * the other way, from names to ids. TearDown closes each test by checking that no selection set is
 * left alive and no database object is left open.
 */
#pragma once
// A host session with a drawing to select from: helpers that put entities
// and layers into the current document's database and read sets back.
#include "../HostTestSupport.h"

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>

#include <vector>

class SelectionTest : public HostTest {
protected:
    // Looked up on each call, so after a switch of documents the helpers draw into the new current
    // one.
    static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }

    static OdDbObjectId append(OdDbEntityPtr entity, const OdDbObjectId& block = OdDbObjectId())
    {
        // A null block id means model space. The block is opened for write to take the entity and
        // is closed when owner goes out of scope.
        OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(
            (block.isNull() ? database()->getModelSpaceId() : block).openObject(OdDb::kForWrite).get());
        return owner->appendOdDbEntity(entity.get());
    }

    static OdDbObjectId addLine(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr,
                                const OdDbObjectId& block = OdDbObjectId())
    {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(x1, y1, 0.0));
        line->setEndPoint(OdGePoint3d(x2, y2, 0.0));
        if (layer)
            line->setLayer(layer);
        return append(line, block);
    }

    static OdDbObjectId addCircle(double x, double y, double radius)
    {
        return append(makeCircle(x, y, radius));
    }

    // The circle belongs to no database until it is passed to append.
    static OdDbEntityPtr makeCircle(double x, double y, double radius)
    {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(OdGePoint3d(x, y, 0.0));
        circle->setRadius(radius);
        return circle;
    }

    // A layer of that name with the given states.
    static void addLayer(const wchar_t* name, bool off = false, bool frozen = false, bool locked = false)
    {
        OdDbLayerTablePtr layers = OdDbLayerTable::cast(database()->getLayerTableId().openObject(OdDb::kForWrite).get());
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(name);
        layer->setIsOff(off);
        layer->setIsFrozen(frozen);
        layer->setIsLocked(locked);
        layers->add(layer.get());
    }

    // A named block with a line from (0,0) to (1,0), inserted at `at`.
    static OdDbObjectId addBlockReference(const wchar_t* name, const OdGePoint3d& at, OdDbObjectId& innerLine)
    {
        OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database()->getBlockTableId().openObject(OdDb::kForWrite).get());
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        const OdDbObjectId blockId = blocks->add(block.get());
        // Both pointers are let go before the line is added, because append opens the same block
        // for write again through its id.
        blocks.release();
        block.release();
        innerLine = addLine(0.0, 0.0, 1.0, 0.0, nullptr, blockId);
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        reference->setPosition(at);
        return append(reference);
    }

    static std::vector<OdDbObjectId> members(const AdsName ss)
    {
        std::vector<OdDbObjectId> ids;
        // Starts at 0 so that a length call that fails without writing it leaves the loop nothing
        // to read.
        long length = 0;
        kvedSSLength(ss, &length);
        for (long i = 0; i < length; ++i) {
            AdsName name = {0, 0};
            OdDbObjectId id;
            // A member whose name doesn't resolve is skipped, so the result can be shorter than
            // the set's length; comparing with the expected ids reveals it.
            if (kvedSSName(ss, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
                ids.push_back(id);
        }
        return ids;
    }

    static OdDbObjectId nameToId(const long* name)
    {
        OdDbObjectId id;
        oddbGetObjectId(id, name);
        return id;
    }

    // A result-buffer list of 3D points, freed by the caller.
    static resbuf* pointList(std::initializer_list<OdGePoint3d> points)
    {
        resbuf* head = nullptr;
        // tail points at the link to fill next, first head and then the rbnext of the newest node.
        // The first point needs no special case, and an empty list returns null.
        resbuf** tail = &head;
        for (const OdGePoint3d& point : points) {
            *tail = odutNewRb(RT3DPOINT);
            (*tail)->resval.rpoint[0] = point.x;
            (*tail)->resval.rpoint[1] = point.y;
            (*tail)->resval.rpoint[2] = point.z;
            tail = &(*tail)->rbnext;
        }
        return head;
    }

    void TearDown() override
    {
        // Both checks run before the base class ends the session, since database() needs the
        // current document.
        EXPECT_EQ(zarnSelectionSetCount(), 0) << "every selection set freed";
        EXPECT_EQ(database()->numOpenObjects(), 0) << "every object closed";
        HostTest::TearDown();
    }
};
