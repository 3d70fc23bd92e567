#pragma once
// Section objects: a section line of two or more vertices standing along a
// vertical direction (heights above and below the line), seen from one
// side (the viewing direction), as a plane, a boundary or a volume, or a
// slice of some thickness; with a name, a live-sectioning flag and the
// settings object it owns. The drawing's section manager (an entry of the
// named-objects dictionary) hands out unique names.
#include <drawing/CmColor.h>
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdGePlane;
typedef OdArray<OdDbEntityPtr> OdDbEntityPtrArray;

class OdDbSection : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSection);

  enum State { kPlane = 1, kBoundary = 2, kVolume = 4 };
  enum Height { kHeightAboveSectionLine = 1, kHeightBelowSectionLine = 2 };

  OdDbSection();
  ~OdDbSection() override;

  State state() const;
  // eInvalidInput for a value other than 1, 2 or 4.
  OdResult setState(State state);

  OdString getName() const;
  // eInvalidInput for an empty name.
  OdResult setName(const OdString& name);

  // The vertices of the section line (WCS). The line is refused
  // (eInvalidInput, nothing changed) when it has fewer than two vertices,
  // two neighbours that coincide, ends that meet (a closed line) or
  // segments that cross, seen along the vertical direction.
  int numVertices() const;
  OdResult getVertex(int index, OdGePoint3d& vertex) const;
  OdResult getVertices(OdGePoint3dArray& vertices) const;
  OdResult setVertices(const OdGePoint3dArray& vertices);
  // eInvalidIndex for an index out of range.
  OdResult setVertex(int index, const OdGePoint3d& vertex);
  // Inserted before index (numVertices() appends).
  OdResult addVertex(int index, const OdGePoint3d& vertex);
  OdResult removeVertex(int index);

  // The back line of a boundary or volume section, kept as filed.
  const OdGePoint3dArray& backLineVertices() const;

  // Heights of the section above and below the line (not negative).
  double height(Height which) const;
  OdResult setHeight(Height which, double height);

  OdGeVector3d verticalDirection() const;
  // eInvalidInput for a zero or non-finite direction.
  OdResult setVerticalDirection(const OdGeVector3d& direction);
  // The side the section is seen from: square to the first segment and
  // the vertical direction, on the side given.
  OdGeVector3d viewingDirection() const;
  OdResult setViewingDirection(const OdGeVector3d& direction);
  // The plane of the first segment along the vertical direction, its
  // normal the viewing direction; eNotApplicable with fewer than two
  // vertices.
  OdResult plane(OdGePlane& plane) const;
  OdGeVector3d normal() const;

  bool isLiveSectionEnabled() const;
  OdResult enableLiveSection(bool enable);
  bool isSlice() const;
  OdResult setIsSlice(bool slice);
  double thicknessDepth() const;
  // eInvalidInput for a negative or non-finite depth.
  OdResult setThicknesDepth(double depth);

  // Bends the line at the point: the segment under it gets a jog square
  // to it, stepping back along the viewing direction as far as the model
  // reaches (its extents, at least a tenth of the segment). eNotApplicable
  // for a slice; ePointNotOnEntity for a point off the line;
  // eDegenerateGeometry for a line of one segment too short to hold it.
  OdResult createJog(const OdGePoint3d& pointOnSection);

  // The settings object the section owns (made when a new section joins
  // a drawing with its line); null outside a drawing.
  OdDbObjectId getSettings() const;

  // The section geometry of a solid, surface, region or mesh (its solid)
  // by the settings of the current type: for a 2D section (or a live one)
  // the boundary of the cut as curves, its fill as a hatch, the part behind
  // the plane and the part in front as visible lines projected onto the
  // plane (hidden lines apart, added when the settings ask for them); for
  // a 3D section the boundary and fill as for 2D and the part behind the
  // plane as a solid in the background list. Kinds the settings hide stay
  // empty; the lists are cleared first. Each piece takes the kind's colour
  // and linetype when the settings name them. eInvalidInput for a null
  // entity, eNotApplicable for a kind that has no body, eNoIntersections
  // (nothing made) when the plane misses a solid wholly in front.
  OdResult generateSectionGeometry(const OdDbEntity* entity, OdDbEntityPtrArray& intersectionBoundary,
                                   OdDbEntityPtrArray& intersectionFill, OdDbEntityPtrArray& backgroundGeometry,
                                   OdDbEntityPtrArray& foregroundGeometry,
                                   OdDbEntityPtrArray& curveTangencyLines) const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The section line, and its copies at the heights above and below it,
  // where picks and windows find the section.
  OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  void addedToDatabase() override;

 private:
  bool acceptable(const OdGePoint3dArray& vertices) const;

  State m_state = kPlane;
  OdString m_name;
  OdGePoint3dArray m_vertices;
  OdGePoint3dArray m_backLine;
  double m_heightAbove = 0.0;
  double m_heightBelow = 0.0;
  OdGeVector3d m_vertical = OdGeVector3d::kZAxis;
  // +1: seen from the side vertical x first segment points to; -1 the other.
  double m_viewingSide = 1.0;
  bool m_liveSection = false;
  bool m_slice = false;
  double m_thickness = 0.0;
  OdDbObjectId m_settings;
};
typedef OdSmartPtr<OdDbSection> OdDbSectionPtr;

