#pragma once
// REGEN3: the host asked to regenerate the 3D solids and surfaces of the
// current space, and nothing else.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvRegen3Cmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"REGEN3Cmd"; }
  // 5100 when the host took the request; -5001 without a document, without
  // a solid or surface in the current space, or when the host refused.
  int execute() override;
};

#pragma GCC visibility pop
