// One pick, also inside block references: the entity, the pick point, the
// block's transform and the containers innermost first.
#include "selection/SelectionTestSupport.h"

#include <host/EntitySelect.h>
#include <host/NestedEntitySelect.h>
#include <host/SysVars.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/DbVertex.h>
#include <drawing/GeMatrix3d.h>

namespace {

// Holds the output arguments of the picks as members, so that each test can read them after the
// call and the container list is released even when an assertion ends the test early.
class NestedPick : public SelectionTest {
protected:
    // Queues the answer before calling, since the prompt reads it at once. The 0 means that the
    // point is asked for and not taken from the argument.
    int pick(const wchar_t* answer)
    {
        input(answer);
        return kvedNEntSelP(L"\nSelect a line: ", entity, point, 0, xform, &containers);
    }
    void TearDown() override
    {
        odutRelRb(containers);
        SelectionTest::TearDown();
    }

    // Copies the array row by row, so the translation comes from the last entry of each of the
    // first three rows. It lets the tests compare with an ordinary matrix.
    static OdGeMatrix3d matrixOf(const double (&rows)[4][4])
    {
        OdGeMatrix3d matrix;
        for (unsigned row = 0; row < 4; ++row)
            for (unsigned column = 0; column < 4; ++column)
                matrix(row, column) = rows[row][column];
        return matrix;
    }
    // Follows the list in its own order, which matters because the order of the containers is part
    // of what is tested. No list gives no ids.
    static std::vector<OdDbObjectId> idsOf(const resbuf* list)
    {
        std::vector<OdDbObjectId> ids;
        for (const resbuf* node = list; node; node = node->rbnext) {
            EXPECT_EQ(node->restype, RTENAME);
            ids.push_back(nameToId(node->resval.rlname));
        }
        return ids;
    }

    AdsName entity = {0, 0};
    double point[3] = {0, 0, 0};
    double xform[4][4] = {};
    resbuf* containers = nullptr;
};

TEST_F(NestedPick, AnEntityOfTheSpaceComesWithTheIdentity)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    ASSERT_EQ(pick(L"5,0"), RTNORM);
    EXPECT_EQ(nameToId(entity), line);
    EXPECT_EQ(OdGePoint3d(point[0], point[1], point[2]), OdGePoint3d(5, 0, 0));
    // The entity's coordinates are already those of the space, so there is nothing to transform
    // and no container to report.
    EXPECT_TRUE(matrixOf(xform).isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_EQ(containers, nullptr);
    EXPECT_EQ(zarnPromptLog().back().function, L"kvedNEntSelP");
    EXPECT_EQ(zarnPromptLog().back().prompt, L"\nSelect a line: ");
}

TEST_F(NestedPick, AnEntityInABlockComesWithItsTransformAndContainer)
{
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Unit", OdGePoint3d(100, 50, 0), inner);
    ASSERT_EQ(pick(L"100.5,50"), RTNORM);
    // The id is that of the line in the block's definition, shared by all its references. The
    // transform and the container are what tell this occurrence apart: (0.5, 0) in the block
    // becomes (100.5, 50).
    EXPECT_EQ(nameToId(entity), inner);
    EXPECT_TRUE(matrixOf(xform).isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0))));
    EXPECT_EQ(idsOf(containers), std::vector<OdDbObjectId>{reference});
}

TEST_F(NestedPick, ContainersComeInnermostFirst)
{
    OdDbObjectId line;
    addBlockReference(L"Inner", OdGePoint3d(0, 0, 0), line);
    // A block holding a reference to Inner at (5,0), inserted at (20,0).
    OdDbObjectId innerBlock, outerId;
    {
        // The table and the new record close at the end of this block, so that the outer record
        // can be opened again to take the reference.
        OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        innerBlock = blocks->getAt(L"Inner");
        OdDbBlockTableRecordPtr outer = OdDbBlockTableRecord::createObject();
        outer->setName(L"Outer");
        outerId = blocks->add(outer);
    }
    OdDbBlockReferencePtr innerReference = OdDbBlockReference::createObject();
    innerReference->setBlockTableRecord(innerBlock);
    innerReference->setPosition(OdGePoint3d(5, 0, 0));
    const OdDbObjectId nested = append(innerReference, outerId);
    OdDbBlockReferencePtr outerReference = OdDbBlockReference::createObject();
    outerReference->setBlockTableRecord(outerId);
    outerReference->setPosition(OdGePoint3d(20, 0, 0));
    const OdDbObjectId top = append(outerReference);

    // Both references are closed before the pick has to read them.
    innerReference.release();
    outerReference.release();
    // Taking off the outer position 20 and the inner position 5 leaves 0.5, a point on the line in
    // Inner's own coordinates.
    ASSERT_EQ(pick(L"25.5,0"), RTNORM);
    EXPECT_EQ(nameToId(entity), line);
    EXPECT_EQ(idsOf(containers), (std::vector<OdDbObjectId>{nested, top}));
    // The two insertions combine into one transform, 20 + 5 = 25, from the innermost block
    // straight to the space.
    EXPECT_TRUE(matrixOf(xform).isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(25, 0, 0))));
}

