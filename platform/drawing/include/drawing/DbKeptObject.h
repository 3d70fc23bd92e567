#pragma once
// Entities and objects of classes the drawing library stand-in does not
// model (WIPEOUT, TABLE, unknown
// objects of dictionaries ...), kept as a drawing file held them: their
// group codes unchanged, written back where they were (in the same block,
// in the same place among its entities, under the same dictionary entry).
//
// What ties them to the rest of the drawing is the object's own and stays
// right as the drawing changes: the handle, owner, persistent reactors,
// extension dictionary and extended data, and an entity's layer and
// linetype (written by the names the records have at the save) and its
// colour, line weight, linetype scale and visibility (written as they are
// then, the file's text when unchanged). Handles the data names are kept
// out of the way of new objects.
//
// Erasing one, alone or with its owner (a block, a block reference, a
// dictionary), and undo act as on any object. A copy (clone) holds the same
// data under its own handle and owner; what the data names by handle or
// name (a style, the block of a dimension, the boundary of a hatch) it
// shares with the original. The stand-in never changes the data: such an
// entity refuses transforms (eNotApplicable) and has no extents, but for
// the tables, wipeouts and splines drawing/DbKeptShapes.h reads.
#include <drawing/DbEntity.h>
#include <drawing/KeptDxfItem.h>

#include <map>
#include <memory>

// The kept entities and objects of the drawing that are not erased, counted
// by their type names.
std::map<OdString, int> oddbKeptObjectCounts(OdDbDatabase* database);

namespace oddb {
class KeptItems;
class EntitySequence;
}  // namespace oddb

class OdDbKeptEntity : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbKeptEntity);

  OdDbKeptEntity();
  ~OdDbKeptEntity() override;

  // The type name the file gave it ("MTEXT").
  OdString originalDxfName() const;
  // The class data as the file held it (see OdDbKeptObject::classData),
  // for what draws a kept entity (drawing/DbKeptShapes.h).
  const oddb::KeptItemList& classData() const;

  // A table's picture, a wipeout's frame and a spline's curve
  // (drawing/DbKeptShapes.h); others draw nothing and have no extents.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  void copyFrom(const OdRxObject* source) override;

  // The entities a kept multiple insert owns (its attributes, then a
  // SEQEND), which files hold right after it.
  oddb::EntitySequence& sequence() const { return *m_sequence; }

 protected:
  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;
  // The data keeps every group where it stood: none is another's.
  void dxfInStrayGroups(OdDbDxfFiler*) override {}
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  friend std::map<OdString, int> oddbKeptObjectCounts(OdDbDatabase* database);
  std::unique_ptr<oddb::KeptItems> m_items;
  std::unique_ptr<oddb::EntitySequence> m_sequence;
};
typedef OdSmartPtr<OdDbKeptEntity> OdDbKeptEntityPtr;

class OdDbKeptObject : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbKeptObject);

  OdDbKeptObject();
  ~OdDbKeptObject() override;

  OdString originalDxfName() const;
  // The class data as the file held it, from its first subclass marker on
  // (a point's coordinates as items of their own), for readers of objects
  // the database keeps but does not model (drawing/DbDynBlockReference.h).
  const oddb::KeptItemList& classData() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  friend std::map<OdString, int> oddbKeptObjectCounts(OdDbDatabase* database);
  std::unique_ptr<oddb::KeptItems> m_items;
};
typedef OdSmartPtr<OdDbKeptObject> OdDbKeptObjectPtr;
