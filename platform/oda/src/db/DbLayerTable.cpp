/*
 * Holds a layer's state, colour, linetype, lineweight and description and moves them to and from
 * DWG and DXF. DWG gives each field its own place in a fixed order, whereas DXF packs some
 * together: frozen and locked into the flags, off into the sign of the colour index, and
 * description and reconciled into extended data. The linetype is an id in memory but a name in
 * DXF, so two helpers translate between them.
 */
#include <oda/DbDatabase.h>
#include <oda/DbFiler.h>
#include <oda/DbLayerTable.h>
#include <oda/DbLinetypeTable.h>

#include "DbStub.h"
#include "ObjectAccess.h"
#include "dxf/LayerExtendedData.h"

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, "LAYER")
ODDB_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable, "TABLE")

namespace {

// Reaches the record through its stub, with an internal read in place of an ordinary open. A null
// id, a stub that holds no object, or an object that is no symbol table record gives an empty
// string, which dxfOutFields() turns into Continuous.
OdString recordName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString();
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
}

// The name is looked up at once in the linetype table as it stands, so a linetype should be there
// before the layers that use it are read. Without a database or a loaded table no lookup takes
// place.
OdDbObjectId linetypeNamed(const OdDbDatabase* database, const OdString& name) {
  if (!database)
    return OdDbObjectId();
  const OdDbStub* table = database->getLinetypeTableId();
  if (!table || !table->object)
    return OdDbObjectId();
  return static_cast<const OdDbSymbolTable*>(table->object)->findRecord(name);
}

}  // namespace

bool OdDbLayerTableRecord::isOff() const {
  assertReadEnabled();
  return m_off;
}
void OdDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  m_off = off;
}
bool OdDbLayerTableRecord::isFrozen() const {
  assertReadEnabled();
  return m_frozen;
}
void OdDbLayerTableRecord::setIsFrozen(bool frozen) {
  assertWriteEnabled();
  m_frozen = frozen;
}
bool OdDbLayerTableRecord::isLocked() const {
  assertReadEnabled();
  return m_locked;
}
void OdDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  m_locked = locked;
}
bool OdDbLayerTableRecord::isPlottable() const {
  assertReadEnabled();
  return m_plottable;
}
void OdDbLayerTableRecord::setIsPlottable(bool plottable) {
  assertWriteEnabled();
  m_plottable = plottable;
}
bool OdDbLayerTableRecord::isReconciled() const {
  assertReadEnabled();
  return m_reconciled;
}
void OdDbLayerTableRecord::setIsReconciled(bool reconciled) {
  assertWriteEnabled();
  m_reconciled = reconciled;
}
OdCmColor OdDbLayerTableRecord::color() const {
  assertReadEnabled();
  return m_color;
}
void OdDbLayerTableRecord::setColor(const OdCmColor& color) {
  // Colours that are neither by index nor RGB are ignored without an error. This comes before the
  // write check, so they do not mark the record as modified.
  if (!color.isByACI() && !color.isByColor())
    return;
  assertWriteEnabled();
  m_color = color;
}
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const {
  assertReadEnabled();
  return m_linetypeId;
}
void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& linetypeId) {
  assertWriteEnabled();
  m_linetypeId = linetypeId;
}
OdDb::LineWeight OdDbLayerTableRecord::lineWeight() const {
  assertReadEnabled();
  return m_lineWeight;
}
OdResult OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight) {
  // ByLayer refers to the layer's own weight, so neither it nor ByBlock can serve as that weight.
  if (lineWeight == OdDb::kLnWtByLayer || lineWeight == OdDb::kLnWtByBlock)
    return eInvalidInput;
  assertWriteEnabled();
  m_lineWeight = lineWeight;
  return eOk;
}
OdString OdDbLayerTableRecord::description() const {
  assertReadEnabled();
  return m_description;
}
void OdDbLayerTableRecord::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}

OdResult OdDbLayerTableRecord::setName(const OdString& name) {
  // Layer "0" keeps its name once it is in a database; before that, or when the new name is "0" as
  // well, the base class decides.
  if (isDBRO() && m_name == L"0" && name != L"0")
    return eIllegalReplacement;
  return OdDbSymbolTableRecord::setName(name);
}

