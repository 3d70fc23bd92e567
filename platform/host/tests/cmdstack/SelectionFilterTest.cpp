/*
 * Drives interactive selections and entity picks with scripted answers, and checks what selection
 * filters are told and what they can change. A recording filter is installed on the current
 * document before each test; its callbacks log their arguments and then run a lambda the test has
 * stored in it. The lambdas edit the pending objects through the service they are handed, so those
 * edits happen while the selection call is still running, and the checks on the resulting set and
 * on the logs follow after it returns.
 */
#include "CommandStackTestSupport.h"

#include <host/EditorInput.h>
#include <host/EntitySelect.h>

#include <functional>
#include <vector>

namespace {

using AddCall = std::function<void(KvEdSelectionSetService&, const OdDbObjectIdArray& added)>;

// Logs come first and the hook second, so a test that sets no hook still gets the logs and leaves
// the host's selection as it was. The logs are never cleared here: several selections in one test
// add to the same vectors.
class RecordingFilter : public KvEdSSGetFilter {
public:
    void ssgetAddFilter(int flags, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                        const OdDbObjectIdArray& added) override
    {
        flagsSeen.push_back(flags);
        // The set passed in does not yet hold the objects being added: two picks in a row log 0
        // and then 1.
        selectionSizes.push_back(selectionSet.length());
        if (onAdd)
            onAdd(service, added);
    }
    void ssgetAddFailed(int, int selectionMode, KvEdSelectionSetService&, const OdDbObjectIdArray&,
                        resbuf* points) override
    {
        failedModes.push_back(selectionMode);
        // A null list logs no point. Coordinates are stored as values, so the log does not depend
        // on the buffers after the callback.
        for (const resbuf* point = points; point; point = point->rbnext)
            failedPoints.emplace_back(point->resval.rpoint[0], point->resval.rpoint[1], point->resval.rpoint[2]);
    }
    void ssgetRemoveFilter(int, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet,
                           const OdDbObjectIdArray& removed, OdArray<int>& indexes,
                           OdArray<OdArray<int>>& subentityIndexes) override
    {
        removalSelectionSizes.push_back(selectionSet.length());
        // Both index arrays come in empty; the tests change a removal through the service and
        // leave these untouched.
        EXPECT_TRUE(indexes.isEmpty() && subentityIndexes.isEmpty());
        if (onRemove)
            onRemove(service, removed);
    }
    void ssgetEndFilter(int status, int, KvEdSelectionSetService& service, const OdDbObjectIdArray& selectionSet) override
    {
        endings.push_back(status);
        if (onEnd)
            onEnd(service, selectionSet);
    }
    void beginSSGet(const wchar_t*, const wchar_t*, const wchar_t*) override { ++selections; }

    void ssgetEntityPickFilter(int, const OdDbObjectId& picked, const OdGePoint3d& point,
                               KvEdSelectionSetService& service) override
    {
        pickPoints.push_back(point);
        // Wrapping the one id in an array lets entity picks share the hook type of the other
        // callbacks; the picked object is then index 0.
        OdDbObjectIdArray ids;
        ids.append(picked);
        if (onEntityPick)
            onEntityPick(service, ids);
    }

    AddCall onEntityPick;
    std::vector<OdGePoint3d> pickPoints;
    AddCall onEnd;
    std::vector<int> endings;
    AddCall onAdd;
    AddCall onRemove;
    std::vector<unsigned> removalSelectionSizes;
    std::vector<int> flagsSeen;
    std::vector<unsigned> selectionSizes;
    std::vector<int> failedModes;
    std::vector<OdGePoint3d> failedPoints;
    int selections = 0;
};

// A selection record read back.
struct Record {
    // One entry for each buffer in list order, the enclosing RTLB and RTLE included, so positions
    // here match positions in the record.
    std::vector<short> types;
    OdDbObjectId entity;   // the third buffer's
    std::vector<OdGePoint3d> points;

