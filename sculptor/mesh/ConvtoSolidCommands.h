#pragma once
// CONVTOSOLID and CONVTOSURFACE: sub-D meshes (smooth or faceted,
// optimized or not as SMOOTHMESHCONVERT says), curves and 2D solids with
// a thickness, wide polylines and (for solids) closed surfaces become 3D
// solids or surfaces of the current space; DELOBJ decides whether the
// sources go.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

class OdDbEntity;
class OdDbPolyline;

#pragma GCC visibility push(hidden)

// The frame both commands share: the variable read and its message, the
// selection, the deletion and the report.
class CKvConvertToModelCmd : public RxCommand {
 public:
  int execute() override;

 protected:
  // The new object's id (null when the object is not converted).
  virtual OdDbObjectId convertObject(OdDbEntity* entity) = 0;
  virtual bool fromLastToFirst() const = 0;
  // Which group of defining objects the sources are for the deletion.
  virtual bool sourcesAreProfiles() const = 0;

  bool m_fromLisp = false;
  short m_smoothMeshConvert = 0;
  bool m_smooth = true;
  bool m_optimize = true;
  bool m_curveMessagePrinted = false;
};

class CKvConvtosolidCmd : public CKvConvertToModelCmd {
 public:
  RX_DECLARE_COMMAND_DESC();
  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"CONVTOSOLIDCMD"; }

 protected:
  OdDbObjectId convertObject(OdDbEntity* entity) override;
  bool fromLastToFirst() const override { return true; }
  bool sourcesAreProfiles() const override { return true; }
};

class CKvConvtosurfaceCmd : public CKvConvertToModelCmd {
 public:
  RX_DECLARE_COMMAND_DESC();
  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"CONVTOSURFACECMD"; }

 protected:
  OdDbObjectId convertObject(OdDbEntity* entity) override;
  bool fromLastToFirst() const override { return false; }
  bool sourcesAreProfiles() const override { return false; }
};

// A solid swept along the polyline from a rectangle of its width across
// the path and its thickness along its normal; null when either is 0 or
// the sweep fails.
OdDbObjectId sweptSolidFromWidePolyline(OdDbPolyline* polyline, double width, double thickness);

#pragma GCC visibility pop
