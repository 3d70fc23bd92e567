// What Create does once the dialog is closed: the section object's
// settings take the dialog's choices, copies of the sources (references
// expanded, meshes made solids) give their section geometry, each kind on
// its layer, and the result goes into a new block, an existing block or a
// drawing file.
#include <sculptor/section/SectionBlockDialog.h>

#include <sculptor/frame/jigs/KvInsertBlockRefJig.h>
#include <sculptor/section/FlatShotSettings.h>
#include <sculptor/section/OutputPath.h>
#include <sculptor/section/SectionBlockTexts.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/SaveVeto.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/Viewports.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSection.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Settings = OdDbSectionSettings;

// Null without host services or a current drawing, so each caller tests the result before using
// it.
OdDbDatabase* workingDrawing() {
  return oddbHostApplicationServices() ? oddbHostApplicationServices()->workingDatabase() : nullptr;
}

// Works on the class alone, so an object can be tested through its id without being opened. Block
// references pass because expandBlockReference looks for solids inside them. Derived classes pass
// too, array inserts among them.
bool isSectionable(const OdRxClass* type) {
  return type && (type->isDerivedFrom(OdDb3dSolid::desc()) || type->isDerivedFrom(OdDbSurface::desc()) ||
                  type->isDerivedFrom(OdDbRegion::desc()) || type->isDerivedFrom(OdDbSubDMesh::desc()) ||
                  type->isDerivedFrom(OdDbBlockReference::desc()));
}

// A mesh's faceted solid with the mesh's properties; null when it makes none.
OdDbEntityPtr solidOfMesh(const OdDbSubDMesh& mesh) {
  OdDb3dSolid* made = nullptr;
  if (mesh.convertToSolid(false, true, made) != eOk || !made)
    return OdDbEntityPtr();
  // convertToSolid hands over a raw solid; from here it is deleted on every way out, and the
  // caller receives a clone of it.
  std::unique_ptr<OdDb3dSolid> owned(made);
  OdDbEntityPtr copy = OdDbEntity::cast(owned->clone().get());
  if (!copy.isNull())
    copy->setPropertiesFrom(&mesh);
  return copy;
}

CString generatorText(const sculptortext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  return CString(loaded.load());
}

}  // namespace

