#pragma once
// CVADD: a control vertex added to a spline (or a knot put in, the shape
// kept), or a row of control points or a knot line to a NURBS surface.
// Other curves become splines first. One pick inserts once.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

class CKvCvaddCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"CVADDCmd"; }
  int execute() override;

 private:
  OdDbObjectId m_target;
};

#pragma GCC visibility pop
