#pragma once
// VPOINT: the view point set through its dialog (ViewPointDialog.h).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CDdvPointCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"VPointCmd"; }
  // 5100 when the dialog ends with OK, else -5002.
  int execute() override;
};

#pragma GCC visibility pop
