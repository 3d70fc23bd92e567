#pragma once
// UNION: the selected solids become the first of them, the selected
// surfaces one new surface, and each set of coplanar regions the first
// region of the set. Kinds are never mixed.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKvUnionCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"UnionCmd"; }
  // 5100 on every normal end (a cancelled selection too); -5002 when the
  // mesh question is cancelled.
  int execute() override;

 private:
  // RTNORM with something to unite, RTNONE when the command ends quietly,
  // RTCAN for a cancelled mesh question.
  int select();
  void uniteSolids();
  void uniteSurfaces();
  void uniteRegions();

  OdArray<OdDbObjectId> m_solids;
  OdArray<OdDbObjectId> m_surfaces;
  OdArray<OdDbObjectId> m_regions;
  bool m_regionsUnited = false;
};

#pragma GCC visibility pop