    // The last four points, when the record has a run of four.
    bool transform(OdGeMatrix3d& xform) const
    {
        // Counts points in a row and accepts a run only when exactly four stand before an RTLE.
        // With five, the fourth is followed by another point and the fifth makes the run 5, so
        // nothing matches. A record without such a run leaves xform untouched and gives false.
        int run = 0;
        for (size_t i = 0; i < types.size(); ++i) {
            run = types[i] == RT3DPOINT ? run + 1 : 0;
            if (run == 4 && i + 1 < types.size() && types[i + 1] == RTLE) {
                // The points are taken from the end of the whole list, which relies on no further
                // point following the matched run. The order is x axis, y axis, z axis, origin:
                // with n = 5, entries 1 to 3 are the axes and entry 4 is the origin.
                const size_t n = points.size();
                xform.setCoordSystem(points[n - 1], points[n - 4].asVector(), points[n - 3].asVector(),
                                     points[n - 2].asVector());
                return true;
            }
        }
        return false;
    }
};

// Passing true reads from the objects the current callback is about, while false would read from
// the selection so far. Call it inside a callback, where the service is at hand. If the list stays
// null, the result is an empty Record with a null entity.
Record readRecord(KvEdSelectionSetService& service, int index)
{
    Record record;
    resbuf* list = nullptr;
    EXPECT_EQ(service.ssNameX(true, index, list), eOk);
    for (const resbuf* item = list; item; item = item->rbnext) {
        record.types.push_back(item->restype);
        // The type has already been pushed, so a size of 3 means this buffer is the third. Names
        // further down the list do not replace the entity.
        if (record.types.size() == 3 && item->restype == RTENAME)
            oddbGetObjectId(record.entity, item->resval.rlname);
        if (item->restype == RT3DPOINT)
            record.points.emplace_back(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
    }
    // The caller frees the list ssNameX hands out; everything kept in the Record has been copied
    // by now.
    odutRelRb(list);
    return record;
}

class SelectionFilterTest : public CommandStackTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since the filter is attached to the current document.
        CommandStackTest::SetUp();
        ASSERT_EQ(addSSgetFilterInputContextReactor(document(), &m_filter), eOk);
    }
    void TearDown() override
    {
        // The document was given the address of a fixture member, so the filter has to come off
        // before the fixture goes away. The result is not checked because one test has already
        // removed the filter itself, and a second removal gives eKeyNotFound.
        removeSSgetFilterInputContextReactor(document(), &m_filter);
        CommandStackTest::TearDown();
    }

    static KvApDocument* document() { return kvDocManagerPtr()->curDocument(); }

    // Answers are queued first and then consumed by the selection. They normally end in a blank
    // line, which is the Enter that ends "Select objects:"; in "2,0\n\n" the first newline ends
    // the pick and the second ends the selection.
    std::vector<OdDbObjectId> select(const wchar_t* answers)
    {
        input(answers);
        AdsName ss = {0, 0};
        m_status = kvedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
        // The ids have to be read before the set is freed, as its name is of no use afterwards.
        std::vector<OdDbObjectId> ids = members(ss);
        kvedSSFree(ss);
        return ids;
    }

    RecordingFilter m_filter;
    int m_status = 0;
};

TEST_F(SelectionFilterTest, KeepsObjectsOutAndSeesTheSelectionSoFar)
{
    const OdDbObjectId line = addLine(0, 0, 4, 0);
    addCircle(5, 5, 1);
    m_filter.onAdd = [](KvEdSelectionSetService& service, const OdDbObjectIdArray& added) {
        // The indexes count within the objects being added, not within the whole selection. At the
        // line's pick the array stays empty, and the service accepts that too; at the circle's
        // pick it holds just 0.
        OdArray<int> circles;
        for (unsigned i = 0; i < added.length(); ++i)
            if (!OdDbCircle::cast(added[i].openObject().get()).isNull())
                circles.append(static_cast<int>(i));
        EXPECT_EQ(service.removeSubSelections(circles), eOk);
    };

    // 2,0 lies on the line, and 5,6 is the top of the circle with radius 1 around 5,5.
    EXPECT_EQ(select(L"2,0\n5,6\n\n"), std::vector<OdDbObjectId>{line});
    EXPECT_EQ(m_filter.selectionSizes, (std::vector<unsigned>{0, 1}));
    EXPECT_TRUE(m_filter.flagsSeen.at(0) & kSelFlagPickPoints);
    EXPECT_EQ(m_filter.selections, 1) << "also an input-context reactor";
}

