// A solid in files, copies and undo: its flags, its primitive record and
// the exact body as the modeler's text.
#include <drawing/Db3dSolid.h>
#include <drawing/DbFiler.h>
#include <drawing/DbMemoryFiler.h>

#include "Body.h"
#include "ShapeFiling.h"
#include "SubentAppearance.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A copy in progress that shares the body: the solid copied and its copy
// file everything else, and leave the body out of the copy filer.
struct SharedBodyCopy {
  const OdDb3dSolid* source = nullptr;
  const OdDb3dSolid* copy = nullptr;
};
thread_local SharedBodyCopy t_sharedBodyCopy;

bool leavesBodyOut(const OdDb3dSolid* solid, const OdDbDwgFiler* filer, bool writing) {
  return filer->filerType() == OdDb::kCopyFiler &&
         solid == (writing ? t_sharedBodyCopy.source : t_sharedBodyCopy.copy);
}

// The appearance by the numbers of the faces and edges that the modeler
// data written gives when read: a body written anew (not one read from
// its file data) comes back rebuilt from the data, which numbers its faces
// and edges its own way.
zmod::SubentAppearance filedAppearance(const zmod::Body& body, const zmod::SubentAppearance& appearance) {
  if (appearance.empty() || body.isNull() || body.isLinked() || !body.textAsRead().empty())
    return appearance;
  std::string text;
  zmod::Body read;
  if (body.toText(text) != eOk || zmod::Body::fromText(text, read) != eOk || read.isNull())
    return appearance;
  return zmod::carriedOver(appearance, body.shape(), read.shape(), true);
}

}  // namespace

void OdDb3dSolid::copyFrom(const OdRxObject* source) {
  const OdDb3dSolid* other = OdDb3dSolid::cast(source).get();
  if (!other || other->isA() != isA()) {
    OdDbEntity::copyFrom(source);
    return;
  }
  const SharedBodyCopy outer = t_sharedBodyCopy;
  t_sharedBodyCopy = {other, this};
  try {
    OdDbEntity::copyFrom(source);
  } catch (...) {
    t_sharedBodyCopy = outer;
    throw;
  }
  t_sharedBodyCopy = outer;
  if (other != this)
    *built() = *other->built();
}

bool OdDb3dSolidPrimitive::operator==(const OdDb3dSolidPrimitive& other) const {
  return kind == other.kind && dimensions == other.dimensions && placement == other.placement;
}

OdResult OdDb3dSolid::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_recordHistory = filer->rdBool();
  m_showHistory = filer->rdBool();
  OdDb3dSolidPrimitive primitive;
  primitive.kind = static_cast<OdDb3dSolidPrimitive::Kind>(filer->rdInt32());
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    primitive.dimensions.append(filer->rdDouble());
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      primitive.placement(row, column) = filer->rdDouble();
  }
  zmod::readAppearanceDwg(filer, *m_appearance);
  if (leavesBodyOut(this, filer, false)) {
    m_primitive = primitive;
    return filer->filerStatus();
  }
  if (filer->filerType() == OdDb::kUndoFiler && filer->rdBool()) {
    // The body undo kept as it was (bodies never change), or kept at the
    // origin and its placement apart.
    OdDbDwgMemoryFilerPtr memory = OdDbDwgMemoryFiler::cast(filer);
    if (memory.isNull())
      return eInvalidInput;
    const bool placementApart = memory->rdBool();
    const auto kept = std::static_pointer_cast<const zmod::Body>(memory->rdKept());
    if (!kept)
      return eInvalidInput;
    const OdInt32 placementSize = placementApart ? memory->rdInt32() : 0;
    if (placementSize != 0 && static_cast<size_t>(placementSize) != zmod::Body::placementBytes())
      return eInvalidInput;
    std::vector<OdUInt8> placement(static_cast<size_t>(placementSize));
    if (!placement.empty())
      memory->rdBytes(placement.data(), static_cast<OdUInt32>(placement.size()));
    if (memory->filerStatus() != eOk)
      return memory->filerStatus();
    *built() = placementApart ? kept->placedBy(placement) : *kept;
    m_primitive = primitive;
    return eOk;
  }
  zmod::Body body;
  const OdResult status = zmod::readShapeDwg(filer, body);
  if (status != eOk)
    return status;
  *built() = body;
  m_primitive = primitive;
  return eOk;
}

