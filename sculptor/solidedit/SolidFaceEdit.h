#pragma once
// SOLIDEDIT's Face level: faces of one solid picked and extruded, moved,
// rotated, offset, tapered, deleted, copied, coloured or given a material.
#include <sculptor/solidedit/SolidEditBase.h>

#include <drawing/GeMatrix3d.h>

class OdDbCurve;

#pragma GCC visibility push(hidden)

class CJwSolidFaceEdit : public CJwSolidEditBase {
 public:
  RX_DECLARE_COMMAND_DESC();
  // 5000 when the user leaves the level, -5002 when it ends cancelled.
  int execute() override;

 private:
  int runOption(const std::wstring& option);
  int extrude(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int extrudeAlongPath(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  // 5100 with the path open for read (the caller closes it).
  int selectPath(OdDbCurve*& path);
  int move(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int rotate(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int offset(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int taper(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int remove(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int copy(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int color(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  int material(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces);
  // Moves or turns the faces: the mark, the edit, the check.
  int transform(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces, const OdGeMatrix3d& xform,
                bool rotation);
};

#pragma GCC visibility pop
