#pragma once
// SOLDRAW: draws the profiles of the model's 3D solids into viewports that
// SOLVIEW made: for each, the visible edges seen along its view go on the
// view's "-VIS" layer and the hidden ones on its "-HID" layer, both shown
// there, and the solids' own layers are frozen in it.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

class OdDbViewport;

#pragma GCC visibility push(hidden)

class CKvSolDrawCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"soldrawCmd"; }
  // RTNORM always.
  int execute() override;

  bool noSolidsSeen = false;

 private:
  void selectViewports(OdDbObjectIdArray& viewports);
  // Whether the viewport was drawn.
  bool drawViewport(const OdDbObjectId& viewportId);
};

namespace soldraw {

// Whether the viewport is one SOLVIEW made and named: a marker of its view
// record names its handle.
bool isSolviewViewport(const OdDbObjectId& viewportId);
// The view name of a SOLVIEW viewport: 0, else 2, 3, 93 or an iterator's
// error.
int viewNameOf(const OdDbViewport& viewport, OdString& name);

}  // namespace soldraw

#pragma GCC visibility pop
