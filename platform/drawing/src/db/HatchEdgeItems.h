#pragma once
// A hatch's loops of edges, held as a drawing file's groups, moved with
// their plane.
#include <drawing/DbHatch.h>

#include <functional>
#include <vector>

namespace oddb {

// The groups of one loop of edges after a similarity of the plane that
// keeps its sense: points go by `moved`, directions by `turned`, angles
// turn by `rotation` (radians) and lengths grow by `scale`. False, with the
// groups as they were, when an edge is of a kind the move cannot follow
// or its data cannot be read.
bool transformHatchEdges(std::vector<OdDbHatchKeptItem>& items,
                         const std::function<OdGePoint2d(const OdGePoint2d&)>& moved,
                         const std::function<OdGeVector2d(const OdGeVector2d&)>& turned, double rotation,
                         double scale);

}  // namespace oddb