void OdDb3dSolid::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrBool(m_recordHistory);
  filer->wrBool(m_showHistory);
  filer->wrInt32(m_primitive.kind);
  filer->wrInt32(static_cast<OdInt32>(m_primitive.dimensions.length()));
  for (const double dimension : m_primitive.dimensions)
    filer->wrDouble(dimension);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(m_primitive.placement(row, column));
  }
  zmod::writeAppearanceDwg(filer, *m_appearance);
  if (leavesBodyOut(this, filer, true))
    return;
  if (filer->filerType() == OdDb::kUndoFiler) {
    // Undo keeps the body itself rather than its text: the image costs a
    // reference, not a writing of the whole shape at every change.
    OdDbDwgMemoryFilerPtr memory = OdDbDwgMemoryFiler::cast(filer);
    filer->wrBool(!memory.isNull());
    if (!memory.isNull()) {
      // One copy while the body stays the same (or, kept at the origin,
      // while it only moves): undo tells a solid opened for write and left
      // as it was by the same pointers.
      const zmod::Body& body = *built();
      const bool placementApart = body.placementApart();
      memory->wrBool(placementApart);
      std::shared_ptr<const zmod::Body> kept = m_keptBody.lock();
      if (!kept || !(placementApart ? body.unplacedIs(*kept) : body.wholeIs(*kept))) {
        kept = std::make_shared<const zmod::Body>(placementApart ? body.unplaced() : body.withoutMeasures());
        m_keptBody = kept;
      }
      memory->wrKept(kept);
      if (placementApart) {
        const std::vector<OdUInt8> placement = body.placement();
        memory->wrInt32(static_cast<OdInt32>(placement.size()));
        memory->wrBytes(placement.data(), static_cast<OdUInt32>(placement.size()));
      }
      return;
    }
  }
  zmod::writeShapeDwg(filer, *built());
}

OdResult OdDb3dSolid::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  zmod::FiledModelerData data;
  const auto takeLinkedData = [](OdDbObject* object, const OdBinaryData& bytes) {
    return zmod::ShapeWithText::takeLinkedData(bytes, *static_cast<OdDb3dSolid*>(object)->built());
  };
  if (!zmod::readModelerDataDxf(filer, data, takeLinkedData))
    return eBadDxfSequence;
  zmod::Body body;
  status = zmod::fromFiledData(data, body);
  if (status != eOk)
    return status;
  zmod::noteUnreadData(filer, body);

  // Our own part: the history flags and the primitive record.
  bool recordHistory = false;
  bool showHistory = false;
  OdDb3dSolidPrimitive primitive;
  zmod::SubentAppearance appearance;
  std::pair<int, OdGsMarker> entry(0, 0);
  if (filer->atSubclassData(L"AcDb3dSolid")) {
    int placementEntry = 0;
    while (!filer->atEndOfClassData()) {
      const int groupCode = filer->nextItem();
      if (zmod::readAppearanceDxfItem(filer, groupCode, appearance, entry))
        continue;
      switch (groupCode) {
        case 290: recordHistory = filer->rdBool(); break;
        case 291: showHistory = filer->rdBool(); break;
        case 90: primitive.kind = static_cast<OdDb3dSolidPrimitive::Kind>(filer->rdInt32()); break;
        case 40: primitive.dimensions.append(filer->rdDouble()); break;
        case 41:
          if (placementEntry < 12) {
            primitive.placement(placementEntry / 4, placementEntry % 4) = filer->rdDouble();
            ++placementEntry;
          }
          break;
        default: break;
      }
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  *built() = body;
  *m_appearance = appearance;
  m_recordHistory = recordHistory;
  m_showHistory = showHistory;
  m_primitive = primitive;
  return eOk;
}

void OdDb3dSolid::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  zmod::writeShapeDxf(filer, *built());

  filer->wrSubclassMarker(L"AcDb3dSolid");
  filer->wrBool(290, m_recordHistory);
  filer->wrBool(291, m_showHistory);
  filer->wrInt32(90, m_primitive.kind);
  zmod::writeAppearanceDxf(filer, filedAppearance(*built(), *m_appearance));
  if (m_primitive.kind == OdDb3dSolidPrimitive::kNone)
    return;
  for (const double dimension : m_primitive.dimensions)
    filer->wrDouble(40, dimension);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(41, m_primitive.placement(row, column));
  }
}