TEST_F(SelectionFilterTest, APickIntoABlockReferenceTellsTheNestedEntityAndItsTransform)
{
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
    Record record;
    OdDbObjectIdArray addedSeen;
    m_filter.onAdd = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray& added) {
        addedSeen = added;
        record = readRecord(service, 0);
        resbuf* none = nullptr;
        // Valid indexes run from 0 to one less than the count of the list asked for. One object is
        // being added, so 1 is already out of range.
        EXPECT_EQ(service.ssNameX(true, 1, none), eInvalidIndex);
        EXPECT_EQ(service.ssNameX(false, 0, none), eInvalidIndex) << "nothing selected so far";
    };

    // The nested line appears in the drawing from 5,5 to 6,5, so this pick hits its middle.
    EXPECT_EQ(select(L"5.5,5\n\n"), std::vector<OdDbObjectId>{reference}) << "the filter changed nothing";
    ASSERT_EQ(addedSeen.length(), 1u);
    EXPECT_EQ(addedSeen[0], reference) << "the object added is the reference";
    ASSERT_GE(record.types.size(), 3u);
    EXPECT_EQ(record.types.front(), RTLB);
    EXPECT_EQ(record.types.back(), RTLE);
    EXPECT_EQ(record.types[1], RTSHORT);
    EXPECT_EQ(record.entity, inner) << "the third buffer names the nested entity";
    OdGeMatrix3d xform;
    ASSERT_TRUE(record.transform(xform));
    // The matrix leads from block to drawing coordinates: (1,0,0) moved by the insertion point
    // (5,5,0) gives (6,5,0).
    EXPECT_EQ(xform * OdGePoint3d(1, 0, 0), OdGePoint3d(6, 5, 0));
}

TEST_F(SelectionFilterTest, AFilterPutsATransformedCopyInTheReferencesPlace)
{
    OdDbObjectId inner;
    addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
    OdDbObjectId copyId;
    m_filter.onAdd = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray&) {
        const Record record = readRecord(service, 0);
        OdGeMatrix3d xform;
        if (!record.transform(xform))
            return;
        // The clone still has the block's own coordinates; the transform moves it to where the
        // user sees the nested line. It must be appended before the record is built, because the
        // record refers to it by the name of its object id.
        const OdRxObjectPtr cloned = record.entity.openObject()->clone();
        OdDbEntityPtr copy = OdDbEntity::cast(cloned.get());
        copy->transformBy(xform);
        copyId = append(copy);
        copy.release();

        // Builds a record by hand in the layout the service itself uses: brackets around the
        // contents, with the entity's name as the third buffer. Each new buffer is hung on the
        // last one, while list keeps the head for add() and for the release.
        resbuf* list = odutNewRb(RTLB);
        resbuf* item = list;
        item = item->rbnext = odutNewRb(RTSHORT);
        item->resval.rint = 4;
        item = item->rbnext = odutNewRb(RTENAME);
        oddbGetAdsName(item->resval.rlname, copyId);
        item = item->rbnext = odutNewRb(RTLONG);
        item->resval.rlong = 0;
        item->rbnext = odutNewRb(RTLE);
        // add() does not take the list over, so it is released here. Index 0 still means the
        // reference after the addition, which is why removing it leaves the copy alone in the
        // selection.
        EXPECT_EQ(service.add(list), eOk);
        odutRelRb(list);
        EXPECT_EQ(service.remove(0), eOk);
    };

    const std::vector<OdDbObjectId> selected = select(L"5.5,5\n\n");
    ASSERT_EQ(selected, std::vector<OdDbObjectId>{copyId});
    OdDbLinePtr copy = OdDbLine::cast(copyId.openObject().get());
    EXPECT_EQ(copy->startPoint(), OdGePoint3d(5, 5, 0));
    EXPECT_EQ(copy->endPoint(), OdGePoint3d(6, 5, 0));
}

