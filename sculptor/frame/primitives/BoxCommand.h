#pragma once
// BOX: a rectangular solid dragged from a corner or its centre, as a cube
// or from a length and a width, then a height (BoxCmdImpl.h).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvBoxCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvBoxCmd() override {}

  const wchar_t* className() const override { return L"BOXCMD"; }
  // The status of the box body (solid, not mesh).
  int execute() override;
};

#pragma GCC visibility pop
