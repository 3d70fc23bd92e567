#pragma once
// Shapes as the kernel's own exact text: the form copies and undo keep of
// solids, regions and surfaces, and the one drawings of earlier builds
// hold (read, never written to a file: files get ShapeRecords.h's).
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <string>

namespace zmod {

// Whether the text is the kernel's own (else the standard modeler text).
bool isModelerText(const std::string& text);
// Printable ASCII, lines ending in '\n', without trailing blanks.
OdResult writeShapeText(const TopoDS_Shape& shape, std::string& text);
// eGeneralModelingFailure for text that gives no shape, or that fails the
// check made before the modeler reads it (ShapeTextCheck.h).
OdResult readShapeText(const std::string& text, TopoDS_Shape& shape);
// The text with trailing blanks gone, every line ending in '\n'.
std::string tidyLines(const std::string& text);
// The shape's geometry where its placement puts it, with no placement: the
// written forms (text and binary records) hold none. May throw the
// kernel's failures: call it within a guard.
TopoDS_Shape shapeWherePlaced(const TopoDS_Shape& shape);

}  // namespace zmod
