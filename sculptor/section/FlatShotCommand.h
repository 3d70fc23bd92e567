#pragma once
// FLATSHOT: a flat 2D picture of every 3D object of the current view, its
// hidden lines apart, made by the flat-shot engine into the destination
// its dialog chooses.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvFlatShotCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"FlatShotCmd"; }
  // RTCAN when the dialog is cancelled; else 1 when something was
  // projected, 0 when not (or without a drawing).
  int execute() override;
};

#pragma GCC visibility pop