// Each stage feeds the next: collect the sources, store the choices in the section's settings,
// read the layer names back, fix the matrix and base point, generate from work copies, then hand
// the results to one destination. Empty results end the run before any destination is touched, so
// a block to be replaced keeps its contents.
void CKvSectionPlaneToBlockDlg::generate(const std::vector<CString>& recentFiles) {
  OdDbDatabase* drawing = workingDrawing();
  if (!drawing)
    return;
  // With all objects as the source, the list is rebuilt from the drawing on each run; a selection
  // made in the dialog stays as it is.
  if (!selectSources) {
    sourceIds.clear();
    kvedSSSetFirst(nullptr, nullptr);
    AdsName set = {0, 0};
    // The "_X" mode searches the whole drawing without asking the user. The set must be freed,
    // which happens below only when the call has filled it.
    if (kvedSSGet(L"_X", nullptr, nullptr, nullptr, set) == RTNORM) {
      long length = 0;
      kvedSSLength(set, &length);
      for (long i = 0; i < length; ++i) {
        AdsName name = {0, 0};
        OdDbObjectId id;
        if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk)
          continue;
        const OdRxClass* type = id.objectClass();
        // An array insert is a block reference by class, so isSectionable lets it through and it
        // has to be left out here. Its blockTransform gives one placement, not the rows and
        // columns.
        if (isSectionable(type) && !type->isDerivedFrom(OdDbMInsertBlock::desc()))
          sourceIds.append(id);
      }
      kvedSSFree(set);
    }
    if (sourceIds.isEmpty()) {
      kvedPrompt(generatorText(sectionblocktext::kNothingToProject));
      return;
    }
    // The section object becomes the current selection. Adding to a null set creates a new one,
    // which is freed once it has been handed over.
    AdsName sectionName = {0, 0}, first = {0, 0};
    if (oddbGetAdsName(sectionName, sectionId) == eOk && kvedSSAdd(sectionName, nullptr, first) == RTNORM) {
      kvedSSSetFirst(first, nullptr);
      kvedSSFree(first);
    }
  }
  // Indexed like the Geometry array below: 0 boundary, 1 fill, 2 background, 3 foreground, 4
  // tangency. The names stay empty when the settings cannot be opened, and resolveSectionLayer
  // then falls back to each source's own layer.
  OdString layers[5];
  {
    // Open for writing until the end of this block, so the section is closed again before a block
    // is inserted or a file is written.
    OdDbSectionPtr section = OdDbSection::cast(sectionId.openObject(OdDb::kForWrite).get());
    if (section.isNull()) {
      kvedPrompt(generatorText(sectionblocktext::kNothingToProject));
      return;
    }
    OdDbSectionSettingsPtr settings = OdDbSectionSettings::cast(section->getSettings().openObject(OdDb::kForWrite).get());
    if (!settings.isNull()) {
      const Settings::SectionType type = is3d ? Settings::k3dSection : Settings::k2dSection;
      settings->setCurrentSectionType(type);
      int flags = Settings::kSourceAllObjects;
      if (selectSources) {
        flags = Settings::kSourceSelectedObjects;
        settings->setSourceObjects(type, sourceIds);
      }
      // The flags join one source with one destination: a selection that replaces a block gives
      // kSourceSelectedObjects | kDestinationReplaceBlock. Any destination other than 1 or 2
      // counts as a new block.
      flags |= destination == 1 ? Settings::kDestinationReplaceBlock
                                : destination == 2 ? Settings::kDestinationFile : Settings::kDestinationNewBlock;
      // The recent names are stored only for a file destination. Two names become MRUPathListItem0
      // and MRUPathListItem1, with a count of 2.
      if (destination == 2) {
        CKvEdRegistry profile, key;
        if (CKvEdRegistry::GetCurrentProfileKey(profile) == ERROR_SUCCESS &&
            profile.openSubKey(L"Dialogs\\GenerateSectionElevationDialog", key) == ERROR_SUCCESS) {
          key.SetValueS(L"LastView", expanded ? L"expanded" : L"collapsed");
          for (size_t i = 0; i < recentFiles.size(); ++i) {
            CString name;
            name.Format(L"%s%d", L"MRUPathListItem", static_cast<int>(i));
            key.SetValueS(name, recentFiles[i]);
          }
          key.SetValueI(L"MRUPathListItemCount", static_cast<int>(recentFiles.size()));
        }
      }
      settings->setGenerationOptions(type, flags);
      const Settings::Geometry kinds[5] = {Settings::kIntersectionBoundary, Settings::kIntersectionFill,
                                           Settings::kBackgroundGeometry, Settings::kForegroundGeometry,
                                           Settings::kCurveTangencyLines};
      for (int i = 0; i < 5; ++i)
        layers[i] = settings->layer(type, kinds[i]);
      // Closed before the section reads it to generate.
      settings.release();
    }
    // World to UCS; a 2D section is laid flat: world to the plane seen
    // from the viewer's side.
    OdGeMatrix3d matrix;
    {
      OdGePoint3d origin;
      OdGeVector3d xAxis, yAxis;
      double ucs[3] = {0, 0, 0}, world[3] = {0, 0, 0};
      // The last argument tells points from directions: the origin is converted as a point, the
      // axes below as vectors, so that the UCS origin does not shift them.
      kvdbUcs2Wcs(ucs, world, false);
      origin.set(world[0], world[1], world[2]);
      double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, wx[3] = {1, 0, 0}, wy[3] = {0, 1, 0};
      kvdbUcs2Wcs(x, wx, true);
      kvdbUcs2Wcs(y, wy, true);
      xAxis.set(wx[0], wx[1], wx[2]);
      yAxis.set(wy[0], wy[1], wy[2]);
      // The axes and origin describe UCS to world, hence the inversion. With a UCS origin of
      // (10,0,0) and axes parallel to the world's, the world point (12,0,0) becomes (2,0,0).
      matrix.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis));
      matrix.invert();
    }
    section->getVertex(0, basePoint);
    if (!is3d)
      matrix = OdGeMatrix3d::worldToPlane(-section->normal());
    // The base point goes where the geometry goes, so that the section's
    // first vertex stays the block's base under any UCS.
    basePoint.transformBy(matrix);
    makeWorkCopies();
    for (OdDbEntityPtr& copy : workCopies) {
      if (copy.isNull())
        continue;
      // For an object from inside a block this is its own layer there, not the layer of the
      // reference. A solid made from a mesh has the mesh's layer through setPropertiesFrom.
      const OdString sourceLayer = copy->layer();
      OdDbEntityPtrArray boundary, fill, background, foreground, tangency;
      // Run once per copy with fresh lists, so that each result can still be matched to the layer
      // of the source it came from.
      section->generateSectionGeometry(copy.get(), boundary, fill, background, foreground, tangency);
      // Fill first, the boundary last, so that the outline is drawn on top.
      const std::pair<OdDbEntityPtrArray*, int> kinds[] = {
          {&fill, 1}, {&tangency, 4}, {&foreground, 3}, {&background, 2}, {&boundary, 0}};
      // The second value of a pair is the index into layers. Empty lists are skipped because
      // resolveSectionLayer may add a layer to the drawing, which nothing would then use.
      for (const auto& [list, index] : kinds)
        if (!list->isEmpty())
          takeResults(*list, resolveSectionLayer(layers[index], sourceLayer), matrix);
    }
  }
  if (results.isEmpty()) {
    // No copies means there was nothing to cut; copies without results mean the section object
    // missed them or gave nothing, which gets its own message.
    if (workCopies.isEmpty())
      kvedPrompt(generatorText(sectionblocktext::kNothingToProject));
    else
      KvUiMessageBox(generatorText(sectionblocktext::kNoGeometry), nullptr, 0x30);
    return;
  }
  if (destination == 0)
    insertNewBlock();
  else if (destination == 1)
    replaceBlockContents();
  else if (!outputFile.IsEmpty())
    exportToFile(outputFile);
}

