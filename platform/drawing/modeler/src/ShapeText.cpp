#include "ShapeText.h"

#include "ModelerGuard.h"
#include "ShapeTextCheck.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_FormatVersion.hxx>

#include <sstream>

namespace zmod {

namespace {

// The first line of the modeler's text.
constexpr const char* kHeader = "CASCADE Topology V";

}  // namespace

bool isModelerText(const std::string& text) {
  const size_t header = text.find(kHeader);
  return header != std::string::npos && text.find_first_not_of(" \n", 0) >= header;
}

// Trailing blanks and carriage returns go, so that the text survives
// carriers that trim lines.
std::string tidyLines(const std::string& text) {
  std::string tidy;
  tidy.reserve(text.size());
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t end = line.find_last_not_of(" \t\r");
    tidy.append(line, 0, end == std::string::npos ? 0 : end + 1);
    tidy += '\n';
  }
  return tidy;
}

TopoDS_Shape shapeWherePlaced(const TopoDS_Shape& shape) {
  if (shape.Location().IsIdentity())
    return shape;
  return BRepBuilderAPI_Transform(shape.Located(TopLoc_Location()), shape.Location().Transformation(),
                                  Standard_True)
      .Shape();
}

OdResult writeShapeText(const TopoDS_Shape& shape, std::string& text) {
  return guarded([&] {
    // A moved shape is written as a copy moved there would be.
    const TopoDS_Shape written = shapeWherePlaced(shape);
    std::ostringstream stream;
    stream.precision(17);
    // Version 2 keeps the parameters of edges on faces, so that nothing is
    // recomputed (and moved) when the text is read.
    BRepTools::Write(written, stream, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
    if (!stream)
      return eGeneralModelingFailure;
    text = tidyLines(stream.str());
    return eOk;
  });
}

OdResult readShapeText(const std::string& text, TopoDS_Shape& shape) {
  // Drawings come from anywhere, and the modeler's reader trusts its text.
  if (checkShapeText(text) != eOk)
    return eGeneralModelingFailure;
  return guarded([&] {
    // The modeler's reader does not check its stream: text cut short would
    // keep it reading for ever. A stream that throws stops it.
    std::istringstream stream(text);
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    try {
      BRepTools::Read(shape, stream, BRep_Builder());
    } catch (const std::ios_base::failure&) {
      return eGeneralModelingFailure;
    }
    return shape.IsNull() ? eGeneralModelingFailure : checkReadShape(shape);
  });
}

}  // namespace zmod