TEST_F(SelectionFilterTest, AWindowGoesIntoNoBlockReference)
{
    OdDbObjectId inner;
    addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
    // Starts as true so that the final check fails if the callback never runs.
    bool transformed = true;
    m_filter.onAdd = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray&) {
        OdGeMatrix3d xform;
        transformed = readRecord(service, 0).transform(xform);
    };
    // The window from 4,4 to 7,6 encloses the whole reference, which is selected as one object;
    // its record has no run of four points.
    EXPECT_EQ(select(L"W 4,4 7,6\n\n").size(), 1u);
    EXPECT_FALSE(transformed);
}

TEST_F(SelectionFilterTest, AddRefusesARecordWithoutAnEntity)
{
    addLine(0, 0, 4, 0);
    m_filter.onAdd = [](KvEdSelectionSetService& service, const OdDbObjectIdArray&) {
        // A lone RTSHORT names no entity. The refused list still belongs to the caller and is
        // released as usual.
        resbuf* list = odutNewRb(RTSHORT);
        EXPECT_EQ(service.add(list), eInvalidInput);
        odutRelRb(list);
        EXPECT_EQ(service.remove(3), eInvalidIndex);
    };
    // Neither refused call disturbs the pick: the line is still selected.
    EXPECT_EQ(select(L"2,0\n\n").size(), 1u);
}

// The service highlights a path for an object being added, as a filter
// asks; an entry beyond them, or a path naming no object, is refused.
TEST_F(SelectionFilterTest, HighlightsAPathForAnObjectBeingAdded)
{
    const OdDbObjectId line = addLine(0, 0, 4, 0);
    const OdDbObjectId erased = addLine(0, 10, 4, 10);
    {
        // The inner scope lets go of the object before the selection starts, leaving an id that is
        // valid but names an erased line.
        OdDbObjectPtr gone = erased.openObject(OdDb::kForWrite);
        ASSERT_EQ(gone->erase(), eOk);
    }
    zarnClearSelectionHighlightLog();
    const OdDbFullSubentPath path(line, OdDbSubentId());
    m_filter.onAdd = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray&) {
        // Just this first call may reach the log; the three refused ones below must leave no
        // entry, hence the size of 1 expected afterwards.
        EXPECT_EQ(service.highlight(0, path), eOk);
        EXPECT_EQ(service.highlight(1, path), eInvalidIndex);
        EXPECT_EQ(service.highlight(0, OdDbFullSubentPath()), eInvalidInput) << "no object";
        EXPECT_EQ(service.highlight(0, OdDbFullSubentPath(erased, OdDbSubentId())), eInvalidInput) << "erased";
    };
    EXPECT_EQ(select(L"2,0\n\n").size(), 1u);
    ASSERT_EQ(zarnSelectionHighlightLog().size(), 1u);
    EXPECT_EQ(zarnSelectionHighlightLog()[0].subSelectionIndex, 0);
    EXPECT_EQ(zarnSelectionHighlightLog()[0].path, path);
    zarnClearSelectionHighlightLog();
}

TEST_F(SelectionFilterTest, HearsAPickThatFoundNothing)
{
    select(L"20,20\n21,21\n\n");   // nothing there: an implied window finds nothing either
    // The miss at 20,20 is reported once with its own point. The window it begins, closed at
    // 21,21, finds nothing either but adds no second report.
    EXPECT_EQ(m_filter.failedModes, std::vector<int>{kSelectPick});
    EXPECT_EQ(m_filter.failedPoints, std::vector<OdGePoint3d>{OdGePoint3d(20, 20, 0)});
    EXPECT_TRUE(m_filter.flagsSeen.empty());
}

