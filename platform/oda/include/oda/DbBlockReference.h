#pragma once
// An insertion of a block: the block's entities placed by the block
// transform (the block's origin to the position, scaled, turned by the
// rotation in the plane of the normal).
#include <oda/DbEntity.h>
#include <oda/DbObjectIterator.h>
#include <oda/GeScale3d.h>

#include <memory>

namespace oddb {
class EntitySequence;
}  // namespace oddb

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
  // eNotApplicable while the reference holds attributes kept from a file
  // (oda/DbKeptObject.h), which cannot follow it.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Copies of the block's entities as placed (eCannotExplodeEntity when
  // one cannot take the transform).
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  void copyFrom(const OdRxObject* source) override;

  // Over the attributes a drawing file gave the reference (kept entities,
  // oda/DbKeptObject.h), erased ones passed over.
  OdDbObjectIteratorPtr attributeIterator() const;
  // The attributes and their SEQEND, which files hold right after it.
  oddb::EntitySequence& sequence() const { return *m_sequence; }

 protected:
  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;

 private:
  std::unique_ptr<oddb::EntitySequence> m_sequence;
  OdDbObjectId m_blockId;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  double m_rotation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;
