/*
 * Drives the selection set calls through the two-long names that stand for sets and entities. The
 * tests draw what they need with the fixture's helpers, build a set with kvedSSAdd or kvedSSGet,
 * and compare it with what they drew. How a member was selected is read from resbuf lists, either
 * node by node or flattened to text by describedAs, and the caller releases those lists with
 * odutRelRb. Sets have to be freed before a test ends, because the fixture's TearDown expects the
 * count of live sets to be zero.
 */
#include "SelectionTestSupport.h"

#include <array>
#include <cwchar>

namespace {

class SelectionSetsTest : public SelectionTest {};

TEST_F(SelectionSetsTest, AddDeleteAndReadMembers)
{
    const OdDbObjectId first = addLine(0, 0, 1, 0);
    const OdDbObjectId second = addLine(0, 1, 1, 1);
    AdsName firstName = {0, 0};
    AdsName secondName = {0, 0};
    oddbGetAdsName(firstName, first);
    oddbGetAdsName(secondName, second);

    AdsName ss = {0, 0};
    // With neither an entity nor a set given, the call makes an empty set. ASSERT is used because
    // the rest of the test works on ss.
    ASSERT_EQ(kvedSSAdd(nullptr, nullptr, ss), RTNORM);
    // Starts at -1 so that a call which reports success without writing the length fails the check
    // for 0.
    long length = -1;
    EXPECT_EQ(kvedSSLength(ss, &length), RTNORM);
    EXPECT_EQ(length, 0);

    // Adding to an existing set hands back that set's own name, so there is one set to free at the
    // end, not three.
    AdsName same = {0, 0};
    EXPECT_EQ(kvedSSAdd(firstName, ss, same), RTNORM);
    EXPECT_EQ(same[0], ss[0]);
    EXPECT_EQ(same[1], ss[1]);
    EXPECT_EQ(kvedSSAdd(secondName, ss, same), RTNORM);
    EXPECT_EQ(kvedSSAdd(firstName, ss, same), RTNORM) << "a member is not added twice";
    // Members come back in the order they were first added; adding the first line again neither
    // repeats nor moves it.
    EXPECT_EQ(members(ss), (std::vector<OdDbObjectId>{first, second}));
    EXPECT_EQ(kvedSSMemb(secondName, ss), RTNORM);

    EXPECT_EQ(kvedSSDel(secondName, ss), RTNORM);
    EXPECT_EQ(kvedSSDel(secondName, ss), RTERROR);
    EXPECT_EQ(kvedSSMemb(secondName, ss), RTERROR);
    AdsName entity = {0, 0};
    // One member is left, at index 0, so 1 is just past the end and -1 lies below the range.
    EXPECT_EQ(kvedSSName(ss, 1, entity), RTERROR);
    EXPECT_EQ(kvedSSName(ss, -1, entity), RTERROR);
    EXPECT_EQ(kvedSSFree(ss), RTNORM);
}

TEST_F(SelectionSetsTest, NamesThatAreNoSetOrEntityAreRefused)
{
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSAdd(nullptr, nullptr, ss), RTNORM);
    // Both longs are copied before the free, so the checks below use the old name whatever
    // kvedSSFree does to ss.
    AdsName freed = {ss[0], ss[1]};
    ASSERT_EQ(kvedSSFree(ss), RTNORM);

    long length = 0;
    AdsName bogusEntity = {999999, 1};
    AdsName result = {0, 0};
    EXPECT_EQ(kvedSSFree(freed), RTERROR);
    EXPECT_EQ(kvedSSLength(freed, &length), RTERROR);
    EXPECT_EQ(kvedSSAdd(nullptr, freed, result), RTERROR);
    // A null set name asks for a new set. If the entity were checked after making it, the refused
    // call would leave a set behind, which the count of 0 below rules out.
    EXPECT_EQ(kvedSSAdd(bogusEntity, nullptr, result), RTERROR);
    EXPECT_EQ(zarnSelectionSetCount(), 0) << "a refused addition makes no set";

    // An entity name is no set name, and the other way round.
    AdsName lineName = {0, 0};
    oddbGetAdsName(lineName, addLine(0, 0, 1, 0));
    EXPECT_EQ(kvedSSLength(lineName, &length), RTERROR);
}