TEST_F(SelectionFilterTest, KeepsObjectsSelectedThatTheUserRemoves)
{
    const OdDbObjectId left = addLine(0, 0, 4, 0);
    const OdDbObjectId right = addLine(10, 0, 14, 0);
    const OdDbObjectId top = addLine(0, 10, 4, 10);
    // The removal of the left line is refused; removing the right one takes the top one along.
    m_filter.onRemove = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray& removed) {
        ASSERT_EQ(removed.length(), 1u);
        if (removed[0] == left) {
            // In this callback the service edits the list of removals, so taking an entry out of
            // it keeps that object selected.
            EXPECT_EQ(service.remove(0), eOk);
        } else {
            EXPECT_EQ(readRecord(service, 0).entity, right);
            resbuf* record = nullptr;
            // The window selected left, right and top, and the left line's removal was refused, so
            // index 2 is still the top line.
            ASSERT_EQ(service.ssNameX(false, 2, record), eOk) << "the selection so far";
            OdDbObjectId named;
            for (const resbuf* item = record; item && named.isNull(); item = item->rbnext)
                if (item->restype == RTENAME)
                    oddbGetObjectId(named, item->resval.rlname);
            EXPECT_EQ(named, top);
            // Adding a record to the removals takes its object out of the selection too, although
            // the user never picked it.
            EXPECT_EQ(service.add(record), eOk);
            odutRelRb(record);
        }
        // The index range covers the one object the user removed; the record added above does not
        // make 1 valid.
        EXPECT_EQ(service.remove(1), eInvalidIndex);
    };
    // The first two points make a window around all three lines, R switches to removing, and the
    // two picks then hit the left and the right line.
    EXPECT_EQ(select(L"-1,-1\n20,20\nR\n2,0\n12,0\n\n"), std::vector<OdDbObjectId>{left});
    // Still 3 at the second removal, because the first one was refused.
    EXPECT_EQ(m_filter.removalSelectionSizes, (std::vector<unsigned>{3, 3}));
    EXPECT_EQ(m_status, RTNORM);
}

TEST_F(SelectionFilterTest, HasTheLastWordOnTheSelectionTheUserEnds)
{
    const OdDbObjectId left = addLine(0, 0, 4, 0);
    const OdDbObjectId right = addLine(10, 0, 14, 0);
    m_filter.onEnd = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray& selection) {
        ASSERT_EQ(selection.length(), 1u);
        EXPECT_EQ(service.remove(0), eOk);
        if (selection[0] == left) {
            // The right line instead of the left one.
            resbuf* record = nullptr;
            // The record can still be read after remove(0), so the host's own record serves as a
            // template: its names are overwritten with the right line's and the rest is kept.
            ASSERT_EQ(service.ssNameX(true, 0, record), eOk);
            for (resbuf* item = record; item; item = item->rbnext)
                if (item->restype == RTENAME)
                    oddbGetAdsName(item->resval.rlname, right);
            EXPECT_EQ(service.add(record), eOk);
            odutRelRb(record);
        }
    };
    EXPECT_EQ(select(L"2,0\n\n"), std::vector<OdDbObjectId>{right});
    EXPECT_EQ(m_status, RTNORM);
    EXPECT_EQ(select(L"12,0\n\n"), std::vector<OdDbObjectId>{});
    EXPECT_EQ(m_status, RTERROR) << "a set the filter empties is no selection";
    // The filter is told the status from before its own changes, so the second ending is logged as
    // RTNORM although the caller got RTERROR.
    EXPECT_EQ(m_filter.endings, (std::vector<int>{RTNORM, RTNORM}));
    m_filter.onEnd = nullptr;
    select(L"\n");
    EXPECT_EQ(m_filter.endings.size(), 2u) << "an empty selection ends before the filters";
}