// Fills workCopies with clones in world coordinates and opens the drawing's own objects only for
// reading. It appends without clearing, and so relies on the list being empty at the start.
void CKvSectionPlaneToBlockDlg::makeWorkCopies() {
  for (const OdDbObjectId& id : sourceIds) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
      continue;
    // Tested before the general case: isSectionable is true for meshes as well, and the last
    // branch would clone one without making it a solid.
    if (const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(entity).get()) {
      OdDbEntityPtr solid = solidOfMesh(*mesh);
      if (!solid.isNull())
        workCopies.append(solid);
    } else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
      expandBlockReference(*reference, nullptr);
    } else if (isSectionable(entity->isA())) {
      OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
      if (!copy.isNull())
        workCopies.append(copy);
    }
  }
}

void CKvSectionPlaneToBlockDlg::expandBlockReference(const OdDbBlockReference& reference, const OdGeMatrix3d* parent) {
  // The nested placement applies first, then the parent's. With an inner reference moved by
  // (1,0,0) inside a block placed at scale 2, the inner origin goes to (1,0,0) and then to
  // (2,0,0).
  const OdGeMatrix3d matrix = parent ? *parent * reference.blockTransform() : reference.blockTransform();
  const OdDbObjectId referencedId = reference.blockTableRecord();
  // Only the blocks on the current way down are listed, so a block placed twice side by side is
  // expanded both times.
  if (m_expandingBlocks.contains(referencedId))
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(referencedId.openObject().get());
  if (block.isNull())
    return;
  // Paired with removeLast at the end. The loop between them may skip an entry but must not
  // return, or the block would stay listed and its later references would add nothing.
  m_expandingBlocks.append(referencedId);
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
    if (!isSectionable(it->objectId().objectClass()))
      continue;
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
    if (entity.isNull())
      continue;
    OdDbEntityPtr copy;
    if (const OdDbBlockReference* nested = OdDbBlockReference::cast(entity).get()) {
      // The recursive call appends its own copies, already placed by the combined matrix, so
      // nothing is left to transform here.
      expandBlockReference(*nested, &matrix);
      continue;
    }
    if (const OdDbSubDMesh* mesh = OdDbSubDMesh::cast(entity).get())
      copy = solidOfMesh(*mesh);
    else
      copy = OdDbEntity::cast(entity->clone().get());
    if (copy.isNull())
      continue;
    copy->transformBy(matrix);
    workCopies.append(copy);
  }
  m_expandingBlocks.removeLast();
}

