#pragma once
// Dynamic blocks as drawings hold them: a block definition whose extension
// dictionary has an evaluation graph under "ACAD_ENHANCEDBLOCK", whose nodes
// are the block's parameters and grips; a reference names the definition
// itself or an anonymous block that shows one state of it, tagged with the
// definition's handle (extended data "AcDbBlockRepBTag").
//
// The stand-in evaluates no graph: the graph, its parameters and grips stay
// as the file held them (drawing/DbKeptObject.h) and are written back so;
// what is read here is each grip's data (subclass "AcDbBlockGrip": 1010 its
// location in the block, 280 whether insertion cycles through it, 93 its
// place in that cycle).
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdString.h>

#include <vector>

class OdDbBlockReference;

struct OdDbDynBlockGrip {
  OdDbObjectId id;
  OdString dxfName;  // "BLOCKXYGRIP", "BLOCKLINEARGRIP" ...
  OdGePoint3d location;  // in the block's coordinates
  bool insertionCycling = false;
  int cyclingWeight = -1;  // the order of insertion cycling, lowest first
};

class OdDbDynBlockTableRecord {
 public:
  explicit OdDbDynBlockTableRecord(const OdDbObjectId& blockId);

  // Whether the block has an evaluation graph.
  bool isDynamicBlock() const;
  OdDbObjectId blockTableRecordId() const { return m_blockId; }
  // The graph's grips in the order it lists them; a node that cannot be
  // opened or is no grip is passed over.
  void getGrips(std::vector<OdDbDynBlockGrip>& grips) const;

 private:
  OdDbObjectId graphId() const;
  OdDbObjectId m_blockId;
};

class OdDbDynBlockReference {
 public:
  explicit OdDbDynBlockReference(const OdDbObjectId& referenceId);
  // The reference must stay open (for read at least) while this is used.
  explicit OdDbDynBlockReference(OdDbBlockReference* reference);

  static bool isDynamicBlock(const OdDbObjectId& blockId);
  bool isDynamicBlock() const;
  // The definition: the reference's block, or the one its anonymous block
  // is tagged with; null for a reference to no dynamic block.
  OdDbObjectId dynamicBlockTableRecord() const;
  // The grips insertion cycles through, lowest weight first (the graph's
  // order among equal weights), placed as the reference places its block
  // (WCS), appended to points.
  void getInsertionCyclingGrips(OdGePoint3dArray& points) const;

 private:
  OdDbObjectId m_referenceId;
  OdDbBlockReference* m_reference = nullptr;
};
