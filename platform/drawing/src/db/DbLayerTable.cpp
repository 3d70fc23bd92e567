/*
 * Holds a layer's properties, their per-viewport overrides and how both are filed, plus two
 * operations of the layer table. The plain getters and setters work on the record's own fields;
 * the overloads taking a viewport id go through the LayerOverride functions and fall back to those
 * fields when the viewport has no override. Plot style names apply only when the drawing does not
 * let them follow colours. In DXF a layer is read in stages: dxfInFields takes the record's
 * groups, dxfInXData then sets what is kept in extended data, and dxfInStrayGroups reports a
 * transparency that could not be used.
 */
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/ResBuf.h>

#include "DbStub.h"
#include "FiledEnums.h"
#include "LayerOverrides.h"
#include "FiledReferences.h"
#include "ObjectAccess.h"
#include "dxf/DxfItemReader.h"
#include "dxf/KeptItems.h"
#include "dxf/LayerExtendedData.h"
#include "dxf/ReadNotes.h"

#include <set>

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, "LAYER")
ODDB_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable, "TABLE")

namespace {

// DXF flags of a layer record (group 70).
constexpr OdInt16 kFrozenFlag = 1;
constexpr OdInt16 kFrozenInNewViewportsFlag = 2;
constexpr OdInt16 kLockedFlag = 4;

// The extended data that marks a hidden layer in a file; written before the
// layer's other extended data.
const wchar_t kLayerHiddenApp[] = L"ZARN_HIDDEN_LAYER";

// Gives an empty string for a null id, an object not loaded or one that is not a symbol table
// record. dxfOutFields counts on that to fall back to "Continuous".
OdString tableRecordName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString();
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
}

// A null result means there is no database, no loaded linetype table or no such record;
// dxfInFields takes it as the sign of a linetype still to be made.
OdDbObjectId linetypeNamed(const OdDbDatabase* database, const OdString& name) {
  if (!database)
    return OdDbObjectId();
  const OdDbStub* table = database->getLinetypeTableId();
  if (!table || !table->object)
    return OdDbObjectId();
  return static_cast<const OdDbSymbolTable*>(table->object)->findRecord(name);
}

// Plot styles follow the colours (PSTYLEMODE 1), as in a layer without a database.
bool colourDependent(const OdDbDatabase* database) {
  return !database || database->getPSTYLEMODE();
}

// Compares the DXF name of the object's own class, so an object filed under another name is
// refused, as is a null id.
bool isViewport(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub && stub->object && stub->object->isA()->dxfName() == L"VIEWPORT";
}

using oddb::LayerOverride;
using oddb::LayerOverrideValue;

// Shared first step of the per-viewport setters. It reports a layer not open for write as a
// status, where the plain setters assert, and demands a layer in a database because overrides
// refer to viewports of that database.
OdResult checkOverride(const OdDbLayerTableRecord* layer, const OdDbObjectId& viewportId) {
  if (!layer->isWriteEnabled())
    return eNotOpenForWrite;
  if (!layer->isDBRO())
    return eNoDatabase;
  return isViewport(viewportId) ? eOk : eInvalidInput;
}

// The id need not be a viewport, only not null, so an override can still go when its viewport is
// erased. Null has to be refused here because removeLayerOverride takes it as every viewport,
// which is how removeAllOverrides uses it.
OdResult removeOverride(OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId) {
  if (!layer->isWriteEnabled())
    return eNotOpenForWrite;
  if (viewportId.isNull())
    return eNullObjectId;
  return oddb::removeLayerOverride(layer, kind, viewportId);
}