OdInt16 OdDbLayerTableRecord::dxfFlags() const {
  // Bit 1 is frozen and bit 4 locked, so a layer that is both gives 5. Off has no bit here, as it
  // travels in the sign of group 62.
  return static_cast<OdInt16>((m_frozen ? 1 : 0) | (m_locked ? 4 : 0));
}

void OdDbLayerTableRecord::setDxfFlags(OdInt16 flags) {
  m_frozen = (flags & 1) != 0;
  m_locked = (flags & 4) != 0;
}

// Layer "0" and the current layer.
bool OdDbLayerTableRecord::isRequiredRecord() const {
  if (m_name == L"0")
    return true;
  const OdDbDatabase* database = this->database();
  return database && database->getCLAYER() == objectId();
}

OdResult OdDbLayerTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_off = filer->rdBool();
  m_frozen = filer->rdBool();
  m_locked = filer->rdBool();
  m_plottable = filer->rdBool();
  m_reconciled = filer->rdBool();
  m_color.dwgIn(filer);
  m_linetypeId = filer->rdHardPointerId();
  m_lineWeight = static_cast<OdDb::LineWeight>(filer->rdInt16());
  m_description = filer->rdString();
  return filer->filerStatus();
}

void OdDbLayerTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrBool(m_off);
  filer->wrBool(m_frozen);
  filer->wrBool(m_locked);
  filer->wrBool(m_plottable);
  filer->wrBool(m_reconciled);
  m_color.dwgOut(filer);
  filer->wrHardPointerId(m_linetypeId);
  filer->wrInt16(static_cast<OdInt16>(m_lineWeight));
  filer->wrText(m_description);
}

OdResult OdDbLayerTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = dxfInRecordData(filer, L"AcDbLayerTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 62: {
        OdInt16 index = filer->rdInt16();
        // A negative index means the layer is off: -7 gives index 7 with m_off set.
        m_off = index < 0;
        // An RGB colour is kept over the index, so the result is the same whichever of groups 62
        // and 420 comes first.
        if (!m_color.isByColor())
          m_color.setColorIndex(static_cast<OdInt16>(index < 0 ? -index : index));
        break;
      }
      case 420: {
        // The three low bytes are red, green and blue from the top: 0xFF8000 gives 255, 128, 0.
        OdInt32 rgb = filer->rdInt32();
        m_color.setRGB(static_cast<OdUInt8>(rgb >> 16 & 0xFF), static_cast<OdUInt8>(rgb >> 8 & 0xFF),
                       static_cast<OdUInt8>(rgb & 0xFF));
        break;
      }
      case 6:
        m_linetypeId = linetypeNamed(filer->database(), filer->rdString());
        break;
      case 290:
        m_plottable = filer->rdBool();
        break;
      case 370:
        m_lineWeight = static_cast<OdDb::LineWeight>(filer->rdInt16());
        break;
      default:
        break;
    }
  });
  if (status != eOk)
    return status;
  m_description.empty();
  // Starts as true; the call below receives it along with the description and may change it.
  m_reconciled = true;
  oddb::dxf::readLayerExtendedData(filer, m_description, m_reconciled);
  return filer->filerStatus();
}

void OdDbLayerTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbLayerTableRecord");
  OdInt16 index = m_color.colorIndex();
  filer->wrInt16(62, m_off ? static_cast<OdInt16>(-index) : index);
  if (m_color.isByColor())
    filer->wrInt32(420, static_cast<OdInt32>(m_color.red()) << 16 | m_color.green() << 8 | m_color.blue());
  OdString linetype = recordName(m_linetypeId);
  // A linetype that cannot be named goes out as Continuous, so group 6 is never empty.
  filer->wrString(6, linetype.isEmpty() ? OdString(L"Continuous") : linetype);
  filer->wrBool(290, m_plottable);
  filer->wrInt16(370, static_cast<OdInt16>(m_lineWeight));
  oddb::dxf::writeLayerExtendedData(filer, m_description, m_reconciled);
}

// Every drawing's plot styles follow the colours until layers carry named
// plot styles.
OdString OdDbLayerTableRecord::plotStyleName() const {
  assertReadEnabled();
  return OdString();
}
