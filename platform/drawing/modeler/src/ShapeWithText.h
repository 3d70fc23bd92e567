#pragma once
// What a body and a sheet share: the checked shape, and the modeler data
// files keep of it: the text it was read from (ours or another program's,
// written back as it came until the shape changes), else the text written
// of it (ShapeRecords.h). Where the data gives no shape (another modeler's
// forms we do not read) the text is all there is: the shape stays null and
// the text travels on unchanged. Copies and undo take the kernel's own
// exact text of the shape (ShapeText.h) beside the text read. Each holder
// (Body, Sheet) checks shapes its own way in its static fromShape; reading
// text and transforming go through that check.
#include "AcisPolyhedra.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "ShapeText.h"

#include <drawing/DbFiler.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <memory>
#include <string>

namespace zmod {

class ShapeWithText {
 public:
  bool isNull() const { return m_shape.IsNull(); }
  // Null, with another modeler's text or binary data.
  bool isForeign() const { return isNull() && m_forms && (!m_forms->text.empty() || m_forms->linked); }
  // Modeler data that files of release 2013 and later keep as a binary
  // record of their own, the entity naming it by a flag and an id: kept
  // as it came (the bytes arrive once the file is read), never read.
  bool isLinked() const { return m_forms && m_forms->linked; }
  // The modeler data text it was read from (a file's, whoever wrote it),
  // whether or not it gave a shape.
  bool keepsReadText() const { return m_forms && !m_forms->linked && m_forms->textRead && !m_forms->text.empty(); }
  const std::string& linkId() const { return m_forms ? m_forms->linkId : noForms().linkId; }
  const OdBinaryData& linkedData() const { return m_forms ? m_forms->linkedData : noForms().linkedData; }
  // A null shape holding such data, under the id the file gave it.
  void setLinked(const std::string& id) {
    m_shape.Nullify();
    m_forms.reset(new WrittenForms);
    m_forms->linked = true;
    m_forms->linkId = id;
  }
  void setLinkedData(const OdBinaryData& data);
  // The linked data as it came; where it describes flat faces alone, the
  // holder takes the shape it gives (drawn and measured), the data still
  // written back as read. True when it did.
  template <class Holder>
  static bool takeLinkedData(const OdBinaryData& data, Holder& holder);
  const TopoDS_Shape& shape() const { return m_shape; }
  int faceCount() const;
  // Modeler data read whose shape the holder's owner cannot take after all
  // (a region's faces off one plane): kept as it came, the shape dropped.
  void leaveUnread() { m_shape.Nullify(); }

  // The modeler data as files keep it (printable ASCII, lines ending in
  // '\n'): the text read, else the text written of the shape (made once).
  // eInvalidInput for a null one without text.
  OdResult toText(std::string& text) const;
  // The text read from a file it keeps, else nothing.
  const std::string& textAsRead() const { return m_forms && m_forms->textRead ? m_forms->text : noForms().text; }
  // The kernel's exact text of the shape (made once), for copies and undo;
  // empty for a null shape.
  OdResult toKernelText(std::string& text) const;
  // The shape of the kernel's text (none where it is empty), holding the
  // text read from a file it was copied with.
  template <class Holder>
  static OdResult readKernelText(const std::string& kernelText, const std::string& fileText, Holder& holder);
  // The shape as a binary record's data (ShapeRecords.h), made once;
  // eNotApplicable for a null shape or one without faces.
  OdResult toBinary(OdBinaryData& bytes) const;

 protected:
  ShapeWithText() = default;
  ShapeWithText(const ShapeWithText& other)
      : m_shape(other.m_shape), m_forms(other.m_forms ? new WrittenForms(*other.m_forms) : nullptr) {}
  ShapeWithText& operator=(const ShapeWithText& other) {
    if (this != &other) {
      m_shape = other.m_shape;
      m_forms.reset(other.m_forms ? new WrittenForms(*other.m_forms) : nullptr);
    }
    return *this;
  }
  ShapeWithText(ShapeWithText&&) = default;
  ShapeWithText& operator=(ShapeWithText&&) = default;
  // Releases the shape, unless it is left to the process's end
  // (drawing/ModelerExit.h).
  ~ShapeWithText();

  // The text and binary data written of a shape that has changed.
  void forgetWrittenForms() { m_forms.reset(); }
  bool hasWrittenForms() const { return m_forms != nullptr; }
  // Whether both hold the same foreign data (their shapes aside).
  bool sameForms(const ShapeWithText& other) const;

