#pragma once
// CONVTOMESH: the selected solids, surfaces, 3D faces, polygon and polyface
// meshes, regions and closed polylines become new sub-D meshes in the
// current space; DELOBJ decides whether the sources go.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <host/SelectionTypes.h>

class OdDbEntity;

#pragma GCC visibility push(hidden)

class CKvEntityToMesh;

// Whether CONVTOMESH takes the entity: solids, surfaces, 3D faces,
// polygon and polyface meshes, regions, and polylines that close without
// crossing themselves.
bool isMeshConvertible(const OdDbEntity* entity);

class CKvConvtoMeshCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvConvtoMeshCmd() override;

  long commandFlags() const override { return 0x2; }
  const wchar_t* className() const override { return L"CONVTOMESH"; }
  int execute() override;

  int collectObjects(OdArray<OdDbObjectId>& ids, const AdsName set);
  bool hasNonPrimitiveSolid() const;
  bool confirmConversion();
  int convertAll();
  void handleSourceDeletion();
  CKvEntityToMesh* converterFor(const OdDbEntity* entity);

 private:
  CKvEntityToMesh* m_converter = nullptr;
  double m_level = 1.0;
  OdArray<OdDbObjectId> m_selectedIds;
  OdArray<OdDbObjectId> m_convertedIds;
  OdArray<OdDbObjectId> m_createdIds;
  int m_setLength = 0;
  int m_validCount = 0;
  int m_invalidCount = 0;
};

#pragma GCC visibility pop
