#pragma once
// Layers. Layer "0" is always there and keeps its name.
//
// Viewport overrides: a paper-space viewport (an OdDbViewport of a layout)
// may show a layer in another colour, linetype, lineweight, transparency or
// plot style. The overrides live in xrecords of the layer's extension
// dictionary, one per property ("ADSK_XREC_LAYER_COLOR_OVR" ...), each
// holding a group per viewport, so undo, transactions and drawing files
// carry them as they carry any object. Setting one needs the layer open for
// write; the getters answer the layer's own value where the viewport has
// none, and tell through isOverride whether it has one.
//
// Plot styles: in a drawing with named plot styles (PSTYLEMODE 0) a layer
// names an entry of the named-objects dictionary's "ACAD_PLOTSTYLENAME"
// (a placeholder made for a name the first time it is set). A drawing whose
// plot styles follow the colours (PSTYLEMODE 1) keeps no plot style name:
// the setters answer eNotApplicable and change nothing.
#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbSymbolTable.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayerTableRecord);

  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  // Frozen in viewports made from now on.
  bool VPDFLT() const;
  void setVPDFLT(bool frozen);
  // Hidden from the layer lists. A hidden layer is a system layer, whose
  // name may begin with "*" ("*ADSK_SYSTEM_LIGHTS").
  bool isHidden() const;
  void setIsHidden(bool hidden);
  bool acceptsStarName() const override;
  // Layers new since the user last looked at the layer list.
  bool isReconciled() const;
  void setIsReconciled(bool reconciled = true);
  // Whether entities lie on the layer, as OdDbLayerTable::generateUsageData
  // found; true for a layer it has not looked at.
  bool isInUse() const;

  // An index or true colour; never by layer or by block.
  OdCmColor color() const;
  void setColor(const OdCmColor& color);
  OdDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const OdDbObjectId& linetypeId);
  OdDb::LineWeight lineWeight() const;
  OdResult setLineWeight(OdDb::LineWeight lineWeight);
  OdString description() const;
  void setDescription(const OdString& description);
  // By alpha (opaque for a new layer); eInvalidInput for by layer or by block.
  OdCmTransparency transparency() const;
  OdResult setTransparency(const OdCmTransparency& transparency);
  // Empty in a drawing whose plot styles follow the colours.
  OdString plotStyleName() const;
  OdDbObjectId plotStyleNameId() const;
  // The material the layer gives its entities (DXF group 347); null for none.
  OdDbObjectId materialId() const;
  OdResult setMaterialId(const OdDbObjectId& materialId);
  // eNotApplicable (colour-dependent drawing), eInvalidInput (an empty or
  // invalid name), eNoDatabase (the layer is in none).
  OdResult setPlotStyleName(const OdString& name);
  OdResult setPlotStyleName(const OdDbObjectId& placeholderId);

  // ---- per viewport ----
  OdCmColor color(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdResult setColor(const OdCmColor& color, const OdDbObjectId& viewportId);
  OdResult removeColorOverride(const OdDbObjectId& viewportId);
  OdDbObjectId linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdResult setLinetypeObjectId(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId);
  OdResult removeLinetypeOverride(const OdDbObjectId& viewportId);
  OdDb::LineWeight lineWeight(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdResult setLineWeight(OdDb::LineWeight lineWeight, const OdDbObjectId& viewportId);
  OdResult removeLineWeightOverride(const OdDbObjectId& viewportId);
  OdCmTransparency transparency(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdResult setTransparency(const OdCmTransparency& transparency, const OdDbObjectId& viewportId);
  OdResult removeTransparencyOverride(const OdDbObjectId& viewportId);
  OdString plotStyleName(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  OdResult setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId);
  OdResult removePlotStyleOverride(const OdDbObjectId& viewportId);
  // Every override of one viewport; every override of the layer.
  OdResult removeViewportOverrides(const OdDbObjectId& viewportId);
  OdResult removeAllOverrides();
  bool hasOverrides(const OdDbObjectId& viewportId) const;
  bool hasAnyOverrides() const;

  OdResult setName(const OdString& name) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  resbuf* dxfInXData(resbuf* chain) override;

 protected:
  void dxfInStrayGroups(OdDbDxfFiler* filer) override;
  OdInt16 dxfFlags() const override;
  void setDxfFlags(OdInt16 flags) override;
  // Layer "0" and the current layer stay.
  bool isRequiredRecord() const override;

 private:
  friend class OdDbLayerTable;

  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
  bool m_plottable = true;
  bool m_frozenInNewViewports = false;
  bool m_hidden = false;
  bool m_reconciled = true;
  OdCmColor m_color = OdCmColor::fromIndex(7);
  OdDbObjectId m_linetypeId;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  OdString m_description;
  OdCmTransparency m_transparency{static_cast<OdUInt8>(255)};
  OdDbObjectId m_plotStyleId;
  OdDbObjectId m_materialId;
  // What the last usage scan found; not filed.
  enum class Usage : OdUInt8 { kUnknown, kUsed, kUnused };
  Usage m_usage = Usage::kUnknown;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;

class OdDbLayerTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLayerTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbLayerTableRecord)

  // Walks the entities of every block and records on each layer whether
  // any live entity lies on it (OdDbLayerTableRecord::isInUse).
  void generateUsageData();

  // What resolving an external reference does to its layers: a record
  // "BLOCK|name", dependent on the external-reference block, added to the
  // table (open for write). eInvalidInput when the block is no external
  // reference or the name is no valid layer name, eDuplicateRecordName.
  OdResult addXrefDependentLayer(const OdDbObjectId& xrefBlockId, const OdString& name, OdDbObjectId& layerId);
};
typedef OdSmartPtr<OdDbLayerTable> OdDbLayerTablePtr;
