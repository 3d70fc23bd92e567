#include <sculptor/transform/Poly3dCommand.h>
#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ClassicEntityTexts.h>
#include <sculptor/frame/editor/LastEntityInfo.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>

#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKv3DPolyCmd)

namespace {

using classictext::Text;

void printPolyText(const Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

OdGePoint3d polyToWorld(const OdGePoint3d& ucs) {
  const double from[3] = {ucs.x, ucs.y, ucs.z};
  double to[3];
  kvdbUcs2Wcs(from, to, false);
  return OdGePoint3d(to[0], to[1], to[2]);
}

OdGePoint3d polyToUcs(const OdGePoint3d& world) {
  const double from[3] = {world.x, world.y, world.z};
  double to[3];
  kvdbWcs2Ucs(from, to, false);
  return OdGePoint3d(to[0], to[1], to[2]);
}

bool polylineLives(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }

// Runs the change on the polyline opened for write, the current layer
// unlocked for it and its lock put back.
template <class Change>
bool changePolyline(const OdDbObjectId& id, Change change) {
  if (!polylineLives(id)) return false;
  bool wasLocked = false;
  CKv3DPolyCmd::setCurrentLayerLock(false, wasLocked);
  bool done = false;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForWrite) == eOk) {
    if (object->isKindOf(OdDb3dPolyline::desc())) done = change(static_cast<OdDb3dPolyline*>(object));
    object->close();
  }
  bool ignored = false;
  if (wasLocked) CKv3DPolyCmd::setCurrentLayerLock(true, ignored);
  return done;
}

void setLastPoint(const OdGePoint3d& ucs) {
  OdGePoint3d point = ucs;
  jwutads::setVar(L"LASTPOINT", point, true);
}

}  // namespace

void CKv3DPolyCmd::setCurrentLayerLock(bool locked, bool& wasLocked) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database) return;
  const OdDbObjectId layerId = database->getCLAYER();
  if (layerId.isNull()) return;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, layerId, OdDb::kForWrite) != eOk) return;
  if (object->isKindOf(OdDbLayerTableRecord::desc())) {
    auto* layer = static_cast<OdDbLayerTableRecord*>(object);
    wasLocked = layer->isLocked();
    if (wasLocked != locked) layer->setIsLocked(locked);
  }
  object->close();
}

void CKv3DPolyCmd::removeLastVertex(const OdDbObjectId& polylineId) {
  changePolyline(polylineId, [](OdDb3dPolyline* polyline) {
    OdDbObjectId last;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) last = it->objectId();
    if (last.isNull()) return false;
    OdDbObject* vertex = nullptr;
    if (oddbOpenObject(vertex, last, OdDb::kForWrite) != eOk) return false;
    vertex->erase();
    vertex->close();
    return true;
  });
}

bool CKv3DPolyCmd::excludeFromOsnap(const OdDbObjectIdArray& path) const {
  if (m_monitoredPolyline.isNull()) return false;
  for (const OdDbObjectId& id : path)
    if (id == m_monitoredPolyline) return true;
  return false;
}

