#pragma once
// SOLVIEW: lays out drawing views of 3D solids on a layout. Each pass of
// its option loop places one floating viewport that looks at the model
// from a chosen direction (SolViewKinds.h), names the view and records it
// (SolViewRecords.cpp), then asks for the next option.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>

class OdDbDatabase;
class solvwopt;

#pragma GCC visibility push(hidden)

class CKvSolViewCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"SolViewCmd"; }
  // RTNORM, or RTCAN when the command is left at the option prompt or a
  // view's name is cancelled.
  int execute() override;

 private:
  int body();
};

namespace solview {

// Makes sure the layer "VPORTS" exists, is on and thawed, also in the
// current viewport; false when it cannot be made.
bool prepareViewportLayer(OdDbDatabase* database, OdDbObjectId& layerId);

}  // namespace solview

#pragma GCC visibility pop
