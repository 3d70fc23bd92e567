#pragma once
// Entities: the objects a drawing shows, owned by a block (model space,
// paper space or a named block). Every entity has a layer, a colour, a
// linetype with its scale, a line weight and a visibility; its classes add
// the geometry. Opening an entity for write fails with eOnLockedLayer
// while its layer is locked.
#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbObject.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GePlane.h>
#include <drawing/KeptDxfItem.h>

class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

class OdDbEntity : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbEntity);

  // The block the entity is in.
  OdDbObjectId blockId() const { return ownerId(); }

  // The layer's name; empty when the entity has no layer yet.
  OdString layer() const;
  OdDbObjectId layerId() const;
  // By name: the layer of the entity's database (or of the working
  // database for an entity in none); eKeyNotFound when there is no such
  // layer, eNoDatabase without a database.
  OdResult setLayer(const OdString& layerName, bool doSubents = true);
  OdResult setLayer(const OdDbObjectId& layerId, bool doSubents = true);

  OdCmColor color() const;
  OdResult setColor(const OdCmColor& color, bool doSubents = true);
  // 256 by layer, 0 by block.
  OdUInt16 colorIndex() const;
  OdResult setColorIndex(OdUInt16 colorIndex, bool doSubents = true);

  // "ByLayer" for an entity whose linetype is not set yet.
  OdString linetype() const;
  OdDbObjectId linetypeId() const;
  OdResult setLinetype(const OdString& linetypeName, bool doSubents = true);
  OdResult setLinetype(const OdDbObjectId& linetypeId, bool doSubents = true);
  double linetypeScale() const;
  OdResult setLinetypeScale(double scale, bool doSubents = true);

  OdDb::LineWeight lineWeight() const;
  OdResult setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);
  OdDb::Visibility visibility() const;
  OdResult setVisibility(OdDb::Visibility visibility, bool doSubents = true);
  // As a drawing file gave it (group 440); by layer where it gave none.
  OdCmTransparency transparency() const;

  // The material of the drawing's material dictionary (drawing/DbMaterial.h)
  // the entity shows; null for the layer's.
  OdDbObjectId materialId() const;
  OdResult setMaterial(const OdDbObjectId& materialId, bool doSubents = true);
  // By name: the material's name, "ByLayer" while none is set; a name the
  // material dictionary lacks answers eKeyNotFound and changes nothing.
  OdString material() const;
  OdResult setMaterial(const OdString& materialName, bool doSubents = true);
  // Whether the entity casts and receives shadows (both, by default).
  bool castShadows() const;
  void setCastShadows(bool castShadows);
  bool receiveShadows() const;
  void setReceiveShadows(bool receiveShadows);

  // The entity's plot style in a drawing with named plot styles
  // (PSTYLEMODE 0): "ByLayer" (the default), "ByBlock", or the name of a
  // placeholder of the drawing's "ACAD_PLOTSTYLENAME" (drawing/DbPlaceHolder.h;
  // its default, "Normal", counts as such). A drawing whose plot styles
  // follow the colours keeps none: "ByColor", and setting one answers
  // eNotApplicable. Setting a name the dictionary lacks makes its
  // placeholder; an empty name is eInvalidInput, eNoDatabase without a
  // database.
  OdString plotStyleName() const;
  // The kind, and the placeholder's id for kPlotStyleNameById and
  // kPlotStyleNameIsDictDefault (null otherwise).
  OdDb::PlotStyleNameType getPlotStyleNameId(OdDbObjectId& placeholderId) const;
  OdResult setPlotStyleName(const OdString& name, bool doSubents = true);
  // By kind; with kPlotStyleNameById the id must be a placeholder of the
  // entity's database (eInvalidInput otherwise).
  OdResult setPlotStyleName(OdDb::PlotStyleNameType type, const OdDbObjectId& placeholderId = OdDbObjectId(),
                            bool doSubents = true);

  // The current layer, colour, linetype, linetype scale and line weight of
  // the database (the entity's own, else the given one, else the working
  // one). Adding an entity without a layer to a block does this.
  void setDatabaseDefaults();
  void setDatabaseDefaults(OdDbDatabase* database);
  // Layer, colour, linetype and its scale, line weight and visibility of
  // another entity.
  void setPropertiesFrom(const OdDbEntity* other, bool doSubents = true);

  // The box around the entity in world coordinates; eInvalidExtents for an
  // entity without geometry.
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // Moves, turns, scales or mirrors the entity (its class's
  // subTransformBy), and then its extended data as the data's groups say
  // (xDataTransformBy); eCannotScaleNonUniformly for a transform the class
  // cannot take (a circle scaled unevenly), which leaves both as they were.
  OdResult transformBy(const OdGeMatrix3d& xform);
  // A transformed copy outside the database; the entity stays as it is.
  virtual OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntity*& copy) const;
  // The simpler entities the entity is made of, new and outside the
  // database; eNotApplicable for an entity that does not break up.
  virtual OdResult explode(OdRxObjectPtrArray& entitySet) const;

  // Where the entity meets another, appended to points in the order the
  // search finds them. Extending makes a line, ray or construction line an
  // infinite line, an arc its circle and an elliptical arc its ellipse;
  // other curves stay as they are. eNotApplicable when either entity is no
  // curve. The markers name subentities, which no entity here has.
  virtual OdResult intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                 OdGsMarker thisGsMarker = 0, OdGsMarker otherGsMarker = 0) const;
  // The same with both seen along the plane's normal; the points given are
  // those of this entity.
  virtual OdResult intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                 OdGePoint3dArray& points, OdGsMarker thisGsMarker = 0,
                                 OdGsMarker otherGsMarker = 0) const;

  virtual bool isPlanar() const;
  // The plane the entity lies in; eNonPlanarEntity when it lies in none.
  virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;

  // The subentities of the kind drawn with the marker at the pick, for the
  // view matrix: numPaths paths in a new array the caller frees with
  // delete[] (null when none). eNotApplicable for an entity without
  // subentities, which every entity of the stand-in is so far.
  virtual OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                            const OdGePoint3d& pickPoint, const OdGeMatrix3d& viewXform,
                                            int& numPaths, OdDbFullSubentPath*& subentPaths,
                                            int numInserts = 0,
                                            OdDbObjectId* entAndInsertStack = nullptr) const;

  // Whether a drag shows a copy of the entity (true) or the entity itself
  // under the drag's transform (false: the entity stays unchanged).
  virtual bool cloneMeForDragging() { return true; }

  // A new entity for the subentity the path names (a face of a solid as a
  // region or surface), outside the database; null when the entity has no
  // such subentity, which is so for every class without subentities.
  virtual OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const;

  // The subentity a pick finds, in place of the display's pick: the line
  // through pickPoint (WCS) along viewDirection (towards the viewer) and an
  // aperture in drawing units around it. An edge passing within the
  // aperture wins over a face; among edges the closest, among faces the
  // one nearest the viewer. `depth` is the found point's distance along
  // viewDirection from pickPoint (larger: nearer the viewer), so that a
  // caller can choose among entities. eNotApplicable for an entity without
  // pickable subentities (the default), eInvalidInput when the line
  // passes none.
  virtual OdResult pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection,
                                 double aperture, OdDbSubentId& subentity, double& depth) const;

  // The lines the display draws for an entity it shows as a wire-frame (a
  // solid, region or surface: its edges and the isolines of its curved
  // faces, `isolines` of them across each face unless the entity has its
  // own densities), each a polyline within `deviation` of its curve, so
  // that picks and windows find the entity where it is drawn.
  // eNotApplicable for an entity drawn otherwise (the default).
  virtual OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const;

  // Highlighting is only remembered: nothing is drawn.
  void highlight() const { m_highlighted = true; }
  void unhighlight() const { m_highlighted = false; }
  bool isHighlighted() const { return m_highlighted; }
  // Faces and edges highlighted one by one, in the order they were; the
  // null path stands for the whole entity, so unhighlighting it takes
  // every one off as well.
  void highlight(const OdDbFullSubentPath& path) const;
  void unhighlight(const OdDbFullSubentPath& path) const;
  const OdDbFullSubentPathArray& highlightedSubents() const { return m_highlightedSubents; }

  // The graphics markers that draw the subentity: a face's own marker
  // first, then those of the edges that bound it. eNotApplicable for an
  // entity without subentities (the default).
  virtual OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdArray<OdGsMarker>& markers) const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Draws the entity as one shape (OdGiGeometry::drawableShape); true.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // The entity's colour, layer, linetype and its scale, lineweight,
  // thickness none, material and plot style name, as they are set.
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // Refuses write while the layer is locked.
  OdResult subOpen(OdDb::OpenMode mode) override;
  // The class's own transform of its geometry; eNotApplicable here.
  virtual OdResult subTransformBy(const OdGeMatrix3d& xform);
  // The database whose records a name names: the entity's, else the working one.
  OdDbDatabase* recordDatabase() const;
  // The entity's groups that a drawing file's writer put among the class's.
  void dxfInStrayGroups(OdDbDxfFiler* filer) override;
  // Reads the group of the entity's own part (layer, colour ...); false for
  // another.
  bool dxfInEntityGroup(OdDbDxfFiler* filer, int groupCode);
  // The same, keeping a group it does not model (transparency ...) among
  // the entity groups of the file, as in the entity part.
  void dxfInEntityPartGroup(OdDbDxfFiler* filer, int groupCode);

 private:
  OdDbObjectId m_layerId;
  OdCmColor m_color;
  OdDbObjectId m_linetypeId;
  double m_linetypeScale = 1.0;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  OdDb::Visibility m_visibility = OdDb::kVisible;
  OdDbObjectId m_materialId;
  OdInt16 m_shadowMode = 0;  // 1 casts only, 2 receives only, 3 neither
  OdDb::PlotStyleNameType m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  OdDbObjectId m_plotStyleId;  // the placeholder, for kPlotStyleNameById
  mutable bool m_highlighted = false;
  mutable OdDbFullSubentPathArray m_highlightedSubents;
  // The entity groups of a drawing file the entity does not model
  // (transparency, proxy graphics ...), written back as they came.
  oddb::KeptItemList m_otherEntityGroups;
};

// The entity of id opened; eNotAnEntity (closing it again) for another object.
OdResult oddbOpenOdDbEntity(OdDbEntity*& entity, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased = false);
