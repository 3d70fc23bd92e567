// A hatch in a drawing file, in the order of its groups there: elevation,
// normal, pattern name, fill and associative flags, the loops, style,
// pattern, pixel size, seed points; groups not modelled (gradients ...)
// follow as read.
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbHatch.h>
#include <drawing/DwgDataType.h>

#include "dxf/DxfItemReader.h"
#include "dxf/KeptItems.h"
#include "dxf/ReadNotes.h"

namespace {

OdDbHatchKeptItem readHatchGroup(OdDbDxfFiler* filer, int groupCode) {
  OdDbHatchKeptItem item;
  item.groupCode = static_cast<OdInt16>(groupCode);
  switch (oddbGroupCodeToType(groupCode)) {
    case OdDb::kDwgReal:
      item.kind = OdDbHatchKeptItem::kReal;
      item.point.x = filer->rdDouble();
      break;
    case OdDb::kDwg3Real:
      item.kind = OdDbHatchKeptItem::kPoint;
      filer->rdPoint2d(item.point);
      break;
    case OdDb::kDwgInt8:
    case OdDb::kDwgInt16:
    case OdDb::kDwgInt32:
    case OdDb::kDwgInt64:
      item.kind = OdDbHatchKeptItem::kInteger;
      item.integer = filer->rdInt64();
      break;
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId:
      item.kind = OdDbHatchKeptItem::kHandle;
      item.integer = static_cast<OdInt64>(static_cast<OdUInt64>(filer->rdHandle()));
      break;
    default:
      item.kind = OdDbHatchKeptItem::kString;
      item.text = filer->rdString();
      break;
  }
  return item;
}

void writeHatchGroups(OdDbDxfFiler* filer, const std::vector<OdDbHatchKeptItem>& items) {
  for (const OdDbHatchKeptItem& item : items) {
    switch (item.kind) {
      case OdDbHatchKeptItem::kReal: filer->wrDouble(item.groupCode, item.point.x); break;
      case OdDbHatchKeptItem::kPoint: filer->wrPoint2d(item.groupCode, item.point); break;
      case OdDbHatchKeptItem::kInteger: filer->wrInt64(item.groupCode, item.integer); break;
      case OdDbHatchKeptItem::kHandle:
        filer->wrHandle(item.groupCode, OdDbHandle(static_cast<OdUInt64>(item.integer)));
        break;
      case OdDbHatchKeptItem::kString: filer->wrString(item.groupCode, item.text); break;
    }
  }
}

// The count a file gives, refused when it cannot be one.
bool readHatchCount(OdDbDxfFiler* filer, size_t& count) {
  const OdInt64 value = filer->rdInt64();
  if (value < 0 || value > 10000000)
    return false;
  count = static_cast<size_t>(value);
  return true;
}

// Whether the next item is of that group, taken when it is.
bool nextItemIs(OdDbDxfFiler* filer, int code) {
  if (filer->atEndOfClassData())
    return false;
  if (filer->nextItem() == code)
    return true;
  filer->pushBackItem();
  return false;
}

// A count (loops 91, vertices 93, pattern lines 78, dashes 79) that is not
// the number of what follows it: what follows is read, and the count
// written anew is told.
void noteCountMended(OdDbDxfFiler* filer, int code, size_t count) {
  auto* reader = oddb::dxf::itemReaderOf(filer);
  if (!reader)
    return;
  OdString what;
  what.format(oddb::dxf::readNoteText(48974, L"its count in group %d made %d, as many as follow").c_str(), code,
              static_cast<int>(count));
  // Each count once, after those mended before.
  const OdString before = reader->repair();
  if (before.find(what) < 0)
    reader->noteRepair(before.isEmpty() ? what : before + oddb::dxf::readNoteText(40916, L"; ") + what);
}

// One loop from its type group (92) on.
OdResult readHatchLoop(OdDbDxfFiler* filer, OdDbHatch::Loop& loop) {
  loop.type = filer->rdInt32();
  if (!loop.isPolyline()) {
    // A loop of edges: kept up to the next loop or the style.
    while (!filer->atEndOfClassData()) {
      const int code = filer->nextItem();
      if (code == 92 || code == 75) {
        filer->pushBackItem();
        break;
      }
      loop.kept.push_back(readHatchGroup(filer, code));
    }
    return filer->filerStatus();
  }
  bool hasBulges = false;
  size_t count = 0;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    if (code == 72) {
      hasBulges = filer->rdInt64() != 0;
    } else if (code == 73) {
      loop.closed = filer->rdInt64() != 0;
    } else if (code == 93) {
      if (!readHatchCount(filer, count))
        return eBadDxfSequence;
      break;
    } else {
      return eBadDxfSequence;
    }
  }
  // As many vertices as follow, whatever the count said, and their bulges
  // where given, whatever the flag (72) said.
  bool bulgesGiven = false;
  while (nextItemIs(filer, 10)) {
    OdGePoint2d vertex;
    filer->rdPoint2d(vertex);
    loop.vertices.push_back(vertex);
    const bool bulge = nextItemIs(filer, 42);
    loop.bulges.push_back(bulge ? filer->rdDouble() : 0.0);
    bulgesGiven = bulgesGiven || bulge;
  }
  if (!hasBulges && !bulgesGiven)
    loop.bulges.clear();
  if (loop.vertices.size() != count)
    noteCountMended(filer, 93, loop.vertices.size());
  // The boundary objects: a count (97) and their handles.
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    if (code != 97 && code != 330) {
      filer->pushBackItem();
      break;
    }
    loop.kept.push_back(readHatchGroup(filer, code));
  }
  return filer->filerStatus();
}

