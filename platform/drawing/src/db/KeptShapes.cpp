// Tables and wipeouts of other programs, read from their kept data for
// what they show (drawing/DbKeptShapes.h).
#include <drawing/DbKeptShapes.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/GeAngle.h>
#include <drawing/GeExtents3d.h>

#include "CurveGeometry.h"
#include "EntityGeometry.h"
#include "dxf/KeptItems.h"
#include "dxf/EcsPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Text without a number gives 0, and strtod also accepts "inf" and "nan", so results that must be
// finite are checked where they are used.
double keptNumber(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Leading blanks are skipped, then the rest must match in full: " AcDbTable" matches,
// "AcDbTableCell" does not.
bool isMarker(const oddb::KeptItem& item, const char* name) {
  const size_t begin = item.text.find_first_not_of(" \t");
  return item.code == 100 && begin != std::string::npos && item.text.compare(begin, std::string::npos, name) == 0;
}

// A point or vector filed as its own groups (code, code + 10, code + 20).
struct KeptTriple {
  double value[3] = {0.0, 0.0, 0.0};
  bool given = false;
  bool closed = false;  // a second one began: the groups that follow are another part's
  // Takes the item when it is one of the first triple's.
  bool take(const oddb::KeptItem& item, int code) {
    // For code 10 the axes are 10, 20 and 30. A second 10 closes the triple, and it and any later
    // 20 or 30 are refused, so the first point stands. A 20 or 30 before any 10 is refused too,
    // leaving the item for the caller's next test.
    for (int axis = 0; axis < 3; ++axis) {
      if (item.code != code + 10 * axis)
        continue;
      if (axis == 0 && given)
        closed = true;
      if (closed || (axis > 0 && !given))
        return false;
      given = true;
      value[axis] = keptNumber(item.text);
      return true;
    }
    return false;
  }
  OdGePoint3d point() const { return OdGePoint3d(value[0], value[1], value[2]); }
  OdGeVector3d vector() const { return OdGeVector3d(value[0], value[1], value[2]); }
};

bool isBlockRecord(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  return !object.isNull() && object->isKindOf(OdDbBlockTableRecord::desc());
}

// The first value of a group in a kept object's class data; empty when none.
std::string keptValue(const OdDbObjectId& id, int code) {
  // The cast leaves null for an object of another class, and the caller gets an empty string, the
  // same as for a missing group.
  OdDbKeptObjectPtr object = OdDbKeptObject::cast(id.openObject(OdDb::kForRead).get());
  if (object.isNull())
    return std::string();
  for (const oddb::KeptItem& item : object->classData())
    if (item.code == code)
      return item.text;
  return std::string();
}

// A frame setting's value; none (or no number) is shown and plotted.
OdDbWipeoutFrame frameOf(const std::string& value) {
  // Tested before atoi, which would turn text without digits into 0 and so hide the frame.
  if (value.find_first_of("0123456789") == std::string::npos)
    return OdDbWipeoutFrame::kShown;
  switch (std::atoi(value.c_str())) {
    case 0: return OdDbWipeoutFrame::kHidden;
    case 2: return OdDbWipeoutFrame::kShownNotPlotted;
    default: return OdDbWipeoutFrame::kShown;
  }
}

}  // namespace