TEST_F(SelectionFilterTest, TakesAnEntityPickOrPutsAnotherObjectInItsPlace)
{
    const OdDbObjectId left = addLine(0, 0, 4, 0);
    const OdDbObjectId right = addLine(10, 0, 14, 0);
    // Runs one entity pick with a scripted answer. The id is reset before the status is looked at,
    // so a failed pick cannot leave the previous result behind.
    const auto pick = [&](const wchar_t* answer, OdDbObjectId& picked) {
        input(answer);
        AdsName name = {0, 0};
        double point[3] = {0, 0, 0};
        const int status = kvedEntSel(nullptr, name, point);
        picked = OdDbObjectId();
        if (status == RTNORM)
            oddbGetObjectId(picked, name);
        return status;
    };
    m_filter.onEntityPick = [&](KvEdSelectionSetService& service, const OdDbObjectIdArray& picked) {
        EXPECT_EQ(service.remove(0), eOk);
        // For any object but the left line the removal stands with nothing put in its place, and
        // the pick fails.
        if (picked[0] != left)
            return;
        resbuf* record = nullptr;
        ASSERT_EQ(service.ssNameX(true, 0, record), eOk);
        for (resbuf* item = record; item; item = item->rbnext)
            if (item->restype == RTENAME)
                oddbGetAdsName(item->resval.rlname, right);
        EXPECT_EQ(service.add(record), eOk);
        odutRelRb(record);
    };
    OdDbObjectId picked;
    EXPECT_EQ(pick(L"2,0\n", picked), RTNORM);
    EXPECT_EQ(picked, right) << "replaced";
    EXPECT_EQ(pick(L"12,0\n", picked), RTERROR) << "taken out: the pick found nothing";
    // The points are those the user gave, whatever became of the picked object.
    EXPECT_EQ(m_filter.pickPoints, (std::vector<OdGePoint3d>{OdGePoint3d(2, 0, 0), OdGePoint3d(12, 0, 0)}));
    m_filter.onEntityPick = nullptr;
    EXPECT_EQ(pick(L"12,0\n", picked), RTNORM);
    EXPECT_EQ(picked, right);
}

TEST_F(SelectionFilterTest, InstallingAndRemoving)
{
    // SetUp has already installed this filter, so a second installation is refused; the count of 1
    // below shows that neither refused call left anything behind.
    EXPECT_EQ(addSSgetFilterInputContextReactor(document(), &m_filter), eDuplicateKey);
    EXPECT_EQ(addSSgetFilterInputContextReactor(nullptr, &m_filter), eNullPtr);
    EXPECT_EQ(document()->inputPointManager()->reactorCount(), 1);

    EXPECT_EQ(removeSSgetFilterInputContextReactor(document(), &m_filter), eOk);
    EXPECT_EQ(removeSSgetFilterInputContextReactor(document(), &m_filter), eKeyNotFound);
    EXPECT_EQ(document()->inputPointManager()->reactorCount(), 0);
    addLine(0, 0, 4, 0);
    select(L"2,0\n\n");
    EXPECT_TRUE(m_filter.flagsSeen.empty());
    // Removal silences the input-context callbacks as well as the filter ones.
    EXPECT_EQ(m_filter.selections, 0);
}

// Hears the pointer rest on objects; `highlight` replaces the path the host highlights.
class RolloverFilter : public KvEdSSGetFilter2 {
public:
    void ssgetRolloverFilter(const OdDbFullSubentPath& picked, OdDbFullSubentPath& highlightPath) override
    {
        seen.push_back(picked);
        // The path is both input and output: left alone, it keeps the host's choice.
        if (highlight)
            highlightPath = *highlight;
    }
    std::vector<OdDbFullSubentPath> seen;
    // Not owned. The path pointed to must outlive the selections that use it; null leaves the
    // host's highlight as it is.
    const OdDbFullSubentPath* highlight = nullptr;
};