// Old-style polylines are picked by the vertex that starts the segment.
TEST_F(NestedPick, AVertexPolylineGivesTheVertexOfTheSegmentPicked)
{
    OdDbObjectId second;
    OdDbObjectId polylineId;
    {
        OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
        // The polyline joins the database before its vertices are added, because their ids are
        // needed later to compare with the pick.
        polylineId = append(polyline);
        for (double x : {0.0, 10.0, 20.0}) {
            OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
            vertex->setPosition(OdGePoint3d(x, 0, 0));
            const OdDbObjectId id = polyline->appendVertex(vertex);
            if (x == 10.0)
                second = id;
        }
    }
    // The point lies between the vertices at 10 and 20, so the one at 10 starts the segment.
    ASSERT_EQ(pick(L"15,0"), RTNORM);
    EXPECT_EQ(nameToId(entity), second);
    {
        OdDb2dPolylinePtr polyline = polylineId.safeOpenObject(OdDb::kForWrite);
        // Only the type changes, the vertices stay the same. The same pick must now give the
        // polyline and not a vertex.
        polyline->setPolyType(OdDb::k2dCubicSplinePoly);
    }
    ASSERT_EQ(pick(L"15,0"), RTNORM);
    EXPECT_EQ(nameToId(entity), polylineId) << "a spline-fit polyline has no segment ends";
}

TEST_F(NestedPick, APointOnNothingIsAnError)
{
    addLine(0, 0, 10, 0);
    EXPECT_EQ(pick(L"50,50"), RTERROR);
    // A miss also clears the entity name, so a name left from an earlier pick cannot be taken for
    // a result.
    EXPECT_EQ(entity[0], 0);
    EXPECT_EQ(zarnPromptLog().back().status, RTERROR);
    resbuf number{};
    ASSERT_EQ(kvedGetVar(L"ERRNO", &number), RTNORM);
    EXPECT_EQ(number.resval.rint, 7);
}

TEST_F(NestedPick, KeywordsEnterAndTheEndOfInputAreThePrompts)
{
    // The capital in the keyword marks its shortest form, so L alone is enough. The setting lasts
    // for one prompt, and the later calls have no keywords.
    kvedInitGet(0, L"Last");
    EXPECT_EQ(pick(L"L"), RTKWORD);
    EXPECT_EQ(pick(L"\n"), RTNONE);
    // Nothing is queued for this call. The end of input cancels the prompt, which is not the same
    // as an Enter.
    EXPECT_EQ(kvedNEntSelP(L"\nSelect a line: ", entity, point, 0, xform, &containers), RTCAN);
}

// Enter and a miss tell themselves by ERRNO, for both picks; where input
// bit 1 forbids Enter, Enter is an error rather than asked again.
TEST_F(NestedPick, EnterAndAMissSetErrno)
{
    addLine(0, 0, 10, 0);
    // Enter gives error number 52 whether it is allowed or not, and only the status differs. A
    // forbidden Enter and a miss share the status RTERROR, so there the number is what tells them
    // apart.
    const struct {
        const char* name;
        int initBits;
        const wchar_t* answer;
        int status;
        short errorNumber;
    } cases[] = {
        {"Enter allowed", 0, L"\n", RTNONE, 52},
        {"Enter forbidden", RSG_NONULL, L"\n", RTERROR, 52},
        {"a miss", RSG_NONULL, L"50,50", RTERROR, 7},
    };
    for (bool nested : {false, true}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.name) + (nested ? " nested" : " plain"));
            // The bits hold for the next prompt only, so they are set anew in every round.
            kvedInitGet(test.initBits, nullptr);
            input(test.answer);
            const int status = nested ? kvedNEntSelP(nullptr, entity, point, 0, xform, nullptr)
                                      : kvedEntSel(nullptr, entity, point);
            EXPECT_EQ(status, test.status);
            EXPECT_EQ(zarnPromptLog().back().status, test.status);
            resbuf number{};
            ASSERT_EQ(kvedGetVar(L"ERRNO", &number), RTNORM);
            EXPECT_EQ(number.resval.rint, test.errorNumber);
        }
    }
}