TEST_F(SelectionSetsTest, LiveSetsAreCountedUntilFreed)
{
    // Gives the two kvedSSGet calls below something to find.
    addLine(0, 0, 1, 0);
    AdsName sets[3] = {};
    ASSERT_EQ(kvedSSAdd(nullptr, nullptr, sets[0]), RTNORM);
    ASSERT_EQ(kvedSSGet(L"_X", nullptr, nullptr, nullptr, sets[1]), RTNORM);
    ASSERT_EQ(kvedSSGet(L"_L", nullptr, nullptr, nullptr, sets[2]), RTNORM);
    EXPECT_EQ(zarnSelectionSetCount(), 3);
    for (AdsName& ss : sets)
        EXPECT_EQ(kvedSSFree(ss), RTNORM);
    EXPECT_EQ(zarnSelectionSetCount(), 0);
}

TEST_F(SelectionSetsTest, PickDetailsListThePointAndTheViewDirection)
{
    const OdDbObjectId line = addLine(0, 0, 4, 0);
    // The point lies 0.01 off the line, close enough to hit it. The list must give back the point
    // as passed, y 0.01, and not the nearest point on the line.
    const double at[3] = {2.0, 0.01, 0.0};
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_", at, nullptr, nullptr, ss), RTNORM);

    resbuf* details = nullptr;
    ASSERT_EQ(kvedSSNameX(&details, ss, 0), RTNORM);
    // The expected order is selection method, entity name, nesting flag, marker, a further short,
    // pick point and view direction.
    const short types[] = {RTSHORT, RTENAME, RTSHORT, RTLONG, RTSHORT, RT3DPOINT, RT3DPOINT};
    const resbuf* node = details;
    for (short type : types) {
        // Stops the test before a list that is too short is dereferenced.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->restype, type);
        node = node->rbnext;
    }
    // After seven steps the list must be at its end, so extra nodes fail as well.
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(details->resval.rint, kSelectPick);
    EXPECT_EQ(nameToId(details->rbnext->resval.rlname), line);
    EXPECT_EQ(details->rbnext->rbnext->resval.rint, 0) << "not nested";
    // Five steps from the head reach the sixth node, the first of the two RT3DPOINT nodes; the
    // view direction follows it.
    const resbuf* point = details->rbnext->rbnext->rbnext->rbnext->rbnext;
    EXPECT_DOUBLE_EQ(point->resval.rpoint[0], 2.0);
    EXPECT_DOUBLE_EQ(point->resval.rpoint[1], 0.01);
    EXPECT_DOUBLE_EQ(point->rbnext->resval.rpoint[2], 1.0) << "plan view";
    odutRelRb(details);

    // Index 1 is past the single member. The pointer still holds the address of the released list,
    // so the null check shows that a refused call clears it.
    EXPECT_EQ(kvedSSNameX(&details, ss, 1), RTERROR);
    EXPECT_EQ(details, nullptr);
    kvedSSFree(ss);
}

TEST_F(SelectionSetsTest, WindowMembersHaveNoPickPoints)
{
    addLine(0, 0, 1, 0);
    // The corners enclose the whole line from (0,0) to (1,0), as a window selection requires.
    const double corner1[3] = {-1, -1, 0};
    const double corner2[3] = {2, 1, 0};
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_W", corner1, corner2, nullptr, ss), RTNORM);
    resbuf* details = nullptr;
    ASSERT_EQ(kvedSSNameXEx(&details, ss, 0, 2), RTNORM);
    int count = 0;
    for (const resbuf* node = details; node; node = node->rbnext)
        ++count;
    // A pick gives seven nodes; here the list stops at four, with no point or direction after
    // them.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(details->resval.rint, kSelectWindow);
    odutRelRb(details);
    kvedSSFree(ss);
}