  template <class Holder>
  static OdResult readText(const std::string& text, Holder& holder);
  template <class Holder, class Reader>
  static bool foreignInto(const Reader& reader, Holder& holder);
  template <class Holder>
  OdResult transformedInto(const OdGeMatrix3d& xform, Holder& holder) const;

  TopoDS_Shape m_shape;

 private:
  // What was written of the shape, or another modeler's data: most shapes
  // have none, and undo keeps a copy of a body at every change, so it lies
  // apart and only when there is some.
  struct WrittenForms {
    std::string text;
    // The text came from a file, rather than being written of the shape.
    bool textRead = false;
    std::string kernelText;
    bool linked = false;
    std::string linkId;
    OdBinaryData linkedData;
    OdBinaryData binary;
    OdResult binaryStatus = eNotInitializedYet;
  };
  static const WrittenForms& noForms();
  WrittenForms& forms() const {
    if (!m_forms)
      m_forms.reset(new WrittenForms);
    return *m_forms;
  }
  void setText(std::string text, bool read) {
    forms().text = std::move(text);
    m_forms->textRead = read;
  }

  mutable std::unique_ptr<WrittenForms> m_forms;
};

// Modeler data as a shape the holder takes: a solid's (a body takes
// nothing else), else a sheet's (a sheet takes no solid); what the reader
// has checked is not checked again.
template <class Holder, class Reader>
bool ShapeWithText::foreignInto(const Reader& reader, Holder& holder) {
  for (const AcisShapes kind : {AcisShapes::kSolids, AcisShapes::kSheets}) {
    TopoDS_Shape foreign;
    AcisCheck check;
    Holder made;
    if (guarded([&] { return reader(foreign, kind, check) ? eOk : eInvalidInput; }) == eOk &&
        (check.done ? Holder::fromCheckedShape(foreign, check.volume, made) : Holder::fromShape(foreign, made)) == eOk) {
      holder = made;
      return true;
    }
  }
  return false;
}

template <class Holder>
OdResult ShapeWithText::readText(const std::string& text, Holder& holder) {
  // The standard modeler text (ours, or another program's) gives the
  // shape where it can; data it does not give one of is kept as it came,
  // to be written back.
  if (!isModelerText(text)) {
    Holder read;
    const bool taken = foreignInto(
        [&](TopoDS_Shape& foreign, AcisShapes kind, AcisCheck& check) {
          return shapeFromAcisText(text, foreign, kind, &check);
        },
        read);
    holder = taken ? read : Holder();
    static_cast<ShapeWithText&>(holder).setText(text, true);
    return eOk;
  }
  // The kernel's own text: drawings of earlier builds, and copies.
  TopoDS_Shape shape;
  OdResult status = readShapeText(text, shape);
  if (status != eOk)
    return status;
  Holder read;
  status = Holder::fromShape(shape, read);
  if (status != eOk)
    return status;
  // Text of a shape the check had to change (a solid turned outward) no
  // longer describes it.
  ShapeWithText& checked = read;
  if (checked.m_shape.IsEqual(shape))
    checked.forms().kernelText = tidyLines(text);
  holder = read;
  return eOk;
}

template <class Holder>
OdResult ShapeWithText::readKernelText(const std::string& kernelText, const std::string& fileText, Holder& holder) {
  Holder read;
  if (!kernelText.empty()) {
    const OdResult status = isModelerText(kernelText) ? readText(kernelText, read) : eGeneralModelingFailure;
    if (status != eOk)
      return status;
  }
  if (!fileText.empty())
    static_cast<ShapeWithText&>(read).setText(fileText, true);
  holder = read;
  return eOk;
}

template <class Holder>
bool ShapeWithText::takeLinkedData(const OdBinaryData& data, Holder& holder) {
  ShapeWithText& taker = holder;
  taker.setLinkedData(data);
  Holder read;
  if (!taker.isNull() ||
      !foreignInto(
          [&](TopoDS_Shape& foreign, AcisShapes kind, AcisCheck& check) {
            return shapeFromAcisBinary(data, foreign, kind, &check);
          },
          read))
    return false;
  ShapeWithText& made = read;
  made.m_forms = std::move(taker.m_forms);
  holder = std::move(read);
  return true;
}

template <class Holder>
OdResult ShapeWithText::transformedInto(const OdGeMatrix3d& xform, Holder& holder) const {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  if (isForeign())
    return eNotApplicable;
  if (isNull()) {
    holder = Holder();
    return eOk;
  }
  TopoDS_Shape moved;
  const OdResult status = transformShape(m_shape, xform, moved);
  if (status != eOk)
    return status;
  return Holder::fromShape(moved, holder);
}

}  // namespace zmod
