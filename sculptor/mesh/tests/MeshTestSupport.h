#pragma once
// What the MESH tests share: the command run in-process on queued answers,
// the meshes it posted and what they measure, and a session without the
// values an earlier MESH remembered.
#include "PrimitiveTestSupport.h"

#include <sculptor/mesh/MeshCommand.h>

#include <kitbase/utils/KvGlobalVarManager.h>

#include <drawing/DbSubDMesh.h>

#include <map>
#include <vector>

namespace meshtest {

using namespace primitivetest;

inline const wchar_t kMeshGridKey[] = L"g_KeyMeshGridApp";

// What a posted mesh measures.
struct MeshMeasure {
  OdInt32 vertices = 0, faces = 0, level = 0;
  double volume = 0.0;
  bool closedOutward = false;
  OdGeExtents3d extents;
  OdGePoint3dArray points;
};

// Closed (every edge run once each way by two faces) and the volume its
// faces enclose.
inline MeshMeasure measureMesh(const OdDbSubDMesh& mesh) {
  MeshMeasure m;
  mesh.numOfVertices(m.vertices);
  mesh.numOfFaces(m.faces);
  m.level = mesh.subDLevel();
  mesh.getVertices(m.points);
  mesh.getGeomExtents(m.extents);
  OdInt32Array list;
  mesh.getFaceArray(list);
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (unsigned at = 0; at < list.length(); at += static_cast<unsigned>(list[at]) + 1) {
    const OdInt32 n = list[at];
    for (OdInt32 i = 0; i < n; ++i) {
      const OdInt32 a = list[at + 1 + i], b = list[at + 1 + (i + 1) % n];
      ++runs[{a, b}];
      if (i > 0 && i + 1 < n) {
        const OdGeVector3d p = m.points[list[at + 1]].asVector(), q = m.points[a].asVector(),
                           r = m.points[b].asVector();
        m.volume += p.dotProduct(q.crossProduct(r)) / 6.0;
      }
    }
  }
  m.closedOutward = !runs.empty();
  for (const auto& [edge, count] : runs)
    if (count != 1 || runs.count({edge.second, edge.first}) != 1) m.closedOutward = false;
  return m;
}

// The meshes of model space, oldest first.
inline std::vector<MeshMeasure> postedMeshes() {
  std::vector<MeshMeasure> found;
  for (const OdDbObjectId& id : entitiesOf<OdDbSubDMesh>()) {
    OdDbSubDMeshPtr mesh = OdDbSubDMesh::cast(id.openObject().get());
    found.push_back(measureMesh(*mesh));
  }
  return found;
}

inline ::testing::AssertionResult theOnlyMesh(MeshMeasure& measured) {
  const std::vector<MeshMeasure> all = postedMeshes();
  if (all.size() != 1) return ::testing::AssertionFailure() << all.size() << " meshes\n" << transcript();
  measured = all.front();
  return ::testing::AssertionSuccess();
}

// The prompts of that function since the prompt log was cleared.
inline int timesAsked(const wchar_t* function) {
  int count = 0;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.function == function) ++count;
  return count;
}

// MESH with sculptor loaded, as in a new process: nothing remembered of
// an earlier MESH or primitive.
class MeshCommand : public PrimitiveCommand {
 protected:
  void SetUp() override {
    PrimitiveCommand::SetUp();
    if (HasFatalFailure()) return;
    KvGlobalVarManager* values = KvGlobalVarManager::instance();
    for (const wchar_t* key : {kMeshGridKey, boxtest::kMeshSmoothKey, kHeightKey, kWidthKey, kLengthKey,
                               L"keyDefaultObjectRad", L"keyDefaultObjectTopRad", L"key_Pyramid_isDefaultCircumscribed",
                               L"DefaultRadius"})
      values->unreg(key);
  }

  // MESH run in-process on the answers; its status.
  static int runMesh(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CKvMeshCmd command;
    return command.execute();
  }
};

}  // namespace meshtest
