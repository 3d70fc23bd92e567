#pragma once
// The colours of a solid's faces and edges and the materials of its faces,
// kept beside the body by subentity number. A body that changes takes them
// over to the faces and edges that stay where they were; a file keeps them
// in our own group data beside the body.
#include <drawing/CmColor.h>
#include <drawing/DbFiler.h>
#include <drawing/DbObjectId.h>
#include <drawing/DbSubentId.h>

#include <TopoDS_Shape.hxx>

#include <map>
#include <utility>
#include <vector>

class BRepBuilderAPI_MakeShape;

namespace zmod {

struct SubentAppearance {
  // By (subentity type, number).
  std::map<std::pair<int, OdGsMarker>, OdCmColor> colors;
  // By face number.
  std::map<OdGsMarker, OdDbObjectId> materials;

  bool empty() const { return colors.empty() && materials.empty(); }
};

// What `from`'s faces and edges had, given to the faces and edges of `to`
// that lie exactly where they lay (same kind of surface or curve, same
// extents, same area or length). fromFile: `to` is `from` as its modeler
// data gives it back, a kind the data has no record of made a B-spline.
SubentAppearance carriedOver(const SubentAppearance& appearance, const TopoDS_Shape& from, const TopoDS_Shape& to,
                             bool fromFile = false);

// What an operation made of each face and edge of the shape it worked on,
// by subentity number: the numbers of what stands for it in the result
// (none when the operation removed it).
struct SubentHistory {
  TopoDS_Shape from;
  std::map<OdGsMarker, std::vector<OdGsMarker>> faces, edges;
};

// The kernel's record of the operation that made `to` from `from`.
SubentHistory subentHistoryOf(BRepBuilderAPI_MakeShape& operation, const TopoDS_Shape& from, const TopoDS_Shape& to);
// What `history.from`'s faces and edges had, given to what the operation
// made of them: a face it trimmed keeps its colour, one it made (a fillet)
// has none.
SubentAppearance carriedThrough(const SubentAppearance& appearance, const SubentHistory& history);

void writeAppearanceDwg(OdDbDwgFiler* filer, const SubentAppearance& appearance);
void readAppearanceDwg(OdDbDwgFiler* filer, SubentAppearance& appearance);

// Entries of group codes 75 (type), 76 (number), then 420 (packed colour)
// with 430 and 431 (colour and book name) and 347 (material).
void writeAppearanceDxf(OdDbDxfFiler* filer, const SubentAppearance& appearance);
// Reads the item just taken when it belongs to an entry; false otherwise.
bool readAppearanceDxfItem(OdDbDxfFiler* filer, int groupCode, SubentAppearance& appearance,
                           std::pair<int, OdGsMarker>& current);

}  // namespace zmod