// The description as one structured list: its node types in order, with
// the points written as "x,y,z".
std::wstring describedAs(const AdsName ss, long index)
{
    resbuf* description = nullptr;
    // A refusal returns before there is a list to walk or release. The word cannot be confused
    // with a description, which starts with a bracket.
    if (kvedSSNameXEx(&description, ss, index, KV_SSNAMEX_DESCRIPTION) != RTNORM)
        return L"refused";
    std::wstring text;
    for (const resbuf* node = description; node; node = node->rbnext) {
        // Values are followed by a space and brackets are not, so a picked line reads "(1 name m0
        // (0 2,0,0 0,0,1 ))". The "m" tells the long marker from the shorts around it.
        switch (node->restype) {
        case RTLB: text += L"("; break;
        case RTLE: text += L")"; break;
        case RTSHORT: text += std::to_wstring(node->resval.rint) + L" "; break;
        case RTLONG: text += L"m" + std::to_wstring(node->resval.rlong) + L" "; break;
        case RTENAME: text += L"name "; break;
        case RT3DPOINT: {
            wchar_t point[80];
            std::swprintf(point, 80, L"%g,%g,%g ", node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
            text += point;
            break;
        }
        // A node type the switch doesn't know shows up as "?" and so fails the comparison instead
        // of vanishing from the text.
        default: text += L"? "; break;
        }
    }
    odutRelRb(description);
    return text;
}

TEST_F(SelectionSetsTest, DescriptionsTellHowEachMemberWasSelected)
{
    addLine(0, 0, 4, 0);
    const double onLine[3] = {2, 0, 0};
    const double corner1[3] = {-1, -1, 0};
    const double corner2[3] = {5, 1, 0};
    // The temporary arrays live until the end of this statement, which is as long as their
    // pointers are needed to build the list.
    resbuf* fence = odutBuildList(RT3DPOINT, std::array<double, 3>{1, -1, 0}.data(), RT3DPOINT,
                                  std::array<double, 3>{1, 1, 0}.data(), RTNONE);
    // Window and crossing members carry -4, which recurs at the head of a second group holding the
    // corners. That group starts at the first corner given, then takes the second corner's x with
    // the first one's y: (-1,-1) and (5,1) give -1,-1, then 5,-1, then 5,1, then -1,1. The
    // crossing passes its corners the other way round and therefore starts at 5,1.
    const struct {
        const wchar_t* mode;
        const void* pt1;
        const void* pt2;
        const wchar_t* description;
    } cases[] = {
        {L"_", onLine, nullptr, L"(1 name m0 (0 2,0,0 0,0,1 ))"},
        {L"_W", corner1, corner2, L"(2 name m0 -4 )(-4 (0 -1,-1,0 0,0,1 )(0 5,-1,0 0,0,1 )(0 5,1,0 0,0,1 )(0 -1,1,0 0,0,1 ))"},
        {L"_C", corner2, corner1, L"(3 name m0 -4 )(-4 (0 5,1,0 0,0,1 )(0 -1,1,0 0,0,1 )(0 -1,-1,0 0,0,1 )(0 5,-1,0 0,0,1 ))"},
        {L"_F", fence, nullptr, L"(4 name m0 (0 1,-1,0 0,0,1 )(0 1,1,0 0,0,1 ))"},
        {L"_L", nullptr, nullptr, L"(0 name 0 0 )"},
        {L"A", nullptr, nullptr, L"(0 name 0 0 )"},
    };
    for (const auto& c : cases) {
        AdsName ss = {0, 0};
        ASSERT_EQ(kvedSSGet(c.mode, c.pt1, c.pt2, nullptr, ss), RTNORM) << c.mode;
        EXPECT_EQ(describedAs(ss, 0), c.description) << c.mode;
        // The drawing holds one line, so index 1 is past the end however the set was made.
        EXPECT_EQ(describedAs(ss, 1), L"refused");
        kvedSSFree(ss);
    }
    // Released after the loop because the fence case points into this list.
    odutRelRb(fence);
}

TEST_F(SelectionSetsTest, PolylinePicksCarryTheSegmentAsMarker)
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(4, 0));
    polyline->addVertexAt(2, OdGePoint2d(4, 4));
    append(polyline);
    // append took its own copy of the pointer, so this one still holds the polyline open. It is
    // let go before the selection has to open the object.
    polyline.release();
    const double onSecond[3] = {4.0, 2.0, 0.0};
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_", onSecond, nullptr, nullptr, ss), RTNORM);
    resbuf* details = nullptr;
    ASSERT_EQ(kvedSSNameX(&details, ss, 0), RTNORM);
    const resbuf* marker = details->rbnext->rbnext->rbnext;
    EXPECT_EQ(marker->restype, RTLONG);
    // Segments count from 1: (0,0) to (4,0) is the first, and (4,2) lies on the second, from (4,0)
    // to (4,4).
    EXPECT_EQ(marker->resval.rlong, 2);
    odutRelRb(details);
    kvedSSFree(ss);
}

