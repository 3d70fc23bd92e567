#pragma once
// A protocol extension that copies the defining geometry of one curve
// entity into another of the same class, leaving the rest of the target
// (layer, colour, linetype, identity, extension data) as it was. Reach it
// through the target: JwCopyGeometryDataPE::cast(target)->copyGeometry(
// target, source). RegCopyGDFromPE attaches one implementation to each of
// the ten curve classes; UnregCopyGDFromPE takes them off and deletes them.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/RxObject.h>

class OdDbEntity;

class KITBASE_API JwCopyGeometryDataPE : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(JwCopyGeometryDataPE);

  ~JwCopyGeometryDataPE() override = default;

  // Not counted: one instance per entity class lives from RegCopyGDFromPE
  // to UnregCopyGDFromPE.
  void addRef() override {}
  void release() override {}

  // Copies the source's geometry into the target when both are of the
  // implementation's entity class; false (nothing changed) otherwise. The
  // object it is called on plays no part.
  virtual bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const = 0;
};
typedef OdSmartPtr<JwCopyGeometryDataPE> JwCopyGeometryDataPEPtr;

// Start and end point.
class KITBASE_API JwLineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwLineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Base point and unit direction.
class KITBASE_API JwRayCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwRayCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
class KITBASE_API JwXLineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwXLineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Centre, radius, start and end angle; the target keeps its normal.
class KITBASE_API JwArcCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwArcCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Centre and radius; the target keeps its normal.
class KITBASE_API JwCircleCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwCircleCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Centre, normal, major axis, radius ratio, start and end angle.
class KITBASE_API JwEllipseCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwEllipseCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// The fit data when the source has any, else the NURBS data; false when
// reading or setting them fails.
class KITBASE_API JwSplineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwSplineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Vertex positions and bulges (the target ends with the source's count)
// and the closed flag.
class KITBASE_API JwPolylineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~JwPolylineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
// Polyline type and vertices; the target keeps its closed flag and
// elevation. The target's vertices are replaced through their ids, so the
// target is one in the drawing.
class KITBASE_API Jw2dPolylineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~Jw2dPolylineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};
class KITBASE_API Jw3dPolylineCopyGeometry : public JwCopyGeometryDataPE {
 public:
  ~Jw3dPolylineCopyGeometry() override = default;
  bool copyGeometry(OdDbEntity* target, const OdDbEntity* source) const override;
};

namespace jwutads {

// Creates the run-time class (once) and attaches the ten implementations.
KITBASE_API void RegCopyGDFromPE();
// Takes the implementations off their classes, deletes them and the
// run-time class.
KITBASE_API void UnregCopyGDFromPE();

}  // namespace jwutads
