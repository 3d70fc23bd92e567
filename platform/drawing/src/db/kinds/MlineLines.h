#pragma once
// Where a multiline's lines run as its style lays them out: each element
// offset from the chain of vertices (positive offsets to the left of the
// way it runs), mitred at the vertices, the top, zero or bottom line on the
// chain as it is justified. Its drawing and its extents both take them
// from here.
#include <drawing/CmColor.h>
#include <drawing/GePoint3d.h>

#include <vector>

class OdDbMline;

namespace oddb {

struct MlineLines {
  struct Element {
    OdCmColor color;
    // Back to the first point again for a closed multiline.
    std::vector<OdGePoint3d> points;
  };
  // The style's elements; the chain itself for a multiline without style.
  std::vector<Element> elements;
  // The outermost lines, which the fill and the square caps join.
  std::vector<OdGePoint3d> top, bottom;
  bool squareStart = false, squareEnd = false, filled = false;
  OdCmColor fillColor;
};

// Nothing for a multiline of fewer than two vertices.
MlineLines mlineLines(const OdDbMline& mline);

}  // namespace oddb