// What a section generates, for each kind of section (live, 2D, 3D): the
// source objects and generation options (sources and destination), and for
// each kind of geometry its visibility, colour, layer, linetype, hatch
// pattern, division lines and hidden lines. A layer name may hold "*",
// which the generator replaces by the source object's layer.
class OdDbSectionSettings : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSectionSettings);

  // Every geometry shown but the foreground and the tangency lines; all
  // objects as sources, a new block as destination.
  OdDbSectionSettings();

  enum SectionType { kLiveSection = 1, k2dSection = 2, k3dSection = 4 };
  enum Geometry {
    kIntersectionBoundary = 1,
    kIntersectionFill = 2,
    kBackgroundGeometry = 4,
    kForegroundGeometry = 8,
    kCurveTangencyLines = 16
  };
  enum Generation {
    kSourceAllObjects = 0x1,
    kSourceSelectedObjects = 0x2,
    kDestinationNewBlock = 0x10,
    kDestinationReplaceBlock = 0x20,
    kDestinationFile = 0x40
  };

  // 1 live section, 2 2D section, 4 3D section.
  int currentSectionType() const;
  void setCurrentSectionType(int type);

  // For a type other than 1, 2 and 4 (or a geometry other than the five)
  // the getters answer the defaults and the setters change nothing.
  int generationOptions(SectionType type) const;
  void setGenerationOptions(SectionType type, int options);
  OdResult getSourceObjects(SectionType type, OdDbObjectIdArray& ids) const;
  void setSourceObjects(SectionType type, const OdDbObjectIdArray& ids);

  bool visibility(SectionType type, Geometry geometry) const;
  void setVisibility(SectionType type, Geometry geometry, bool visible);
  OdCmColor color(SectionType type, Geometry geometry) const;
  void setColor(SectionType type, Geometry geometry, const OdCmColor& color);
  OdString layer(SectionType type, Geometry geometry) const;
  void setLayer(SectionType type, Geometry geometry, const OdString& layer);
  OdString linetype(SectionType type, Geometry geometry) const;
  void setLinetype(SectionType type, Geometry geometry, const OdString& linetype);
  OdString hatchPatternName(SectionType type, Geometry geometry) const;
  void setHatchPatternName(SectionType type, Geometry geometry, const OdString& pattern);
  bool divisionLines(SectionType type, Geometry geometry) const;
  void setDivisionLines(SectionType type, Geometry geometry, bool show);
  bool hiddenLine(SectionType type, Geometry geometry) const;
  void setHiddenLine(SectionType type, Geometry geometry, bool show);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  struct GeometrySettings {
    bool visible = true;
    OdCmColor color;
    OdString layer;
    OdString linetype = L"ByLayer";
    OdString hatchPattern = L"SOLID";
    bool divisionLines = false;
    bool hiddenLine = false;
  };
  struct TypeSettings {
    int generation = kSourceAllObjects | kDestinationNewBlock;
    OdDbObjectIdArray sources;
    GeometrySettings geometry[5];
  };

 private:
  TypeSettings* typeSettings(SectionType type);
  const TypeSettings* typeSettings(SectionType type) const;
  GeometrySettings* geometrySettings(SectionType type, Geometry geometry);
  const GeometrySettings* geometrySettings(SectionType type, Geometry geometry) const;

  int m_type = 1;
  TypeSettings m_types[3];  // live, 2D, 3D
};
typedef OdSmartPtr<OdDbSectionSettings> OdDbSectionSettingsPtr;

// The drawing's section manager: the entry "ACAD_SECTION_MANAGER" of the
// named-objects dictionary, made when the first section joins a drawing.
class OdDbSectionManager : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSectionManager);

  // Reached by OdDbDatabase::getSectionManager.
  static const wchar_t* dictionaryKey();

  // "<base> (n)" for the smallest n from 1 that no section of the drawing
  // is named yet (names compared without case). eInvalidInput for an
  // empty base, eNoDatabase for a manager outside a drawing.
  OdResult getUniqueSectionName(const OdString& baseName, OdString& uniqueName) const;
  // The sections of the drawing, in every block.
  OdDbObjectIdArray sections() const;

  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
};
typedef OdSmartPtr<OdDbSectionManager> OdDbSectionManagerPtr;
