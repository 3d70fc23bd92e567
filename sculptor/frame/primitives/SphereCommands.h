#pragma once
// SPHERE (SphereJig.h), and DISH and DOME: the lower or the upper half of
// a sphere from its centre and radius or diameter, without preview.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#pragma GCC visibility push(hidden)

class CKvSphereCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvSphereCmd() override {}

  const wchar_t* className() const override { return L"SphereCmd"; }
  int execute() override;
};

class CKvDishCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvDishCmd() override {}

  const wchar_t* className() const override { return L"DishCmd"; }
  // RTNORM with the half below the centre posted, else the failing status.
  int execute() override;
};

class CKvDomeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvDomeCmd() override {}

  const wchar_t* className() const override { return L"DomeCmd"; }
  // RTNORM with the half above the centre posted, else the failing status.
  int execute() override;
};

#pragma GCC visibility pop
