// Picks with ":T" in a layout's paper space: a point inside a floating
// viewport reaches the model-space entity its view shows there, by the
// viewport's boundary, state and frozen layers; nested picks keep model
// space's containers. And the pointer the editor leaves on each point.
#include "SelectionTestSupport.h"

#include "selection/SelectionScene.h"

#include <host/Coordinates.h>
#include <host/DrawingView.h>
#include <host/Editor.h>
#include <host/EditorInput.h>
#include <host/System.h>

#include <drawing/Db3dSolid.h>
#include <drawing/GeExtents3d.h>
#include <drawing/DbViewport.h>
#include <drawing/DbLayout.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/GeAngle.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>

namespace {

// What kvedSSNameX tells of a member picked.
struct PickedMember {
    OdDbObjectId id;
    int marker = 0;
    OdGePoint3d point;
    OdGeVector3d direction;
    std::vector<OdDbObjectId> containers;
};

class ViewportPick : public SelectionTest {
protected:
    // The floating viewport: 100 x 80 about paper (200, 150), two paper
    // units per model unit, looking down at the model around (100, 50).
    struct View {
        // The view's middle is the target plus the view centre, here (100, 40) plus (0, 10), which
        // is model (100, 50). Keeping the two apart shows up code that uses only one of them.
        OdGePoint3d target{100, 40, 0};
        OdGePoint2d viewCenter{0, 10};
        double twist = 0.0;
    };

    // The overall viewport is appended first because a layout's first viewport stands for the
    // sheet itself. The floating one comes second and is the one the picks go through. The view is
    // set only once m_viewport holds its id, as setView opens the viewport by that id.
    void SetUp() override
    {
        SelectionTest::SetUp();
        const OdDbObjectId paper = database()->getPaperSpaceId();
        OdDbViewportPtr overall = OdDbViewport::createObject();
        overall->setCenterPoint(OdGePoint3d(210, 148.5, 0));
        overall->setWidth(420);
        overall->setHeight(297);
        overall->setViewCenter(OdGePoint2d(210, 148.5));
        overall->setViewHeight(297);
        append(overall, paper);
        overall.release();
        OdDbViewportPtr floating = OdDbViewport::createObject();
        floating->setCenterPoint(OdGePoint3d(200, 150, 0));
        floating->setWidth(100);
        floating->setHeight(80);
        // A view 40 units high on a viewport 80 high gives the two paper units per model unit that
        // onPaper counts on. Changing either height means changing the factor there.
        floating->setViewHeight(40);
        m_viewport = append(floating, paper);
        // The viewport is still open for write from being appended. It has to be closed here,
        // since setView opens it for write again.
        floating.release();
        setView(View{});
        ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
        // TILEMODE 0 enters the layout, and CVPORT 1 makes paper space itself current instead of
        // the model seen through the floating viewport. The picks therefore start from paper
        // coordinates.
        ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    }

    // Gives the viewport a view and remembers the same numbers in m_view, so that onPaper computes
    // with what the viewport really shows. It also switches the viewport on, which a test relies
    // on after having turned it off. The viewport closes again when the method returns, before a
    // pick reads it.
    void setView(const View& view)
    {
        m_view = view;
        OdDbViewportPtr viewport = OdDbViewport::cast(m_viewport.openObject(OdDb::kForWrite).get());
        viewport->setViewTarget(view.target);
        viewport->setViewCenter(view.viewCenter);
        viewport->setTwistAngle(view.twist);
        viewport->setOn();
    }

    // Where a model point of the view's plane shows on paper: its display
    // point turned by the twist, moved from the view's centre to the
    // viewport's and scaled by 80 / 40.
    OdGePoint3d onPaper(const OdGePoint3d& model) const
    {
        // With the default view, model (105, 51) is (5, 11) from the target, (5, 1) from the view
        // centre and so paper (210, 152). With target (95, 50), centre (-3, 2) and a quarter turn,
        // the offset (10, 1) turns to (-1, 10), which is (2, 8) from the centre and paper (204,
        // 166). Height is ignored, which holds only while the view looks straight down.
        const OdGeVector3d offset = model - m_view.target;
        const double c = std::cos(m_view.twist), s = std::sin(m_view.twist);
        const double x = c * offset.x - s * offset.y, y = s * offset.x + c * offset.y;
        return OdGePoint3d(200 + (x - m_view.viewCenter.x) * 2, 150 + (y - m_view.viewCenter.y) * 2, 0);
    }

