#pragma once
// 3DMESH: an open polygon mesh whose M x N vertices are picked one by one,
// row by row.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

class OdDbPolygonMesh;

#pragma GCC visibility push(hidden)

class CKv3DMeshCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"3DMeshCmd"; }
  // 5100 when the mesh was added; -5002 otherwise, nothing added.
  int execute() override;
  // Asks for every vertex and appends it to the mesh; false on cancel.
  bool pickMeshVertices(OdDbPolygonMesh*& mesh);
};

#pragma GCC visibility pop
