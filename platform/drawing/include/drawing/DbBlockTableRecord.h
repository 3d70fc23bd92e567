#pragma once
// A block: model space ("*Model_Space"), a layout's paper space
// ("*Paper_Space", "*Paper_Space0" ...), a named block or an anonymous one
// (a name beginning with "*" that is no layout's). It owns its entities.
#include <drawing/DbFiler.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbSymbolTable.h>

class OdDbSortentsTable;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);

  // Adds an entity that is in no database yet; it joins the block's
  // database open for write (see OdDbObject). An entity without a layer
  // takes the database's current properties. eNotOpenForWrite,
  // eNullEntityPointer, eAlreadyInDb, eNoDatabase (the block is in none).
  OdResult appendOdDbEntity(OdDbObjectId& id, OdDbEntity* entity);
  // The same, throwing the failure.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
  // Takes entities of the block's database that nothing owns (added by
  // OdDbDatabase::addOdDbObject without an owner) at its end, as they are
  // opened. All or none: eNotOpenForWrite, eNoDatabase, eWrongDatabase,
  // eNotAnEntity, eWasErased, eInvalidOwnerObject (one is owned already).
  OdResult assumeOwnershipOf(const OdDbObjectIdArray& entities);

  // Over the entities: sorted walks them in draw order.
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true,
                                    bool sorted = false) const;
  // The ids of the entities in the block's order, erased ones included.
  OdDbObjectIdArray entityIds() const;

  // The block references of the database that show this block, in the
  // order of the blocks that hold them and of their entities; erased ones
  // left out. Only direct references are found (directOnly and
  // forceValidity are taken as true). eNoDatabase outside a database.
  OdResult getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true, bool forceValidity = false) const;

  bool isLayout() const;
  OdDbObjectId getLayoutId() const;
  void setLayoutId(const OdDbObjectId& layoutId);
  bool isAnonymous() const;
  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdString comments() const;
  void setComments(const OdString& comments);
  // Whether the block holds attribute definitions (erased ones not).
  bool hasAttributeDefinitions() const;
  // The preview image a drawing file gave the block (its bytes as the
  // file held them); none for a new block.
  bool hasPreviewIcon() const;
  OdResult getPreviewIcon(OdBinaryData& previewIcon) const;
  OdResult setPreviewIcon(const OdBinaryData& previewIcon);
  // How references may scale the block.
  enum BlockScaling { kAny = 0, kUniform = 1 };
  BlockScaling blockScaling() const;
  void setBlockScaling(BlockScaling scaling);
  OdDb::UnitsValue blockInsertUnits() const;
  void setBlockInsertUnits(OdDb::UnitsValue units);
  bool explodable() const;
  void setExplodable(bool explodable);
  // An external reference: a block that stands for another drawing, named
  // by its path (the BLOCK's flag 4 and path in drawing files).
  bool isFromExternalReference() const;
  OdString pathName() const;
  // An empty path makes the block an ordinary one again (its file flags
  // go with it).
  void setPathName(const OdString& path);
  // What a drawing file said of an external reference beyond its path
  // (BLOCK flags 8 overlay, 16 dependent, 32 resolved, 64 referenced):
  // written back while the block is one.
  OdInt16 xrefFileFlags() const;
  void setXrefFileFlags(OdInt16 flags);

  // The draw-order table in the block's extension dictionary under
  // "ACAD_SORTENTS", opened in mode; with createIfNotFound a missing one is
  // made (the block must be open for write). eKeyNotFound when missing.
  OdResult getSortentsTable(OdDbSortentsTable*& table, OdDb::OpenMode mode,
                            bool createIfNotFound = false);
  OdDbObjectId sortentsTableId() const;

  OdResult setName(const OdString& name) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // An entity the file reader read into this block (once: the list is not
  // searched).
  void attachEntity(const OdDbObjectId& entityId);
  // Room for that many entities, which the reader expects the file to
  // attach: the list does not grow (and copy itself) as they come.
  void expectEntities(OdUInt32 count);

  bool acceptsStarName() const override { return true; }

 protected:
  OdInt16 dxfFlags() const override;
  // Its entities go and come back with it; model and paper space stay.
  OdResult subErase(bool erasing) override;

 private:
  friend class OdDbBlockTable;
  friend class OdDbObjectAccess;
  bool isSpaceName() const;
  // Undo of appends: the list back to its first count entities.
  void dropEntitiesFrom(OdUInt32 count);
  friend OdUInt64 oddbEntityListEdition(const OdDbObjectId& block);
  static OdUInt64 newListEdition();

  OdDbObjectIdArray m_entities;
  // Changes whenever the list changes other than by appends at its end.
  OdUInt64 m_listEdition = newListEdition();
  OdDbObjectId m_layoutId;
  OdGePoint3d m_origin;
  OdString m_comments;
  OdBinaryData m_previewIcon;
  BlockScaling m_scaling = kAny;
  OdDb::UnitsValue m_insertUnits = OdDb::kUnitsUndefined;
  bool m_explodable = true;
  OdString m_pathName;
  OdInt16 m_xrefFileFlags = 0;
};
typedef OdSmartPtr<OdDbBlockTableRecord> OdDbBlockTableRecordPtr;

// A block's id as the system reads it: "*Model_Space" and "*Paper_Space".
#define ACDB_MODEL_SPACE L"*Model_Space"
#define ACDB_PAPER_SPACE L"*Paper_Space"
