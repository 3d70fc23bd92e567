#pragma once
// A body's shells built straight from another modeler's records
// (AcisPolyhedra.h), as the records' topology gives them: a vertex per
// vertex record, an edge per edge record shared by every face a coedge of
// it bounds, each face on its surface bounded by its loops. An edge's curve
// on a face is exact where the edge runs along a line of the surface's
// parameters (a circle round a cylinder, cone, sphere or torus, a line
// along a cylinder or cone, a spline's iso-curve) and on a plane (every
// curve there has its exact image); it is the kernel's projection where
// neither holds (an ellipse round a cylinder cut aslant). The records have
// no seams or poles: a closed surface's face bounded by a loop round it at
// each end (a cylinder's side between its two circles) gets the seam line
// between the loops' vertices that lie on one line of the surface, a loop
// round a sphere, cone or spline that closes at a point gets the seam to
// that pole and the pole's degenerate edge, and a loop that passes through
// a pole gets the degenerate edge along it: where the kernel makes them.
// Nothing is sewn or fitted, and what this checks (loops that close,
// edges paired, every edge on its faces within the data's resolution) is
// the check.
#include <TopoDS_Shell.hxx>
#include <memory>

#include "AcisRecords.h"

namespace zmod {
namespace acis {

enum class ShellResult {
  kMade,
  // The records give no shell of the kind asked: damaged, a face off its
  // surface, or edges that do not pair.
  kNotTaken,
  // Faces whose boundaries this does not join (a closed surface's two
  // loops with no vertices on one line of it, a loop round both ways of
  // a torus): the caller may make the faces another way.
  kUnsupported,
};

class TopologyReader {
 public:
  explicit TopologyReader(const RecordAccess& records);
  ~TopologyReader();

  // The shell record's faces. closed: every edge bounds two of its faces,
  // once each way (a solid's shell); else at most (a sheet's).
  ShellResult shell(long shell, bool closed, TopoDS_Shell& made);

 private:
  // The vertices and edges made so far, shared by the faces that meet at
  // them.
  class Made;
  std::unique_ptr<Made> m_made;
};

}  // namespace acis
}  // namespace zmod
