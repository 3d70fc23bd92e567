#include <sculptor/transform/Mesh3dCommand.h>
#include <sculptor/transform/TransformSupport.h>
#include <sculptor/transform/ClassicEntityTexts.h>

#include <kitbase/utils/PostToDb.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>
#include <win32/Format.h>

#include <drawing/DbPolygonMesh.h>

#include <memory>

RX_DEFINE_COMMAND_DESC(CKv3DMeshCmd)

namespace {

// The mesh sizes the command takes.
constexpr int kMeshSizeLow = 2;
constexpr int kMeshSizeHigh = 256;

int askMeshSize(const classictext::Text& text, int& size) {
  ResText prompt(text.id, text.builtIn);
  kvedInitGet(1, nullptr);
  return kvedGetIntInRange(prompt.load(), kMeshSizeLow, kMeshSizeHigh, &size);
}

}  // namespace

int CKv3DMeshCmd::execute() {
  std::unique_ptr<OdDbPolygonMesh> owned(new OdDbPolygonMesh);
  owned->setPolyMeshType(OdDb::kSimpleMesh);
  int rows = 0, columns = 0;
  if (askMeshSize(classictext::kMeshM, rows) != RTNORM) return RTCAN;
  owned->setMSize(static_cast<OdInt16>(rows));
  if (askMeshSize(classictext::kMeshN, columns) != RTNORM) return RTCAN;
  owned->setNSize(static_cast<OdInt16>(columns));
  OdDbPolygonMesh* mesh = owned.get();
  if (!pickMeshVertices(mesh)) return RTCAN;
  OdDbEntity* entity = owned.release();
  const bool added = !jwutads::postToDb(entity).isNull();
  delete entity;  // left to the caller when the space could not be opened
  return added ? RTNORM : RTCAN;
}

bool CKv3DMeshCmd::pickMeshVertices(OdDbPolygonMesh*& mesh) {
  const int rows = mesh->mSize(), columns = mesh->nSize();
  for (int m = 0; m < rows; ++m) {
    for (int n = 0; n < columns; ++n) {
      ResText format(classictext::kMeshVertex.id, classictext::kMeshVertex.builtIn);
      wchar_t prompt[ResText::kCapacity + 32];
      swprintf_s(prompt, sizeof prompt / sizeof prompt[0], format.load(), m, n);
      double point[3] = {0, 0, 0};
      double world[3] = {0, 0, 0};
      int status;
      for (;;) {
        kvedInitGet(1, nullptr);
        status = kvedGetPoint(nullptr, prompt, point);
        if (status == RTNORM) {
          kvdbUcs2Wcs(point, world, false);
          // A point of a UCS far out can lie past the range of a drawing's numbers.
          if (transform::isFinitePoint(OdGePoint3d(world[0], world[1], world[2]))) break;
        } else if (status != RTERROR) {
          break;
        }
        ResText invalid(classictext::kMeshInvalidPoint.id, classictext::kMeshInvalidPoint.builtIn);
        kvutPrintf(L"%s", invalid.load());
      }
      if (status != RTNORM) return false;
      auto* vertex = new OdDbPolygonMeshVertex;
      vertex->setPosition(OdGePoint3d(world[0], world[1], world[2]));
      vertex->setPropertiesFrom(mesh, true);
      mesh->appendVertex(vertex);
    }
  }
  return true;
}
