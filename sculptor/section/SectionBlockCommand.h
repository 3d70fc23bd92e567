#pragma once
// SECTIONPLANETOBLOCK: a 2D section/elevation or a cut-away 3D section of
// the drawing's solids by a section object, into a new block, an existing
// block or a drawing file, all chosen in one dialog.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvSectionPlaneToBlockCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SectionPlaneToBlockCmd"; }
  // RTNORM whatever the dialog's end.
  int execute() override;
};

#pragma GCC visibility pop
