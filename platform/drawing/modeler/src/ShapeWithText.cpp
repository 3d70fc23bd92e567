#include "ShapeWithText.h"

#include "ShapeBinary.h"

#include <drawing/DbDxfFile.h>

#include <TopExp_Explorer.hxx>

namespace zmod {

const ShapeWithText::WrittenForms& ShapeWithText::noForms() {
  static const WrittenForms none;
  return none;
}

bool ShapeWithText::sameForms(const ShapeWithText& other) const {
  const WrittenForms& mine = m_forms ? *m_forms : noForms();
  const WrittenForms& theirs = other.m_forms ? *other.m_forms : noForms();
  return mine.text == theirs.text && mine.linked == theirs.linked && mine.linkId == theirs.linkId &&
         mine.linkedData == theirs.linkedData;
}

void ShapeWithText::setLinkedData(const OdBinaryData& data) {
  forms().linkedData = data;
  if (!data.isEmpty())
    oddbDxfNoteBinaryDataHeld();
}

OdResult ShapeWithText::toBinary(OdBinaryData& bytes) const {
  if (isNull())
    return eNotApplicable;
  WrittenForms& written = forms();
  if (written.binaryStatus == eNotInitializedYet)
    written.binaryStatus = writeShapeBinary(m_shape, written.binary);
  bytes = written.binary;
  return written.binaryStatus;
}

int ShapeWithText::faceCount() const {
  int count = 0;
  for (TopExp_Explorer face(m_shape, TopAbs_FACE); face.More(); face.Next())
    ++count;
  return count;
}

OdResult ShapeWithText::toText(std::string& text) const {
  if (m_forms && !m_forms->text.empty()) {
    text = m_forms->text;
    return eOk;
  }
  if (isNull())
    return eInvalidInput;
  std::string written;
  const OdResult status = writeShapeText(m_shape, written);
  if (status != eOk)
    return status;
  forms().text = std::move(written);
  text = m_forms->text;
  return eOk;
}

}  // namespace zmod
