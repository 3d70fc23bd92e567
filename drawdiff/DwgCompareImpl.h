#pragma once
// The comparison object behind ICompare: three drawing slots, the
// caller's records while a comparison runs, 32 counters that add up over
// comparisons, and the entries of the last comparison in three maps.
#include "CompareMap.h"
#include "DwgCompare.h"

#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

#include <map>
#include <utility>

class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbEntity;
class OdDbObject;

class CDwgCompareImpl : public ICompare {
 public:
  CDwgCompareImpl() = default;
  CDwgCompareImpl(const CDwgCompareImpl&) = delete;
  CDwgCompareImpl& operator=(const CDwgCompareImpl&) = delete;

  void OpenDwgA(const wchar_t* path) override;
  void SetDatabaseA(OdDbDatabase* database) override;
  OdResult GetFileNameA(const wchar_t*& name) override;
  OdDbDatabase* GetDatabaseA() override;
  void OpenDwgB(const wchar_t* path) override;
  void SetDatabaseB(OdDbDatabase* database) override;
  OdResult GetFileNameB(const wchar_t*& name) override;
  OdDbDatabase* GetDatabaseB() override;
  void OpenDwgC(const wchar_t* path) override;
  void SetDatabaseC(OdDbDatabase* database) override;
  OdResult GetFileNameC(const wchar_t*& name) override;
  OdDbDatabase* GetDatabaseC() override;
  int32_t Compare(const DwgCompareOptions* options, const DwgCompareColors* colors, int32_t, int32_t) override;
  void GetStatistics(DwgCompareStatistics* out) override;

  // Frees the maps; the drawings are the caller's to take out and delete.
  virtual ~CDwgCompareImpl();

  // The entries of the last comparison, for tests.
  const DwgCompareMap& entityMap() const { return m_entityMap; }
  const DwgCompareMap& recordMap() const { return m_recordMap; }
  const DwgCompareMap& blockMap() const { return m_blockMap; }

  // ---- the passes (collecting and matching) ----
  void collectObjects();
  void compareObjects();
  // The entities of a block of drawing C (model space for null) into the map.
  void collectEntities(DwgCompareMap& map, OdDbBlockTableRecord* block);
  // The entities of a block of drawing A (model space for null, counted)
  // matched against the map.
  void compareEntityPass(DwgCompareMap& map, OdDbBlockTableRecord* block);
  // One table category of drawing A against the record map, or the block
  // table against the block map.
  void compareTableRecords(DwgCompareCategory category);
  void markAddedRecords(DwgCompareMap& map);
  void markAddedEntities(DwgCompareMap& map, bool count);

  // ---- the comparisons; true for equal ----
  // Each pair of blocks is compared once a run, however many reference
  // paths reach it.
  bool compareBlocks(const OdDbObjectId& newId, const OdDbObjectId& oldId);
  // Whether two references name one block: the blocks the block pass
  // paired, else blocks of the same handle, or blocks of one name (not
  // anonymous) whatever their handles.
  bool sameBlock(const OdDbObjectId& newId, const OdDbObjectId& oldId) const;
  bool compareDimStyles(const OdDbObjectId& newId, const OdDbObjectId& oldId);
  bool compareEntities(const OdDbObjectId& newId, const OdDbObjectId& oldId);
  bool compareCommonProperties(OdDbEntity* newEntity, OdDbEntity* oldEntity);
  bool compareByType(OdDbEntity* newEntity, OdDbEntity* oldEntity);

  // ---- marking ----
  void markDifferences();
  bool markObject(const OdDbObjectId& id, DwgCompareState state, bool newSide);
  void markBlockReferenceAttributes(OdDbBlockReference* newRef, OdDbBlockReference* oldRef);

  // The options' real tolerance, at least 1e-10.
  double tolerance() const;
  bool option(int32_t DwgCompareOptions::*word) const { return m_options && m_options->*word != 0; }
  const DwgCompareColors* colors() const { return m_colors; }

 private:
  void open(OdDbDatabase*& slot, const wchar_t* path);
  static OdResult fileNameOf(const OdDbDatabase* database, const wchar_t*& name);
  void count(DwgCompareCategory category, DwgCompareState state);
  bool save(OdDbDatabase* database);
  // The block record of drawing A or C of the name, for read.
  bool openModelSpace(OdDbDatabase* database, OdDbBlockTableRecord*& block);
  bool compareBlocksOnce(const OdDbObjectId& newId, const OdDbObjectId& oldId);

  OdDbDatabase* m_drawingA = nullptr;
  OdDbDatabase* m_drawingB = nullptr;
  OdDbDatabase* m_drawingC = nullptr;
  const DwgCompareOptions* m_options = nullptr;
  const DwgCompareColors* m_colors = nullptr;
  DwgCompareStatistics m_statistics;
  DwgCompareMap m_entityMap;
  DwgCompareMap m_recordMap;
  DwgCompareMap m_blockMap;
  // The block pairs compared in this run and their answer; a pair still
  // being compared (a block that holds itself) counts as equal meanwhile.
  std::map<std::pair<OdDbObjectId, OdDbObjectId>, bool> m_comparedBlocks;
  // The blocks of drawing C that are not layouts, by name. A release 12
  // file holds no handles of block records, so the reader numbers them,
  // and a drawing with one object more numbers them all apart: when more
  // blocks of drawing A find their names only under other handles than
  // under their own, a block whose handle finds no block of its name pairs
  // with the one of its name.
  std::map<OdString, DwgCompareKey> m_blockNames;
  bool m_blocksByName = false;
  bool blocksNumberedApart(const OdDbObjectIdArray& blocks);
  // The blocks paired: drawing A's to drawing C's.
  std::map<OdDbObjectId, OdDbObjectId> m_pairedBlocks;
  // The entry of drawing C's block for the block of drawing A of the key
  // and name; null when none is left.
  DwgCompareEntry* blockEntryFor(const DwgCompareKey& key, const OdString& name);
};
