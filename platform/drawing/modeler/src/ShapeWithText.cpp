#include "ShapeWithText.h"

#include "ShapeBinary.h"

#include <drawing/DbDxfFile.h>

#include <TopExp_Explorer.hxx>

namespace zmod {

void ShapeWithText::setLinkedData(const OdBinaryData& data) {
  m_linkedData = data;
  if (!data.isEmpty())
    oddbDxfNoteBinaryDataHeld();
}

OdResult ShapeWithText::toBinary(OdBinaryData& bytes) const {
  if (isNull())
    return eNotApplicable;
  if (m_binaryStatus == eNotInitializedYet)
    m_binaryStatus = writeShapeBinary(m_shape, m_binary);
  bytes = m_binary;
  return m_binaryStatus;
}

int ShapeWithText::faceCount() const {
  int count = 0;
  for (TopExp_Explorer face(m_shape, TopAbs_FACE); face.More(); face.Next())
    ++count;
  return count;
}

OdResult ShapeWithText::toText(std::string& text) const {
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

}  // namespace zmod