// One pass over the groups collects a block name, a block handle and a placement; the block is
// then resolved and a temporary block reference works out the transform. The picture is written
// only at the end, so on false it is as the caller passed it.
bool oddbKeptTablePicture(const OdDbKeptEntity& entity, OdDbKeptTablePicture& picture) {
  if (entity.originalDxfName() != L"ACAD_TABLE")
    return false;
  OdDbDatabase* database = entity.database();
  std::string blockName, blockHandle;
  KeptTriple position, normal, direction, scale;
  double rotation = 0.0;
  bool inEntity = false, inTable = false, inCells = false;
  for (const oddb::KeptItem& item : entity.classData()) {
    if (item.code == 100) {
      // Each marker sets both flags afresh. With neither set, groups are read as the placement of
      // a block: name, position, normal, scales and rotation.
      inEntity = isMarker(item, "AcDbEntity");
      inTable = isMarker(item, "AcDbTable");
      continue;
    }
    if (inEntity)
      continue;
    if (inTable) {
      // The table's own groups come before its cells' (from the first
      // cell's type, 171), which may use the same codes.
      inCells = inCells || item.code == 171;
      // Past the first 171 nothing more is taken from the table part. Before it, the first 11
      // triple gives the direction and the first 343 the handle.
      if (!inCells && !direction.take(item, 11) && item.code == 343 && blockHandle.empty())
        blockHandle = item.text;
      continue;
    }
    // The first name stands, while a later 50 replaces an earlier one. The angle is filed in
    // degrees: 90 becomes about 1.5708.
    if (item.code == 2 && blockName.empty())
      blockName = item.text;
    else if (item.code == 50)
      rotation = keptNumber(item.text) * kPi / 180.0;
    else if (!position.take(item, 10) && !normal.take(item, 210) && item.code >= 41 && item.code <= 43) {
      // Scales use consecutive codes, so 41, 42 and 43 go to indices 0, 1 and 2. KeptTriple::take
      // steps by 10 and cannot read them, so given is set by hand.
      scale.value[item.code - 41] = keptNumber(item.text);
      scale.given = true;
    }
  }

  OdDbObjectId blockId;
  // The name is tried first; the handle serves only when there is no name or the table has no such
  // block.
  if (database && !blockName.empty()) {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject(OdDb::kForRead).get());
    if (!blocks.isNull())
      blockId = blocks->getAt(OdString(blockName.c_str()));
  }
  if (blockId.isNull() && !blockHandle.empty())
    blockId = oddb::keptHandleId(database, blockHandle);
  // A handle read from data may name an object of any class, so the result must prove to be a
  // block record before it is used.
  if (blockId.isNull() || !isBlockRecord(blockId))
    return false;

  OdGeVector3d zAxis = normal.given ? normal.vector() : OdGeVector3d::kZAxis;
  // A zero or non-finite normal cannot be normalised, so the world z axis takes its place.
  if (zAxis.isZeroLength() || !std::isfinite(zAxis.length()))
    zAxis = OdGeVector3d::kZAxis;
  zAxis = zAxis.normal();
  // A usable direction overrides the angle from group 50. It is brought into the plane of the
  // normal first: with normal z, (0, 1, 0) gives atan2(1, 0), a quarter turn. A direction along
  // the normal has no length in the plane and leaves the angle as it was.
  if (direction.given && !direction.vector().isZeroLength()) {
    const OdGeVector3d along = oddb::worldToEcs(zAxis) * direction.vector();
    if (std::hypot(along.x, along.y) > 0.0)
      rotation = std::atan2(along.y, along.x);
  }
  // The reference serves only to combine these values into blockTransform; nothing here adds it to
  // a database.
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setNormal(zAxis);
  // The insertion point is filed in the coordinate system of the normal and is converted to world
  // coordinates before it is set.
  reference->setPosition(oddb::dxf::ecsPointToWorld(zAxis, position.point()));
  reference->setRotation(std::isfinite(rotation) ? rotation : 0.0);
  // A scale of 0 is not one: 1 on that axis.
  if (scale.given)
    reference->setScaleFactors(OdGeScale3d(scale.value[0] != 0.0 ? scale.value[0] : 1.0,
                                           scale.value[1] != 0.0 ? scale.value[1] : 1.0,
                                           scale.value[2] != 0.0 ? scale.value[2] : 1.0));
  picture.blockId = blockId;
  picture.blockTransform = reference->blockTransform();
  return true;
}

// Builds the curve from control points, degree and weights; no knot group is read. The degree is 3
// when the data gives none, and curve is left alone when the result is false.
bool oddbKeptSplineCurve(const OdDbKeptEntity& entity, OdGeNurbCurve3d& curve) {
  if (entity.originalDxfName() != L"SPLINE")
    return false;
  int flags = 0, degree = 3;
  std::vector<OdGePoint3d> points;
  std::vector<double> weights;
  bool inEntity = false;
  for (const oddb::KeptItem& item : entity.classData()) {
    if (item.code == 100) {
      inEntity = isMarker(item, "AcDbEntity");
      continue;
    }
    if (inEntity)
      continue;
    switch (item.code) {
      case 70: flags = std::atoi(item.text.c_str()); break;
      case 71: degree = std::atoi(item.text.c_str()); break;
      case 41: weights.push_back(keptNumber(item.text)); break;
      // A 10 starts a new point, and the 20 and 30 after it fill in the last one. Either of them
      // before any 10 is ignored, because back() needs a point to exist.
      case 10: points.emplace_back(keptNumber(item.text), 0.0, 0.0); break;
      case 20:
        if (!points.empty())
          points.back().y = keptNumber(item.text);
        break;
      case 30:
        if (!points.empty())
          points.back().z = keptNumber(item.text);
        break;
      default: break;
    }
  }
  if (points.size() < 2 || degree < 1)
    return false;
  curve = oddb::controlPointSpline(points, degree, false);
  // Weights count only when bit 4 is set, there is one for each point and all are positive. Four
  // points with three weights give the unweighted curve, since the weights could not be matched to
  // points.
  if ((flags & 4) != 0 && weights.size() == points.size() &&
      std::all_of(weights.begin(), weights.end(), [](double weight) { return weight > 0.0; })) {
    for (size_t i = 0; i < weights.size(); ++i)
      curve.setWeightAt(static_cast<int>(i), weights[i]);
  }
  return true;
}