    static OdDbObjectId addBox(const OdGePoint3d& centre, double size)
    {
        OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
        EXPECT_EQ(solid->createBox(size, size, size), eOk);
        // createBox centres the solid on the origin, so moving it by the centre's vector is
        // enough. A size of 10 at (100, 50, 0) spans x 95 to 105, y 45 to 55 and z -5 to 5.
        solid->transformBy(OdGeMatrix3d::translation(centre.asVector()));
        return append(solid);
    }

    // The one member a pick at the paper point selects, or nothing.
    static std::optional<PickedMember> pickAt(const wchar_t* mode, const OdGePoint3d& paperPoint)
    {
        const double at[3] = {paperPoint.x, paperPoint.y, paperPoint.z};
        AdsName ss = {0, 0};
        // Any status but RTNORM counts as nothing picked, so callers can test the optional instead
        // of a status code.
        if (kvedSSGet(mode, at, nullptr, nullptr, ss) != RTNORM)
            return std::nullopt;
        long length = 0;
        kvedSSLength(ss, &length);
        EXPECT_EQ(length, 1);
        resbuf* details = nullptr;
        EXPECT_EQ(kvedSSNameX(&details, ss, 0), RTNORM);
        // The details are a list of their own, so the set can be freed before they are read.
        kvedSSFree(ss);
        PickedMember member;
        int points = 0;
        const resbuf* item = details;
        // The list is read mostly by position: item 1 is the entity, item 3 the marker, and entity
        // names after that are containers. Items that fit no branch are passed over.
        for (int index = 0; item; item = item->rbnext, ++index) {
            if (index == 1)
                member.id = nameToId(item->resval.rlname);
            else if (index == 3)
                member.marker = static_cast<int>(item->resval.rlong);
            else if (index > 3 && item->restype == RTENAME)
                member.containers.push_back(nameToId(item->resval.rlname));
            else if (item->restype == RT3DPOINT && points < 2) {
                // Points are told by their order and not their index: the first is the pick point
                // and the second the direction. Later points are ignored.
                const OdGePoint3d value(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
                if (points++ == 0)
                    member.point = value;
                else
                    member.direction = value.asVector();
            }
        }
        // The caller owns the list, and everything needed from it has been copied into the member
        // by now.
        odutRelRb(details);
        return member;
    }

    OdDbObjectId m_viewport;
    View m_view;
};

// The layout's own viewport (its first) is the sheet: ALL and windows
// leave it (ERASE ALL in a layout erased it); a filter alone still finds it.
TEST_F(ViewportPick, OnlyAFilterAloneTakesTheLayoutsOwnViewport)
{
    // The sheet's id is read in a block of its own so that the paper space record and the layout
    // are closed before the selections run.
    OdDbObjectId sheet;
    {
        OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject();
        OdDbLayoutPtr layout = paper->getLayoutId().safeOpenObject();
        sheet = layout->overallVportId();
    }
    ASSERT_FALSE(sheet.isNull());
    // Runs one selection without a filter and returns its members. A selection that finds nothing
    // gives an empty list, so the checks below need no status. The set is freed once its ids are
    // copied.
    const auto selected = [](const wchar_t* mode, const double* first, const double* second) {
        AdsName ss = {0, 0};
        std::vector<OdDbObjectId> ids;
        if (kvedSSGet(mode, first, second, nullptr, ss) == RTNORM) {
            ids = members(ss);
            kvedSSFree(ss);
        }
        return ids;
    };
    const auto has = [](const std::vector<OdDbObjectId>& ids, const OdDbObjectId& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // These corners enclose the sheet, which runs from 0 to 420 by 0 to 297, as well as the
    // floating viewport. If the sheet is missing from the result, it was left out and not merely
    // outside the window.
    const double low[3] = {-1e4, -1e4, 0}, high[3] = {1e4, 1e4, 0};
    const std::vector<OdDbObjectId> all = selected(L"A", nullptr, nullptr);
    EXPECT_TRUE(has(all, m_viewport));
    EXPECT_FALSE(has(all, sheet));
    const std::vector<OdDbObjectId> window = selected(L"W", low, high);
    EXPECT_TRUE(has(window, m_viewport));
    EXPECT_FALSE(has(window, sheet));
    EXPECT_FALSE(has(selected(L"C", low, high), sheet));
    EXPECT_TRUE(has(selected(L"X", nullptr, nullptr), sheet));
}

TEST_F(ViewportPick, APointInTheViewportPicksWhatItsViewShowsThere)
{
    // The box lies in model space and nothing is drawn in paper space at the point, so a hit can
    // come only through the viewport.
    const OdDbObjectId box = addBox(OdGePoint3d(100, 50, 0), 10);
    struct Case {
        const char* name;
        View view;
    };
    // In the second case the view's middle falls on model (97, 53): the centre (-3, 2) turned back
    // by a quarter is (2, 3) from the target. A twist applied the wrong way round would miss the
    // box's side.
    const Case cases[] = {
        {"plan view, target and centre apart", View{}},
        {"twisted a quarter turn", View{OdGePoint3d(95, 50, 0), OdGePoint2d(-3, 2), kHalfPi}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setView(c.view);
        // The box's right side, seen edge on from above.
        const OdGePoint3d side(105, 51, 0);
        const std::optional<PickedMember> picked = pickAt(L":T", onPaper(side));
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->id, box);
        // The pick went in as a paper point, (210, 152) in the first case, yet the point reported
        // is the model point under it.
        EXPECT_TRUE(picked->point.isEqualTo(side, OdGeTol(1e-9))) << picked->point.x << "," << picked->point.y;
        // The direction is also given in model space. It points along +Z, from the model towards
        // the viewer, whatever the twist.
        EXPECT_TRUE(picked->direction.isEqualTo(OdGeVector3d::kZAxis));
        EXPECT_EQ(picked->marker % 4, 2) << "the marker of an edge under the pick";
        EXPECT_TRUE(picked->containers.empty());
        EXPECT_FALSE(pickAt(L"", onPaper(side))) << "without :T paper space only";
    }
}

TEST_F(ViewportPick, TheViewportsBoundaryStateAndLayersLimitWhatIsReached)
{
    // Seen at paper (260, 150), right of the viewport's edge at 250.
    const OdDbObjectId circle = addCircle(130, 50, 1);
    // The circle's rightmost point shows at paper (262, 150), 12 units beyond the viewport's right
    // edge at 250.
    const OdGePoint3d onCircle = onPaper(OdGePoint3d(131, 50, 0));
    EXPECT_FALSE(pickAt(L":T", onCircle)) << "outside the boundary";
    {
        // Widening to 150 moves the right edge to 275, so 262 is now inside. The scale depends on
        // the heights alone, so onPaper still holds. The temporary pointer closes the viewport
        // before the next pick.
        OdDbViewportPtr(m_viewport.openObject(OdDb::kForWrite))->setWidth(150);
    }
    ASSERT_TRUE(pickAt(L":T", onCircle));
    EXPECT_EQ(pickAt(L":T", onCircle)->id, circle) << "inside the widened boundary";

    // A round clipping boundary of radius 40 about the viewport's centre.
    OdDbCirclePtr clip = OdDbCircle::cast(makeCircle(200, 150, 40));
    // The clipping circle needs an id before the viewport can refer to it, so it is appended to
    // paper space and closed first.
    const OdDbObjectId clipId = append(clip, database()->getPaperSpaceId());
    clip.release();
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(m_viewport.openObject(OdDb::kForWrite).get());
        viewport->setNonRectClipEntityId(clipId);
        viewport->setNonRectClipOn();
    }
    // At y = 150 the clipping circle reaches only x = 240. The point at 262 is still inside the
    // widened rectangle, so it is the circle that refuses it.
    EXPECT_FALSE(pickAt(L":T", onCircle)) << "outside the clipping circle";
    // The line's middle shows at paper (190, 150), 10 units from the clipping circle's centre. It
    // proves that clipping does not shut out everything.
    const OdDbObjectId inside = addLine(95, 45, 95, 55);
    ASSERT_TRUE(pickAt(L":T", onPaper(OdGePoint3d(95, 50, 0))));
    EXPECT_EQ(pickAt(L":T", onPaper(OdGePoint3d(95, 50, 0)))->id, inside);

    {
        OdDbViewportPtr(m_viewport.openObject(OdDb::kForWrite))->setOff();
    }
    EXPECT_FALSE(pickAt(L":T", onPaper(OdGePoint3d(95, 50, 0)))) << "a viewport that is off shows nothing";
    // Setting the view again also switches the viewport back on. Otherwise the frozen layer check
    // below would pass merely because the viewport is off.
    setView(View{});
    addLayer(L"Hidden");
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(database()->getLayerTableId().openObject().get());
    const OdDbObjectId hiddenLayer = layers->getAt(L"Hidden");
    layers.release();
    {
        OdDbEntityPtr line = OdDbEntity::cast(inside.openObject(OdDb::kForWrite).get());
        line->setLayer(hiddenLayer);
        OdDbViewportPtr viewport = OdDbViewport::cast(m_viewport.openObject(OdDb::kForWrite).get());
        OdDbObjectIdArray frozen;
        frozen.append(hiddenLayer);
        // The layer is frozen for this viewport only. The line and the viewport close at the end
        // of the block, before the pick looks at them.
        ASSERT_EQ(viewport->freezeLayersInViewport(frozen), eOk);
    }
    EXPECT_FALSE(pickAt(L":T", onPaper(OdGePoint3d(95, 50, 0)))) << "its layer is frozen in the viewport";

    addLayer(L"Locked", false, false, true);
    // This line lies on another layer and shows at paper (200, 130), still inside the clipping
    // circle. Without the :L option a locked layer does not stop a pick.
    const OdDbObjectId locked = addLine(95, 40, 105, 40, L"Locked");
    ASSERT_TRUE(pickAt(L":T", onPaper(OdGePoint3d(100, 40, 0))));
    EXPECT_EQ(pickAt(L":T", onPaper(OdGePoint3d(100, 40, 0)))->id, locked);
    const OdGePoint3d onLocked = onPaper(OdGePoint3d(100, 40, 0));
    const zarn::host::SelectionMode lockedOut = *zarn::host::parseSelectionMode(L":T:L");
    const zarn::host::SelectionFilter everything;
    // The scene is used directly here because the test needs its count of entities refused for
    // their locked layer as well as the empty result.
    zarn::host::SelectionScene scene(*kvDocManagerPtr()->curDocument(), lockedOut, everything, false);
    EXPECT_TRUE(scene.pick(onLocked).empty()) << "a locked layer refused with :L";
    EXPECT_EQ(scene.lockedRejected(), 1) << "and counted";
}

TEST_F(ViewportPick, PaperSpaceComesFirstAndNestedPicksKeepModelSpacesContainers)
{
    OdDbObjectId innerLine;
    const OdDbObjectId reference = addBlockReference(L"Mark", OdGePoint3d(90, 50, 0), innerLine);
    // Half a unit along the block's line, which shows at paper (181, 150).
    const OdGePoint3d onMark = onPaper(OdGePoint3d(90.5, 50, 0));
    const std::optional<PickedMember> nested = pickAt(L":T:N", onMark);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->id, innerLine);
    // The containers name the block reference in model space and nothing more, although the pick
    // passed through the viewport on its way there.
    EXPECT_EQ(nested->containers, std::vector<OdDbObjectId>{reference}) << "the viewport is no container";
    ASSERT_TRUE(pickAt(L":T", onMark));
    // Without :N the same point gives the whole block reference instead of the line inside it.
    EXPECT_EQ(pickAt(L":T", onMark)->id, reference);

