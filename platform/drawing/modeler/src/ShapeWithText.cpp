/*
 * Gives out the written forms of a shape and keeps them, so that each is made on first demand and
 * copied from then on. The const getters fill this store through forms(), while sameForms() looks
 * at it without making anything. The destructor normally frees the shape, but once the
 * process-wide flag is set it abandons the shape instead.
 */
#include "ShapeWithText.h"

#include "ShapeRecords.h"

#include <drawing/DbDxfFile.h>
#include <drawing/ModelerExit.h>

#include <TopExp_Explorer.hxx>

#include <atomic>
#include <new>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZMOD_FREE_SHAPES_AT_EXIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZMOD_FREE_SHAPES_AT_EXIT 1
#endif

namespace {

std::atomic<bool> shapesLeftToExit{false};

// The handle taken out of the shape and never released: its counts stay
// as they are and nothing of the shape is freed or even read.
void leaveToExit(TopoDS_Shape& shape) {
  // A union does not destroy its members by itself, so with this empty destructor the references
  // moved into it are never given back.
  union Left {
    Left() {}
    ~Left() {}
    TopoDS_Shape shape;
  } left;
  ::new (&left.shape) TopoDS_Shape(std::move(shape));
}

}  // namespace

void oddbLeaveModelerShapesToExit() {
#if !defined(ZMOD_FREE_SHAPES_AT_EXIT)
  // Under the address sanitizer the flag stays false and shapes are freed as usual, so they do not
  // show up as leaks.
  shapesLeftToExit.store(true, std::memory_order_relaxed);
#endif
}

namespace zmod {

ShapeWithText::~ShapeWithText() {
  if (shapesLeftToExit.load(std::memory_order_relaxed) && !m_shape.IsNull())
    leaveToExit(m_shape);
}

const ShapeWithText::WrittenForms& ShapeWithText::noForms() {
  static const WrittenForms none;
  return none;
}

// Compares the stored forms only, not the shapes; an object without forms counts as one with empty
// forms. The binary and kernel text are left out.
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
  // The status is kept with the bytes, so a failed write is not tried again.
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

namespace {

// The form kept, else the one made now and kept.
template <class Make>
OdResult keptOrMade(std::string& kept, const Make& make, std::string& text) {
  // Unlike the binary, a failure is not kept: the next call tries again, and text is left as it
  // was.
  if (kept.empty()) {
    std::string made;
    const OdResult status = make(made);
    if (status != eOk)
      return status;
    kept = std::move(made);
  }
  text = kept;
  return eOk;
}

}  // namespace

OdResult ShapeWithText::toText(std::string& text) const {
  // Looked up before the null test, so a kept text is returned even without a shape.
  if (m_forms && !m_forms->text.empty()) {
    text = m_forms->text;
    return eOk;
  }
  if (isNull())
    return eInvalidInput;
  return keptOrMade(forms().text, [&](std::string& made) { return writeShapeAcisText(m_shape, made); }, text);
}

OdResult ShapeWithText::toKernelText(std::string& text) const {
  // A null shape gives an empty text and eOk here, where toText() returns eInvalidInput.
  text.clear();
  if (isNull())
    return eOk;
  return keptOrMade(forms().kernelText, [&](std::string& made) { return writeShapeText(m_shape, made); }, text);
}

}  // namespace zmod