// Undoes the packing in setColor for a viewport: the number holds the colour and the text holds
// "book$name". "Paints$Red 5" splits at the dollar into book "Paints" and name "Red 5"; text
// without a dollar leaves the colour unnamed.
OdCmColor colourOf(const LayerOverrideValue& value) {
  OdCmColor colour;
  colour.setColor(static_cast<OdUInt32>(value.number));
  const int dollar = value.text.find(L'$');
  if (dollar >= 0)
    colour.setNames(value.text.mid(dollar + 1), value.text.left(dollar));
  return colour;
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
bool OdDbLayerTableRecord::VPDFLT() const {
  assertReadEnabled();
  return m_frozenInNewViewports;
}
void OdDbLayerTableRecord::setVPDFLT(bool frozen) {
  assertWriteEnabled();
  m_frozenInNewViewports = frozen;
}
bool OdDbLayerTableRecord::isHidden() const {
  assertReadEnabled();
  return m_hidden;
}
bool OdDbLayerTableRecord::acceptsStarName() const { return m_hidden; }
void OdDbLayerTableRecord::setIsHidden(bool hidden) {
  assertWriteEnabled();
  m_hidden = hidden;
}
bool OdDbLayerTableRecord::isReconciled() const {
  assertReadEnabled();
  return m_reconciled;
}
void OdDbLayerTableRecord::setIsReconciled(bool reconciled) {
  assertWriteEnabled();
  m_reconciled = reconciled;
}
// Tells what generateUsageData last found, not the present state: entities added or moved since
// then do not change it. Any state but kUnused counts as in use.
bool OdDbLayerTableRecord::isInUse() const {
  assertReadEnabled();
  return m_usage != Usage::kUnused;
}
OdCmColor OdDbLayerTableRecord::color() const {
  assertReadEnabled();
  return m_color;
}
// A colour that is neither an index nor RGB, such as ByLayer, is dropped without a word and before
// the write check, so the old colour stays. The per-viewport overload returns eInvalidInput for
// the same colour.
void OdDbLayerTableRecord::setColor(const OdCmColor& color) {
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
// ByLayer and ByBlock are refused since entities look to the layer for the actual weight; a layer
// holding either would have nothing to resolve it to.
OdResult OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight) {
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
OdCmTransparency OdDbLayerTableRecord::transparency() const {
  assertReadEnabled();
  return m_transparency;
}
OdDbObjectId OdDbLayerTableRecord::materialId() const {
  assertReadEnabled();
  return m_materialId;
}

// The id is stored unchecked. Whether it can be filed is decided on writing, through
// fileableReference.
OdResult OdDbLayerTableRecord::setMaterialId(const OdDbObjectId& materialId) {
  assertWriteEnabled();
  m_materialId = materialId;
  return eOk;
}

// Only an alpha value is accepted; ByLayer and ByBlock return eInvalidInput and leave the layer as
// it was.
OdResult OdDbLayerTableRecord::setTransparency(const OdCmTransparency& transparency) {
  if (!transparency.isByAlpha())
    return eInvalidInput;
  assertWriteEnabled();
  m_transparency = transparency;
  // Replaces a file's transparency group no layer takes, kept as read.
  if (resbuf* kept = xData(oddb::dxf::kLayerTransparencyApp)) {
    // The tail is released before the link is cut, or it would be lost. What remains is the
    // application name alone, which setXData takes as an order to remove that application's data.
    odutRelRb(kept->rbnext);
    kept->rbnext = nullptr;
    setXData(kept);
    odutRelRb(kept);
  }
  return eOk;
}
// Empty while plot styles follow colours, even if m_plotStyleId is set. The id itself is left
// alone, so the name shows again once the drawing uses named plot styles.
OdString OdDbLayerTableRecord::plotStyleName() const {
  assertReadEnabled();
  return colourDependent(database()) ? OdString() : oddbPlotStyleNameOf(m_plotStyleId);
}
OdDbObjectId OdDbLayerTableRecord::plotStyleNameId() const {
  assertReadEnabled();
  return colourDependent(database()) ? OdDbObjectId() : m_plotStyleId;
}
// Turns the name into a placeholder id and leaves the storing to the overload below. The checks
// come first so that a refused call never reaches the placeholder lookup.
OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name) {
  if (!isDBRO())
    return eNoDatabase;
  if (colourDependent(database()))
    return eNotApplicable;
  if (!isValidName(name, false))
    return eInvalidInput;
  const OdDbObjectId placeholder = oddbPlotStyleNameId(database(), name, true);
  return placeholder.isNull() ? eInvalidInput : setPlotStyleName(placeholder);
}
OdResult OdDbLayerTableRecord::setPlotStyleName(const OdDbObjectId& placeholderId) {
  if (!isDBRO())
    return eNoDatabase;
  if (colourDependent(database()))
    return eNotApplicable;
  // The id is judged by the name it leads to: one without a plot style name, a null id included,
  // is refused.
  if (oddbPlotStyleNameOf(placeholderId).isEmpty())
    return eInvalidInput;
  assertWriteEnabled();
  m_plotStyleId = placeholderId;
  return eOk;
}

// ---- per viewport ----

OdCmColor OdDbLayerTableRecord::color(const OdDbObjectId& viewportId, bool* isOverride) const {
  assertReadEnabled();
  LayerOverrideValue value;
  const bool found = oddb::readLayerOverride(this, LayerOverride::kColor, viewportId, value);
  // Written in both cases, so a caller need not set it beforehand; null is allowed when only the
  // value matters. The other per-viewport getters do the same.
  if (isOverride)
    *isOverride = found;
  return found ? colourOf(value) : m_color;
}
OdResult OdDbLayerTableRecord::setColor(const OdCmColor& color, const OdDbObjectId& viewportId) {
  const OdResult status = checkOverride(this, viewportId);
  if (status != eOk)
    return status;
  if (!color.isByACI() && !color.isByColor())
    return eInvalidInput;
  LayerOverrideValue value;
  // The number carries the whole colour value, and the text is filled only for a colour from a
  // colour book. colourOf must be changed along with this packing.
  value.number = static_cast<OdInt32>(color.color());
  if (color.hasBookName())
    value.text = color.bookName() + L"$" + color.colorName();
  return oddb::writeLayerOverride(this, LayerOverride::kColor, viewportId, value);
}
OdResult OdDbLayerTableRecord::removeColorOverride(const OdDbObjectId& viewportId) {
  return removeOverride(this, LayerOverride::kColor, viewportId);
}
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride) const {
  assertReadEnabled();
  LayerOverrideValue value;
  const bool found = oddb::readLayerOverride(this, LayerOverride::kLinetype, viewportId, value);
  if (isOverride)
    *isOverride = found;
  return found ? value.id : m_linetypeId;
}
OdResult OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId) {
  const OdResult status = checkOverride(this, viewportId);
  if (status != eOk)
    return status;
  // The linetype must be a loaded linetype record, a stricter test than the plain setter makes,
  // which stores any id.
  const OdDbStub* linetype = linetypeId;
  if (!linetype || !linetype->object || !linetype->object->isKindOf(OdDbLinetypeTableRecord::desc()))
    return eInvalidInput;
  LayerOverrideValue value;
  value.id = linetypeId;
  return oddb::writeLayerOverride(this, LayerOverride::kLinetype, viewportId, value);
}
OdResult OdDbLayerTableRecord::removeLinetypeOverride(const OdDbObjectId& viewportId) {
  return removeOverride(this, LayerOverride::kLinetype, viewportId);
}
OdDb::LineWeight OdDbLayerTableRecord::lineWeight(const OdDbObjectId& viewportId, bool* isOverride) const {
  assertReadEnabled();
  LayerOverrideValue value;
  const bool found = oddb::readLayerOverride(this, LayerOverride::kLineweight, viewportId, value);
  if (isOverride)
    *isOverride = found;
  return found ? static_cast<OdDb::LineWeight>(value.number) : m_lineWeight;
}
OdResult OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight lineWeight, const OdDbObjectId& viewportId) {
  const OdResult status = checkOverride(this, viewportId);
  if (status != eOk)
    return status;
  if (lineWeight == OdDb::kLnWtByLayer || lineWeight == OdDb::kLnWtByBlock)
    return eInvalidInput;
  LayerOverrideValue value;
  value.number = lineWeight;
  return oddb::writeLayerOverride(this, LayerOverride::kLineweight, viewportId, value);
}
OdResult OdDbLayerTableRecord::removeLineWeightOverride(const OdDbObjectId& viewportId) {
  return removeOverride(this, LayerOverride::kLineweight, viewportId);
}
OdCmTransparency OdDbLayerTableRecord::transparency(const OdDbObjectId& viewportId, bool* isOverride) const {
  assertReadEnabled();
  LayerOverrideValue value;
  const bool found = oddb::readLayerOverride(this, LayerOverride::kTransparency, viewportId, value);
  if (isOverride)
    *isOverride = found;
  if (!found)
    return m_transparency;
  OdCmTransparency transparency;
  // The number is signed in the override, but the cast there and back keeps all 32 bits, so
  // serializeIn gets just what serializeOut gave.
  transparency.serializeIn(static_cast<OdUInt32>(value.number));
  return transparency;
}
OdResult OdDbLayerTableRecord::setTransparency(const OdCmTransparency& transparency,
                                               const OdDbObjectId& viewportId) {
  const OdResult status = checkOverride(this, viewportId);
  if (status != eOk)
    return status;
  if (!transparency.isByAlpha())
    return eInvalidInput;
  LayerOverrideValue value;
  value.number = static_cast<OdInt32>(transparency.serializeOut());
  return oddb::writeLayerOverride(this, LayerOverride::kTransparency, viewportId, value);
}
OdResult OdDbLayerTableRecord::removeTransparencyOverride(const OdDbObjectId& viewportId) {
  return removeOverride(this, LayerOverride::kTransparency, viewportId);
}
OdString OdDbLayerTableRecord::plotStyleName(const OdDbObjectId& viewportId, bool* isOverride) const {
  assertReadEnabled();
  LayerOverrideValue value;
  // While plot styles follow colours the override is not even looked up: isOverride becomes false
  // and plotStyleName() below returns an empty string.
  const bool found = !colourDependent(database()) &&
                     oddb::readLayerOverride(this, LayerOverride::kPlotStyle, viewportId, value);
  if (isOverride)
    *isOverride = found;
  return found ? oddbPlotStyleNameOf(value.id) : plotStyleName();
}
OdResult OdDbLayerTableRecord::setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId) {
  const OdResult status = checkOverride(this, viewportId);
  if (status != eOk)
    return status;
  // Tested before the name is resolved, so that no placeholder is asked for in a drawing where the
  // override could not be used.
  if (colourDependent(database()))
    return eNotApplicable;
  if (!isValidName(name, false))
    return eInvalidInput;
  LayerOverrideValue value;
  value.id = oddbPlotStyleNameId(database(), name, true);
  if (value.id.isNull())
    return eInvalidInput;
  return oddb::writeLayerOverride(this, LayerOverride::kPlotStyle, viewportId, value);
}
OdResult OdDbLayerTableRecord::removePlotStyleOverride(const OdDbObjectId& viewportId) {
  return removeOverride(this, LayerOverride::kPlotStyle, viewportId);
}
OdResult OdDbLayerTableRecord::removeViewportOverrides(const OdDbObjectId& viewportId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  // A null id would reach removeLayerOverride as every viewport and strip far more than was asked.
  if (viewportId.isNull())
    return eNullObjectId;
  // Stops at the first kind that fails; the kinds handled before it stay removed.
  for (LayerOverride kind : oddb::kAllLayerOverrides) {
    const OdResult status = oddb::removeLayerOverride(this, kind, viewportId);
    if (status != eOk)
      return status;
  }
  return eOk;
}
OdResult OdDbLayerTableRecord::removeAllOverrides() {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  for (LayerOverride kind : oddb::kAllLayerOverrides) {
    // The null id stands for every viewport here, unlike in the public removal methods, which
    // refuse it.
    const OdResult status = oddb::removeLayerOverride(this, kind, OdDbObjectId());
    if (status != eOk)
      return status;
  }
  return eOk;
}
bool OdDbLayerTableRecord::hasOverrides(const OdDbObjectId& viewportId) const {
  assertReadEnabled();
  // Without the null test a null id would ask about every viewport and give the answer of
  // hasAnyOverrides.
  return !viewportId.isNull() && oddb::hasLayerOverride(this, viewportId);
}
bool OdDbLayerTableRecord::hasAnyOverrides() const {
  assertReadEnabled();
  return oddb::hasLayerOverride(this, OdDbObjectId());
}