// Turns the kept groups into a raster image with the same placement and clipping. Null for another
// kind of entity or when the image refuses the orientation.
OdDbRasterImagePtr oddbKeptWipeoutImage(const OdDbKeptEntity& entity) {
  if (entity.originalDxfName() != L"WIPEOUT")
    return OdDbRasterImagePtr();
  KeptTriple corner, pixelU, pixelV, size;
  std::vector<OdGePoint2d> boundary;
  int clipType = 0;
  bool clipped = true, inEntity = false;
  for (const oddb::KeptItem& item : entity.classData()) {
    if (item.code == 100) {
      inEntity = isMarker(item, "AcDbEntity");
      continue;
    }
    // The chain stops at the first triple that takes the item. Boundary points repeat code 14,
    // which a KeptTriple would close after one, so they are gathered in a vector below.
    if (inEntity || corner.take(item, 10) || pixelU.take(item, 11) || pixelV.take(item, 12) || size.take(item, 13))
      continue;
    switch (item.code) {
      case 14: boundary.emplace_back(keptNumber(item.text), 0.0); break;
      case 24:
        if (!boundary.empty())
          boundary.back().y = keptNumber(item.text);
        break;
      case 71: clipType = std::atoi(item.text.c_str()); break;
      case 280: clipped = std::atoi(item.text.c_str()) != 0; break;
      default: break;
    }
  }
  // A missing, zero or negative size counts as 1, so the axes below are not scaled to nothing.
  const double columns = size.given && size.value[0] > 0.0 ? size.value[0] : 1.0;
  const double rows = size.given && size.value[1] > 0.0 ? size.value[1] : 1.0;
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setImageSize(OdGeVector2d(columns, rows));
  // The filed vectors span one pixel and setOrientation gets the whole image: (0.5, 0, 0) with 200
  // columns becomes (100, 0, 0).
  const OdGeVector3d u = (pixelU.given ? pixelU.vector() : OdGeVector3d::kXAxis) * columns;
  const OdGeVector3d v = (pixelV.given ? pixelV.vector() : OdGeVector3d::kYAxis) * rows;
  if (image->setOrientation(corner.point(), u, v) != eOk)
    return OdDbRasterImagePtr();
  // A rectangle by more corners than two is the box they span.
  if (clipType != OdDbRasterImage::kPoly && boundary.size() > 2) {
    // The corners (0,0), (4,0), (4,3), (0,3) become (0,0) and (4,3), and with two points left the
    // type chosen below is kRect.
    OdGePoint2d low = boundary.front(), high = boundary.front();
    for (const OdGePoint2d& point : boundary) {
      low.set(std::min(low.x, point.x), std::min(low.y, point.y));
      high.set(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    boundary = {low, high};
  }
  // The number of points decides, not clipType: two points are a rectangle even where the data
  // says polygon.
  const OdDbRasterImage::ClipBoundaryType type =
      boundary.size() == 2 ? OdDbRasterImage::kRect : OdDbRasterImage::kPoly;
  // A boundary the image refuses, such as one with too few points, does not fail the call; the
  // image is returned without being set clipped.
  if (clipped && image->setClipBoundary(type, boundary) == eOk)
    image->setClipped(true);
  return image;
}

// Asks the variable dictionary first and the wipeout settings object second. A missing database or
// root dictionary gives kShown.
OdDbWipeoutFrame oddbWipeoutFrame(OdDbDatabase* database) {
  if (!database)
    return OdDbWipeoutFrame::kShown;
  OdDbDictionaryPtr root =
      OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
  if (root.isNull())
    return OdDbWipeoutFrame::kShown;
  std::string value;
  OdDbDictionaryPtr variables =
      OdDbDictionary::cast(root->getAt(L"AcDbVariableDictionary").openObject(OdDb::kForRead).get());
  if (!variables.isNull())
    value = keptValue(variables->getAt(L"WIPEOUTFRAME"), 1);
  // A value without a digit counts as missing, so the second source is asked then as well.
  if (value.find_first_of("0123456789") == std::string::npos)
    value = keptValue(root->getAt(L"ACAD_WIPEOUT_VARS"), 70);
  return frameOf(value);
}

OdDbWipeoutFrame oddbImageFrame(OdDbDatabase* database) {
  if (!database)
    return OdDbWipeoutFrame::kShown;
  OdDbDictionaryPtr root =
      OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
  // Images have a single source here; when the entry is missing, keptValue returns an empty
  // string, which frameOf reads as shown.
  return root.isNull() ? OdDbWipeoutFrame::kShown : frameOf(keptValue(root->getAt(L"ACAD_IMAGE_VARS"), 70));
}
