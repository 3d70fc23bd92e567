#pragma once
// CVREMOVE: one control vertex taken from a spline, or one row of control
// points from a NURBS surface. Other curves become splines first. A spline
// keeps at least three control vertices, a surface three rows.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

class CKvCvRemoveCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"CVREMOVECMD"; }
  int execute() override;

 private:
  OdDbObjectId m_target;
  bool m_convertedCurve = false;
};

#pragma GCC visibility pop