// Layer "0" of a drawing keeps its name: renaming it to "Walls" gives eIllegalReplacement, while
// setting "0" again passes. A layer from an external reference is held to its name in the same way
// as long as it has an object id.
OdResult OdDbLayerTableRecord::setName(const OdString& name) {
  if (isDBRO() && m_name == L"0" && name != L"0")
    return eIllegalReplacement;
  // A copy outside any drawing may leave its external reference behind.
  if (isDependent() && name != m_name && !objectId().isNull())
    return eIllegalReplacement;
  return OdDbSymbolTableRecord::setName(name);
}

// A frozen and locked layer gives 1 + 4 = 5. Being off has no bit here; it travels as the sign of
// the colour in group 62.
OdInt16 OdDbLayerTableRecord::dxfFlags() const {
  return static_cast<OdInt16>((m_frozen ? kFrozenFlag : 0) | (m_frozenInNewViewports ? kFrozenInNewViewportsFlag : 0) |
                              (m_locked ? kLockedFlag : 0));
}

// Replaces all three states, so a bit that is not set clears its field: 5 makes the layer frozen
// and locked and turns off freezing in new viewports. Other bits are ignored.
void OdDbLayerTableRecord::setDxfFlags(OdInt16 flags) {
  m_frozen = (flags & kFrozenFlag) != 0;
  m_frozenInNewViewports = (flags & kFrozenInNewViewportsFlag) != 0;
  m_locked = (flags & kLockedFlag) != 0;
}

