// A body as text: the modeler's own exact format.
#include "Body.h"

#include "ShapeText.h"

namespace zmod {

OdResult Body::toText(std::string& text) const {
  if (!m_text.empty()) {
    text = m_text;
    return eOk;
  }
  if (isNull())
    return eInvalidInput;
  const OdResult status = writeShapeText(m_shape, m_text);
  if (status == eOk)
    text = m_text;
  return status;
}

OdResult Body::fromText(const std::string& text, Body& body) {
  // Other modelers' data is not ours to read, only to keep.
  if (!isModelerText(text)) {
    body = Body();
    body.m_text = text;
    return eOk;
  }
  TopoDS_Shape shape;
  OdResult status = readShapeText(text, shape);
  if (status != eOk)
    return status;
  Body read;
  status = fromShape(shape, read);
  if (status != eOk)
    return status;
  // Text of a solid that had to be turned outward no longer describes it.
  if (read.m_shape.IsEqual(shape))
    read.m_text = tidyLines(text);
  body = read;
  return eOk;
}

}  // namespace zmod
