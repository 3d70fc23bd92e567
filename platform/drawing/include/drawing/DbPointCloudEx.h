#pragma once
// The point cloud module's objects: a definition (ACDBPOINTCLOUDDEFEX)
// naming a scan or project file, kept in the named objects dictionary's
// "ACAD_POINTCLOUD_EX_DICT"; the entity (ACDBPOINTCLOUDEX) placing a
// definition with a transform; and the reactor (ACDBPOINTCLOUDDEFREACTOREX)
// tying an entity to its definition. The files are read by
// drawing/PointCloudFiles.h when a definition is first asked about them.
#include <drawing/DbEntity.h>
#include <drawing/DbObject.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>
#include <drawing/PointCloudFiles.h>

#include <memory>

class OdDbDatabase;

class OdDbPointCloudDefEx : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPointCloudDefEx);

  // Point properties a cloud may hold (hasProperty).
  enum PropState { kNone = 0, kSome = 1, kAll = 2 };
  enum Property { kColor = 1, kIntensity = 2, kClassification = 3, kNormal = 4, kSegmentation = 5 };

  OdDbPointCloudDefEx();
  ~OdDbPointCloudDefEx() override;

  // The entry of the named objects dictionary holding the definitions:
  // made when missing (null when the database cannot take it), or as it is.
  static OdDbObjectId createPointCloudExDictionary(OdDbDatabase* database);
  static OdDbObjectId getPointCloudExDictionary(const OdDbDatabase* database);
  static const wchar_t* dictionaryKey() { return L"ACAD_POINTCLOUD_EX_DICT"; }

  OdString sourceFileName() const;
  OdResult setSourceFileName(const OdString& path);

  // A project's scans (its own file for a scan), and the scans read of them.
  int totalScansCount() const;
  // The full paths of the scans that could be read.
  void getAllRcsFilePaths(OdArray<OdString>& paths) const;
  OdUInt64 totalPointsCount() const;
  // Extents in file coordinates; invalid when nothing could be read.
  OdGeExtents3d extents() const;
  double defaultLength() const;  // along X
  double defaultWidth() const;   // along Y
  double defaultHeight() const;  // along Z
  // 1 when every scan holds the property, 0 when none does, -1 when
  // nothing could be read.
  int hasProperty(Property property) const;
  // The transform an entity of this definition puts before its own: a
  // scan's viewpoint; identity for a project.
  bool fileTransform(OdGeMatrix3d& transform) const;
  // The scans read, each under its own file transform (for drawing).
  const std::vector<OdPointCloudScan>& scans() const;
  // Reads the files again when next asked.
  void unload() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  struct Content;
  const Content& content() const;

  OdString m_fileName;
  mutable std::unique_ptr<Content> m_content;
};
typedef OdSmartPtr<OdDbPointCloudDefEx> OdDbPointCloudDefExPtr;

class OdDbPointCloudDefReactorEx : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPointCloudDefReactorEx);
  OdDbPointCloudDefReactorEx() = default;

  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
};
typedef OdSmartPtr<OdDbPointCloudDefReactorEx> OdDbPointCloudDefReactorExPtr;

class OdDbPointCloudEx : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPointCloudEx);

  // How the points are coloured.
  enum StylizationType {
    kTrueColor = 1,           // the points' own RGB colours
    kSingleColor = 2,         // the object's colour
    kNormalRamp = 3,
    kHeightRamp = 4,          // elevation
    kIntensityRamp = 5,
    kClassificationRamp = 6,
  };

  OdDbPointCloudEx() = default;

  OdDbObjectId pointCloudDefExId() const;
  OdResult setPointCloudDefExId(const OdDbObjectId& id);
  OdDbObjectId reactorId() const;
  OdResult setReactorId(const OdDbObjectId& id);
  OdString getPointCloudName() const;
  OdResult setPointCloudName(const OdString& name);
  bool locked() const;
  OdResult setLocked(bool locked);
  StylizationType stylizationType() const;
  // eNotApplicable when the cloud's points lack what the type needs (RGB
  // the colours, intensity, normals, classification labels), or when its
  // definition cannot be read for a type that needs points; Object and
  // Elevation always apply.
  OdResult setStylizationType(StylizationType type);
  // The entity's own placement (after the file transform).
  OdGeMatrix3d transform() const;
  // The definition's file transform; eNullObjectId without a definition,
  // what opening it gives, eInvalidInput when its files cannot be read.
  OdResult getPointCloudFileTransform(OdGeMatrix3d& transform) const;

  // The definition's extents under the file transform and the entity's.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // What is drawn, for picks and windows: the box's twelve edges, or each
  // point as a polyline of one point; eNotApplicable when the definition
  // cannot be read.
  OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // Whether clouds draw as their boxes (true) or their points: what the
  // query set here answers (the host's POINTCLOUDBOUNDARY), else true.
  typedef bool (*BoundaryQuery)();
  static void setBoundaryQuery(BoundaryQuery query);
  static bool drawsBoundary();

 protected:
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDbObjectId m_definition;
  OdDbObjectId m_reactor;
  OdString m_name;
  bool m_locked = false;
  StylizationType m_stylization = kSingleColor;
  OdGeMatrix3d m_transform;
};
typedef OdSmartPtr<OdDbPointCloudEx> OdDbPointCloudExPtr;