// Layer "0" and the current layer.
bool OdDbLayerTableRecord::isRequiredRecord() const {
  if (m_name == L"0")
    return true;
  // Without a database there is no current layer, so only the name "0" makes a record required.
  const OdDbDatabase* database = this->database();
  return database && database->getCLAYER() == objectId();
}

// The values carry no tags, so their order and types must match dwgOutFields exactly; a field
// added to one method has to be added at the same place in the other. Errors are not tested
// between reads but returned at the end as the filer's status.
OdResult OdDbLayerTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_off = filer->rdBool();
  m_frozen = filer->rdBool();
  m_locked = filer->rdBool();
  m_plottable = filer->rdBool();
  m_frozenInNewViewports = filer->rdBool();
  m_hidden = filer->rdBool();
  m_reconciled = filer->rdBool();
  m_color.dwgIn(filer);
  m_linetypeId = filer->rdHardPointerId();
  m_lineWeight = static_cast<OdDb::LineWeight>(filer->rdInt16());
  m_description = filer->rdString();
  m_transparency.serializeIn(filer->rdUInt32());
  m_plotStyleId = filer->rdHardPointerId();
  m_materialId = filer->rdHardPointerId();
  return filer->filerStatus();
}

void OdDbLayerTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrBool(m_off);
  filer->wrBool(m_frozen);
  filer->wrBool(m_locked);
  filer->wrBool(m_plottable);
  filer->wrBool(m_frozenInNewViewports);
  filer->wrBool(m_hidden);
  filer->wrBool(m_reconciled);
  m_color.dwgOut(filer);
  filer->wrHardPointerId(m_linetypeId);
  filer->wrInt16(static_cast<OdInt16>(m_lineWeight));
  filer->wrText(m_description);
  filer->wrUInt32(m_transparency.serializeOut());
  filer->wrHardPointerId(m_plotStyleId);
  // What is written may differ from the stored id, as fileableReference can turn it into null; the
  // null is still written, to keep the sequence in step with dwgInFields.
  filer->wrHardPointerId(oddb::fileableReference(filer, m_materialId));
}