TEST_F(SelectionFilterTest, ThePointerRestingOnAnObjectIsToldAndItsHighlightCanChange)
{
    RolloverFilter rollover;
    // This filter is a local variable, so it has to be removed before the test returns.
    ASSERT_EQ(addSSgetFilterInputContextReactor(document(), &rollover), eOk);
    const OdDbObjectId line = addLine(0, 0, 4, 0);
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
    zarnClearRolloverLog();

    // Picks rest the pointer on what they pick; empty space (where a
    // window begins) tells nothing.
    EXPECT_EQ(select(L"2,0\n5.5,5\n50,50\n60,60\n\n"), (std::vector<OdDbObjectId>{line, reference}));
    const OdDbFullSubentPath onLine(line, OdDbSubentId());
    const OdDbFullSubentPath onReference(reference, OdDbSubentId());
    EXPECT_EQ(rollover.seen, (std::vector<OdDbFullSubentPath>{onLine, onReference}))
        << "the top-level object, as a pick without :N takes it";
    ASSERT_EQ(zarnRolloverLog().size(), 2u);
    EXPECT_EQ(zarnRolloverLog()[0].highlighted, onLine) << "left alone, the host highlights what is under the pointer";

    rollover.highlight = &onReference;
    zarnClearRolloverLog();
    select(L"2,0\n\n");
    ASSERT_EQ(zarnRolloverLog().size(), 1u);
    EXPECT_EQ(zarnRolloverLog()[0].picked, onLine);
    EXPECT_EQ(zarnRolloverLog()[0].highlighted, onReference) << "the filter's highlight is the host's";

    // A plain filter (m_filter) hears no rollover; removed, this one hears none either.
    EXPECT_EQ(removeSSgetFilterInputContextReactor(document(), &rollover), eOk);
    rollover.seen.clear();
    select(L"2,0\n\n");
    EXPECT_TRUE(rollover.seen.empty());

    // A run that keeps no records still tells the filter, and logs nothing.
    zarnClearRolloverLog();
    zarnSetKeepRecords(false);
    ASSERT_EQ(addSSgetFilterInputContextReactor(document(), &rollover), eOk);
    rollover.highlight = nullptr;
    // Results are held in locals until record keeping is back on, and the checks come after that.
    // The second selection runs with the rollover filter removed and must still pick the
    // reference.
    const std::vector<OdDbObjectId> picked = select(L"2,0\n\n");
    removeSSgetFilterInputContextReactor(document(), &rollover);
    const std::vector<OdDbObjectId> pickedUnheard = select(L"5.5,5\n\n");
    const size_t logged = zarnRolloverLog().size();
    zarnSetKeepRecords(true);
    EXPECT_EQ(picked, std::vector<OdDbObjectId>{line});
    EXPECT_EQ(pickedUnheard, std::vector<OdDbObjectId>{reference});
    EXPECT_EQ(rollover.seen, std::vector<OdDbFullSubentPath>{onLine});
    EXPECT_EQ(logged, 0u);
}

// A pointer move ("~x,y") at "Select objects:" rests the pointer there
// without picking: the filters hear the rollover, nothing is selected or
// typed, and the prompt reads on to the next answer.
TEST_F(SelectionFilterTest, APointerMoveRestsThePointerWithoutPicking)
{
    RolloverFilter rollover;
    ASSERT_EQ(addSSgetFilterInputContextReactor(document(), &rollover), eOk);
    const OdDbObjectId line = addLine(0, 0, 4, 0);
    const OdDbObjectId other = addLine(0, 9, 4, 9);
    zarnClearRolloverLog();
    zarnCommandLine().clear();

    // The move to 2,0 rests on the first line without picking it, 50,50 is empty, and 2,9 both
    // rests on and picks the other line. That gives two rollovers but one selected object.
    EXPECT_EQ(select(L"~2,0\n~50,50\n2,9\n\n"), std::vector<OdDbObjectId>{other});
    removeSSgetFilterInputContextReactor(document(), &rollover);
    EXPECT_EQ(rollover.seen, (std::vector<OdDbFullSubentPath>{OdDbFullSubentPath(line, OdDbSubentId()),
                                                             OdDbFullSubentPath(other, OdDbSubentId())}));
    const std::wstring shown = zarnCommandLine().text();
    EXPECT_EQ(shown.find(L"~"), std::wstring::npos) << "moves are not typed:\n" << shown;
    EXPECT_EQ(shown.find(L"Invalid"), std::wstring::npos) << shown;
}

}  // namespace
