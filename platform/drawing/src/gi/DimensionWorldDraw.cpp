// The primitives of dimensions, leaders and feature control frames. A
// dimension shows the picture its block holds (drawn by whoever made the
// dimension), as a block reference shows its block, or, when a file left
// the block out, the picture its points and variables make; leaders and
// frames draw themselves from their own points and variables.
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDimension.h>
#include <drawing/DbFcf.h>
#include <drawing/DbLeader.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiTextMetrics.h>
#include <drawing/GiWorldDraw.h>

#include "BlocksBeingDrawn.h"
#include "../db/dimensions/DimensionPicture.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

// The scale that dimension sizes are multiplied by; 0 (fit to a viewport)
// has no viewport to fit in a world draw.
double annotationScale(double dimscale) {
  return dimscale > 0.0 ? dimscale : 1.0;
}

// One box of a frame's line: the characters before it (its separators
// counting none, as the frame's size counts them) and what it shows, its
// font switches and braces taken out.
struct FrameBox {
  int cellsBefore = 0;
  std::wstring shown;
};

std::vector<FrameBox> frameBoxes(const std::wstring& line, int& cells) {
  std::vector<FrameBox> boxes(1);
  cells = 0;
  for (size_t i = 0; i < line.size();) {
    if (line.compare(i, 3, L"%%v") == 0) {
      boxes.emplace_back();
      boxes.back().cellsBefore = cells;
      i += 3;
      continue;
    }
    const wchar_t ch = line[i];
    ++cells;
    ++i;
    if (ch == L'{' || ch == L'}')
      continue;
    if (ch == L'\\' && i < line.size()) {
      // A code with a value up to ";" shows nothing; an escaped character
      // shows itself.
      const wchar_t code = line[i];
      if (std::wcschr(L"ACFHQTWfchqtwpS", code)) {
        const size_t end = line.find(L';', i);
        const size_t next = end == std::wstring::npos ? line.size() : end + 1;
        cells += static_cast<int>(next - i);
        i = next;
        continue;
      }
      ++cells;
      ++i;
      boxes.back().shown += code;
      continue;
    }
    boxes.back().shown += ch;
  }
  return boxes;
}

// A dimension without its block, drawn from its own points as the block
// would show it.
void drawDimensionPicture(const OdDbDimension& dimension, OdGiWorldDraw* worldDraw) {
  const oddb::dim::Picture picture = oddb::dim::dimensionPicture(dimension);
  OdGiGeometry& geometry = worldDraw->geometry();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const OdGeVector3d plane = dimension.normal();
  traits.setColor(dimension.dimclre());
  for (const std::vector<OdGePoint3d>& chain : picture.extensionLines)
    geometry.polyline(static_cast<OdInt32>(chain.size()), chain.data(), &plane);
  traits.setColor(dimension.dimclrd());
  for (const std::vector<OdGePoint3d>& chain : picture.dimensionLines)
    geometry.polyline(static_cast<OdInt32>(chain.size()), chain.data(), &plane);
  for (const std::vector<OdGePoint3d>& head : picture.arrows)
    geometry.polygon(static_cast<OdInt32>(head.size()), head.data());
  traits.setColor(dimension.dimclrt());
  const OdGiTextStyle style = giTextStyleOf(dimension.dimtxsty());
  for (const oddb::dim::PictureText& text : picture.texts)
    geometry.text(text.start, plane, text.direction, text.height, 1.0, 0.0, text.text, &style);
}

}  // namespace

bool OdDbDimension::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(dimBlockId().openObject(OdDb::kForRead).get());
  if (block.isNull()) {
    drawDimensionPicture(*this, worldDraw);
    return true;
  }
  block.release();
  // The block's entities lie in the dimension's plane, from its block
  // position.
  oddb::gi::drawPictureBlock(dimBlockId(),
                             OdGeMatrix3d::translation(dimBlockPosition().asVector()) *
                                 OdGeMatrix3d::planeToWorld(normal()),
                             worldDraw);
  return true;
}

bool OdDbLeader::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  if (numVertices() < 2)
    return true;
  // The leader line takes the dimension line's colour (ByBlock: its own).
  worldDraw->subEntityTraits().setColor(dimclrd());
  OdGePoint3dArray points;
  for (int i = 0; i < numVertices(); ++i)
    points.append(vertexAt(i));
  const OdGeVector3d plane = normal();
  OdGiGeometry& geometry = worldDraw->geometry();
  geometry.polyline(static_cast<OdInt32>(points.size()), points.getPtr(), &plane);
  // Only the closed filled arrowhead (no leader arrow block) is drawn, and
  // only where the first segment is long enough to hold it.
  if (!hasArrowHead() || !dimldrblk().isNull())
    return true;
  const double size = dimasz() * annotationScale(dimscale());
  const OdGeVector3d along = points[1] - points[0];
  if (size <= 0.0 || along.length() < size)
    return true;
  const OdGeVector3d axis = along.normal();
  const OdGeVector3d side = plane.crossProduct(axis).normal() * (size / 6.0);
  const OdGePoint3d base = points[0] + axis * size;
  const OdGePoint3d head[3] = {points[0], base + side, base - side};
  geometry.polygon(3, head);
  return true;
}

bool OdDbFcf::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const int lines = numLines();
  if (lines == 0)
    return true;
  // Sized as the frame's corners say: character cells of the text height,
  // a gap either side of each line.
  const double scale = annotationScale(dimscale());
  const double height = dimtxt() * scale;
  const double gap = dimgap() * scale;
  const double pitch = height + 2.0 * gap;
  const OdGeVector3d across = direction();
  OdGeVector3d down = normal().crossProduct(across);
  down = down.isZeroLength() ? OdGeVector3d() : -down.normal();
  const OdGeVector3d plane = normal();
  const OdGiTextStyle style = giTextStyleOf(dimtxsty());
  OdGiGeometry& geometry = worldDraw->geometry();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  for (int i = 0; i < lines && !worldDraw->regenAbort(); ++i) {
    int cells = 0;
    const std::vector<FrameBox> boxes = frameBoxes(text(i).c_str(), cells);
    const OdGePoint3d top = location() + down * (pitch * i);
    const double width = cells * height + 2.0 * gap;
    traits.setColor(dimclrd());
    const OdGePoint3d box[5] = {top, top + across * width, top + across * width + down * pitch, top + down * pitch,
                                top};
    geometry.polyline(5, box, &plane);
    for (size_t b = 1; b < boxes.size(); ++b) {
      const OdGePoint3d separator = top + across * (gap + boxes[b].cellsBefore * height);
      const OdGePoint3d ends[2] = {separator, separator + down * pitch};
      geometry.polyline(2, ends, &plane);
    }
    traits.setColor(dimclrt());
    for (const FrameBox& shown : boxes) {
      if (shown.shown.empty())
        continue;
      const OdGePoint3d start = top + across * (gap + shown.cellsBefore * height) + down * (gap + height);
      geometry.text(start, plane, across, height, 1.0, 0.0, OdString(shown.shown.c_str()), &style);
    }
  }
  return true;
}