OdResult OdDbLayerTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  OdString linetypeName = L"Continuous";  // a layer naming none draws continuous lines, as it is written back
  const OdResult status = dxfInRecordData(filer, L"AcDbLayerTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 62: {
        // A negative index means the layer is off: -7 reads as off with colour 7.
        OdInt16 index = filer->rdInt16();
        m_off = index < 0;
        // When group 420 came first the RGB colour stands, and the index here only tells whether
        // the layer is off.
        if (!m_color.isByColor())
          m_color.setColorIndex(static_cast<OdInt16>(index < 0 ? -index : index));
        break;
      }
      case 420:
        oddb::dxf::readTrueColour(filer, m_color);
        break;
      case 430:
        oddb::dxf::readColourNames(filer, m_color);
        break;
      case 6:
        // Only noted here; the lookup waits until all groups are read, so that a record without
        // group 6 goes through it too, with "Continuous".
        linetypeName = filer->rdString();
        break;
      case 290:
        m_plottable = filer->rdBool();
        break;
      case 370:
        m_lineWeight = oddb::filedLineWeight(filer->rdInt16(), m_lineWeight);
        break;
      case 390:
        m_plotStyleId = filer->rdObjectId();
        break;
      case 347:
        m_materialId = filer->rdObjectId();
        break;
      default:
        // Groups with no case above are handed over to be kept rather than dropped; dxfOutFields
        // has a place for them just before the extended data.
        keepOtherGroup(filer);
        break;
    }
  });
  if (status != eOk)
    return status;
  m_linetypeId = linetypeNamed(filer->database(), linetypeName);
  // A linetype the file's table lacks is made once the file is read.
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  // A filer that is not reading items of a file has no reader, and the linetype then simply stays
  // null.
  if (m_linetypeId.isNull() && fileReader && !linetypeName.isEmpty())
    fileReader->noteMissingLinetype(linetypeName);
  // The description, transparency and hidden flag come with the extended
  // data (dxfInXData).
  m_description.empty();
  // Starting values for a layer whose extended data says nothing else; dxfInXData replaces both.
  m_reconciled = true;
  m_hidden = false;
  return filer->filerStatus();
}

