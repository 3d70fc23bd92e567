/*
 * Lets the user build a list of faces on one solid at a repeated point prompt. A click goes to
 * faceAt, which picks along the view direction; a click on no face becomes the first corner of a
 * window, which facesInWindow tests in screen coordinates. selectFaces holds the state: the
 * current solid, its picked face numbers, the Remove mode and a history of snapshots. The picks
 * all belong to that one solid, so solid and list must change together. They reach the caller as
 * heap objects once the user ends the prompt with empty input.
 */
#include <host/SolidSubentitySelector.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/HostText.h>
#include <host/StatusCodes.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbObjectIterator.h>

#include <algorithm>
#include <utility>
#include <optional>
#include <vector>

namespace {

// The face number is compared with the numbers from 1 upwards that facesInWindow and ALL produce,
// so these sources must number a solid's faces alike.
struct FacePick {
  OdDbObjectId solid;
  OdGsMarker face = 0;
};

// An entity whose layer can't be opened counts as shown, so it can still be picked.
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
  // Depths are compared along this unit vector, so a larger depth is nearer to the viewer.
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
    // The greater depth wins and a tie goes to the later solid: with depths 2, 5 and 5 in
    // iteration order, the third is kept.
    if (nearest && depth < nearestDepth)
      continue;
    nearest = FacePick{it->objectId(), hit.index()};
    nearestDepth = depth;
  }
  return nearest;
}

// Whether the segment from a to b (screen) meets the rectangle.
bool segmentMeetsBox(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& low, const OdGePoint2d& high) {
  // Liang-Barsky clipping of the segment against the rectangle.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // The sides come in the order left, right, bottom, top; p is the motion towards a side and q the
  // room left before it. From (0,0) to (10,0) with a box from (2,-1) to (4,1), the left side gives
  // -2/-10 = 0.2 for t0 and the right 4/10 = 0.4 for t1, so the stretch from 0.2 to 0.4 is inside.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - low.x, high.x - a.x, a.y - low.y, high.y - a.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this side never crosses it, so its position alone decides; this also
    // keeps zero out of the division below.
    if (p[i] == 0.0) {
      if (q[i] < 0.0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    // Strictly greater, so a segment that just touches an edge or corner still meets the box.
    if (t0 > t1)
      return false;
  }
  return true;
}

// The faces of the solids shown that a window (inside it whole) or a
// crossing window (meeting it) takes, as the display draws them; the
// solid `only` alone when it is set, else the first solid with any.
std::optional<std::pair<OdDbObjectId, std::vector<OdGsMarker>>> facesInWindow(const double corner1[3],
                                                                             const double corner2[3],
                                                                             const OdDbObjectId& only) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  double world1[3], world2[3];
  if (!database || !kvdbUcs2Wcs(corner1, world1, false) || !kvdbUcs2Wcs(corner2, world2, false))
    return std::nullopt;
  const OdGeMatrix3d toScreen = jwtfWcs2Dcs(document);
  const OdGePoint3d screen1 = toScreen * OdGePoint3d(world1[0], world1[1], world1[2]);
  const OdGePoint3d screen2 = toScreen * OdGePoint3d(world2[0], world2[1], world2[2]);
  // Left to right on the screen: a window; right to left: a crossing.
  const bool crossing = screen2.x < screen1.x;
  const OdGePoint2d low(std::min(screen1.x, screen2.x), std::min(screen1.y, screen2.y));
  const OdGePoint2d high(std::max(screen1.x, screen2.x), std::max(screen1.y, screen2.y));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->currentSpaceId().openObject().get());
  if (space.isNull())
    return std::nullopt;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // With a solid already chosen the others are passed over, so a window can't move the selection
    // to another solid.
    if (!only.isNull() && it->objectId() != only)
      continue;
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(it->objectId().openObject().get());
    if (solid.isNull() || solid->isNull() || !layerShown(*solid))
      continue;
    std::vector<OdGsMarker> taken;
    // Faces are numbered from 1. There is no depth test here, so faces on the far side of the
    // solid are taken too.
    for (int face = 1; face <= solid->numFaces(); ++face) {
      OdDbEntityPtr copy = solid->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, face));
      OdArray<OdGePoint3dArray> outline;
      if (copy.isNull() || copy->getWireframe(0, 1e-3, outline) != eOk || outline.isEmpty())
        continue;
      // A window needs each outline point inside; a crossing needs one point inside or one segment
      // through the box, which catches edges whose ends both lie outside.
      bool allInside = true, meets = false;
      for (const OdGePoint3dArray& polyline : outline) {
        for (unsigned i = 0; i < polyline.length(); ++i) {
          const OdGePoint3d point = toScreen * polyline[i];
          const OdGePoint2d at(point.x, point.y);
          const bool inside = at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y;
          allInside = allInside && inside;
          if (i > 0) {
            const OdGePoint3d before = toScreen * polyline[i - 1];
            meets = meets || segmentMeetsBox(OdGePoint2d(before.x, before.y), at, low, high);
          }
          meets = meets || inside;
        }
      }
      if (crossing ? meets : allInside)
        taken.push_back(face);
    }
    if (!taken.empty())
      return std::make_pair(it->objectId(), taken);
  }
  // An empty pair means the search ran and took nothing, while nullopt means it couldn't run;
  // selectFaces reports both as no face found.
  return std::make_pair(OdDbObjectId(), std::vector<OdGsMarker>());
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