    // The new line runs from y 145 to 155 through the very point that hits the block, so both are
    // candidates and only the order of search decides.
    const OdDbObjectId paperLine =
        addLine(onMark.x, onMark.y - 5, onMark.x, onMark.y + 5, nullptr, database()->getPaperSpaceId());
    ASSERT_TRUE(pickAt(L":T:N", onMark));
    EXPECT_EQ(pickAt(L":T:N", onMark)->id, paperLine) << "paper space lies over the viewport";

}

// The pointer stands on the pixel of the last point a prompt took, the
// point given to a selection's own prompt as well as a point prompt's.
TEST_F(ViewportPick, ThePointerStandsWhereThePromptsTookTheirPoints)
{
    const auto pointer = [] { return CJwSystem::instance()->documentContext().drawingView()->cursorPosition(); };
    // Turns a point in current coordinates into the pixel where the pointer should stand.
    // Transforming it at each call keeps the expected value in step with the view.
    const auto pixelOf = [](double x, double y) {
        const OdGePoint3d pixel = jwtfUcs2Pixel() * OdGePoint3d(x, y, 0);
        return OdGePoint2d(pixel.x, pixel.y);
    };
    zarnEditorInput().queue(L"30,40");
    double point[3] = {0, 0, 0};
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_TRUE(pointer().isEqualTo(pixelOf(30, 40)));
    // Goes the other way, from pixel to world, so that both transforms are checked against each
    // other and not only the forward one.
    const OdGePoint3d back = jwtfPixel2Wcs(pointer().x, pointer().y);
    EXPECT_TRUE(back.isEqualTo(OdGePoint3d(30, 40, 0), OdGeTol(1e-9))) << "the paper point under the pointer";

    addLine(0, 0, 10, 0, nullptr, database()->getPaperSpaceId());
    // The point picks the line, and the empty answer after it is the Enter that ends the
    // selection's prompt.
    zarnEditorInput().queue(L"5,0\n\n");
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    kvedSSFree(ss);
    EXPECT_TRUE(pointer().isEqualTo(pixelOf(5, 0)));
}

// A subobject pick reaches faces through the viewport too: the top face,
// nearest the viewer looking down.
TEST_F(ViewportPick, SubobjectPicksReachFacesThroughTheViewport)
{
    const OdDbObjectId box = addBox(OdGePoint3d(100, 50, 0), 10);
    const OdGePoint3d middle = onPaper(OdGePoint3d(101, 52, 0));
    // The answers are the SU option, the paper point (202, 154) and an Enter to finish. The point
    // is typed as text because this selection asks for its picks.
    input((L"SU\n" + std::to_wstring(middle.x) + L"," + std::to_wstring(middle.y) + L"\n\n").c_str());
    AdsName ss = {0, 0};
    ASSERT_EQ(kvedSSGet(L":U:T", nullptr, nullptr, nullptr, ss), RTNORM);
    // The set still lists the box as a whole and only once. Which face was picked is kept beside
    // it, in the subentity paths read below.
    EXPECT_EQ(members(ss), std::vector<OdDbObjectId>{box});
    kvedSSFree(ss);
    OdDbFullSubentPathArray paths;
    ASSERT_EQ(kvedGetFullSubentPathsForCurrentSelection(box, paths), eOk);
    ASSERT_EQ(paths.length(), 1u);
    EXPECT_EQ(paths[0].subentId().type(), OdDb::kFaceSubentType);
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject().get());
    OdDbEntityPtr face = solid->subentPtr(paths[0]);
    ASSERT_FALSE(face.isNull());
    OdGeExtents3d extents;
    ASSERT_EQ(face->getGeomExtents(extents), eOk);
    // The box runs from z -5 to 5. Only the top face has both its lowest and highest z at 5: the
    // bottom face would give -5 twice and a side face the full range.
    EXPECT_NEAR(extents.minPoint().z, 5, 1e-9) << "the top face";
    EXPECT_NEAR(extents.maxPoint().z, 5, 1e-9);
}

}  // namespace