// Takes the layer's own groups out of the chain and hands back the rest, which stays as ordinary
// extended data. It needs the name already read, since a leading "*" also makes a layer hidden:
// "*A" is hidden, a lone "*" is not.
resbuf* OdDbLayerTableRecord::dxfInXData(resbuf* chain) {
  oddb::dxf::LayerExtendedValues values;
  // Seeded with the present transparency, so that a chain holding none gives the same value back.
  values.transparency = m_transparency.serializeOut();
  resbuf* rest = oddb::dxf::takeLayerExtendedData(chain, kLayerHiddenApp, values);
  m_description = values.description;
  m_reconciled = values.reconciled;
  // Only a hidden layer takes a name with a leading "*": other programs'
  // system layers ("*ADSK_SYSTEM_LIGHTS") are hidden by their names.
  m_hidden = values.hidden || (m_name.getLength() > 1 && m_name.getAt(0) == L'*');
  m_transparency.serializeIn(values.transparency);
  // A layer needs an alpha of its own, so ByLayer or ByBlock becomes opaque, 255.
  if (!m_transparency.isByAlpha())
    m_transparency.setAlpha(255);
  return rest;
}

// Runs after dxfInXData, as it looks in the extended data left on the record. It changes nothing
// on the layer and only adds a note to the reader, so without a reader there is nothing to do.
void OdDbLayerTableRecord::dxfInStrayGroups(OdDbDxfFiler* filer) {
  // A transparency group dxfInXData left in the extended data holds none a
  // layer takes: told, with its value.
  auto* reader = oddb::dxf::itemReaderOf(filer);
  resbuf* kept = reader ? xData(oddb::dxf::kLayerTransparencyApp) : nullptr;
  if (!kept)
    return;
  // Starts past the application name and stops at the first 1071 group whose value no layer takes.
  // Reaching the end means no such value was found, and the second note is used.
  const resbuf* value = kept->rbnext;
  while (value && (value->restype != 1071 ||
                   oddb::dxf::isLayerTransparencyValue(static_cast<OdUInt32>(value->resval.rlong))))
    value = value->rbnext;
  // Group 1071 is a signed number, but the note shows it unsigned: -1 reads as 4294967295.
  OdString number;
  if (value)
    number.format(L"%u", static_cast<unsigned>(static_cast<OdUInt32>(value->resval.rlong)));
  reader->noteRepair(value ? oddb::dxf::readNoteText(48943, L"its transparency %s (AcCmTransparency) is none a "
                                                            L"layer takes: shown opaque, saved as read", number)
                           : oddb::dxf::readNoteText(48944, L"its transparency (AcCmTransparency) holds no value: "
                                                            L"shown opaque, saved as read"));
  // xData gave out a chain that belongs to the caller, so it is released here; the record's own
  // data remains for saving.
  odutRelRb(kept);
}

void OdDbLayerTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbLayerTableRecord");
  OdInt16 index = m_color.colorIndex();
  // Negated for a layer that is off, the form dxfInFields reads back: colour 7 is written as -7.
  filer->wrInt16(62, m_off ? static_cast<OdInt16>(-index) : index);
  // Packs red, green and blue into one number: 255, 128, 0 gives 16711680 + 32768 = 16744448. The
  // index in group 62 is written as well, since its sign carries the off state.
  if (m_color.isByColor())
    filer->wrInt32(420, static_cast<OdInt32>(m_color.red()) << 16 | m_color.green() << 8 | m_color.blue());
  if (m_color.hasBookName())
    filer->wrString(430, m_color.bookName() + L"$" + m_color.colorName());
  OdString linetype = tableRecordName(m_linetypeId);
  // A null or unusable linetype id gives no name, and the group is still written with the name a
  // reader would assume.
  filer->wrString(6, linetype.isEmpty() ? OdString(L"Continuous") : linetype);
  filer->wrBool(290, m_plottable);
  filer->wrInt16(370, static_cast<OdInt16>(m_lineWeight));
  // Kept while plot styles follow colours, for when they are named again.
  if (!oddbPlotStyleNameOf(m_plotStyleId).isEmpty())
    filer->wrObjectId(390, m_plotStyleId);
  if (!oddb::fileableReference(filer, m_materialId).isNull())
    filer->wrObjectId(347, m_materialId);
  dxfOutOtherGroups(filer);
  // Extended data closes a DXF record, so this and the call below must stay after all the ordinary
  // groups.
  if (m_hidden) {
    filer->wrString(1001, kLayerHiddenApp);
    filer->wrInt16(1070, 1);
  }
  oddb::dxf::writeLayerExtendedData(filer, m_description, m_reconciled, m_transparency.serializeOut());
}

