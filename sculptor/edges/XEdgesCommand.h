#pragma once
// XEDGES: the edges of 3D solids, surfaces, regions and sub-D meshes become
// wireframe entities of the current space with the current layer,
// linetype, lineweight and colour, each edge once, also where edges of
// several objects lie on top of each other; picked subentities give only
// themselves.
#include <sculptor/edges/EdgeGeometryRecords.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <map>
#include <set>

#pragma GCC visibility push(hidden)

class CJwXEdges : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CJwXEdges() override;

  long commandFlags() const override { return 0x10002; }
  const wchar_t* className() const override { return L"XEdgesCmd"; }
  int execute() override;

  void extractEdges(const OdArray<OdDbObjectId>& ids);
  bool explodeEdges(OdArray<OdDbEntity*>& collected, const OdDbEntity* entity);
  bool addEdge(OdArray<OdDbEntity*>& collected, OdDbEntityPtr& part);
  bool addUniqueRecord(OdArray<OdDbEntity*>& collected, OdDbEntityPtr& part);
  void clearRecords();

 private:
  struct RecordLess {
    bool operator()(const CJwSimpleGraphBase* a, const CJwSimpleGraphBase* b) const { return a->isLessThan(b); }
  };
  std::map<int, std::set<CJwSimpleGraphBase*, RecordLess>> m_records;
};

bool isEdgeCurve(const OdDbEntity* entity);
// The four sides of the 3D face as two-vertex 3D polylines.
void faceEdgePolylines(const OdDbEntity* face, OdRxObjectPtrArray& parts);
// The entity on the current layer, linetype, lineweight and colour,
// appended to the current space and closed; the null id without a
// current drawing (the entity then stays with the caller).
OdDbObjectId postEdge(OdDbEntityPtr& entity);

#pragma GCC visibility pop
