#pragma once
// POINTCLOUDSTYLIZE: the selected point clouds coloured by their own RGB
// colours or by the object's colour; the choice is offered again next time
// in the same drawing.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CJwPointCloudStylizeCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 0x10002; }
  const wchar_t* className() const override { return L"PointCloudStylizeCmd"; }
  int execute() override;

  // 5100 once the type is applied, 5000 (Enter), -5001, -5002.
  int askOption();
  // Sets the type on every selected cloud that takes it; 5100.
  int apply(int type);

  OdArray<OdDbObjectId> m_ids;
  int m_type = 1;
};

#pragma GCC visibility pop
