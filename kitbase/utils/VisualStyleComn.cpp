#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/SystemVariables.h>
#include <kitbase/utils/VisualStyleComn.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/ViewportStyles.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/CString.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

namespace {

struct StandardStyle {
  OdGiVisualStyle::Type type;
  const wchar_t* globalName;
  unsigned textId;
  const wchar_t* localName;
};

const StandardStyle kStandardStyles[] = {
    {OdGiVisualStyle::k2DWireframe, L"2dWireframe", 20090, L"二维线框"},
    {OdGiVisualStyle::k3DWireframe, L"Wireframe", 20092, L"线框"},
    {OdGiVisualStyle::k3DWireframe, L"3dWireframe", 20103, L"三维线框"},
    {OdGiVisualStyle::kHidden, L"3D Hidden", 20102, L"三维隐藏"},
    {OdGiVisualStyle::kHidden, L"Hidden", 20091, L"隐藏"},
    {OdGiVisualStyle::kRealistic, L"Realistic", 20093, L"真实"},
    {OdGiVisualStyle::kConceptual, L"Conceptual", 20094, L"概念"},
    {OdGiVisualStyle::kShaded, L"Shaded", 20095, L"Shaded"},
    {OdGiVisualStyle::kShadedWithEdges, L"Shaded with edges", 20096, L"Shaded with edges"},
    {OdGiVisualStyle::kShadesOfGray, L"Shades of Gray", 20097, L"Shades of Gray"},
    {OdGiVisualStyle::kSketchy, L"Sketchy", 20098, L"Sketchy"},
    {OdGiVisualStyle::kXRay, L"X-Ray", 20099, L"X-Ray"},
};

// The names getVSObjIdFromType takes for the types other than 5 and 6.
const wchar_t* const kOtherStandardNames[] = {L"2dWireframe", L"Realistic",      L"Conceptual", L"Shaded",
                                              L"Shaded with edges", L"Shades of Gray", L"Sketchy", L"X-Ray"};

constexpr unsigned kPaperSpaceMessage = 20100;
constexpr unsigned kLockedLayerMessage = 20101;

bool sameName(const OdString& a, const wchar_t* b) { return a.iCompare(b) == 0; }

bool isStandardType(OdGiVisualStyle::Type type) {
  for (const StandardStyle& style : kStandardStyles)
    if (style.type == type) return true;
  return false;
}

// The local name of the standard style of that type and name; null when none.
const StandardStyle* standardStyle(OdGiVisualStyle::Type type, const OdString& name) {
  for (const StandardStyle& style : kStandardStyles)
    if (style.type == type && sameName(name, style.globalName)) return &style;
  return nullptr;
}

OdString localText(const StandardStyle& style) {
  ResText text(style.textId, style.localName);
  return OdString(text.load());
}

bool takesName(OdGiVisualStyle::Type type, const OdString& name) {
  if (type == OdGiVisualStyle::kHidden) return sameName(name, L"Hidden");
  if (type == OdGiVisualStyle::k3DWireframe) return sameName(name, L"Wireframe");
  for (const wchar_t* standard : kOtherStandardNames)
    if (sameName(name, standard)) return true;
  return false;
}

int switchWireframe(VisualStyle& current, OdGiVisualStyle::Type type) {
  short tilemode = 1;
  short cvport = 2;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  jwutads::getVar(L"CVPORT", cvport, true);
  if (tilemode == 0 && cvport == 1) {
    ResText message(kPaperSpaceMessage, L"\n** 不能在图纸空间中设定视觉样式 **");
    kvutPrintf(L"%s", message.load());
    return RTCAN;
  }
  const int result = VisualStyleComn::getCurrentVisualStyle(current);
  if (result == RTNORM) {
    OdDbObjectId wireframe;
    if (VisualStyleComn::getVSObjIdFromType(type, wireframe) && wireframe != current.id)
      VisualStyleComn::setViewStyle(wireframe);
  }
  return result;
}

OdDbObjectId visualStyleOf(const OdDbObject* viewport) {
  if (const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(viewport).get())
    return record->visualStyle();
  if (const OdDbViewport* entity = OdDbViewport::cast(viewport).get()) return entity->visualStyle();
  return OdDbObjectId();
}

}  // namespace

