#pragma once
// Hidden-line projection of solids, surfaces, regions, meshes and curves:
// the host's flat-shot export. The entities are seen from the eye towards
// the target in a parallel projection; what comes back are new curve
// entities outside any database, the lines a viewer sees and, apart, the
// lines other geometry hides. They lie flat in the WCS XY plane in the
// view's own coordinates: X to the viewer's right, Y up, the centre at
// the origin (the view's up is WCS Z, or Y when looking along Z).
#include <drawing/DbEntity.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

#include <functional>
#include <vector>

typedef OdArray<OdDbEntityPtr> OdDbEntityPtrArray;

// The view's right and up directions for a view direction (from the
// target towards the eye); false for a zero or non-finite direction.
bool kvdbFlatShotAxes(const OdGeVector3d& direction, OdGeVector3d& right, OdGeVector3d& up);

// direction points from the target towards the eye; when it is zero the
// eye and target give it. Sharp edges and outlines are drawn; tangent
// edges (between faces that meet smoothly) only when leaveOutTangentEdges
// is false; seams never. Obscured lines are made only when showObscured.
// A non-zero smoothing builds the lines' curves to a tolerance a hundred
// times finer. Entities of other kinds are passed over. eInvalidInput for
// a view without a direction, eGeneralModelingFailure when the projection
// fails; the output lists are cleared first. Each entity lies where its
// placement puts it (a block reference's transform, which may stretch or
// mirror it); no placements puts all where they are. stop is asked now
// and then (between entities, between the shapes the hidden lines are
// removed from); when it answers true the projection ends with
// eUserBreak and no lines.
OdResult kvdbFlatShot(const OdDbEntityPtrArray& entities, const OdGePoint3d& eye, const OdGePoint3d& target,
                      const OdGePoint3d& centre, const OdGeVector3d& direction, OdDbEntityPtrArray& visibleLines,
                      OdDbEntityPtrArray& obscuredLines, bool leaveOutTangentEdges, bool showObscured,
                      short smoothing, const std::vector<OdGeMatrix3d>& placements = std::vector<OdGeMatrix3d>(),
                      const std::function<bool()>& stop = std::function<bool()>());

// Whether the entity takes part in a hidden-line plot: solids, surfaces,
// regions, meshes (polygon, polyface and sub-D) and 3D faces. Curves hide
// nothing and would come back as approximations: they keep their own
// drawing.
bool kvdbTakesPartInSeenLines(const OdDbEntity* entity);

// The lines a hidden-line plot draws of each entity: those that take part
// (kvdbTakesPartInSeenLines) hide each other, seen in a parallel projection
// along zAxis (from the target towards the eye) with xAxis to the viewer's
// right. Each entity lies where its placement puts it (a block reference's
// transform, stretched or mirrored as it may be); no placements puts all
// where they are. Solids, surfaces and regions show their edges and
// outlines, meshes and 3D faces the edges of their faces as they are drawn
// (a sub-D mesh smoothed to its level). visibleLines gets one list per
// entity, in order: curves outside any database, lying in the plane
// through origin that faces the viewer, which a parallel view shows as it
// shows the entity's own seen lines. projected says which entities took
// part (false for other kinds and for a shape that cannot be made: they
// hide nothing and keep their own drawing). eGeneralModelingFailure when
// the projection fails, eInvalidInput for axes that are no frame or
// placements that do not match the entities; eUserBreak, nothing
// projected, when stop answers true (asked as kvdbFlatShot asks it).
OdResult kvdbSeenLines(const OdDbEntityPtrArray& entities, const std::vector<OdGeMatrix3d>& placements,
                       const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& zAxis,
                       std::vector<OdDbEntityPtrArray>& visibleLines, std::vector<bool>& projected,
                       const std::function<bool()>& stop = std::function<bool()>());
