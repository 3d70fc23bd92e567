// A body as text: the modeler's own exact format.
#include "Body.h"

#include "ModelerGuard.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_FormatVersion.hxx>

#include <sstream>

namespace zmod {

namespace {

// The first line of the modeler's text.
constexpr const char* kHeader = "CASCADE Topology V";

// Trailing blanks and carriage returns go, so that the text survives
// carriers that trim lines; every line ends in '\n'.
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

}  // namespace

OdResult Body::toText(std::string& text) const {
  if (!m_text.empty()) {
    text = m_text;
    return eOk;
  }
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    std::ostringstream stream;
    stream.precision(17);
    // Version 2 keeps the parameters of edges on faces, so that nothing is
    // recomputed (and moved) when the text is read.
    BRepTools::Write(m_shape, stream, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
    if (!stream)
      return eGeneralModelingFailure;
    m_text = tidyLines(stream.str());
    text = m_text;
    return eOk;
  });
}

OdResult Body::fromText(const std::string& text, Body& body) {
  // Other modelers' data is not ours to read, only to keep.
  const size_t header = text.find(kHeader);
  if (header == std::string::npos || text.find_first_not_of(" \n", 0) < header) {
    body = Body();
    body.m_text = text;
    return eOk;
  }
  return guarded([&] {
    // The modeler's reader does not check its stream: text cut short would
    // keep it reading for ever. A stream that throws stops it.
    std::istringstream stream(text);
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    TopoDS_Shape shape;
    try {
      BRepTools::Read(shape, stream, BRep_Builder());
    } catch (const std::ios_base::failure&) {
      return eGeneralModelingFailure;
    }
    Body read;
    const OdResult status = fromShape(shape, read);
    if (status != eOk)
      return status;
    // Text of a solid that had to be turned outward no longer describes it.
    if (read.m_shape.IsEqual(shape))
      read.m_text = tidyLines(text);
    body = read;
    return eOk;
  });
}

}  // namespace zmod
