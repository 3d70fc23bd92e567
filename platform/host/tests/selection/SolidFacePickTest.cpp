// Faces of 3D solids picked with kvedSelectFaces: the face nearest the
// viewer under a point, Remove, Add, Undo, ALL, another solid's face, and
// the results 0, 2 and 3.
#include "SelectionTestSupport.h"

#include <host/SolidSubentitySelector.h>

#include <drawing/Db3dSolid.h>

#include <string>
#include <vector>

namespace {

class SolidFacePick : public SelectionTest {
protected:
    static OdDbObjectId addBox(const OdGePoint3d& low, const OdGePoint3d& high)
    {
        OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
        const OdGeVector3d size = high - low;
        EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
        solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2));
        return append(solid);
    }

    // The faces picked (their z range as the check of which), the result.
    int pick(const wchar_t* answers, OdDbObjectId& solid, std::vector<OdGsMarker>& faces)
    {
        zarnEditorInput().queue(answers);
        OdArray<OdDbSubentId*> list;
        const int result = kvedSelectFaces(solid, list);
        faces.clear();
        for (OdDbSubentId* id : list) {
            EXPECT_EQ(id->type(), OdDb::kFaceSubentType);
            faces.push_back(id->index());
            delete id;
        }
        return result;
    }

    // The face of the solid whose extents lie at height z.
    static OdGsMarker faceAtHeight(const OdDbObjectId& id, double z)
    {
        OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
        for (int i = 1; i <= solid->numFaces(); ++i) {
            OdDbEntityPtr face = solid->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, i));
            OdGeExtents3d extents;
            face->getGeomExtents(extents);
            if (std::abs(extents.minPoint().z - z) < 1e-9 && std::abs(extents.maxPoint().z - z) < 1e-9)
                return i;
        }
        return 0;
    }
};

TEST_F(SolidFacePick, APointTakesTheFaceNearestTheViewer)
{
    const OdDbObjectId low = addBox({0, 0, 0}, {10, 10, 10});
    const OdDbObjectId high = addBox({2, 2, 20}, {4, 4, 30});
    OdDbObjectId solid;
    std::vector<OdGsMarker> faces;
    EXPECT_EQ(pick(L"5,5\n\n", solid, faces), 0);
    EXPECT_EQ(solid, low);
    EXPECT_EQ(faces, std::vector<OdGsMarker>{faceAtHeight(low, 10)});
    EXPECT_EQ(pick(L"3,3\n\n", solid, faces), 0);
    EXPECT_EQ(solid, high) << "the box above hides the one below";
    EXPECT_EQ(faces, std::vector<OdGsMarker>{faceAtHeight(high, 30)});
    // A point typed on an edge takes the face seen there, not nothing.
    EXPECT_EQ(pick(L"10,5\n\n", solid, faces), 0);
    EXPECT_EQ(solid, low);
    EXPECT_EQ(faces, std::vector<OdGsMarker>{faceAtHeight(low, 10)});
}

TEST_F(SolidFacePick, RemoveAddUndoAndAll)
{
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
    OdDbObjectId solid;
    std::vector<OdGsMarker> faces;
    EXPECT_EQ(pick(L"5,5\nR\n5,5\n\n", solid, faces), 3) << "picked, then removed";
    EXPECT_TRUE(faces.empty());
    EXPECT_EQ(pick(L"5,5\nR\n5,5\nU\n\n", solid, faces), 0) << "the removal undone";
    EXPECT_EQ(faces.size(), 1u);
    EXPECT_EQ(pick(L"5,5\nALL\n\n", solid, faces), 0);
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_EQ(pick(L"5,5\nALL\nU\n\n", solid, faces), 0);
    EXPECT_EQ(faces.size(), 1u);
    EXPECT_EQ(pick(L"5,5\nR\nA\n5,5\n\n", solid, faces), 0) << "back in add mode";
    EXPECT_EQ(faces.size(), 1u);
    solid = box;
    EXPECT_EQ(pick(L"ALL\n\n", solid, faces), 0) << "ALL of a preset solid";
    EXPECT_EQ(faces.size(), 6u);
}

TEST_F(SolidFacePick, AFaceOfAnotherSolidStartsOverOnIt)
{
    addBox({0, 0, 0}, {10, 10, 10});
    const OdDbObjectId other = addBox({20, 0, 0}, {30, 10, 10});
    OdDbObjectId solid;
    std::vector<OdGsMarker> faces;
    EXPECT_EQ(pick(L"5,5\n25,5\n\n", solid, faces), 0);
    EXPECT_EQ(solid, other);
    EXPECT_EQ(faces, std::vector<OdGsMarker>{faceAtHeight(other, 10)});
}

TEST_F(SolidFacePick, NothingAndCancel)
{
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
    OdDbObjectId solid;
    std::vector<OdGsMarker> faces;
    EXPECT_EQ(pick(L"50,50\n60,60\n\n", solid, faces), 3) << "an empty window";
    EXPECT_TRUE(printed(L"No face found."));
    EXPECT_EQ(pick(L"5,5\n", solid, faces), 2) << "the input runs out";
    EXPECT_TRUE(faces.empty());
    OdDbEntityPtr entity = OdDbEntity::cast(box.openObject().get());
    EXPECT_FALSE(entity->isHighlighted());
}

TEST_F(SolidFacePick, WindowAndCrossingAsTheDisplayDrawsTheFaces)
{
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
    addBox({20, 0, 0}, {30, 10, 10});
    OdDbObjectId solid;
    std::vector<OdGsMarker> faces;
    // From above every face of the box lies inside a window round it.
    EXPECT_EQ(pick(L"-1,-1\n11,11\n\n", solid, faces), 0);
    EXPECT_EQ(solid, box);
    EXPECT_EQ(faces.size(), 6u);
    // A crossing over the right side: the top, the bottom and that side.
    EXPECT_EQ(pick(L"12,4\n8,6\n\n", solid, faces), 0);
    EXPECT_EQ(solid, box);
    EXPECT_EQ(faces.size(), 3u);
    // In remove mode a window takes its faces off.
    EXPECT_EQ(pick(L"-1,-1\n11,11\nR\n12,4\n8,6\n\n", solid, faces), 0);
    EXPECT_EQ(faces.size(), 3u);
}

}  // namespace