// ---- the table ----

void OdDbLayerTable::generateUsageData() {
  // Goes through the entities of every block the table lists, whether or not the block is
  // inserted, and marks each layer by whether an entity lies on it. Other uses do not count: the
  // current layer with no entities ends up unused.
  assertReadEnabled();
  OdDbDatabase* database = this->database();
  if (!database)
    return;
  std::set<OdDbObjectId> used;
  const OdDbStub* blocks = database->getBlockTableId();
  if (blocks && blocks->object) {
    // The ids are copied out so that the table's read ends before the blocks are opened; the
    // entity ids of a block are copied for the same reason.
    OdDbObjectIdArray blockIds;
    {
      OdDbInternalRead reading(blocks->object);
      for (OdDbSymbolTableIteratorPtr it = static_cast<const OdDbSymbolTable*>(blocks->object)->newIterator();
           !it->done(); it->step())
        blockIds.append(it->getRecordId());
    }
    for (const OdDbObjectId& blockId : blockIds) {
      const OdDbStub* block = blockId;
      if (!block || !block->object)
        continue;
      OdDbObjectIdArray entities;
      {
        OdDbInternalRead reading(block->object);
        entities = static_cast<const OdDbBlockTableRecord*>(block->object)->entityIds();
      }
      for (const OdDbObjectId& entityId : entities) {
        const OdDbStub* entity = entityId;
        // An erased entity no longer holds its layer in use.
        if (!entity || !entity->object || entity->object->isErased() ||
            !entity->object->isKindOf(OdDbEntity::desc()))
          continue;
        OdDbInternalRead reading(entity->object);
        used.insert(static_cast<const OdDbEntity*>(entity->object)->layerId());
      }
    }
  }
  for (const OdDbObjectId& layerId : m_records) {
    const OdDbStub* stub = layerId;
    if (!stub || !stub->object)
      continue;
    auto* layer = static_cast<OdDbLayerTableRecord*>(stub->object);
    // Set straight on the record without opening it for write, so working out the usage does not
    // count as editing the layers.
    layer->m_usage = used.count(layerId) ? OdDbLayerTableRecord::Usage::kUsed : OdDbLayerTableRecord::Usage::kUnused;
  }
}

OdResult OdDbLayerTable::addXrefDependentLayer(const OdDbObjectId& xrefBlockId, const OdString& name,
                                               OdDbObjectId& layerId) {
  // Cleared first, so that a caller gets a null id from each refusal below.
  layerId.setNull();
  const OdDbStub* stub = xrefBlockId;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbBlockTableRecord::desc()))
    return eInvalidInput;
  OdString blockName;
  {
    OdDbInternalRead reading(stub->object);
    const auto* block = static_cast<const OdDbBlockTableRecord*>(stub->object);
    // Only a block that stands for an external reference can lend its name to a dependent layer.
    if (!block->isFromExternalReference())
      return eInvalidInput;
    blockName = block->getName();
  }
  // The name is checked by itself, before the bar is added, because a bar within it would blur
  // where the block name ends.
  if (!OdDbSymbolTableRecord::isValidName(name, false))
    return eInvalidInput;
  // Block "Site" and layer "Walls" give "Site|Walls"; the duplicate test uses this full name, so a
  // plain "Walls" in the drawing is no conflict.
  const OdString fullName = blockName + L"|" + name;
  if (!findRecord(fullName).isNull())
    return eDuplicateRecordName;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // The full name goes in through setDependentName, before the record is added to the table, as
  // add needs the name in place.
  layer->setDependentName(fullName);
  return add(layerId, layer.get());
}