int CKv3DPolyCmd::execute() {
  // Where the last drawn entity ended, to put back when this one ends
  // before its second point.
  OdGePoint3d lastEnd;
  OdGeVector3d lastDirection;
  bool lastFlag = false;
  if (KvGlobalVarManager* values = KvGlobalVarManager::instance()) {
    OdGePoint3d point;
    OdGeVector3d direction;
    short kind = 0;
    if (values->get(L"LAST_ENTITY_POINT", point) == 0 && values->get(L"LAST_ENTITY_DIR", direction) == 0 &&
        values->get(L"LAST_ENTITY_TYPE", kind) == 0) {
      lastEnd = point;
      lastDirection = direction;
      lastFlag = kind != 0;
      setLastPoint(polyToUcs(point));
    }
  }

  OdDbObjectId polylineId;
  if (OdDbDatabase* database = kitbase::currentDocumentDatabase()) {
    OdDb3dPolyline* polyline = new OdDb3dPolyline;
    polyline->setDatabaseDefaults(database);
    m_savedLineWeight = polyline->lineWeight();
    polyline->setLineWeight(OdDb::kLnWt000);
    bool wasLocked = false;
    setCurrentLayerLock(false, wasLocked);
    OdDbEntity* entity = polyline;
    polylineId = jwutads::postToDb(entity);
    delete entity;  // left to the caller when the space could not be opened
    bool ignored = false;
    if (wasLocked) setCurrentLayerLock(true, ignored);
  }
  // The host gives no visual style here: the polyline keeps out of its own
  // object snap as in the 2D wireframe.
  activeIPM();
  m_monitoredPolyline = polylineId;

  OdArray<OdGePoint3d> picked;  // UCS
  for (;;) {
    const unsigned k = picked.size();
    const Text& promptText = k == 0 ? classictext::kPolyStart : k < 3 ? classictext::kPolyNext : classictext::kPolyNextOrClose;
    if (k == 0) {
      kvedInitGet(512, nullptr);
    } else {
      const Text& keywords = k < 3 ? classictext::kPolyUndoKeywords : classictext::kPolyCloseKeywords;
      ResText list(keywords.id, keywords.builtIn);
      kvedInitGet(0, list.loadKeyword());
    }
    ResText prompt(promptText.id, promptText.builtIn);
    double base[3] = {0, 0, 0};
    if (k > 0) {
      base[0] = picked.last().x;
      base[1] = picked.last().y;
      base[2] = picked.last().z;
    }
    double point[3] = {0, 0, 0};
    const int status = kvedGetPoint(k > 0 ? base : nullptr, prompt.load(), point);
    if (status == RTNORM) {
      const OdGePoint3d ucs(point[0], point[1], point[2]);
      const OdGePoint3d world = polyToWorld(ucs);
      // A point of a UCS far out can lie past the range of a drawing's numbers.
      if (!transform::isFinitePoint(world)) {
        printPolyText(classictext::kPolyInvalidPoint);
        continue;
      }
      const bool appended = changePolyline(polylineId, [&world](OdDb3dPolyline* polyline) {
        auto* vertex = new OdDb3dPolylineVertex;
        vertex->setPosition(world);
        OdDbObjectId vertexId;
        if (polyline->appendVertex(vertexId, vertex) != eOk) {
          delete vertex;
          return false;
        }
        vertex->close();
        return true;
      });
      if (!appended) continue;
      picked.append(ucs);
      // The direction in the world, as the end point: the record outlives
      // this UCS, and LASTANGLE is taken from it in whichever is current.
      if (picked.size() >= 2) setLastEntityInfo(world, world - polyToWorld(picked[picked.size() - 2]), 0);
      else setLastEntityInfo(world, lastDirection, lastFlag ? 1 : 0);
      continue;
    }
    if (status == RTKWORD) {
      wchar_t typed[132] = L"";
      kvedGetInput(typed);
      const wchar_t* word = typed[0] == L'_' ? typed + 1 : typed;
      if (wcscasecmp(word, L"Undo") == 0) {
        if (k >= 2) {
          picked.removeLast();
          removeLastVertex(polylineId);
          setLastPoint(picked.last());
        } else {
          printPolyText(classictext::kPolyAllUndone);
          kvedTerminalLsp(0);
        }
        continue;
      }
      changePolyline(polylineId, [](OdDb3dPolyline* polyline) {
        polyline->makeClosed();
        return true;
      });
      break;
    }
    if (status == RTCAN) {
      if (k == 1) setLastEntityInfo(lastEnd, lastDirection, lastFlag ? 1 : 0);
      if (k <= 1)
        changePolyline(polylineId, [](OdDb3dPolyline* polyline) { return polyline->erase() == eOk; });
      break;
    }
    if (k == 0) {
      printPolyText(classictext::kPolyInvalidPoint);
      kvedTerminalLsp(0);
      continue;
    }
    if (k == 1) changePolyline(polylineId, [](OdDb3dPolyline* polyline) { return polyline->erase() == eOk; });
    break;
  }

  m_monitoredPolyline = OdDbObjectId();
  deActiveIPM();
  const OdDb::LineWeight saved = m_savedLineWeight;
  changePolyline(polylineId, [saved](OdDb3dPolyline* polyline) {
    polyline->setLineWeight(saved, true);
    return true;
  });
  return RTNORM;
}
