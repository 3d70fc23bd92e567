#pragma once
// SUBTRACT: the second selection taken away from the first, kind by kind:
// surfaces and solids from the first set's surfaces, solids from its
// solids, regions from its coplanar regions, once like objects of the
// first set are united. Results that are empty are deleted with a message.
//
// Every second-set solid is taken from every first-set solid (also when the
// first set's solids could not be united), and the surface, solid and
// region steps each run whatever the others did. A union or subtraction
// whose new surface cannot be put in the drawing leaves the surfaces as
// they were.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbEntity.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKvSubtractCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  ~CKvSubtractCmd() override;

  const wchar_t* className() const override { return L"SUBTRACTCMD"; }
  long commandFlags() const override { return 0; }
  // Always 5100.
  int execute() override;

 private:
  // The open objects of one selection, kind by kind.
  struct Lists {
    OdArray<OdDbEntity*> solids, surfaces, regions;
    bool isEmpty() const { return solids.isEmpty() && surfaces.isEmpty() && regions.isEmpty(); }
  };

  // Fills `target` with the selected objects opened for read, leaving out
  // those of `excluded`; false when nothing usable was collected.
  bool collect(Lists& target, const Lists* excluded);
  void upgradeToWrite(OdArray<OdDbEntity*>& list);
  void uniteFirstSurfaces();
  void uniteFirst(OdArray<OdDbEntity*>& list);
  void subtractFromSurfaces();
  void subtractSolids();
  void subtractRegions();
  // Erases, closes and drops the members that a subtraction cut and whose
  // area is at most 1e-20; true when any went.
  bool dropEmpty(OdArray<OdDbEntity*>& list);
  void closeAll();

  Lists m_first;
  Lists m_second;
  // First-set objects that a subtraction changed (a new surface in its
  // surface's place).
  OdArray<OdDbEntity*> m_cut;
  int m_tried = 0;
};

#pragma GCC visibility pop
