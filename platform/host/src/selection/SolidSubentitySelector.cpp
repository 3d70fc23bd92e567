#include <host/SolidSubentitySelector.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbObjectIterator.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct FacePick {
  OdDbObjectId solid;
  OdGsMarker face = 0;
};

bool layerShown(const OdDbEntity& entity) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
  return layer.isNull() || (!layer->isOff() && !layer->isFrozen());
}

// The face nearest the viewer under the point (UCS).
std::optional<FacePick> faceAt(const double point[3]) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  double world[3];
  if (!database || !kvdbUcs2Wcs(point, world, false))
    return std::nullopt;
  const OdGeVector3d towardsViewer = zarnCurrentView(document).direction.normal();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->currentSpaceId().openObject().get());
  if (space.isNull())
    return std::nullopt;
  std::optional<FacePick> nearest;
  double nearestDepth = 0.0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(it->objectId().openObject().get());
    if (solid.isNull() || solid->isNull() || !layerShown(*solid))
      continue;
    OdDbSubentId hit;
    double depth = 0.0;
    // No aperture: the pick goes to the face under the point, never to an edge.
    if (solid->pickSubentity(OdGePoint3d(world[0], world[1], world[2]), towardsViewer, 0.0, hit, depth) != eOk ||
        hit.type() != OdDb::kFaceSubentType)
      continue;
    if (nearest && depth < nearestDepth)
      continue;
    nearest = FacePick{it->objectId(), hit.index()};
    nearestDepth = depth;
  }
  return nearest;
}

void setHighlight(const OdDbObjectId& id, bool on) {
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (entity.isNull())
    return;
  if (on)
    entity->highlight();
  else
    entity->unhighlight();
}

int faceCountOf(const OdDbObjectId& id) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  return solid.isNull() ? 0 : solid->numFaces();
}

}  // namespace

int KvEdSolidSubentitySelector::selectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces) {
  for (OdDbSubentId* face : faces)
    delete face;
  faces.clear();
  OdDbObjectId solid = solidId;
  std::vector<OdGsMarker> picked;
  // Each action's list before it, for Undo.
  std::vector<std::pair<OdDbObjectId, std::vector<OdGsMarker>>> history;
  bool removing = false;
  for (;;) {
    kvedInitGet(0, L"Undo Remove Add ALL _Undo Remove Add ALL");
    double point[3] = {0.0, 0.0, 0.0};
    const int status = kvedGetPoint(nullptr,
                                    removing ? L"\nRemove faces or [Undo/Add/ALL]: "
                                             : L"\nSelect faces or [Undo/Remove/ALL]: ",
                                    point);
    if (status == RTCAN || status == RTERROR) {
      if (!solid.isNull())
        setHighlight(solid, false);
      return 2;
    }
    if (status == RTNONE)
      break;
    if (status == RTKWORD) {
      wchar_t word[132] = {};
      kvedGetInput(word);
      const std::wstring keyword(word);
      if (keyword == L"Remove") {
        removing = true;
      } else if (keyword == L"Add") {
        removing = false;
      } else if (keyword == L"Undo") {
        if (history.empty()) {
          kvutPrintf(L"\nEverything has been undone.");
        } else {
          if (history.back().first != solid && !solid.isNull())
            setHighlight(solid, false);
          solid = history.back().first;
          picked = history.back().second;
          history.pop_back();
        }
      } else if (keyword == L"ALL") {
        if (solid.isNull()) {
          kvutPrintf(L"\nPick a face of the solid first.");
          continue;
        }
        history.emplace_back(solid, picked);
        picked.clear();
        if (!removing) {
          for (int i = 1; i <= faceCountOf(solid); ++i)
            picked.push_back(i);
        }
        setHighlight(solid, !picked.empty());
      }
      continue;
    }
    if (status != RTNORM)
      continue;
    const std::optional<FacePick> hit = faceAt(point);
    if (!hit) {
      kvutPrintf(L"\nNo face found.");
      continue;
    }
    const bool present = std::find(picked.begin(), picked.end(), hit->face) != picked.end();
    if (removing) {
      if (hit->solid != solid || !present)
        continue;
      history.emplace_back(solid, picked);
      picked.erase(std::find(picked.begin(), picked.end(), hit->face));
      continue;
    }
    if (hit->solid == solid && present)
      continue;
    history.emplace_back(solid, picked);
    if (hit->solid != solid) {
      if (!solid.isNull())
        setHighlight(solid, false);
      solid = hit->solid;
      picked.clear();
    }
    picked.push_back(hit->face);
    setHighlight(solid, true);
  }
  solidId = solid;
  if (picked.empty())
    return 3;
  for (OdGsMarker face : picked)
    faces.append(new OdDbSubentId(OdDb::kFaceSubentType, face));
  return 0;
}

int kvedSelectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces) {
  return KvEdSolidSubentitySelector().selectFaces(solidId, faces);
}
