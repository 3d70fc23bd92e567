#pragma once
// An insertion of a block: the block's entities placed by the block
// transform (the block's origin to the position, scaled, turned by the
// rotation in the plane of the normal).
#include <drawing/DbEntity.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GeScale3d.h>

#include <memory>

namespace oddb {
class EntitySequence;
}  // namespace oddb

class OdDbAttribute;

class OdDbBlockReference : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockReference);

  OdDbBlockReference();
  ~OdDbBlockReference() override;

  OdDbObjectId blockTableRecord() const;
  void setBlockTableRecord(const OdDbObjectId& blockId);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const;
  // eInvalidInput for a zero factor.
  OdResult setScaleFactors(const OdGeScale3d& scale);
  double rotation() const;
  void setRotation(double angle);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);

  // From the block's coordinates to the world.
  OdGeMatrix3d blockTransform() const;
  // Sets position, scale, rotation and normal from a transform made of
  // those (eCannotScaleNonUniformly for a skewed one).
  OdResult setBlockTransform(const OdGeMatrix3d& xform);

  // The extents of the block's entities as placed.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Its attributes follow it; eNotApplicable while the reference holds
  // attributes kept from a file (drawing/DbKeptObject.h), which cannot.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Copies of the block's entities as placed (eCannotExplodeEntity when
  // one cannot take the transform).
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  void copyFrom(const OdRxObject* source) override;

  // Over the reference's attributes (drawing/DbAttribute.h; those of classes
  // the stand-in does not model are kept entities, drawing/DbKeptObject.h),
  // erased ones passed over; before the reference joins a database, those
  // it holds (objectId() null, entity() gives each).
  OdDbObjectIteratorPtr attributeIterator() const;
  // Adds an attribute that is in no database yet; it joins the reference's
  // database open for write, as appendOdDbEntity adds entities (held with
  // the reference until the reference joins one). eNullEntityPointer,
  // eAlreadyInDb.
  OdResult appendAttribute(OdDbObjectId& attributeId, OdDbAttribute* attribute);
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  // The attributes and their SEQEND, which files hold right after it.
  oddb::EntitySequence& sequence() const { return *m_sequence; }

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 protected:
  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;
  // The DXF data's subclass marker, and what a multiple insert adds to it:
  // an item the reference does not read is kept unless the subclass takes it.
  virtual OdString dxfSubclassName() const { return L"AcDbBlockReference"; }
  virtual bool dxfInArrayItem(OdDbDxfFiler* filer, int groupCode) { return false; }
  virtual void dxfOutArrayItems(OdDbDxfFiler* filer) const {}

 private:
  std::unique_ptr<oddb::EntitySequence> m_sequence;
  oddb::KeptItemList m_otherGroups;
  OdDbObjectId m_blockId;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  double m_rotation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

// A multiple insert: the block placed in rows and columns at the given
// spacings, in the reference's plane and rotation.
class OdDbMInsertBlock : public OdDbBlockReference {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMInsertBlock);

  OdUInt16 columns() const;
  // eInvalidInput for none.
  OdResult setColumns(OdUInt16 columns);
  OdUInt16 rows() const;
  OdResult setRows(OdUInt16 rows);
  double columnSpacing() const;
  void setColumnSpacing(double spacing);
  double rowSpacing() const;
  void setRowSpacing(double spacing);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;

 protected:
  OdString dxfSubclassName() const override { return L"AcDbMInsertBlock"; }
  bool dxfInArrayItem(OdDbDxfFiler* filer, int groupCode) override;
  void dxfOutArrayItems(OdDbDxfFiler* filer) const override;

 private:
  OdUInt16 m_columns = 1;
  OdUInt16 m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;

// The cells the reference draws its block in: one, or a multiple insert's
// rows and columns.
void oddbBlockCells(const OdDbBlockReference& reference, int& rows, int& columns);
// The transform the reference draws its block through in one cell, from
// the block's coordinates to the world: its block transform, moved along
// its turned axes by the cell's spacings.
OdGeMatrix3d oddbBlockCellTransform(const OdDbBlockReference& reference, int row, int column);