// For a source layer "Walls", the setting "*-CUT" gives "Walls-CUT", "CUT-*" gives "CUT-Walls" and
// "*" alone gives "Walls". A setting without a star is used as the layer name itself.
OdDbObjectId CKvSectionPlaneToBlockDlg::resolveSectionLayer(const OdString& setting, const OdString& sourceLayer) {
  OdDbDatabase* drawing = workingDrawing();
  if (!drawing)
    return OdDbObjectId();
  // Opened for writing since a missing layer is added below.
  OdDbLayerTablePtr table = drawing->getLayerTableId().openObject(OdDb::kForWrite);
  if (table.isNull())
    return OdDbObjectId();
  const OdDbObjectId sourceId = table->getAt(sourceLayer);
  OdString name = setting;
  const int star = setting.find(L'*');
  if (star == 0)
    name = sourceLayer + setting.mid(1);
  else if (star > 0)
    name = setting.left(star) + sourceLayer;
  if (name.isEmpty())
    return sourceId;
  OdDbObjectId id = table->getAt(name);
  if (id.isNull()) {
    OdDbLayerTableRecordPtr made = OdDbLayerTableRecord::createObject();
    OdDbLayerTableRecordPtr source = OdDbLayerTableRecord::cast(sourceId.openObject().get());
    if (!source.isNull())
      made->copyFrom(source.get());
    // Set after copyFrom, which would otherwise put the source layer's name on the new record.
    made->setName(name);
    if (table->add(id, made) != eOk)
      id = OdDbObjectId();
  }
  return id.isNull() ? sourceId : id;
}

// Moves the entities from the list into results, transformed and on their layer. A null layer
// leaves the entity on the one it already has.
void CKvSectionPlaneToBlockDlg::takeResults(OdDbEntityPtrArray& list, const OdDbObjectId& layer,
                                           const OdGeMatrix3d& matrix) {
  double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, wx[3] = {1, 0, 0}, wy[3] = {0, 1, 0};
  kvdbUcs2Wcs(x, wx, true);
  kvdbUcs2Wcs(y, wy, true);
  const OdGeVector3d ucsZ = OdGeVector3d(wx[0], wx[1], wx[2]).crossProduct(OdGeVector3d(wy[0], wy[1], wy[2]));
  for (OdDbEntityPtr& entity : list) {
    if (entity.isNull())
      continue;
    entity->transformBy(matrix);
    // The 2D file export is shifted to the base point here, and exportToFile then appends without
    // translating. The block destinations are shifted in appendResults instead, so no entity is
    // moved twice.
    if (!is3d && destination == 2)
      entity->transformBy(OdGeMatrix3d::translation(OdGePoint3d::kOrigin - basePoint));
    if (!layer.isNull())
      entity->setLayer(layer);
    if (OdDbLine* line = OdDbLine::cast(entity).get())
      line->setNormal(ucsZ);
    const OdDbObjectId linetype = entity->linetypeId();
    if (!linetype.isNull() && !linetypeIds.contains(linetype))
      linetypeIds.append(linetype);
    results.append(entity);
  }
  list.clear();
}

// With translate set, the base point moves to the origin, which makes the section's first vertex
// the block's insertion point: for a base of (5,3,0), the point (7,3,0) lands on (2,0,0). The
// results are emptied afterwards.
void CKvSectionPlaneToBlockDlg::appendResults(OdDbBlockTableRecord& record, bool translate) {
  for (OdDbEntityPtr& entity : results) {
    if (translate)
      entity->transformBy(OdGeMatrix3d::translation(OdGePoint3d::kOrigin - basePoint));
    OdDbObjectId id;
    record.appendOdDbEntity(id, entity);
  }
  results.clear();
}

void CKvSectionPlaneToBlockDlg::insertNewBlock() {
  OdDbDatabase* drawing = workingDrawing();
  if (!drawing)
    return;
  short units = 0;
  jwutads::getVar(L"INSUNITS", units, true);
  {
    OdDbBlockTablePtr blocks = drawing->getBlockTableId().openObject(OdDb::kForWrite);
    if (blocks.isNull()) {
      results.clear();
      return;
    }
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(newFlatShotBlockName());
    record->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(units));
    // Adding the record sets blockId, which the jig needs below. The inner block closes the table
    // and the record before the jig starts.
    if (blocks->add(blockId, record) != eOk) {
      results.clear();
      blockId = OdDbObjectId();
      return;
    }
    appendResults(*record, true);
  }
  CKvInsertBlockRefJig jig;
  // When the insertion is not completed, the new definition is erased, so that the drawing keeps
  // no block without a reference.
  if (jig.dragInsert(blockId) != RTNORM) {
    OdDbObjectPtr block = blockId.openObject(OdDb::kForWrite);
    if (!block.isNull())
      block->erase();
  }
}

