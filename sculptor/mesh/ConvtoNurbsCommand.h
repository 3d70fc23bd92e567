#pragma once
// CONVTONURBS: the selected procedural surfaces and 3D solids become NURBS
// surfaces of the current space, each with its source's properties; very
// dense ones only once the user agrees. DELOBJ decides whether the sources
// go.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <host/SelectionTypes.h>

class OdDbEntity;
class OdDbSurface;

#pragma GCC visibility push(hidden)

// Whether an exploded spline of the surface has more than 150 control points.
bool hasTooManyControlPoints(const OdDbSurface* surface);

class CKvConvtoNurbsCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 0x2; }
  const wchar_t* className() const override { return L"CONVTONURBS"; }
  int execute() override;

  void resetPass();
  int collectObjects(OdArray<OdDbObjectId>& ids, const AdsName set);
  int convertAll();

 private:
  OdArray<OdDbObjectId> m_selectedIds;
  OdArray<OdDbObjectId> m_convertedIds;
  OdArray<OdDbObjectId> m_createdIds;
  bool m_implied = false;
  int m_setLength = 0;
  int m_validCount = 0;
  int m_invalidCount = 0;
  int m_lockedCount = 0;
  int m_outsideWorksetCount = 0;
};

#pragma GCC visibility pop