TEST_F(NestedPick, APickPointGivenIsTakenWithoutAsking)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    // With y and z still 0 this is the point (2, 0, 0) on the line. It is an input here, where the
    // other tests only read it back.
    point[0] = 2;
    const size_t prompts = zarnPromptLog().size();
    ASSERT_EQ(kvedNEntSelP(nullptr, entity, point, 1, xform, nullptr), RTNORM);
    EXPECT_EQ(nameToId(entity), line);
    // The log has not grown, so the pick was made without a prompt.
    EXPECT_EQ(zarnPromptLog().size(), prompts);
}

// kvedEntSel: the entity of the space picked, never one inside a block.
TEST_F(NestedPick, APlainPickGivesTheEntityOfTheSpaceAndThePoint)
{
    const OdDbObjectId line = addLine(0, 0, 10, 0);
    OdDbObjectId inner;
    const OdDbObjectId reference = addBlockReference(L"Unit", OdGePoint3d(100, 50, 0), inner);
    // The block reference stands at the same place as in the nested tests, but here the pick must
    // return the reference and not the line inside it.
    const struct {
        const char* name;
        const wchar_t* answer;
        int status;
        OdDbObjectId picked;
    } cases[] = {
        {"a line", L"5,0", RTNORM, line},
        {"a block reference", L"100.5,50", RTNORM, reference},
        {"nothing there", L"50,50", RTERROR, OdDbObjectId()},
        {"Enter", L"\n", RTNONE, OdDbObjectId()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        input(test.answer);
        // No point picked in the table has a negative x, so -1 marks a value the call did not
        // write. The successful picks lie at x = 5 and x = 100.5.
        point[0] = point[1] = point[2] = -1;
        EXPECT_EQ(kvedEntSel(L"\nSelect object: ", entity, point), test.status);
        EXPECT_EQ(zarnPromptLog().back().function, L"kvedEntSel");
        if (test.status == RTNORM) {
            EXPECT_EQ(nameToId(entity), test.picked);
            EXPECT_GE(point[0], 0.0) << "the pick point comes back";
        } else {
            // For a miss as for Enter the name comes back cleared.
            EXPECT_EQ(entity[0], 0);
        }
    }
    EXPECT_EQ(kvedEntSel(nullptr, entity, point), RTCAN) << "the input ran out";
}

// "L" picks the last entity of the space, unless the caller's keyword is L.
TEST_F(NestedPick, LastTakesTheLastEntityOfTheSpace)
{
    addLine(0, 0, 10, 0);
    OdDbObjectId inner;
    // The reference is added after the line, which makes it the last entity of the space.
    const OdDbObjectId reference = addBlockReference(L"Unit", OdGePoint3d(100, 50, 0), inner);
    input(L"L");
    ASSERT_EQ(kvedEntSel(nullptr, entity, point), RTNORM);
    EXPECT_EQ(nameToId(entity), reference);
    EXPECT_EQ(point[0], 0.0);
    // The whole word works as well as the letter, in small letters too.
    input(L"last");
    ASSERT_EQ(kvedNEntSelP(L"\nSelect a line: ", entity, point, 0, xform, &containers), RTNORM);
    EXPECT_EQ(nameToId(entity), reference);
    // Even the nested pick gives the reference itself, as no point was given that could lead to a
    // line inside the block. There is thus no container.
    EXPECT_EQ(containers, nullptr);
    EXPECT_EQ(zarnPromptLog().back().function, L"kvedNEntSelP");
    // The names after the underscore are the global forms of those before it. With them set, the
    // same L that took the last entity above now answers with a keyword.
    kvedInitGet(0, L"Line Last _Line Last");
    input(L"L");
    EXPECT_EQ(kvedEntSel(nullptr, entity, point), RTKWORD) << "the caller's keyword comes first";
}

}  // namespace