void CKvSectionPlaneToBlockDlg::replaceBlockContents() {
  short units = 0;
  jwutads::getVar(L"INSUNITS", units, true);
  {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    if (record.isNull()) {
      results.clear();
      return;
    }
    record->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(units));
    // Only the contents are erased. The record and its id remain, so existing references to the
    // block show the new geometry.
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true); !it->done(); it->step()) {
      OdDbEntityPtr old = it->objectId().openObject(OdDb::kForWrite);
      if (!old.isNull())
        old->erase();
    }
    appendResults(*record, true);
  }
  // Requested after the record has been closed, so that the references are redrawn with the
  // finished contents.
  OdArray<OdDbObjectId> regenerated;
  regenerated.append(blockId);
  kvedPostRegen(0, regenerated, 4);
}

void CKvSectionPlaneToBlockDlg::exportToFile(CString path) {
  const int slash = lastPathSeparator(path);
  const int dot = path.ReverseFind(L'.');
  // A dot counts only after the last separator: "v1.2\plan" has no extension and becomes
  // "v1.2\plan.dwg", "plan.v2" becomes "plan.v2.dwg", and "plan.DXF" stays as it is.
  const CString extension = dot > slash ? path.Mid(dot) : CString();
  if (extension.CompareNoCase(L".dwg") != 0 && extension.CompareNoCase(L".dxf") != 0)
    path += L".dwg";
  OdDbDatabasePtr target =
      oddbHostApplicationServices() ? oddbHostApplicationServices()->createDatabase(true) : OdDbDatabasePtr();
  if (target.isNull()) {
    results.clear();
    return;
  }
  // The geometry's linetypes: the new drawing's own special ones, or
  // copies of the drawing's records, each copied once.
  OdDbDatabase* drawing = workingDrawing();
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> copied;
  for (OdDbEntityPtr& entity : results) {
    const OdDbObjectId linetype = entity->linetypeId();
    // ByLayer is the fallback for a null linetype, for ByLayer itself and for a record that could
    // not be copied. An id of the working drawing must not reach the new one.
    OdDbObjectId mapped = target->getLinetypeByLayerId();
    if (drawing && linetype == drawing->getLinetypeByBlockId()) {
      mapped = target->getLinetypeByBlockId();
    } else if (drawing && linetype == drawing->getLinetypeContinuousId()) {
      mapped = target->getLinetypeContinuousId();
    } else if (drawing && !linetype.isNull() && linetype != drawing->getLinetypeByLayerId()) {
      // A failed copy is remembered too, as a null id, so it is not tried again for the next
      // entity.
      auto found = std::find_if(copied.begin(), copied.end(), [&](const auto& pair) { return pair.first == linetype; });
      if (found == copied.end())
        found = copied.insert(copied.end(), {linetype, copyLinetype(linetype, *target)});
      if (!found->second.isNull())
        mapped = found->second;
    }
    // The new drawing's defaults give the entity a layer there; the colour,
    // linetype scale and lineweight the section settings gave it stay.
    const OdCmColor color = entity->color();
    const double linetypeScale = entity->linetypeScale();
    const OdDb::LineWeight lineWeight = entity->lineWeight();
    entity->setDatabaseDefaults(target);
    entity->setColor(color);
    entity->setLinetypeScale(linetypeScale);
    entity->setLineWeight(lineWeight);
    // Comes after setDatabaseDefaults, which would replace it.
    entity->setLinetype(mapped);
  }
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(target->currentSpaceId().openObject(OdDb::kForWrite).get());
    if (space.isNull()) {
      results.clear();
      return;
    }
    // Not translated here: takeResults has already shifted 2D geometry, and 3D geometry keeps its
    // UCS coordinates.
    appendResults(*space, false);
  }
  OdResult saved = eOk;
  {
    KvDbDisableCheckSaveVeto guard;
    try {
      // An exception is turned into an error status, so both kinds of failure lead to the one
      // message below, shown after the guard has gone.
      saved = target->saveAs(OdString(path.GetString()), false, 33, nullptr);
    } catch (...) {
      saved = eFileAccessErr;
    }
  }
  if (saved != eOk)
    KvUiMessageBox(generatorText(sectionblocktext::kWriteFailed), nullptr, 0);
}