// Whether a line of the pattern (its angle, base or offset) is next.
bool nextItemIsPatternLine(OdDbDxfFiler* filer) {
  if (filer->atEndOfClassData())
    return false;
  const int code = filer->nextItem();
  filer->pushBackItem();
  return code == 53 || (code >= 43 && code <= 46);
}

// One line of the pattern: its angle, base and offset, then its dashes.
bool readPatternLine(OdDbDxfFiler* filer, OdDbHatch::PatternLine& line) {
  size_t dashes = 0;
  bool dashesRead = false;
  while (!dashesRead && !filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 53: line.angle = filer->rdAngle(); break;
      case 43: line.base.x = filer->rdDouble(); break;
      case 44: line.base.y = filer->rdDouble(); break;
      case 45: line.offset.x = filer->rdDouble(); break;
      case 46: line.offset.y = filer->rdDouble(); break;
      case 79:
        if (!readHatchCount(filer, dashes))
          return false;
        dashesRead = true;
        break;
      default: return false;
    }
  }
  // As many dashes as follow, whatever the count said.
  while (nextItemIs(filer, 49))
    line.dashes.push_back(filer->rdDouble());
  if (line.dashes.size() != dashes)
    noteCountMended(filer, 79, line.dashes.size());
  return true;
}

bool isBoundaryObject(const OdDbHatchKeptItem& item) {
  return item.groupCode == 330 && item.kind == OdDbHatchKeptItem::kHandle;
}

// Whether the item is no boundary object, or one the drawing holds.
bool isBoundaryHeld(OdDbDxfFiler* filer, const OdDbHatchKeptItem& item) {
  if (!isBoundaryObject(item) || !filer->database())
    return true;
  const OdDbObjectId id = filer->database()->getOdDbObjectId(OdDbHandle(static_cast<OdUInt64>(item.integer)));
  return id.isValid() && !id.isEffectivelyErased();
}

// Associative unless every boundary object the loops name is erased: then
// the flag would name an association to nothing (other readers take 1 as
// "has boundary objects"). A hatch whose loops name none keeps its flag.
bool isWrittenAssociative(OdDbDxfFiler* filer, bool associative, const std::vector<OdDbHatch::Loop>& loops) {
  bool named = false;
  for (const OdDbHatch::Loop& loop : loops) {
    for (const OdDbHatchKeptItem& item : loop.kept) {
      if (!isBoundaryObject(item))
        continue;
      if (isBoundaryHeld(filer, item))
        return associative;
      named = true;
    }
  }
  return associative && !named;
}

void writeHatchLoop(OdDbDxfFiler* filer, const OdDbHatch::Loop& loop) {
  filer->wrInt32(92, loop.type);
  if (loop.isPolyline()) {
    const bool hasBulges = !loop.bulges.empty();
    filer->wrInt16(72, hasBulges ? 1 : 0);
    filer->wrInt16(73, loop.closed ? 1 : 0);
    filer->wrInt32(93, static_cast<OdInt32>(loop.vertices.size()));
    for (size_t i = 0; i < loop.vertices.size(); ++i) {
      filer->wrPoint2d(10, loop.vertices[i]);
      if (hasBulges)
        filer->wrDouble(42, loop.bulges[i]);
    }
  }
  // The boundary objects (a count 97, then 330s) the drawing still holds:
  // one erased since would be a handle the file lacks.
  const auto held = [filer](const OdDbHatchKeptItem& item) { return isBoundaryHeld(filer, item); };
  std::vector<OdDbHatchKeptItem> boundary;
  for (size_t i = 0; i < loop.kept.size(); ++i) {
    OdDbHatchKeptItem item = loop.kept[i];
    if (item.groupCode == 97 && item.kind == OdDbHatchKeptItem::kInteger) {
      item.integer = 0;
      for (size_t j = i + 1; j < loop.kept.size() && loop.kept[j].groupCode == 330; ++j)
        item.integer += held(loop.kept[j]) ? 1 : 0;
    }
    if (held(item))
      boundary.push_back(item);
  }
  writeHatchGroups(filer, boundary);
}

}  // namespace

