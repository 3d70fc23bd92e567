#pragma once
// The drawing as a selection sees it: the entities of the current space in
// draw order with their pictures on the screen, and the rules of the mode
// (filter, locked layers, spaces). Each query gives the members that one
// selection action finds. Points come in the current UCS.
#include "EntityOutline.h"
#include "SelectionSceneCache.h"
#include "SelectionFilter.h"
#include "SelectionMode.h"

#include <host/SelectionSetPool.h>

#include <drawing/DbSubentId.h>

#include <optional>
#include <vector>

class KvApDocument;
class OdDbDatabase;
class OdDbEntity;

namespace zarn::host {

using SelectionMembers = std::vector<CJwSelectMember>;

// A face or edge picked, and the member it belongs to.
struct SubentityHit {
    CJwSelectMember member;
    OdDbSubentId subentity;
};

class SelectionScene {
public:
    // nestedWindows: windows go into block references as picks with ":N" do.
    SelectionScene(KvApDocument& document, const SelectionMode& mode, const SelectionFilter& filter,
                   bool nestedWindows);

    // The topmost entity in the pick box around the point (with ":E" all).
    // With ":T" in a layout's paper space, a point that finds nothing there
    // but lies in a floating viewport picks in model space as the viewport
    // shows it: the member's pick point and direction in model space, its
    // containers (":N") those of model space.
    SelectionMembers pick(const OdGePoint3d& point);
    // The face or edge under the point nearest the viewer, among the
    // entities shown (OdDbEntity::pickSubentity along the view direction,
    // the pick box as aperture); nothing when none is there or the mode
    // refuses its entity.
    std::optional<SubentityHit> pickSubentity(const OdGePoint3d& point);
    SelectionMembers window(const OdGePoint3d& corner1, const OdGePoint3d& corner2, bool crossing);
    SelectionMembers polygon(const std::vector<OdGePoint3d>& points, bool crossing);
    SelectionMembers fence(const std::vector<OdGePoint3d>& points);
    SelectionMembers last();
    SelectionMembers all();
    // Every entity of model space and of the layouts.
    SelectionMembers everything();
    // The members of a set (previous, pick-first) that still qualify.
    SelectionMembers membersOf(const CJwSelectSet& set);

    // Every entity shown whose box on the screen meets the rectangle the two
    // world points span, grown by `margin` screen units on each side, in
    // draw order; entities drawn without a box count too. A superset of
    // what can show there, as a plot of the rectangle needs.
    std::vector<OdDbObjectId> shownInRectangle(const OdGePoint3d& worldCorner1, const OdGePoint3d& worldCorner2,
                                               double margin);

    // Whether the second corner lies to the right of the first on the screen.
    bool isLeftToRight(const OdGePoint3d& corner1, const OdGePoint3d& corner2) const;
    // Objects the last query left out because their layer is locked (":L").
    int lockedRejected() const { return m_lockedRejected; }
    // The half size of the pick box in drawing units (of the space shown).
    double pickBoxHalfSize() const;
    KvApDocument& document() const { return m_document; }

private:
    using Candidate = SelectionSceneCache::Entry;

    enum class Visibility { kShown, kThawed, kAny };

    // The entities shown (layer on and thawed) whose box meets the
    // rectangle on the screen, in draw order: all that a query there can find.
    std::vector<const Candidate*> shownCandidates(const ScreenRect& near);
    // Whether the mode lets the entity in; counts locked-layer refusals.
    bool admits(const OdDbEntity& entity, Visibility visibility, bool nestedMember = false);
    OdGePoint2d toScreen(const OdGePoint3d& ucsPoint) const;
    OdGePoint3d toWorld(const OdGePoint3d& ucsPoint) const;
    template <class Test>
    SelectionMembers areaQuery(KvSelectMethod method, const ScreenRect& bounds, Test&& test);
    SelectionMembers membersOfSpace(const OdDbObjectId& space, Visibility visibility);
    // The pick box's half size in units of the entities looked at.
    double aperture() const { return pickBoxHalfSize() * m_worldPerScreen; }
    // The scene of model space seen through the floating viewport under
    // the point, while the paper space of a layout is shown.
    std::optional<SelectionScene> throughViewportAt(const OdGePoint3d& point) const;

    KvApDocument& m_document;
    OdDbDatabase* m_database;
    const SelectionMode& m_mode;
    const SelectionFilter& m_filter;
    bool m_nestedWindows;
    OdGeMatrix3d m_ucsToWorld;
    OdGeMatrix3d m_worldToScreen;
    // The space looked at and the direction towards the viewer; seen
    // through a viewport: model space, its view, the viewport (whose
    // frozen layers hide their entities) and model units per screen unit.
    OdDbObjectId m_spaceId;
    OdGeVector3d m_towardsViewer;
    OdDbObjectId m_viewport;
    double m_worldPerScreen = 1.0;
    int m_lockedRejected = 0;
};

}  // namespace zarn::host
