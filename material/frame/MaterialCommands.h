#pragma once
// MATERIAL and MATERIALS show the materials palette, MATERIALSCLOSE hides
// it, MATERIALASSIGN gives selected entities a material.
#include <spacekit/RxCmdManager.h>
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <host/SelectionTypes.h>

#pragma GCC visibility push(hidden)

// Not 0: MATERIALASSIGN gives the palette's current material by name;
// 0: the drawing's current material (CMATERIAL) by id. Kept between runs.
extern int assignFromPalette;
// True while MATERIALASSIGN runs.
extern bool assignCommandActive;

class CKvMaterialsCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"MaterialsCmd"; }
  int execute() override;
};

class CKvMaterialsCloseCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"MaterialsCloseCmd"; }
  int execute() override;
};

class CKvMaterialAssignCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  const wchar_t* className() const override { return L"MaterialAssignCmd"; }
  int execute() override;

  // The selection loop: each pass assigns at once; Undo takes back one
  // entity. The status that ended it.
  int selectAndAssign();
  // Gives the material to the set's entities and frees the set: 5000 when
  // count is below 1, else 5100.
  int assignMaterial(const AdsName set, long count, bool pickfirstRun);

  bool undoRequested = false;
};

// The selection's keyword callback while MATERIALASSIGN asks.
resbuf* assignUndoKeyword(const wchar_t* keyword);

RxCommand* materialsCmdFactory();
RxCommand* materialsCloseCmdFactory();
RxCommand* materialAssignCmdFactory();
void materialsCmdEntry();
void materialsCloseCmdEntry();
void materialAssignCmdEntry();

#pragma GCC visibility pop