// Returns 0 with at least one face, 2 on cancel or error and 3 when the list ends empty. The solid
// passed in is the starting one; it limits windows, but a single click can still move to another.
// On 2 solidId is left as it was, though faces has already been emptied.
int KvEdSolidSubentitySelector::selectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces) {
  // The array owns its elements: those from an earlier call are freed here before the list is
  // refilled.
  for (OdDbSubentId* face : faces)
    delete face;
  faces.clear();
  OdDbObjectId solid = solidId;
  std::vector<OdGsMarker> picked;
  // Each action's list before it, for Undo.
  std::vector<std::pair<OdDbObjectId, std::vector<OdGsMarker>>> history;
  bool removing = false;
  for (;;) {
    // Set on each pass because the corner prompt below replaces the keywords with none.
    kvedInitGet(0, L"Undo Remove Add ALL _Undo Remove Add ALL");
    double point[3] = {0.0, 0.0, 0.0};
    const int status = kvedGetPoint(nullptr,
                                    removing ? ZarnHostText{46240, L"\nRemove faces or [Undo/Add/ALL]: "}
                                             : ZarnHostText{46241, L"\nSelect faces or [Undo/Remove/ALL]: "},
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
          kvutPrintf(ZarnHostText{46242, L"\nEverything has been undone."});
        } else {
          if (history.back().first != solid && !solid.isNull())
            setHighlight(solid, false);
          // The mode isn't part of a snapshot, so Undo changes the solid and the list but leaves
          // Remove or Add in force.
          solid = history.back().first;
          picked = history.back().second;
          history.pop_back();
        }
      } else if (keyword == L"ALL") {
        if (solid.isNull()) {
          kvutPrintf(ZarnHostText{46243, L"\nPick a face of the solid first."});
          continue;
        }
        history.emplace_back(solid, picked);
        picked.clear();
        // ALL follows the mode: on a solid with 6 faces it gives 1 to 6 while adding and an empty
        // list while removing.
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
      // A point on no face starts a window there, as object selection does.
      double corner[3] = {0.0, 0.0, 0.0};
      kvedInitGet(0, nullptr);
      if (kvedGetCorner(point, ZarnHostText{46201, L"\nSpecify opposite corner: "}, corner) != RTNORM) {
        kvutPrintf(ZarnHostText{46244, L"\nNo face found."});
        continue;
      }
      const auto found = facesInWindow(point, corner, solid);
      if (!found || found->second.empty()) {
        kvutPrintf(ZarnHostText{46244, L"\nNo face found."});
        continue;
      }
      history.emplace_back(solid, picked);
      if (found->first != solid) {
        if (!solid.isNull())
          setHighlight(solid, false);
        solid = found->first;
        picked.clear();
      }
      for (OdGsMarker face : found->second) {
        const auto at = std::find(picked.begin(), picked.end(), face);
        if (removing && at != picked.end())
          picked.erase(at);
        else if (!removing && at == picked.end())
          picked.push_back(face);
      }
      setHighlight(solid, !picked.empty());
      continue;
    }
    const bool present = std::find(picked.begin(), picked.end(), hit->face) != picked.end();
    if (removing) {
      // A click that would change nothing goes back to the prompt before a snapshot is stored, so
      // Undo has no empty step for it.
      if (hit->solid != solid || !present)
        continue;
      history.emplace_back(solid, picked);
      picked.erase(std::find(picked.begin(), picked.end(), hit->face));
      continue;
    }
    if (hit->solid == solid && present)
      continue;
    history.emplace_back(solid, picked);
    // A click on another solid starts over there: with faces {1,4} of one solid picked, clicking
    // face 2 of another leaves {2}, and Undo brings back the first solid with {1,4}.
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
  // Ownership passes to the caller, who must delete these or hand the same array to the next call.
  for (OdGsMarker face : picked)
    faces.append(new OdDbSubentId(OdDb::kFaceSubentType, face));
  return 0;
}

int kvedSelectFaces(OdDbObjectId& solidId, OdArray<OdDbSubentId*>& faces) {
  return KvEdSolidSubentitySelector().selectFaces(solidId, faces);
}