TEST_F(SelectionSetsTest, NestedPickListsContainersAndTheBlockTransform)
{
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Tick", OdGePoint3d(5, 5, 0), inner);
    // The block's line runs from (0,0) to (1,0); inserted at (5,5) it spans (5,5) to (6,5), so
    // this point is its middle.
    const double onInner[3] = {5.5, 5.0, 0.0};
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_:N", onInner, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), std::vector<OdDbObjectId>{inner});

    resbuf* details = nullptr;
    ASSERT_EQ(kvedSSNameX(&details, ss, 0), RTNORM);
    std::vector<OdDbObjectId> names;
    std::vector<OdGePoint3d> points;
    for (const resbuf* node = details; node; node = node->rbnext) {
        if (node->restype == RTENAME)
            names.push_back(nameToId(node->resval.rlname));
        if (node->restype == RT3DPOINT)
            points.emplace_back(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
    }
    EXPECT_EQ(details->rbnext->rbnext->resval.rint, 1) << "nested";
    // The names run from the innermost entity outwards: the line in the block, then the reference
    // that contains it.
    EXPECT_EQ(names, (std::vector<OdDbObjectId>{inner, reference}));
    ASSERT_EQ(points.size(), 6u) << "pick point, direction, three axes and the origin";
    EXPECT_EQ(points[2], OdGePoint3d(1, 0, 0));
    // Index 2 is the X axis and index 5 the origin of the block transform, which equals the
    // insertion point because the reference is neither scaled nor rotated.
    EXPECT_EQ(points[5], OdGePoint3d(5, 5, 0));
    odutRelRb(details);

    OdArray<OdDbObjectId> path;
    OdGeMatrix3d xform;
    // Asks the set itself for the same path and transform, past the resbuf interface. The path
    // counts the line as well as its container, hence 2.
    ASSERT_TRUE(gRxSSPool()->find(ss)->containerPathAt(0, path, xform));
    EXPECT_EQ(path.length(), 2u);
    EXPECT_EQ(xform.getCsOrigin(), OdGePoint3d(5, 5, 0));
    // Freed before ss is used again; the next kvedSSGet overwrites the name, and the old set could
    // no longer be reached.
    kvedSSFree(ss);

    // Without ":N" the pick takes the block reference itself.
    ASSERT_EQ(kvedSSGet(L"_", onInner, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), std::vector<OdDbObjectId>{reference});
    kvedSSFree(ss);
}

TEST_F(SelectionSetsTest, PickFirstSetIsSetReadAndUsedByImpliedSelection)
{
    const OdDbObjectId line = addLine(0, 0, 1, 0);
    AdsName lineName = {0, 0};
    oddbGetAdsName(lineName, line);
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSAdd(lineName, nullptr, ss), RTNORM);
    ASSERT_EQ(kvedSSSetFirst(ss, nullptr), RTNORM);
    // The caller's set is freed straight away, yet the line is still read back below, so the
    // pickfirst set doesn't depend on the set it was made from.
    kvedSSFree(ss);

    // A non-null dummy, never dereferenced, so that the null check proves the call wrote the
    // pointer.
    resbuf* grips = reinterpret_cast<resbuf*>(1);
    resbuf* picked = nullptr;
    ASSERT_EQ(kvedSSGetFirst(&grips, &picked), RTNORM);
    EXPECT_EQ(grips, nullptr);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->restype, RTPICKS);
    EXPECT_EQ(members(picked->resval.rlname), std::vector<OdDbObjectId>{line});
    // The returned set is the caller's to free, and its name is stored in the list, so the set
    // goes first and the list after it.
    kvedSSFree(picked->resval.rlname);
    odutRelRb(picked);

    ASSERT_EQ(kvedSSGet(L"I", nullptr, nullptr, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), std::vector<OdDbObjectId>{line});
    kvedSSFree(ss);

    setShortVar(L"PICKFIRST", 0);
    EXPECT_EQ(kvedSSGet(L"I", nullptr, nullptr, nullptr, ss), RTERROR) << "PICKFIRST off";
    setShortVar(L"PICKFIRST", 1);

    // Two nulls clear the pickfirst set. Reading it then still succeeds and gives a null list, not
    // an error.
    ASSERT_EQ(kvedSSSetFirst(nullptr, nullptr), RTNORM);
    ASSERT_EQ(kvedSSGetFirst(nullptr, &picked), RTNORM);
    EXPECT_EQ(picked, nullptr);
}

TEST_F(SelectionSetsTest, CallbacksAreKeptUntilReplaced)
{
    // A lambda without captures converts to a plain function pointer, so the pointers read back
    // can be compared with it.
    const KvSSInputCallback callback = [](const wchar_t*) -> resbuf* { return nullptr; };
    KvSSInputCallback found = nullptr;
    EXPECT_EQ(kvedSSSetKwordCallbackPtr(callback), RTNORM);
    EXPECT_EQ(kvedSSGetKwordCallbackPtr(&found), RTNORM);
    EXPECT_EQ(found, callback);
    EXPECT_EQ(kvedSSSetOtherCallbackPtr(callback), RTNORM);
    EXPECT_EQ(kvedSSGetOtherCallbackPtr(&found), RTNORM);
    EXPECT_EQ(found, callback);
    EXPECT_EQ(kvedSSGetOtherCallbackPtr(nullptr), RTERROR);
    // The registrations outlast the calls that made them, so both are cleared before the test
    // ends.
    kvedSSSetKwordCallbackPtr(nullptr);
    kvedSSSetOtherCallbackPtr(nullptr);
}

}  // namespace
