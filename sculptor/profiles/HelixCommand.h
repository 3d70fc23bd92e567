#pragma once
// HELIX: a helix from its base centre, base and top radius, then its
// height or axis end point, with its turns, turn height and twist as
// options (HelixJig.h).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvHelixCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvHelixCmd() override {}

  const wchar_t* className() const override { return L"HELIXCMD"; }
  int execute() override;
};

#pragma GCC visibility pop