namespace VisualStyleComn {

int getCurrentVisualStyle(VisualStyle& vs) {
  OdDbObject* viewport = nullptr;
  if (oddbOpenObject(viewport, kvedActiveViewportId(), OdDb::kForRead) != eOk) return RTNONE;
  if (viewport->isKindOf(OdDbViewportTableRecord::desc()))
    vs.id = static_cast<OdDbViewportTableRecord*>(viewport)->visualStyle();
  else if (viewport->isKindOf(OdDbViewport::desc()))
    vs.id = static_cast<OdDbViewport*>(viewport)->visualStyle();
  else {
    viewport->close();
    return RTNONE;
  }
  OdDbVisualStyle* style = nullptr;
  if (oddbOpenObject(style, vs.id, OdDb::kForRead) == eOk) {
    vs.internalUseOnly = style->isInternalUseOnly();
    vs.type = style->type();
    style->close();
  }
  viewport->close();
  getVisualStyleName(vs);
  return RTNORM;
}

void getVisualStyleName(VisualStyle& vs) {
  if (OdDbDatabase* database = kitbase::currentDocumentDatabase()) {
    OdDbDictionary* styles = nullptr;
    if (oddbOpenObject(styles, database->getVisualStyleDictionaryId(), OdDb::kForRead) == eOk) {
      const OdString name = styles->nameAt(vs.id);
      styles->close();
      if (!name.isEmpty()) {
        vs.localName = name;
        vs.globalName = name;
      }
    }
  }
  if (!isStandardType(vs.type)) {
    vs.standard = false;
    return;
  }
  if (const StandardStyle* style = standardStyle(vs.type, vs.globalName)) vs.localName = localText(*style);
}

void translateVisualStyleName2Local(OdGiVisualStyle::Type type, const CString& name, CString& local) {
  local = name;
  if (const StandardStyle* style = standardStyle(type, OdString(name.GetString()))) local = localText(*style).c_str();
}

bool getVSObjIdFromType(OdGiVisualStyle::Type type, OdDbObjectId& id) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database) return false;
  const OdDbObjectId dictionaryId = database->getVisualStyleDictionaryId();
  OdDbDictionary* styles = nullptr;
  if (!dictionaryId.isValid() || oddbOpenObject(styles, dictionaryId, OdDb::kForRead) != eOk) return false;
  bool found = false;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done() && !found; it->next()) {
    OdDbVisualStyle* style = nullptr;
    if (oddbOpenObject(style, it->objectId(), OdDb::kForRead) != eOk) continue;
    const bool ofType = style->type() == type;
    style->close();
    if (ofType && takesName(type, it->name())) {
      id = it->objectId();
      found = true;
    }
  }
  styles->close();
  return found;
}

bool setViewStyle(OdDbObjectId id) {
  if (!id.isValid()) return false;
  const int result = kvdbSetViewportVisualStyle(id);
  if (result == kKvdbViewportOnLockedLayer) {
    ResText message(kLockedLayerMessage, L"The visual style cannot be updated as the object is on a locked layer.");
    KvUiMessageBox(message.load(), nullptr, 0x30);
  }
  return result == 0;
}

int vscurrent2D(VisualStyle& current) { return switchWireframe(current, OdGiVisualStyle::k2DWireframe); }

int vscurrent3D(VisualStyle& current) { return switchWireframe(current, OdGiVisualStyle::k3DWireframe); }

bool isUsedbyViewport(const OdDbObjectId& id) {
  if (!id.isValid()) return false;
  OdArray<OdDbObjectId> records;
  getAllViewportTableRecord(records);
  for (const OdDbObjectId& recordId : records) {
    OdDbObjectPtr record = recordId.openObject();
    if (!record.isNull() && visualStyleOf(record) == id) return true;
  }
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  OdDbBlockTable* blocks = nullptr;
  if (!database || oddbOpenObject(blocks, database->getBlockTableId(), OdDb::kForRead) != eOk) return false;
  OdArray<OdDbObjectId> layoutBlocks;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull() || !block->isLayout()) continue;
    const OdString name = block->getName();
    if (name.getLength() > 1 && name[1] != L'M' && name[1] != L'D') layoutBlocks.append(it->getRecordId());
  }
  blocks->close();
  for (const OdDbObjectId& blockId : layoutBlocks) {
    OdArray<OdDbObjectId> entities;
    getAllViewportFromPaperSpaceID(blockId, entities);
    for (const OdDbObjectId& entityId : entities) {
      OdDbObjectPtr entity = entityId.openObject();
      if (!entity.isNull() && entity->isKindOf(OdDbViewport::desc()) && visualStyleOf(entity) == id) return true;
    }
  }
  return false;
}

OdResult getAllViewportTableRecord(OdArray<OdDbObjectId>& ids) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database) return eNoDatabase;
  OdDbViewportTable* table = nullptr;
  const OdResult opened = oddbOpenObject(table, database->getViewportTableId(), OdDb::kForRead);
  if (opened != eOk) return opened;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (it->getRecordId().isValid()) ids.append(it->getRecordId());
  table->close();
  return eOk;
}

OdResult getAllViewportFromPaperSpaceID(const OdDbObjectId& block, OdArray<OdDbObjectId>& ids) {
  OdDbBlockTableRecord* record = nullptr;
  const OdResult opened = oddbOpenObject(record, block, OdDb::kForRead);
  if (opened != eOk) return opened;
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
    if (it->objectId().isValid()) ids.append(it->objectId());
  record->close();
  return eOk;
}

}  // namespace VisualStyleComn