OdResult OdDbHatch::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbHatch"))
    return eBadDxfSequence;
  // What the file leaves out takes its default.
  m_elevation = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  m_associative = m_solidFill = m_patternDouble = m_hasPixelSize = false;
  m_style = kNormal;
  m_patternType = kPreDefined;
  m_patternName = OdString();
  m_patternAngle = m_pixelSize = 0.0;
  m_patternScale = m_patternSpace = 1.0;
  m_patternLines.clear();
  m_loops.clear();
  m_seeds.clear();
  m_kept.clear();
  bool seedsFollow = false;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    switch (code) {
      case 10:
        if (seedsFollow) {
          OdGePoint2d seed;
          filer->rdPoint2d(seed);
          m_seeds.push_back(seed);
        } else {
          OdGePoint3d point;
          filer->rdPoint3d(point);
          m_elevation = point.z;
        }
        break;
      case 210: filer->rdVector3d(m_normal); break;
      case 2: m_patternName = filer->rdString(); break;
      case 70: m_solidFill = filer->rdInt64() != 0; break;
      case 71: m_associative = filer->rdInt64() != 0; break;
      case 91: {
        size_t count = 0;
        if (!readHatchCount(filer, count))
          return eBadDxfSequence;
        // As many loops as follow, whatever the count said.
        while (nextItemIs(filer, 92)) {
          Loop loop;
          status = readHatchLoop(filer, loop);
          if (status != eOk)
            return status;
          m_loops.push_back(loop);
        }
        if (m_loops.size() != count)
          noteCountMended(filer, 91, m_loops.size());
        break;
      }
      case 75: {
        const OdInt64 style = filer->rdInt64();
        if (style < kNormal || style > kIgnore)
          return eBadDxfSequence;
        m_style = static_cast<HatchStyle>(style);
        break;
      }
      case 76: {
        const OdInt64 type = filer->rdInt64();
        if (type < kUserDefined || type > kCustomDefined)
          return eBadDxfSequence;
        m_patternType = static_cast<HatchPatternType>(type);
        break;
      }
      case 52: m_patternAngle = filer->rdAngle(); break;
      case 41:
        // One group for both: the spacing of a user-defined pattern, else the scale.
        (m_patternType == kUserDefined ? m_patternSpace : m_patternScale) = filer->rdDouble();
        break;
      case 77: m_patternDouble = filer->rdInt64() != 0; break;
      case 78: {
        size_t count = 0;
        if (!readHatchCount(filer, count))
          return eBadDxfSequence;
        // As many lines as follow, whatever the count said.
        while (nextItemIsPatternLine(filer)) {
          m_patternLines.emplace_back();
          if (!readPatternLine(filer, m_patternLines.back()))
            return eBadDxfSequence;
        }
        if (m_patternLines.size() != count)
          noteCountMended(filer, 78, m_patternLines.size());
        break;
      }
      case 47:
        m_hasPixelSize = true;
        m_pixelSize = filer->rdDouble();
        break;
      case 98: seedsFollow = true; break;
      default:
        // The entity's groups among the hatch's are the entity's to take.
        if (!oddb::isOthersLastItem(filer))
          m_kept.push_back(readHatchGroup(filer, code));
        break;
    }
    if (filer->filerStatus() != eOk)
      return filer->filerStatus();
  }
  return filer->filerStatus();
}

void OdDbHatch::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbHatch");
  filer->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  filer->wrVector3d(210, m_normal);
  filer->wrString(2, m_patternName);
  filer->wrInt16(70, m_solidFill ? 1 : 0);
  filer->wrInt16(71, isWrittenAssociative(filer, m_associative, m_loops) ? 1 : 0);
  filer->wrInt32(91, static_cast<OdInt32>(m_loops.size()));
  for (const Loop& loop : m_loops)
    writeHatchLoop(filer, loop);
  filer->wrInt16(75, static_cast<OdInt16>(m_style));
  filer->wrInt16(76, static_cast<OdInt16>(m_patternType));
  filer->wrAngle(52, m_patternAngle);
  filer->wrDouble(41, m_patternType == kUserDefined ? m_patternSpace : m_patternScale);
  filer->wrInt16(77, m_patternDouble ? 1 : 0);
  filer->wrInt16(78, static_cast<OdInt16>(m_patternLines.size()));
  for (const PatternLine& line : m_patternLines) {
    filer->wrAngle(53, line.angle);
    filer->wrDouble(43, line.base.x);
    filer->wrDouble(44, line.base.y);
    filer->wrDouble(45, line.offset.x);
    filer->wrDouble(46, line.offset.y);
    filer->wrInt16(79, static_cast<OdInt16>(line.dashes.size()));
    for (double dash : line.dashes)
      filer->wrDouble(49, dash);
  }
  if (m_hasPixelSize)
    filer->wrDouble(47, m_pixelSize);
  filer->wrInt32(98, static_cast<OdInt32>(m_seeds.size()));
  for (const OdGePoint2d& seed : m_seeds)
    filer->wrPoint2d(10, seed);
  writeHatchGroups(filer, m_kept);
}
